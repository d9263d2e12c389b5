#include "platform/ServiceSlot.h"

#include <gtest/gtest.h>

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
    const char *greeting_;
};

NamedGreeter silence("");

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
        ScopedService<Greeter> test(slot, inner);
        EXPECT_STREQ(slot.Get().Greeting(), "inner");
    }
    EXPECT_STREQ(slot.Get().Greeting(), "outer");
}

TEST(ServiceSlotDeathTest, RequiredSlotUsedEmptyStopsNamingTheSlot)
{
    ServiceSlot<Greeter> slot = ServiceSlot<Greeter>::Required("greeter of tests");
    EXPECT_TRUE(slot.IsRequired());
    EXPECT_DEATH(slot.Get(),
                 "required service \"greeter of tests\" is used before it is installed");
    NamedGreeter hello("hello");
    {
        ScopedService<Greeter> installed(slot, hello);
        EXPECT_STREQ(slot.Get().Greeting(), "hello");
    }
    EXPECT_DEATH(slot.Get(), "greeter of tests");
}

} // namespace
