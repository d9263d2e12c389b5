// AutoCorrect after typing (ocAutoCorrectAfterTyping) on real documents: characters typed one by
// one as the document window types them, ocAutoCorrectAfterTyping after each word separator and
// apostrophe, and the text and vertical positions that result. One undo takes back the last
// correction alone.
#include "AutocorrectFixture.h"

#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/selection/SelectionServices.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableTemplate.h"
#include "editing/paste/Paste.h"
#include "files/FilePasteLoaders.h"
#include "platform/keyboard/KeyState.h"
#include "proofing/autocorrect/AutocorrectOperations.h"

namespace {

// Types text into new documents and compares what the automatic corrections make of it: words,
// capitals, quotes, fractions, ordinals, hyperlinks, horizontal lines and tables. Most tests walk
// a table of cases, and each row gets a document of its own. Results are read through Shown(),
// which puts ^ or _ before a raised or lowered character. Corrections set off by Enter need a
// fixed order: the caret is kept first, the mark is typed next, and the request then runs with the
// kept position. Options in the manager and the options holder outlast a row, unlike the document.
class AutocorrectTypingTest : public AutocorrectTest
{
protected:
    // A new document, the keys typed, then Enter as the special-character command sends
    // it: ocAutoCorrectAfterTyping at the end of the line, before the new mark.
    void TypeLineAndEnter(std::u16string_view keys)
    {
        doc = NewDocumentWithWindow();
        Start(kEnglish);
        TypeKeys(keys);
        // The caret is copied before Enter moves it, so the request still gets the end of the
        // typed line. For the keys "|\t|\t|" that is offset 5 of the first paragraph, not the
        // start of the new one.
        TTextPos at = doc->Caret;
        Type(u"\r");
        char16_t mark = u'\r';
        Perform(*doc, TAutoCorrectAfterTypingRequest{mark, at});
    }
};

// One line to type and the text it must become. In the expected texts ^ and _ are notation for the
// character after them and are not part of the document, so "21^s^t" stands for the four
// characters 21st.
struct TypingCase
{
    const char *name;
    int32_t language;
    std::u16string_view keys;
    std::u16string_view shown;
    std::u16string_view afterUndo; // the text after one undo; empty: not checked
};

TEST_F(AutocorrectTypingTest, TypedTextIsCorrected)
{
    const TypingCase cases[] = {
        {"replace", kEnglish, u"x teh ", u"X the ", u"X teh "},
        {"replace in capitals", kEnglish, u"x TEH ", u"X THE ", u""},
        {"replace with a capital", kEnglish, u"x Teh ", u"X The ", u""},
        {"replace with superscript", kEnglish, u"5 cm3 ", u"5 cm^3 ", u"5 cm3 "},
        // "m\u00B2" of the exceptions is not m2 ignoring case.
        {"superscript beside a unit exception", kEnglish, u"5 m2 ", u"5 m^2 ", u""},
        {"apostrophe of a replacement", kEnglish, u"x dont ", u"X don\u2019t ", u""},
        {"symbol before a comma", kEnglish, u"(c),", u"\u00A9,", u""},
        {"two initial capitals", kEnglish, u"x THe ", u"X The ", u"X THe "},
        {"capitals of an ordinal kept", kEnglish, u"x 22ND ", u"X 22^N^D ", u""},
        {"sentence start", kEnglish, u"end. next ", u"End. Next ", u"End. next "},
        {"no capital for a list number", kEnglish, u"a) b ", u"a) B ", u""},
        {"no capital after an abbreviation", kEnglish, u"x e.g. b ", u"X e.g. b ", u""},
        {"quotes after a space and a letter", kEnglish, u"x \"hi\" ", u"X \u201Chi\u201D ", u""},
        {"apostrophe in a word", kEnglish, u"x it's ", u"X it\u2019s ", u""},
        {"apostrophe before a year", kEnglish, u"x '90 ", u"X \u201990 ", u"X \u201890 "},
        {"apostrophe before em", kEnglish, u"x 'em ", u"X \u2019em ", u""},
        {"fraction", kEnglish, u"x 1/2 ", u"X ^1/_2 ", u"X 1/2 "},
        {"no fraction of four characters", kEnglish, u"x 1/10 ", u"X 1/10 ", u""},
        {"ordinal", kEnglish, u"x 21st ", u"X 21^s^t ", u"X 21st "},
        {"no ordinal 11st", kEnglish, u"x 11st ", u"X 11st ", u""},
        {"ordinal by 11th", kEnglish, u"x 111th ", u"X 111^t^h ", u""},
        {"Roman ordinal", kEnglish, u"x XXth ", u"X XX^t^h ", u""},
        {"French thousands", kFrench, u"12345 ", u"12\u00A0345 ", u"12345 "},
        {"French millions", kFrench, u"1234567 ", u"1\u00A0234\u00A0567 ", u""},
        {"French four digits", kFrench, u"1234 ", u"1234 ", u""},
        {"French ligature", kFrench, u"oeuvre ", u"\u0152uvre ", u""},
        {"French ordinal", kFrench, u"XXe ", u"XX^e ", u""},
        {"French guillemets", kFrench, u"\"oui\" ", u"\u00AB\u00A0Oui\u00A0\u00BB ", u""},
        {"Spanish ordinal", kSpanish, u"1a ", u"1\u00AA ", u"1a "},
        {"Spanish exclamation", kSpanish, u"x !", u"X \u00A1", u"X !"},
    };
    // Thousands separated, an option French has off by default.
    manager.GetLangOptions(kFrench).LanguageFlags |= 2;
    for (const TypingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each row keeps the text and the undo steps of one row out of the
        // next.
        doc = NewDocumentWithWindow();
        Start(c.language);
        TypeKeys(c.keys);
        EXPECT_EQ(Shown(), c.shown);
        // The caret must end up behind the whole corrected text, also when a correction changed
        // its length. The notation marks are taken off first: "X 21^s^t " has nine characters, two
        // of them ^, which leaves offset 7.
        EXPECT_EQ(doc->Caret.Offset,
                  static_cast<int32_t>(c.shown.size() -
                                       std::count(c.shown.begin(), c.shown.end(), u'^') -
                                       std::count(c.shown.begin(), c.shown.end(), u'_')));
        // An empty expectation means that undo is not tried for the row, not that the text should
        // become empty.
        if (!c.afterUndo.empty()) {
            Undo();
            EXPECT_EQ(Shown(), c.afterUndo);
        }
    }
}

TEST_F(AutocorrectTypingTest, ExceptionsAnswersAndSwitchesStopACorrection)
{
    // This is a reference into the manager, so the added pair and the stored answer hold for all
    // the rows below. Without something to stop it, the pair would turn the typed kHz into KHZ.
    TAutocorrectLangOptions &english = manager.GetLangOptions(kEnglish);
    english.AddReplacement(u"kHz", u"KHZ");
    english.Answers[u"adn"] = kAnswerRejectAll;
    struct Case
    {
        const char *name;
        int32_t flags;
        std::u16string_view keys, shown;
    };
    // The last three rows each clear one bit of the default flags and leave the other corrections
    // on. With capitals off, "x. teh " still has its word replaced, but neither the first x nor
    // the word after the full stop gets a capital.
    const Case cases[] = {
        {"a candidate in the exceptions", kDefaultAutocorrectFlags, u"x kHz ", u"X kHz "},
        {"an item rejected for good", kDefaultAutocorrectFlags, u"x adn ", u"X adn "},
        {"replace switched off", kDefaultAutocorrectFlags & ~0x20, u"x teh ", u"X teh "},
        {"ordinals switched off", kDefaultAutocorrectFlags & ~0x40, u"x 21st ", u"X 21st "},
        {"capitals switched off", kDefaultAutocorrectFlags & ~0x4, u"x. teh ", u"x. the "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole flag value is assigned, not changed bit by bit, so a switch cleared for one
        // row is on again in the next.
        GetOptionsHolder().Autocorrect.Flags = c.flags;
        doc = NewDocumentWithWindow();
        Start(kEnglish);
        TypeKeys(c.keys);
        EXPECT_EQ(Shown(), c.shown);
    }
}

} // namespace

namespace {

// Rule 2 asks the key state only while typing; the hook stands in for the keyboard.
TEST_F(AutocorrectTypingTest, CapsLockTypingIsInvertedAndSwitchedOff)
{
    struct Case
    {
        const char *name;
        bool capsLockOn;
        std::u16string_view keys, shown;
        bool capsLockAfter;
    };
    // Only a word of at least two letters with a small first letter and capitals after it counts
    // as typed with Caps Lock on by mistake: tHE becomes The, while tHe and a single a stay. The
    // last column shows that the key is switched off only together with a correction.
    const Case cases[] = {
        {"inverted with Caps Lock on", true, u"x tHE ", u"X The ", false},
        {"left alone with Caps Lock off", false, u"x tHE ", u"X tHE ", false},
        {"a single letter left alone", true, u"x a ", u"X a ", true},
        {"a word in ordinary case left alone", true, u"x tHe ", u"X tHe ", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The override is made inside the loop, so each row starts from its own key state, even
        // after a row whose correction switched the key off.
        platform::ScopedKeyToggleOverride capsLock(c.capsLockOn);
        doc = NewDocumentWithWindow();
        Start(kEnglish);
        TypeKeys(c.keys);
        EXPECT_EQ(Shown(), c.shown);
        // The override holds the state as the correction left it. In the first row it goes from on
        // to off; in the last two it must still be on.
        EXPECT_EQ(capsLock.CapsLockOn, c.capsLockAfter);
    }
}

} // namespace

namespace {

TEST_F(AutocorrectTypingTest, TypedAddressesBecomeHyperlinks)
{
    struct Case
    {
        const char *name;
        std::u16string_view keys;
        std::vector<std::u16string> codes;
    };
    const Case cases[] = {
        {"www. takes http://", u"see www.example.com ", {u"HYPERLINK \"http://www.example.com\""}},
        {"ftp. as typed", u"see ftp.example.com ", {u"HYPERLINK \"ftp.example.com\""}},
        {"a mail address", u"to ann@example.com ", {u"HYPERLINK \"mailto:ann@example.com\""}},
        {"no link after a comma", u"see example.com,", {}},
        {"a known domain", u"see example.com ", {u"HYPERLINK \"http://example.com\""}},
        {"no address", u"see this ", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocumentWithWindow();
        Start(kEnglish);
        TypeKeys(c.keys);
        std::vector<std::u16string> codes;
        // Fields of other types are passed over, so an empty list means no hyperlink. Comparing
        // the whole list also catches a second link made for the same address.
        for (ObjectHandle field : doc->FieldRegistry().Fields())
            if (doc->Field(field)->Type == ftHyperlink)
                codes.push_back(doc->Field(field)->CodeText);
        EXPECT_EQ(codes, c.codes);
    }
}

} // namespace

namespace {

// A template of three cells whose shadings and margins tell them apart.
class ThreeCellTemplate : public TableTemplateSource
{
public:
    // Returns a single row whose values differ from the built-in look, so the test can tell which
    // of them reach the typed table. The left margin of 55 should be taken over; the row's left
    // edge of 3000 and the cell edges should not.
    std::vector<TTemplateRow> LoadTableTemplateRows() override
    {
        TTemplateRow row{};
        InitTableRow(row.Row);
        row.Row.CellCount = 3;
        row.Row.CellMargins[csLeft] = 55;
        row.Row.LeftEdge = 3000;
        // The cells get shadings 10, 11 and 12 and right edges 5000, 10000 and 15000. Each cell
        // also adds one entry to CellChars and one to CellPars, which keeps both lists in step
        // with the cells.
        for (int32_t c = 0; c < 3; ++c) {
            InitCellRecord(row.Row.Cells[c]);
            row.Row.Cells[c].Background = 10 + c;
            row.Row.Cells[c].RightEdge = 5000 * (c + 1);
            row.CellChars.push_back(DefaultCharAttrs());
            TParAttrs par = DefaultParAttrs();
            // An alignment other than 0 makes it visible if the template's paragraph format gets
            // into the new cells, which must have 0.
            par.Alignment = 2;
            par.InTable = 1;
            row.CellPars.push_back(par);
        }
        return {row};
    }
};

// The row takes the typed paragraph's indent and the tab stops' edges; the cells' own
// paragraphs start flush, whatever the paragraph or the template had.
TEST_F(AutocorrectTypingTest, ATypedTableTakesTheIndentAndTheTemplatesCells)
{
    struct Case
    {
        const char *name;
        bool withTemplate;
        int32_t margin;
        std::vector<int32_t> shading;
    };
    // The typed table has two cells and the template three. Shadings 10 and 12 show that the last
    // typed cell takes the template's last cell, not its second one with 11. A shading of -1 means
    // that it is not checked.
    const Case cases[] = {
        {"built-in look", false, 108, {-1, -1}},
        {"template look: first and last cell", true, 55, {10, 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ThreeCellTemplate source;
        // The service is optional because only one row uses a template. It is declared after the
        // source, so it is destroyed first and does not outlast the object it was given.
        std::optional<ScopedService<TableTemplateSource>> installed;
        if (c.withTemplate)
            installed.emplace(TableTemplateSourceSlot(), source);
        doc = NewDocumentWithWindow();
        Start(kEnglish);
        TParAttrs &attrs = doc->ParagraphAt(0)->Attrs();
        // The row's left edge must be the sum of both indents, 720 + 360 = 1080. The right indent
        // and the alignment are set only to show that the cells do not inherit them.
        attrs.LeftIndent = 720;
        attrs.FirstIndent = 360;
        attrs.RightIndent = 200;
        attrs.Alignment = 1;
        TypeKeys(u"|\t|\t|");
        TTextPos at = doc->Caret;
        Type(u"\r");
        char16_t mark = u'\r';
        Perform(*doc, TAutoCorrectAfterTypingRequest{mark, at});
        const TTableRow *row = GetTableRow(*doc, 0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->LeftEdge, 1080);
        EXPECT_EQ(row->CellMargins[csLeft], c.margin);
        for (int32_t cell = 0; cell < 2; ++cell) {
            SCOPED_TRACE(cell);
            // The template's first cell ends at 5000 and its second at 10000, so an edge below
            // 5000 in both typed cells shows that the widths come from the tab stops.
            EXPECT_LT(row->Cells[cell].RightEdge, 5000);
            if (c.shading[static_cast<size_t>(cell)] >= 0) {
                EXPECT_EQ(row->Cells[cell].Background, c.shading[static_cast<size_t>(cell)]);
            }
            // Each new cell holds one paragraph, so the cell number is also the paragraph number.
            const TParAttrs &cellPar = doc->ParagraphAt(cell)->Attrs();
            EXPECT_EQ(std::vector<int32_t>({cellPar.LeftIndent, cellPar.FirstIndent,
                                            cellPar.RightIndent, cellPar.Alignment}),
                      std::vector<int32_t>({0, 0, 0, 0}));
        }
    }
}

// A keyboard layout of another script: text typed with it takes its language.
class RussianKeyboard : public SelectionServices
{
public:
    int32_t InputLanguage(const TDoc &) const override { return 0x0419; }
};

TEST_F(AutocorrectTypingTest, CorrectedTextKeepsTheLanguageOfTheTextItReplaces)
{
    RussianKeyboard keyboard;
    ScopedService<SelectionServices> installed{SelectionServicesSlot(), keyboard};
    Par("{22=1033}x teh {23=2}");
    // Offset 6 is just behind the space of "x teh ", where the caret would stand after typing it.
    // The text was put in ready-made, so the small x stays and only the last word is corrected.
    Caret(0, 6);
    char16_t space = u' ';
    TTextPos at = doc->Caret;
    Perform(*doc, TAutoCorrectAfterTypingRequest{space, at});
    ASSERT_EQ(Shown(), u"x the ");
    // Positions 1 to 5 cover the text "x the". The replaced word must have the language of the old
    // text, although the keyboard reports another one.
    for (int32_t at = 0; at < 5; ++at) {
        TCharAttrs attrs;
        doc->ParagraphAt(0)->GetCharFormatAt(at + 1, attrs);
        EXPECT_EQ(attrs[caLanguage], kEnglish) << at;
    }
}

TEST_F(AutocorrectTypingTest, DashesAndEnterMakeAHorizontalLine)
{
    // The line goes in as pasted RTF.
    FilePasteLoaders loaders;
    // The loaders and the paste operation have to be in place before the first Enter, since the
    // line is inserted through them.
    ScopedService<PasteLoaders> installedLoaders{PasteLoadersSlot(), loaders};
    RegisterPasteOperation();
    struct Case
    {
        const char *name;
        std::u16string_view keys;
        std::u16string_view kept; // the first paragraph's text without a line
        bool line;
    };
    // Two hyphens are not enough for a line and stay as an en dash, while two em dashes are
    // enough. Any text after the dashes also prevents the line.
    const Case cases[] = {
        {"three hyphens", u"---", u"", true},
        {"two em dashes", u"\u2014\u2014", u"", true},
        {"two hyphens, made an en dash as typed", u"--", u"\u2013", false},
        {"dashes before text", u"---x", u"\u2013-x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TypeLineAndEnter(c.keys);
        // The pasted picture in place of the dashes.
        EXPECT_EQ((doc->ParagraphAt(0)->Flags() & (kParHasObject | kParHasHorizontalRule)) != 0,
                  c.line);
        // The text is compared only when no line is expected, because a line takes the place of
        // the dashes.
        if (!c.line)
            EXPECT_EQ(Shown(0), c.kept);
    }
}

// The line goes in as a clip: it takes the size of the dashes it replaces.
TEST_F(AutocorrectTypingTest, AHorizontalLineTakesTheFormatOfTheDashes)
{
    FilePasteLoaders loaders;
    ScopedService<PasteLoaders> installedLoaders{PasteLoadersSlot(), loaders};
    RegisterPasteOperation();
    doc = NewDocumentWithWindow();
    // The paragraph is empty except for its mark, and size 40 is set before typing so that the
    // dashes take it. The same 40 is then expected of the inserted line.
    Par("{1=40}{22=" + std::to_string(kEnglish) + "}{23=2}");
    Caret(0, 0);
    TypeKeys(u"---");
    TTextPos at = doc->Caret;
    Type(u"\r");
    char16_t mark = u'\r';
    Perform(*doc, TAutoCorrectAfterTypingRequest{mark, at});
    // The test stops here if no line was made, as the size read below would otherwise be that of
    // the dashes themselves.
    ASSERT_NE(doc->ParagraphAt(0)->Flags() & (kParHasObject | kParHasHorizontalRule), 0);
    TCharAttrs line;
    doc->ParagraphAt(0)->GetCharFormatAt(1, line);
    EXPECT_EQ(line[caSize], 40);
}

} // namespace

namespace {

TEST_F(AutocorrectTypingTest, BarsAndTabsAndEnterMakeATable)
{
    struct Case
    {
        const char *name;
        std::u16string keys;
        int32_t cells; // 0: no table
    };
    // One bar and then 64 times a tab and a bar give 65 bars, that is 64 columns, which is too
    // many for a table.
    std::u16string wide = u"|";
    for (int i = 0; i < 64; ++i)
        wide += u"\t|";
    // The number of cells follows the bars and not the tabs: "|\t|\t\t|" has three bars and so two
    // cells, the second with two tabs. A column that holds text prevents the table.
    const Case cases[] = {
        {"two cells", u"|\t|\t\t|", 2},
        {"plus signs", u"+\t+", 1},
        {"64 columns", wide, 0},
        {"text in a column", u"|\tx|", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TypeLineAndEnter(c.keys);
        EXPECT_EQ(IsParInTable(*doc, 0), c.cells > 0);
        if (c.cells > 0) {
            const TTableRow *row = GetTableRow(*doc, 0);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->CellCount, c.cells);
        }
    }
}

} // namespace
