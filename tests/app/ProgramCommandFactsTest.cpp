// The command facts the running program answers from its own state, each with a rule that
// reads it: a fact that fell back to its default answer would flip the row where it is
// "yes".
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/rules/EnabledStateRules.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "document/EditOptions.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "editing/CaretPlacement.h"
#include "foundation/settings/FileStatisticsTable.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/clipboard/TRevoveZedu.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Declared ahead because the two types need each other: a case's arrange step takes the fixture,
// and the fixture takes the case as its parameter.
class ProgramCommandFactsTest;

// One situation with two expectations: what the fact answers, and what a command whose rule reads
// that fact then does. The two may differ, as a new document answers yes and thereby disables Add
// to Favorites.
struct FactCase
{
    const char *name;
    // Brings the running program into the situation; the command target is then asked.
    std::function<void(ProgramCommandFactsTest &)> arrange;
    std::function<bool(const TCommandFacts &, const TDoc &)> fact;
    bool answer;
    TCommandId command;
    bool enabled;
    std::optional<uint8_t> reason; // the reason stored when disabled, where one is
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const FactCase &c, std::ostream *out)
{
    *out << c.name;
}

// The helpers are public because the arrange steps of the table are lambdas outside the class.
class ProgramCommandFactsTest : public SessionFixture,
                                public ::testing::WithParamInterface<FactCase>
{
public:
    // With empty text nothing is typed, which leaves the single empty paragraph one of the caret
    // rows needs.
    TDoc &NewDocument(std::u16string_view text)
    {
        ExecuteCommand(kCmdCreateANewDocument);
        TDoc &doc = *Dispatcher().ActiveDocument();
        if (!text.empty())
            TypeInto(doc, text);
        return doc;
    }
    TDoc &Open(const std::string &file, const std::string &rtfBody)
    {
        return OpenRtf(dialogs_, file, rtfBody);
    }
    static void PutCaret(TDoc &doc, int32_t offset) { PlaceCaret(doc, {0, offset}, nullptr); }
    static void Select(TDoc &doc, int32_t from, int32_t to)
    {
        DocSelection(doc).SetSelection(0, from, 0, to, 0);
    }
    // Changes one bit and keeps the other edit flags as they are. TearDown puts the saved flags
    // back, so a row need not undo this.
    static void SetFormatWithoutSelection(bool on)
    {
        EditOptions &options = GetEditOptions();
        const uint32_t others = options.EditFlags() & ~kEditFlagFormatWholeWord;
        options.SetEditFlags(on ? others | kEditFlagFormatWholeWord : others);
    }
    // The project command asks for a file to save to, so the scripted answer is set before it
    // runs.
    void OpenProject()
    {
        dialogs_.projectSave = W(root_ + "/work.qdpr");
        ExecuteCommand(kCmdNewDocumentProject);
    }
    // An edit command counts the time since the previous editing action.
    static void Edit() { ExecuteCommand(kCmdSelectAll); }
    // Leaves a statistics record behind with its document closed. The typing and the edit command
    // come before the save, so there is a change to save and time to record. The record is looked
    // up by path while the document still exists; after the last command the caller's reference
    // must not be used.
    void SaveAndClose(TDoc &doc)
    {
        TypeInto(doc, u"More ");
        Edit();
        ExecuteCommand(kCmdSaveDocument);
        ASSERT_NE(GetFileStatisticsTable().Find(doc.Path()), nullptr);
        ExecuteCommand(kCmdCloseAllDocuments);
    }

protected:
    // Records left by earlier tests would make writing statistics available, so the table starts
    // empty. The edit flags are remembered once the session has started, before a row can change
    // them.
    void SetUp() override
    {
        StartSession(dialogs_);
        editFlags_ = GetOptionsHolder().Edit.Flags;
        GetFileStatisticsTable().Clear();
    }
    void TearDown() override
    {
        // The statistics, the options and the bank are program-wide.
        GetFileStatisticsTable().Clear();
        GetOptionsHolder().Edit.Flags = editFlags_;
        // One row sets this time to 1000; left there, it would turn the row without any writing
        // time into a yes.
        if (GetClipboardManager().HasRevoveZedu())
            GetClipboardManager().GetRevoveZedu().Document().EditingTime = 0;
        SessionFixture::TearDown();
    }

    ScriptedFileDialogs dialogs_;

private:
    int32_t editFlags_ = 0;
};

