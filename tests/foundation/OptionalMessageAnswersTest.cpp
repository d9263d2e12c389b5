/*
 * Round-trips the answers to optional messages through one string setting, "OptMsg". The answers
 * are held outside the fixture and reached by entry number through free functions, so they outlast
 * a test unless cleared. A map takes the place of a settings file, which lets a test plant a
 * stored string or inspect the written one.
 */
#include "foundation/settings/OptionalMessageAnswers.h"

#include "foundation/MessageBoxTables.h"
#include "foundation/settings/TSettingsStorage.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Settings kept in memory, one section.
class MemorySettings : public TSettingsStorage
{
public:
    AnsiString ReadString(std::string_view name, std::string_view def) override
    {
        auto it = values.find(AnsiString(name));
        return it == values.end() ? AnsiString(def) : it->second;
    }
    void WriteString(std::string_view name, std::string_view value) override
    {
        values[AnsiString(name)] = value;
    }
    std::map<AnsiString, AnsiString> values;
};

class OptionalMessageAnswersTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Answer 0 counts as no answer. Without this reset, the test that expects an empty map
        // could see answers left by another test.
        for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
            SetOptionalMessageAnswer(entry, 0);
    }
};

TEST_F(OptionalMessageAnswersTest, WritesOnePairPerAnswerAndNothingWithoutAny)
{
    MemorySettings settings;
    WriteOptionalMessageAnswers(settings);
    EXPECT_TRUE(settings.values.empty());

    SetOptionalMessageAnswer(3, 0x81);
    SetOptionalMessageAnswer(48, 0x80);
    WriteOptionalMessageAnswers(settings);
    // Two hex digits for the entry, then two for the answer: 48 is 0x30, so its pair is 3080.
    EXPECT_EQ(settings.values["OptMsg"], "03813080");
}

TEST_F(OptionalMessageAnswersTest, ReadingReplacesAnswersAndSkipsWhatItCannotUse)
{
    const std::pair<const char *, std::vector<std::pair<int32_t, uint8_t>>> cases[] = {
        {"03813080", {{3, 0x81}, {48, 0x80}}},
        {"0381318005", {}},        // odd number of bytes
        {"318002FF", {{2, 0xFF}}}, // entry 49 does not exist
        {"", {}},
    };
    for (const auto &[stored, expected] : cases) {
        SCOPED_TRACE(stored);
        // No stored string names entry 10, so it must be gone after reading, even when the input
        // is empty or rejected.
        SetOptionalMessageAnswer(10, 0x80);
        MemorySettings settings;
        settings.values["OptMsg"] = stored;
        ReadOptionalMessageAnswers(settings);
        std::vector<std::pair<int32_t, uint8_t>> read;
        for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
            if (GetOptionalMessageAnswer(entry) != 0)
                read.emplace_back(entry, GetOptionalMessageAnswer(entry));
        EXPECT_EQ(read, expected);
    }
}

} // namespace
