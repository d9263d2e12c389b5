// The spelling options switched from the Tools band: Spellcheck As-You-Type and its tie to
// Vovur Avuz, and Underline Misspellings, which needs the as-you-type check.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "foundation/SettingsFile.h"
#include "foundation/TOptionsHolder.h"
#include "proofing/TSpellchecker.h"
#include "proofing/WordCompletion.h"

namespace {

class SpellingOptionCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        ExecuteCommand(kCmdCreateANewDocument); // the commands act for a document
        savedSpelling_ = GetOptionsHolder().General.SCFlags;
        savedEdit_ = GetOptionsHolder().Edit.Flags;
    }
    void TearDown() override
    {
        GetOptionsHolder().General.SCFlags = savedSpelling_;
        GetOptionsHolder().Edit.Flags = savedEdit_;
        SessionFixture::TearDown();
    }
    static bool VovurAvuzOn() { return (GetOptionsHolder().Edit.Flags & kEditFlagVovurAvuz) != 0; }

    ScriptedFileDialogs dialogs_;

private:
    int32_t savedSpelling_ = 0;
    int32_t savedEdit_ = 0;
};

// Turning the check off while Vovur Avuz is on asks first and takes Vovur Avuz with it;
// turning it on again offers Vovur Avuz back until it is taken.
TEST_F(SpellingOptionCommandsTest, AsYouTypeTakesVovurAvuzAlongAndOffersItBack)
{
    GetOptionsHolder().General.SCFlags = kScCheckAsYouType | kScUnderlineMisspellings;
    GetOptionsHolder().Edit.Flags |= kEditFlagVovurAvuz;
    struct Step
    {
        int32_t answer;
        int asYouType;  // the command's state afterwards
        bool vovurAvuz; // on afterwards
        size_t asked;   // questions so far
        bool underlineEnabled;
    } steps[] = {
        {mrNo, 1, true, 1, true},                               // refused: nothing changes
        {mrYes, 0, false, 2, false}, {mrNo, 1, false, 3, true}, // back on, Vovur Avuz declined
        {mrYes, 0, false, 3, false},                            // Vovur Avuz is off: no question
        {mrYes, 1, true, 4, true}, // offered again, as it is still off for the check
    };
    for (const Step &s : steps) {
        answer = s.answer;
        ExecuteCommand(kCmdSpellcheckAsYouType);
        EXPECT_EQ(GetCommandState(kCmdSpellcheckAsYouType), s.asYouType);
        EXPECT_EQ(VovurAvuzOn(), s.vovurAvuz);
        EXPECT_EQ(messages.size(), s.asked);
        EXPECT_EQ(IsCommandEnabled(kCmdUnderlineMisspellings), s.underlineEnabled);
    }
}

TEST_F(SpellingOptionCommandsTest, VovurAvuzComesBackWithTheCheckWhenAccepted)
{
    GetOptionsHolder().General.SCFlags = kScCheckAsYouType;
    GetOptionsHolder().Edit.Flags |= kEditFlagVovurAvuz;
    answer = mrYes;
    ExecuteCommand(kCmdSpellcheckAsYouType);
    EXPECT_FALSE(VovurAvuzOn());
    ExecuteCommand(kCmdSpellcheckAsYouType);
    EXPECT_TRUE(VovurAvuzOn());
    EXPECT_EQ(messages.size(), 2u);

    EXPECT_EQ(GetCommandState(kCmdUnderlineMisspellings), 0);
    ExecuteCommand(kCmdUnderlineMisspellings);
    EXPECT_EQ(GetCommandState(kCmdUnderlineMisspellings), 1);
}

// The download is offered again for the caret's language, and only while a product web
// server is set to fetch it from.
TEST_F(SpellingOptionCommandsTest, DownloadSpellcheckerOffersTheCaretLanguagesPackage)
{
    const auto useSettings = [this](const std::string &text) {
        const std::string file = root_ + "/settings.ini";
        WriteFile(file, text);
        return static_cast<bool>(OpenSettingsFile({.fileName = W(file)}));
    };
    ASSERT_TRUE(useSettings("[General]\r\n"));
    EXPECT_FALSE(IsCommandEnabled(kCmdDownloadSpellchecker)) << "no server to fetch from";
    ASSERT_TRUE(useSettings("[General]\r\nWebServer=localhost:9\r\n"));
    ASSERT_TRUE(IsCommandEnabled(kCmdDownloadSpellchecker));
    answer = mrNo;
    ExecuteCommand(kCmdDownloadSpellchecker);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.back().find("Would you like to download and install it now?"),
              std::string::npos)
        << messages.back();
    ASSERT_TRUE(OpenSettingsFile({.dontLoad = true}));
}

} // namespace