// Asked as the menus ask. A command that no executor carries yet (the writing-time resets)
// is turned down before its rule, so its band's rule is asked itself.
bool RuleAnswer(TCommandId id)
{
    // A carried command takes the same way as a menu item, through the command manager's whole
    // check.
    if (GetCommandFacts().CommandCarried(id))
        return IsCommandEnabled(id);
    return IsFileCommandEnabled(id);
}

// These small functions give the facts one signature for the table, whether or not a fact depends
// on the document.
bool FormatWithoutSelectionFact(const TCommandFacts &f, const TDoc &)
{
    return f.FormatWithoutSelection();
}
bool WordAtCaretFact(const TCommandFacts &f, const TDoc &doc)
{
    return f.WordAtCaret(doc);
}
bool NewlyCreatedFact(const TCommandFacts &f, const TDoc &doc)
{
    return f.NewlyCreated(doc);
}
bool ProjectOpenFact(const TCommandFacts &f, const TDoc &)
{
    return f.ProjectOpen();
}
bool LanguageMixedFact(const TCommandFacts &f, const TDoc &doc)
{
    return f.SelectionLanguageMixed(doc);
}
bool WritingTimeFact(const TCommandFacts &f, const TDoc &doc)
{
    // The fact is an amount of time; the table needs a yes or no, and any time other than zero is
    // a yes.
    return f.WritingTime(doc) != 0;
}
bool WritingStatisticsFact(const TCommandFacts &f, const TDoc &)
{
    return f.WritingStatisticsAvailable();
}

using T = ProgramCommandFactsTest;
const char *const kTwoWords = "One two";
// Reads "One two" once loaded, seven characters, so a selection from 0 to 7 spans both language
// runs.
const char *const kTwoLanguages = "{\\lang1033 One} {\\lang1031 two}";

