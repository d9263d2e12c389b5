// The index of ocBuildIndex on the real page layout: keys sorted and grouped with their page
// numbers, ranges and cross-references, letter headings, columns, a section's page
// restart, the message without entries, a rebuild in place and the chained second build.
#include "MeasuringFonts.h"
#include "TextOpsFixture.h"

#include "document/OperationRequests.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleManager.h"
#include "document/tables/TTableRow.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/IndexBuild.h"
#include "editing/text/TextInsertion.h"
#include "editing/text/Typing.h"
#include "foundation/TTabManager.h"
#include "layout/TDocLineContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "platform/Unicode.h"
#include "support/QuietPageLayout.h"

#include <string>
#include <vector>

namespace {

// Lines() compares caColor with this exact value, so text in a different shade of red gets no '!'
// mark.
constexpr int32_t kDarkRed = 0xC0;

// A page of the document: its text and the index entries (XE codes) at its start.
struct Page
{
    // Each string is what follows "XE " in the field code, so the quotes around the key and
    // switches such as \b belong to it.
    std::vector<std::string> entries;
    std::string text = "Text";
};

// Fixture that builds a document page by page, marks its entries, builds an index and reads it
// back as short strings. The engine lays lines out with the measuring fonts, which exist for the
// whole suite, so the page numbers come from a real layout.
class IndexBuildTest : public TextOpsTest
{
protected:
    static void SetUpTestSuite() { EnsureMeasuringFontManager(); }
    static void TearDownTestSuite() { ReleaseMeasuringFontManager(); }
    IndexBuildTest() : engine(MeasuringContext(), lineContext)
    {
        RegisterBookmarkOperations();
        RegisterIndexOperations();
        doc = NewDocumentWithWindow();
    }
    // doc belongs to the base class and would outlive the members declared here. Resetting it
    // first lets the document go while the line engine and page layout still exist.
    ~IndexBuildTest() override { doc.reset(); }

    // One paragraph per page, each after the first starting a new page, then an empty
    // paragraph where the index goes.
    void Document(const std::vector<Page> &pages)
    {
        doc = NewDocumentWithWindow();
        const TStyleList &defaults = StyleManager().DefaultList();
        doc->Styles().AddStyle(
            std::make_unique<TStyle>(&doc->Styles(), defaults[defaults.FindBuiltIn(bsNormal)]));
        for (size_t i = 0; i < pages.size(); ++i) {
            TPar &par = Par(pages[i].text + "{23=2}");
            // Page i of the list is paragraph i of the document, which is why Caret(i, 0) below
            // reaches its start.
            par.Attrs().PageBreakBefore = i > 0 ? 1 : 0;
        }
        // The index stands behind all entries on a page of its own, so its growth cannot move them
        // to other pages.
        Par("{23=2}").Attrs().PageBreakBefore = 1;
        // Marks go in at offset 0, each before those already there, so both loops run backwards.
        // For "a", "b" the code of "b" goes in first and that of "a" then lands before it, which
        // leaves them in the order listed. The case with bold and plain entries on one page
        // depends on this order.
        for (size_t i = pages.size(); i-- > 0;) {
            for (auto e = pages[i].entries.rbegin(); e != pages[i].entries.rend(); ++e) {
                Caret(int32_t(i), 0);
                WideString code = platform::Utf8ToWide("XE " + *e);
                Perform(*doc, TMarkIndexEntryRequest{code});
            }
        }
    }
    // Runs the build with the caret at the start of the paragraph. ASSERT_TRUE only leaves this
    // helper when the build fails; the calling test goes on.
    void Build(const std::string &code, int32_t par)
    {
        Caret(par, 0);
        WideString text = platform::Utf8ToWide(code);
        ASSERT_TRUE(Perform(*doc, TBuildIndexRequest{text}));
    }
    // Finds the first index field that covers the start of a main-text paragraph, puts its extent
    // in range and returns its handle, or kNoHandle without one. Edits shift text, so the field
    // positions are brought up to date before the search.
    ObjectHandle Index(TTextRange &range)
    {
        UpdateFieldPositions(*doc);
        for (int32_t i = 0; i < doc->MainCount(); ++i)
            if (ObjectHandle found = FindField(*doc, {i, 0}, &range, fkCode, ftIndex, nullptr))
                return found;
        return kNoHandle;
    }
    // The index's paragraphs: "H:" for Index Heading, "n:" for Index n, "-" for others;
    // bold text between '*', italic between '/', red between '!'; a tab as '|'.
    std::vector<std::string> Lines()
    {
        TTextRange range;
        std::vector<std::string> out;
        if (!Index(range))
            return out;
        for (int32_t i = range.Start.Par; i <= range.End.Par; ++i) {
            TPar &par = *doc->ParagraphAt(i);
            const int32_t style = par.Attrs().Style;
            // A style number past the end of the document's list counts as a user style and gives
            // "-", so the list is not read out of bounds.
            const TBuiltInStyleId id =
                style < doc->Styles().Count() ? doc->Styles()[style].BuiltInId : kUserStyleId;
            // The nine index levels have consecutive ids: bsIndex1 gives "1:", bsIndex1 + 8 gives
            // "9:".
            std::string text = id == bsIndexHeading ? "H:"
                               : id >= bsIndex1 && id < bsIndex1 + 9
                                   ? std::to_string(id - bsIndex1 + 1) + ":"
                                   : "-";
            // Starts with no format on, so a paragraph that begins in bold opens with '*'. Marks
            // are written only where a format changes, and one still on at the end gets no closing
            // mark: "1:b, *1" has a bold 1.
            TCharAttrs was{};
            // Stops one short of the length to leave out the character that ends the paragraph.
            for (int32_t at = 0; at + 1 < par.Length(); ++at) {
                TCharAttrs attrs;
                par.GetCharFormatAt(at + 1, attrs); // the format of the character before
                // The fixed order bold, italic, colour decides how marks at the same place are
                // written: bold red text starts with "*!".
                for (auto [attr, mark] :
                     {std::pair{caBold, '*'}, {caItalic, '/'}, {caColor, '!'}}) {
                    const bool on = attr == caColor ? attrs[attr] == kDarkRed : attrs[attr] == 1;
                    const bool before = attr == caColor ? was[attr] == kDarkRed : was[attr] == 1;
                    if (on != before)
                        text += mark;
                }
                was = attrs;
                const char16_t ch = par.CharAt(at);
                // A UTF-16 unit outside ASCII becomes '#', so the key with two accented letters
                // around a t reads "#t#".
                text += ch == u'\t' ? '|' : ch < 0x80 ? char(ch) : '#';
            }
            out.push_back(text);
        }
        return out;
    }
    // Searches from the first paragraph to the end of the last one in the document, beyond the
    // main text too, so an index field left behind anywhere in that range is counted.
    int32_t CountIndexFields()
    {
        std::vector<ObjectHandle> found;
        const int32_t last = doc->ParagraphCount() - 1;
        CollectFieldsOfRanges(*doc, nullptr, {{0, 0}, {last, doc->ParagraphAt(last)->Length()}},
                              fkCode, ftIndex, found);
        return int32_t(found.size());
    }

