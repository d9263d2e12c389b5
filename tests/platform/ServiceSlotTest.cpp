/*
 * Exercises service slots: places that hold a replaceable service, either optional with a null
 * object or required. Two slots are defined by macro at namespace scope and reached through
 * accessor functions; the later tests make their own local slots. A ScopedService puts a service
 * into a slot for the length of a block, and the tests look at the slot before, during and after
 * that block. An empty required slot ends the process when used, which is checked with death
 * tests.
 */
#include "platform/ServiceSlotDefinition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class Greeter
{
public:
    virtual ~Greeter() = default;
    virtual const char *Greeting() const = 0;
};

class NamedGreeter : public Greeter
{
public:
    explicit NamedGreeter(const char *greeting) : greeting_(greeting) {}
    const char *Greeting() const override { return greeting_; }

private:
    // Held as a bare pointer, so the text must outlive the greeter; the tests pass string
    // literals.
    const char *greeting_;
};

// Null object of the slots made by hand; tests recognise it by its address.
NamedGreeter silence("");

NamedGreeter quiet("quiet");
QM_OPTIONAL_SLOT(Greeter, QuietGreeterSlot, "quiet greeter", quiet)
QM_REQUIRED_SLOT(Greeter, RequiredGreeterSlot, "required greeter")

// A slot defined in one line is one slot, with its name, its policy and its null object.
TEST(ServiceSlotTest, OneLineDefinesTheSlotBehindItsAccessor)
{
    // The same address twice shows that the accessor returns one slot, not a new one per call.
    EXPECT_EQ(&QuietGreeterSlot(), &QuietGreeterSlot());
    EXPECT_FALSE(QuietGreeterSlot().IsRequired());
    EXPECT_STREQ(QuietGreeterSlot().Name(), "quiet greeter");
    EXPECT_STREQ(QuietGreeterSlot().Get().Greeting(), "quiet");
    EXPECT_TRUE(RequiredGreeterSlot().IsRequired());
    EXPECT_STREQ(RequiredGreeterSlot().Name(), "required greeter");
    EXPECT_FALSE(RequiredGreeterSlot().Installed());
    // Declared before the ScopedService, so it is destroyed after it and the slot never refers to
    // a dead greeter.
    NamedGreeter hello("hello");
    const ScopedService<Greeter> installed(RequiredGreeterSlot(), hello);
    EXPECT_STREQ(RequiredGreeterSlot().Get().Greeting(), "hello");
}

// The list holds each slot defined in one line from the start, before its first use,
// and reads its state when asked.
TEST(ServiceSlotTest, DefinedSlotsAreListedWithTheirPolicyAndState)
{
    // Returns a copy of the slot's state as it is at the call, or nothing if no slot has the name.
    // A change is seen only by calling it again.
    const auto listed = [](const std::string &name) {
        for (const ServiceSlotState &slot : ListedServiceSlots()) {
            if (slot.name == name)
                return std::optional<ServiceSlotState>(slot);
        }
        return std::optional<ServiceSlotState>();
    };
    ASSERT_TRUE(listed("quiet greeter"));
    EXPECT_FALSE(listed("quiet greeter")->required);
    ASSERT_TRUE(listed("required greeter"));
    EXPECT_TRUE(listed("required greeter")->required);
    EXPECT_FALSE(listed("required greeter")->installed);
    NamedGreeter hello("hello");
    {
        const ScopedService<Greeter> installed(RequiredGreeterSlot(), hello);
        EXPECT_TRUE(listed("required greeter")->installed);
    }
    EXPECT_FALSE(listed("required greeter")->installed);
    EXPECT_FALSE(listed("greeter")) << "a slot made by hand is listed only by QM_LIST_SLOT";
}

TEST(ServiceSlotTest, OptionalSlotAnswersItsNullObjectWhileNothingIsInstalled)
{
    ServiceSlot<Greeter> slot = ServiceSlot<Greeter>::Optional("greeter", silence);
    EXPECT_FALSE(slot.IsRequired());
    EXPECT_FALSE(slot.Installed());
    EXPECT_EQ(&slot.Get(), &silence);
    NamedGreeter hello("hello");
    {
        ScopedService<Greeter> installed(slot, hello);
        EXPECT_TRUE(slot.Installed());
        EXPECT_STREQ(slot.Get().Greeting(), "hello");
    }
    EXPECT_FALSE(slot.Installed());
    EXPECT_EQ(&slot.Get(), &silence);
}

TEST(ServiceSlotTest, NestedInstallationsPutBackWhatTheyReplaced)
{
    ServiceSlot<Greeter> slot = ServiceSlot<Greeter>::Required("greeter");
    NamedGreeter outer("outer");
    NamedGreeter inner("inner");
    ScopedService<Greeter> program(slot, outer);
    {
        // Blocks must close in reverse order of installation: leaving this one puts back outer,
        // not an empty slot.
        ScopedService<Greeter> test(slot, inner);
        EXPECT_STREQ(slot.Get().Greeting(), "inner");
    }
    EXPECT_STREQ(slot.Get().Greeting(), "outer");
}

TEST(ServiceSlotDeathTest, RequiredSlotUsedEmptyStopsNamingTheSlot)
{
    ServiceSlot<Greeter> slot = ServiceSlot<Greeter>::Required("greeter of tests");
    EXPECT_TRUE(slot.IsRequired());
    // The statement runs in a child process, so this one survives and goes on to install a service
    // in the same slot.
    EXPECT_DEATH(slot.Get(),
                 "required service \"greeter of tests\" is used before it is installed");
    NamedGreeter hello("hello");
    {
        ScopedService<Greeter> installed(slot, hello);
        EXPECT_STREQ(slot.Get().Greeting(), "hello");
    }
    // After the scoped service has gone, the required slot is empty again and stops the program as
    // it did at first.
    EXPECT_DEATH(slot.Get(), "greeter of tests");
}

} // namespace