// Most facts appear with both answers, so a fact stuck at one of them fails a row. Rows for the
// same fact differ in as little as possible, such as one option or the caret's offset.
const FactCase kCases[] = {
    {"FormatWithoutSelectionOnCaseChangesTheCaretWord",
     [](T &t) {
         // Offset 5 lies after "One t", inside the second word.
         T::SetFormatWithoutSelection(true);
         T::PutCaret(t.NewDocument(u"One two"), 5);
     },
     FormatWithoutSelectionFact, true, kCmdUppercase, true, std::nullopt},
    {"FormatWithoutSelectionOffCaseNeedsASelection",
     [](T &t) {
         // The text and caret of the row above; only the option differs, so it alone turns the
         // command off.
         T::SetFormatWithoutSelection(false);
         T::PutCaret(t.NewDocument(u"One two"), 5);
     },
     FormatWithoutSelectionFact, false, kCmdUppercase, false, drNoSelection},
    {"CaretInsideAWord",
     [](T &t) {
         T::SetFormatWithoutSelection(true);
         T::PutCaret(t.NewDocument(u"One two"), 1);
     },
     WordAtCaretFact, true, kCmdLowercase, true, std::nullopt},
    {"CaretJustAfterAWord",
     [](T &t) {
         // Offset 3 lies between the "e" and the comma: a caret touching the end of a word still
         // counts as at it.
         T::SetFormatWithoutSelection(true);
         T::PutCaret(t.NewDocument(u"One, two"), 3);
     },
     WordAtCaretFact, true, kCmdCycleThroughCase, true, std::nullopt},
    {"CaretAmongMarksBetweenWords",
     [](T &t) {
         // Offset 5 lies between the hyphen and the space after it, with no letter on either side.
         T::SetFormatWithoutSelection(true);
         T::PutCaret(t.NewDocument(u"One - two"), 5);
     },
     WordAtCaretFact, false, kCmdInvertCapitals, false, drNoSelection},
    {"CaretInAnEmptyParagraph",
     [](T &t) {
         T::SetFormatWithoutSelection(true);
         T::PutCaret(t.NewDocument(u""), 0);
     },
     WordAtCaretFact, false, kCmdChangeCaseHeadings, false, drNoSelection},
    {"ANewDocument", [](T &t) { t.NewDocument(u"One"); }, NewlyCreatedFact, true,
     kCmdAddToFavorites, false, drNewDocument},
    {"AnOpenedFile", [](T &t) { t.Open("opened.rtf", kTwoWords); }, NewlyCreatedFact, false,
     kCmdAddToFavorites, true, std::nullopt},
    {"AProjectOpenAddsItselfToFavorites",
     [](T &t) {
         // A new document by itself cannot be added, as an earlier row shows, so the open project
         // must be what enables the command.
         t.NewDocument(u"One");
         t.OpenProject();
     },
     ProjectOpenFact, true, kCmdAddToFavorites, true, std::nullopt},
    {"AProjectOpenCanBeSaved",
     [](T &t) {
         t.Open("member.rtf", kTwoWords);
         t.OpenProject();
     },
     ProjectOpenFact, true, kCmdSaveDocumentProject, true, std::nullopt},
    {"NoProject", [](T &t) { t.Open("alone.rtf", kTwoWords); }, ProjectOpenFact, false,
     kCmdCloseDocumentProject, false, std::nullopt},
    {"ASelectionInOneLanguage",
     [](T &t) { T::Select(t.Open("one.rtf", "{\\lang1031 Eins zwei}"), 0, 9); }, LanguageMixedFact,
     false, kCmdAddToVovurAvuz, true, std::nullopt},
    {"ASelectionAcrossTwoLanguages",
     [](T &t) { T::Select(t.Open("two.rtf", kTwoLanguages), 0, 7); }, LanguageMixedFact, true,
     kCmdAddToVovurAvuz, false, drMixedLanguage},
    {"AnEditedDocument",
     [](T &t) {
         t.Open("edited.rtf", kTwoWords);
         T::Edit();
     },
     WritingTimeFact, true, kCmdResetWritingTime, true, std::nullopt},
    {"AnUneditedDocument", [](T &t) { t.Open("fresh.rtf", kTwoWords); }, WritingTimeFact, false,
     kCmdResetWritingTime, false, std::nullopt},
    {"TimeCountedOnAnOpenDocument",
     [](T &t) {
         // The second file becomes the target and has no time of its own; the yes has to come from
         // the first, which is still open.
         t.Open("counted.rtf", kTwoWords);
         T::Edit();
         t.Open("other.rtf", kTwoWords);
     },
     WritingStatisticsFact, true, kCmdResetAllWritingTimes, true, std::nullopt},
    {"ARecordSavedEarlier",
     [](T &t) {
         // The document with the time is closed again, so only its stored record can answer yes.
         t.SaveAndClose(t.Open("saved.rtf", kTwoWords));
         t.Open("later.rtf", kTwoWords);
     },
     WritingStatisticsFact, true, kCmdResetAllWritingTimes, true, std::nullopt},
    {"TimeCountedOnTheRevoveZedu",
     [](T &t) {
         // No edit is made and the table is empty, which leaves this time as the only source of a
         // yes. The opened file merely gives the rule a target document.
         t.Open("plain.rtf", kTwoWords);
         GetClipboardManager().GetRevoveZedu().Document().EditingTime = 1000;
     },
     WritingStatisticsFact, true, kCmdResetAllWritingTimes, true, std::nullopt},
    {"NoWritingTimeAnywhere", [](T &t) { t.Open("idle.rtf", kTwoWords); }, WritingStatisticsFact,
     false, kCmdResetAllWritingTimes, false, std::nullopt},
};

// The target is fetched after the arrange step, which may open and close documents. The fact is
// checked apart from its rule, so a failure shows which of the two is wrong.
TEST_P(ProgramCommandFactsTest, FactAndItsRuleFollowTheProgram)
{
    const FactCase &c = GetParam();
    c.arrange(*this);
    const TDoc *target = GetCommandTargetDoc();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(c.fact(GetCommandFacts(), *target), c.answer);
    EXPECT_EQ(RuleAnswer(c.command), c.enabled);
    // Read straight after the rule has run, as the manager keeps only the last reason. Rows
    // without a reason are not compared.
    if (c.reason) {
        EXPECT_EQ(GetCommandManager().LastDisabledReason(), *c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Situations, ProgramCommandFactsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FactCase> &info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and made of letters and digits without spaces.
                             return std::string(info.param.name);
                         });

} // namespace