    QuietPageLayout pageLayout;
    TDocLineContext lineContext;
    LineLayoutEngine engine;
    // Declared after the engine it refers to, and so destroyed before it. The engine in turn
    // follows lineContext, which its constructor needs.
    ScopedLineLayout installedEngine{engine};
};

TEST_F(IndexBuildTest, KeysStandSortedWithTheirPages)
{
    struct Case
    {
        // Printed on failure, but also read by the loop below: the word "range" in it asks for the
        // bookmark.
        const char *name;
        std::vector<Page> pages;
        std::string code;
        std::vector<std::string> expected;
    };
    // Expected lines are in the notation of Lines(). Sub-entries are sorted as well: "tree:oak" is
    // marked before "tree:elm", yet elm comes first. A page listed twice for one key appears once,
    // so "one", "one" on page 3 gives "1:one, 3". When a key is both bold and plain on a page, the
    // first mark decides: "b" is bold first and gives "*1", "p" is plain first and gives a plain
    // 2.
    const Case cases[] = {
        {"case groups and a key before its sub-entries",
         {{{"\"apple\"", "\"Apple\""}}, {{"\"apple:red\"", "\"apple\""}}},
         "INDEX",
         {"1:apple, 1, 2", "2:red, 2", "1:Apple, 1"}},
        {"e, E and an accented E under one letter",
         {{{"\"egg\"", "\"Eel\""}}, {{"\"\xc3\x89t\xc3\xa9\""}}, {{"\"fig\""}}},
         "INDEX \\h \"A\"",
         {"H:*E", "1:Eel, 1", "1:egg, 1", "1:#t#, 2", "H:*F", "1:fig, 3"}},
        {"one page once, two pages listed",
         {{}, {}, {{"\"one\"", "\"one\"", "\"two\""}}, {}, {{"\"two\""}}},
         "INDEX",
         {"1:one, 3", "1:two, 3, 5"}},
        {"a bookmark range and a cross-reference",
         {{{"\"range\" \\r \"span\""}}, {{"\"fruit\" \\t \"See apple\""}}, {{"\"fruit\""}}},
         "INDEX",
         {"1:fruit, 3. /See/ apple", "1:range, 1-3"}},
        {"bold and plain on one page: the earlier one stays",
         {{{"\"b\" \\b", "\"b\""}}, {{"\"p\"", "\"p\" \\b"}}, {{"\"i\" \\i"}}},
         "INDEX",
         {"1:b, *1", "1:i, /3", "1:p, 2"}},
        {"an invalid range bookmark",
         {{}, {{"\"lost\" \\r \"nowhere\""}}},
         "INDEX",
         {"1:lost, *!Error: invalid bookmark \"nowhere\" in entry on page 2!"}},
        {"a tab separator",
         {{{"\"tree:oak\"", "\"tree:elm\""}}, {{"\"tree\""}}},
         "INDEX \\e \"\t\"",
         {"1:tree|2", "2:elm|1", "2:oak|1"}},
        {"run-in",
         {{{"\"tree:oak\"", "\"tree:elm\"", "\"tree\""}}, {{"\"bush\""}}},
         "INDEX \\r",
         {"1:bush, 2", "1:tree, 1; elm, 1; oak, 1"}},
        {"no entries", {{}}, "INDEX", {"-*!No index entries found."}},
    };
    for (const Case &c : cases) {
        Document(c.pages);
        // Two names contain "range". The invalid bookmark case has no entries on its first page,
        // so the second test keeps it from getting a bookmark.
        if (std::string(c.name).find("range") != std::string::npos && !c.pages[0].entries.empty()) {
            // The selection runs from the first paragraph into the third, one page each, hence
            // "1-3" in the index.
            doc->Selection().SetRange(0, 0, 2, 2);
            WideString name = u"span";
            Perform(*doc, TInsertBookmarkRequest{name});
        }
        // Taken after the bookmark is inserted, so the single undo below has to take back the
        // build and nothing before it.
        const std::vector<std::string> before = Texts();
        Build(c.code, doc->MainCount() - 1);
        EXPECT_EQ(Lines(), c.expected) << c.name;
        Undo();
        EXPECT_EQ(Texts(), before) << c.name << ": one undo takes the index away";
    }
}

TEST_F(IndexBuildTest, ColumnsFrameTheIndexWithSectionBreaks)
{
    Document({{{"\"a\"", "\"b\""}}});
    const size_t sections = doc->Sections().size();
    Build("INDEX \\c \"2\"", 1);
    // One section break before the index and one after it add two sections.
    ASSERT_EQ(doc->Sections().size(), sections + 2);
    TTextRange range;
    ASSERT_TRUE(Index(range));
    // The first paragraph of the range still belongs to the one-column section before the index,
    // so the two-column section is looked up one paragraph further on. Lines() shows the outer
    // paragraphs as "-".
    const TSection *section = doc->SectionOfPar(range.Start.Par + 1);
    EXPECT_EQ(section->Format.ColumnCount, 2);
    EXPECT_EQ(section->Format.EqualWidths, 1);
    EXPECT_EQ(section->Format.BreakFlag, sbContinuous);
    EXPECT_EQ(doc->SectionOfPar(range.Start.Par)->Format.ColumnCount, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"-", "1:a, 1", "1:b, 1", "-"}));
}

