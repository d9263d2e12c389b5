// The Date & Time dialogs' rules: the \@ switches of the inserted fields, the buttons that
// the regional and the date or time formats allow, the user's changes and their restore,
// the blank format refused, and the insertion as a field or as plain text.
#include "dialogs/insert/DateTimeModel.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/text/TextOperationHandlers.h"
#include "embedded/UITextIds.h"
#include "foundation/settings/TOptionsHolder.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

#include <string>

namespace {

constexpr int32_t kUsEnglish = 1033;
constexpr int32_t kGerman = 1031;
// 15 March 2023, noon.
constexpr double kMarch15 = 45000.5;

TEST(DateTimeFieldSwitches, PictureQuotedEscapedAndCased)
{
    // Inside the quoted picture a double quote and a backslash each get a backslash in front,
    // while single quotes pass unchanged: HH\mm becomes HH\\mm. Case index 0 adds no switch, and 1
    // to 4 add Upper, Lower, FirstCap and Caps after the picture.
    struct Case
    {
        std::u16string picture;
        int32_t caseIndex;
        std::u16string switches;
    } cases[] = {
        {u"dd/MM/yyyy", 0, u"\\@ \"dd/MM/yyyy\""},
        {u"'le' d MMMM yyyy", 1, u"\\@ \"'le' d MMMM yyyy\" \\* Upper"},
        {u"d \"x\" M", 2, u"\\@ \"d \\\"x\\\" M\" \\* Lower"},
        {u"HH\\mm", 3, u"\\@ \"HH\\\\mm\" \\* FirstCap"},
        {u"MMMM", 4, u"\\@ \"MMMM\" \\* Caps"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caseIndex);
        EXPECT_EQ(BuildDateTimeFieldSwitches(c.picture, c.caseIndex), c.switches);
    }
}

TEST(DateTimeFormatCheck, BlankFormatIsRefused)
{
    // An empty optional means the format is accepted; a refusal carries the message to show.
    const std::optional<UserMessage> refused = CheckDateTimeFormat(u"");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->textId, kTextThisValueCannotBeBlank);
    EXPECT_FALSE(CheckDateTimeFormat(u"d").has_value());
}

TEST(DateTimeRendering, CaseAndNoBreakSpaces)
{
    EXPECT_EQ(RenderDateTime(kMarch15, u"yyyy-MM-dd", kUsEnglish, 0, false), u"2023-03-15");
    EXPECT_EQ(RenderDateTime(kMarch15, u"MMMM d", kUsEnglish, 1, false), u"MARCH 15");
    EXPECT_EQ(RenderDateTime(kMarch15, u"MMMM d", kUsEnglish, 2, true), u"march\u00A015");
}