TEST_F(IndexBuildTest, SectionRestartingAtOneNumbersItsPagesFromOne)
{
    doc = NewDocumentWithWindow();
    Par("one{23=2}");
    Par("two{23=2}").Attrs().PageBreakBefore = 1;
    Par("three{23=2}");
    Par("{23=2}");
    // Paragraph 2 is "three"; its entry is marked before the section break goes in, while the
    // paragraph numbers are still those of the calls above.
    Caret(2, 0);
    WideString code = u"XE \"third\"";
    Perform(*doc, TMarkIndexEntryRequest{code});
    // A new-page break after the second page: "three" starts the third.
    Caret(1, 3);
    TMemory text;
    AppendSectionBreak(text, sbNewPage);
    Perform(*doc, TTypeTextRequest{&text});
    TSection *section = doc->SectionOfPar(doc->MainCount() - 1);
    // Makes sure the break has split the document, as the restart would otherwise apply to the
    // first pages too.
    ASSERT_NE(section, doc->SectionOfPar(0));
    section->PageNumberStart = 1;
    Build("INDEX", doc->MainCount() - 1);
    const std::vector<TIndexEntryPage> pages = IndexEntryPages(*doc);
    ASSERT_EQ(pages.size(), 1u);
    // Page counts from 0 through the whole document, so 2 is the third page. With that settled,
    // the 1 in the index can only come from the section's restart.
    ASSERT_EQ(pages[0].Page, 2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1:third, 1"}));
}

TEST_F(IndexBuildTest, BuildingInsideAnIndexReplacesIt)
{
    Document({{{"\"a\""}}, {{"\"b\""}}});
    Build("INDEX", 2);
    const std::vector<std::string> first = Lines();
    TTextRange range;
    ASSERT_TRUE(Index(range));
    // The second paragraph of the range lies inside the first index, so this build has to replace
    // that index and take over the new code with its letter headings.
    Build("INDEX \\h \"A\"", range.Start.Par + 1);
    EXPECT_EQ(CountIndexFields(), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"H:*A", "1:a, 1", "H:*B", "1:b, 2"}));
    EXPECT_EQ(first, (std::vector<std::string>{"1:a, 1", "1:b, 2"}));
}

// An index at the start pushes its entries to later pages; the chained build shows the
// pages they end on.
TEST_F(IndexBuildTest, TheChainedBuildCorrectsMovedPages)
{
    doc = NewDocumentWithWindow();
    Par("{23=2}");
    std::vector<std::string> keys;
    for (int32_t i = 0; i < 70; ++i) {
        // Starting at 100 gives every key three digits, so k100 to k169 sort as text in the order
        // they have in the document. The comparison by position below needs this.
        const std::string key = "k" + std::to_string(100 + i);
        Par(key + "{23=2}");
    }
    for (int32_t i = 70; i >= 1; --i) {
        Caret(i, 0);
        // Paragraph 0 is kept for the index, so paragraph i holds key 100 + i - 1: paragraph 70 is
        // k169.
        WideString code = platform::Utf8ToWide("XE \"k" + std::to_string(100 + i - 1) + "\"");
        Perform(*doc, TMarkIndexEntryRequest{code});
    }
    const std::vector<std::string> before = Texts();
    Build("INDEX", 0);
    const std::vector<TIndexEntryPage> pages = IndexEntryPages(*doc);
    ASSERT_EQ(pages.size(), 70u);
    // If the first entry were still on page 0, the index would have moved nothing and the
    // comparison below would prove little.
    ASSERT_GT(pages.front().Page, 0) << "the index should push the entries on";
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 70u);
    // The page number is the text after the last space, "2" in "1:k100, 2". Page counts from 0,
    // hence the + 1.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(lines[i].rfind(' ') + 1), std::to_string(pages[i].Page + 1))
            << lines[i];
    Undo();
    EXPECT_EQ(Texts(), before) << "one undo takes both builds away";
}

// The tab separator's right tab stands at the text width the index fills: the section's,
// or inside a cell the cell's width less its padding (its own, else the row's).
TEST_F(IndexBuildTest, TheTabOfTheSeparatorFitsTheCell)
{
    // Gives the position of the only tab in the Index 1 style, or -1 if it has none or several. It
    // captures doc by reference and so reads whichever document is current. The style must exist,
    // as the result of FindBuiltIn is used unchecked.
    auto tabOf = [&] {
        const int32_t style = doc->Styles().FindBuiltIn(bsIndex1);
        const std::vector<TTabWord> &tabs =
            TabManager().Table(doc->Styles()[style].ParAttrs.TabTable);
        return tabs.size() == 1 ? TabWordPosition(tabs[0]) : -1;
    };
    Document({{{"\"oak\""}}});
    const TPageSetup &page = doc->PageSetupSectionOf(0)->PageSetup;
    Build("INDEX \\e \"\t\"", doc->MainCount() - 1);
    EXPECT_EQ(tabOf(), page.PageWidth - page.LeftMargin - page.RightMargin);

    Document({{{"\"oak\""}}});
    auto row = std::make_unique<TTableRow>();
    *row = TTableRow{};
    row->CellCount = 2;
    row->Cells[0].RightEdge = 3000;
    row->Cells[1].RightEdge = 7000;
    // Unset margins make a cell take the row's padding. Only the second cell's left margin is then
    // given a value of its own.
    for (TTableCell &cell : row->Cells)
        std::fill(std::begin(cell.Margins), std::end(cell.Margins), kUnsetTableValue);
    row->CellMargins[csLeft] = 100;
    row->CellMargins[csRight] = 100;
    row->Cells[1].Margins[csLeft] = 200;
    const ObjectHandle handle = doc->AddTableRow(std::move(row));
    // One paragraph for each of the two cells, then the one that ends the row and names it by its
    // handle.
    for (const std::string &text :
         {std::string("a{25=0}"), std::string("{25=0}"), "{26=" + std::to_string(handle) + "}"})
        Par(text).Attrs().InTable = 1;
    // The last paragraph ends the row, so the one before it is the empty second cell.
    Build("INDEX \\e \"\t\"", doc->MainCount() - 2);
    // The cell runs from 3000 to 7000. Its own 200 on the left and the row's 100 on the right
    // leave 3700.
    EXPECT_EQ(tabOf(), 7000 - 3000 - 200 - 100);
}

} // namespace