// The user's language lists the two regional formats first; another language does not.
TEST(DateTimeModel, ButtonsFollowTheChosenFormat)
{
    // The constructor is given the user's language, and SelectLanguage picks the one whose formats
    // are listed. The regional rows depend on the two being equal.
    DateTimeModel model(TDateTimeFormatInfo{}, kUsEnglish);
    model.SelectLanguage(kUsEnglish);
    ASSERT_GT(model.Rows().size(), 4u);
    // Finds where the dates end; the row numbers in the cases below hold only if this is 18.
    int32_t firstTime = -1;
    for (size_t i = 0; i < model.Rows().size(); ++i)
        if (!model.Rows()[i].IsDate && firstTime < 0)
            firstTime = static_cast<int32_t>(i);
    ASSERT_GT(firstTime, 2);
    // US English: date formats 0-17 (0 the default), time formats 18-21 (18 the default).
    ASSERT_EQ(firstTime, 18);
    // A default button is enabled only for a row of its own kind that is not yet the default: row
    // 1 offers the date button, row 0 neither, and row 19 only the time button. Editing is closed
    // for regional rows 0 and 1 alone.
    struct Case
    {
        const char *name;
        int32_t row;
        bool edit, defaultDate, defaultTime;
    } cases[] = {
        {"short date, the default", 0, false, false, false},
        {"long date", 1, false, true, false},
        {"built-in date", 3, true, true, false},
        {"default time", 18, true, false, false},
        {"other time", 19, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model.Select(c.row);
        EXPECT_EQ(model.IsRegional(c.row), c.row < 2);
        EXPECT_EQ(model.EditEnabled(), c.edit);
        EXPECT_EQ(model.DefaultDateEnabled(), c.defaultDate);
        EXPECT_EQ(model.DefaultTimeEnabled(), c.defaultTime);
    }
    DateTimeModel other(TDateTimeFormatInfo{}, kUsEnglish);
    other.SelectLanguage(kGerman);
    other.Select(0);
    EXPECT_FALSE(other.IsRegional(0));
    EXPECT_TRUE(other.EditEnabled());
}

TEST(DateTimeModel, ChangesAreKeptOnOkAndRestored)
{
    DateTimeModel model(TDateTimeFormatInfo{}, kUsEnglish);
    model.SelectLanguage(kGerman);
    EXPECT_FALSE(model.RestoreEnabled());
    model.Select(1);
    // The format's own index, not its row, is what the accepted settings store, so it is taken
    // here for the comparisons after Accept.
    const int32_t edited = model.Rows()[1].Index;
    model.EditSelected(u"d.M.yyyy");
    EXPECT_EQ(model.Rows()[1].Picture, u"d.M.yyyy");
    model.MakeDefaultDate();
    EXPECT_STREQ(model.DefaultMark(1), "D");
    EXPECT_FALSE(model.DefaultDateEnabled()); // already the default
    EXPECT_TRUE(model.RestoreEnabled());
    model.CaseIndex = 3;
    model.UpdateAutomatically = true;

    // Accept hands back the settings with the dialog's choices in them: Flags[0] is the case index
    // and Flags[1] the automatic update.
    TDateTimeFormatInfo kept = model.Accept();
    EXPECT_EQ(kept.Flags[0], 3);
    EXPECT_EQ(kept.Flags[1], 1);
    const TLangDateTimeFormatInfo &entry = kept.ForLanguage(kGerman, kUsEnglish);
    EXPECT_EQ(entry.DateIndex(), edited);
    EXPECT_EQ(entry.ThirdIndex(), edited); // the last used format
    EXPECT_EQ(entry.Overrides()[edited], u"d.M.yyyy");

    // Opened again on the kept settings: the last used format is chosen; restore drops it.
    DateTimeModel again(kept, kUsEnglish);
    again.SelectLanguage(kGerman);
    EXPECT_EQ(again.Selected(), 1);
    // Besides dropping the edited picture, this leaves nothing further to restore.
    again.Restore();
    EXPECT_FALSE(again.RestoreEnabled());
    EXPECT_NE(again.Rows()[1].Picture, u"d.M.yyyy");
}

// InsertDateTime works from the global options and the registered operations. The constructor
// registers the operations and saves the options; the destructor puts the options back, also when
// an ASSERT ends a test early, so later tests do not inherit the flags.
class DateTimeInsertionTest : public LoadTest
{
protected:
    DateTimeInsertionTest()
    {
        FontRegistryEnvironment::Ensure();
        RegisterTextOperations();
        RegisterFieldUpdateOperations();
        saved = GetOptionsHolder().DateTime;
    }
    ~DateTimeInsertionTest() override { GetOptionsHolder().DateTime = saved; }

    // Handles are counted from 1 up to and including the count, and one without a field is
    // skipped. Null means the document has no DATE field.
    static const TField *DateField(const TDoc &doc)
    {
        for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h)
            if (const TField *field = doc.Field(h); field && field->Type == ftDate)
                return field;
        return nullptr;
    }

    TDateTimeFormatInfo saved;
};

TEST_F(DateTimeInsertionTest, FieldWhenUpdatingElsePlainText)
{
    // Format 5 of the US list is "yyyy-MM-dd".
    const DateTimeInsertion insertion{kUsEnglish, 5};
    // The update flag decides between text and field, and the case switch appears only in the
    // field's code.
    struct Case
    {
        const char *name;
        uint8_t update, caseIndex;
        std::u16string code; // empty: no field
    } cases[] = {
        {"text", 0, 0, u""},
        {"field", 1, 0, u"DATE \\@ \"yyyy-MM-dd\""},
        {"field in capitals", 1, 1, u"DATE \\@ \"yyyy-MM-dd\" \\* Upper"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        // A new document for each case, so a field from the case before cannot be found. Its
        // default language is 1031 while the insertion uses 1033, which makes the language check
        // below meaningful.
        std::unique_ptr<TDoc> doc = LoadMemory("{\\rtf1\\ansi \\deflang1031 Text\\par}", &ok);
        ASSERT_TRUE(ok);
        const int32_t language = doc->DefaultLanguage;
        // The order is case first, then update, the reverse of the members in Case.
        GetOptionsHolder().DateTime.Flags = {c.caseIndex, c.update};
        doc->Caret = {0, 0};
        InsertDateTime(*doc, insertion, kMarch15);
        EXPECT_EQ(doc->DefaultLanguage, language); // put back after the insertion
        const TField *field = DateField(*doc);
        if (c.code.empty()) {
            EXPECT_EQ(field, nullptr);
            // The date is inserted into the existing paragraph, so it is searched for, not
            // compared with the whole text.
            EXPECT_NE(FirstPar(*doc).find("2023-03-15"), std::string::npos) << FirstPar(*doc);
        } else {
            ASSERT_NE(field, nullptr) << FirstPar(*doc);
            EXPECT_EQ(field->CodeText, c.code);
        }
    }
}

} // namespace
