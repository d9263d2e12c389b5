// Tables turned into text (ocConvertTableToText) and text into tables (ocConvertTextToTable), the
// section merge (ocAssignSectionProperties) that the latter runs on section breaks, and the
// drop-cap check of edits; every operation undone and redone to the same bytes.
#include "TableOpsFixture.h"

#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/undo/SectionUndoRecords.h"
#include "editing/DropCapCheck.h"
#include "editing/sections/SectionMerge.h"
#include "editing/tables/TableTextConversion.h"
#include "foundation/TTabManager.h"
#include "foundation/settings/TOptionsHolder.h"

namespace {

class TableTextConversionTest : public TableOpsTest
{
protected:
    // gtest builds a new fixture object for each test, so the operations are registered before the
    // test body runs. The section merge is needed as well, because turning text with a section
    // break into a table runs it.
    TableTextConversionTest()
    {
        RegisterTableTextConversions();
        RegisterSectionMergeOperation();
    }

    // ocConvertTableToText reads the separator setting.
    void ToText(int32_t separator)
    {
        GetOptionsHolder().General.TableToText_CellSep = separator;
        Perform(*doc, TConvertTableToTextRequest{});
    }
    void ToTable(int32_t columns, int32_t separator, int32_t rows)
    {
        Perform(*doc, TConvertTextToTableRequest{columns, separator, rows});
    }
    // A paragraph refers to its tab stops through its TabTable value, which the tab manager
    // resolves; the position is then taken out of each packed word.
    std::vector<int32_t> TabStops(int32_t par) const
    {
        std::vector<int32_t> stops;
        for (TTabWord word : TabManager().Table(doc->ParagraphAt(par)->Attrs().TabTable))
            stops.push_back(TabWordPosition(word));
        return stops;
    }
    // A section break ending a paragraph of text; the section's page numbers start at
    // start.
    std::string SectionBreak(int32_t start)
    {
        auto section = std::make_unique<TSection>(doc.get());
        section->SetDefaults();
        section->PageNumberStart = start;
        // The new section goes in before the last one, so the document's final section stays last:
        // with one section the index is 0.
        const auto index = static_cast<int32_t>(doc->Sections().size()) - 1;
        const ObjectHandle handle = doc->InsertSection(index, std::move(section));
        // The sections' paragraph ranges are out of date now; UpdateSectionRanges in SectionStarts
        // works them out once the text is there.
        doc->SetStateFlag(sfSectionRangesStale, true);
        return "{24=" + std::to_string(handle) + "}";
    }
    // The field has no range in the text until a paragraph carries codes 28 and 29 with its
    // handle, which open and close it.
    ObjectHandle DropCapField()
    {
        auto field = NewTypedField(fkDropCap);
        field->Block = std::make_unique<TMemory>();
        field->Block->AppendInt32(0x0301);
        field->Block->AppendInt32(-720);
        return doc->AddField(std::move(field));
    }
    // First paragraph and starting page number of every section. The ranges are updated first, or
    // FirstPar could still describe the text before an edit.
    std::vector<std::pair<int32_t, int32_t>> SectionStarts()
    {
        doc->UpdateSectionRanges();
        std::vector<std::pair<int32_t, int32_t>> starts;
        for (const TSection *section : doc->Sections())
            starts.push_back({section->FirstPar, section->PageNumberStart});
        return starts;
    }
};

TEST_F(TableTextConversionTest, TableRowsBecomeTextWithTheSeparator)
{
    struct Case
    {
        const char *name;
        int32_t rows;
        int32_t separator;
        TTextRange selected; // empty: the caret in the first cell
        std::string grid;
        // The stops sit at the right edges of the cells, three for three cells although two tabs
        // are enough to part them.
        std::vector<int32_t> tabs; // of paragraph 0
    } cases[] = {
        {"tabs",
         2,
         kSeparateByTabs,
         {},
         "r0c0\tr0c1\tr0c2~r1c0\tr1c1\tr1c2~After~",
         {1000, 2000, 3000}},
        {"paragraph marks",
         2,
         kSeparateByParagraphs,
         {},
         "r0c0~r0c1~r0c2~r1c0~r1c1~r1c2~After~",
         {}},
        {"commas", 2, kSeparateByCommas, {}, "r0c0,r0c1,r0c2~r1c0,r1c1,r1c2~After~", {}},
        {"another character", 2, '/', {}, "r0c0/r0c1/r0c2~r1c0/r1c1/r1c2~After~", {}},
        {"the middle row of three",
         3,
         kSeparateByTabs,
         {{4, 0}, {7, 1}},
         "r0c0|r0c1|r0c2|/r1c0\tr1c1\tr1c2~r2c0|r2c1|r2c2|/After~",
         {}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Table(std::vector<std::vector<int32_t>>(size_t(c.rows), {1000, 2000, 3000}));
        Par("After{23=2}");
        // Without a selection the caret in one cell is enough to convert the whole table. In the
        // three-row case a row takes 4 paragraphs, so {4, 0} to {7, 1} is the middle row with its
        // end mark.
        if (IsRangeEmpty(c.selected))
            Caret(1, 0);
        else
            Select(c.selected.Start.Par, c.selected.Start.Offset, c.selected.End.Par,
                   c.selected.End.Offset);
        const std::vector<std::string> before = State();
        ToText(c.separator);
        EXPECT_EQ(Grid(), c.grid) << c.name;
        // With three rows paragraph 0 is still a table cell, so its tab stops say nothing about
        // the conversion.
        if (c.rows == 2) {
            EXPECT_EQ(TabStops(0), c.tabs) << c.name;
        }
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i) {
            if (!IsParInTable(*doc, i)) {
                EXPECT_EQ(doc->ParagraphAt(i)->Attrs().InTable, 0) << c.name << " " << i;
            }
        }
        ExpectUndoRedoIdentical(before, c.name);
    }
}

TEST_F(TableTextConversionTest, CutRowsLeaveTablesThatAreCleanedUp)
{
    // The middle row is the lower end of a vertical merge from the row above and the upper
    // end of one into the row below: both merges lose their partner.
    const int32_t t = Table({{1000, 2000}, {1000, 2000}, {1000, 2000}});
    Par("After{23=2}");
    // Rows start at t, t + 3 and t + 6. Column 1 is merged over the first two rows, column 0 over
    // the last two.
    RowOf(t).Cells[1].MergeStart = RowOf(t).Cells[1].Merged = 1;
    RowOf(t + 3).Cells[1].Merged = 1;
    RowOf(t + 3).Cells[0].MergeStart = RowOf(t + 3).Cells[0].Merged = 1;
    RowOf(t + 6).Cells[0].Merged = 1;
    Select(3, 0, 5, 1);
    ToText(kSeparateByTabs);
    EXPECT_EQ(Grid(), "r0c0|r0c1|/r1c0\tr1c1~r2c0|r2c1|/After~");
    EXPECT_EQ(RowOf(0).Cells[1].MergeStart + RowOf(0).Cells[1].Merged, 0);
    // The middle row shrank from three paragraphs to one, so the lower table begins at 4. Its cell
    // may be unmerged or a start itself, but not covered with nothing above to cover it.
    const TTableCell &below = RowOf(4).Cells[0];
    EXPECT_FALSE(below.Merged && !below.MergeStart) << "merged away without a start above";
}

// The separator decides what splits a row: - also matches an en dash, while commas leave a hyphen
// alone. Commas beyond the last column stay in the last cell, so a,b,c,d in three columns gives a,
// b and c,d; surplus tabs are dropped instead. Missing cells are added empty, as when five
// paragraphs fill two rows of three. Text at the end of the story gets an empty paragraph after
// the table.
TEST_F(TableTextConversionTest, TextBecomesRowsSplitAtTheSeparator)
{
    struct Case
    {
        const char *name;
        std::vector<std::u16string> pars; // the text, each paragraph ends with a mark
        int32_t columns, separator, rows;
        std::string grid;
    } cases[] = {
        {"two words, one comma, three columns",
         {u"one,two", u"end"},
         3,
         kSeparateByCommas,
         1,
         "one|two||/end~"},
        {"hyphen-minus with -", {u"one-two", u"end"}, 2, '-', 1, "one|two|/end~"},
        {"en dash with -", {u"one\u2013two", u"end"}, 2, '-', 1, "one|two|/end~"},
        {"hyphen-minus with commas",
         {u"one-two", u"end"},
         2,
         kSeparateByCommas,
         1,
         "one-two||/end~"},
        {"more separators than columns",
         {u"a,b,c,d", u"end"},
         3,
         kSeparateByCommas,
         1,
         "a|b|c,d|/end~"},
        {"tabs before the last cell go", {u"a\t\t\tb", u"end"}, 2, kSeparateByTabs, 1, "a|b|/end~"},
        {"5 paragraphs into 3 columns",
         {u"a", u"b", u"c", u"d", u"e", u"end"},
         3,
         kSeparateByParagraphs,
         2,
         "a|b|c|/d|e||/end~"},
        {"two lines, two rows",
         {u"a,b", u"c,d", u"end"},
         2,
         kSeparateByCommas,
         2,
         "a|b|/c|d|/end~"},
        {"the story's last paragraph", {u"a,b"}, 2, kSeparateByCommas, 1, "a|b|/~"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        for (const std::u16string &text : c.pars) {
            TPar &par = Par("");
            // A tab is a special-character code in the paragraph, so it goes through AppendCode
            // and not in with the text.
            for (const char16_t ch : text)
                ch == u'\t' ? par.AppendCode(icSpecialChar, scTab)
                            : par.AppendText(std::u16string(1, ch));
            par.AppendCode(icSpecialChar, scParMark);
        }
        // The last paragraph is left outside the selection to show that it survives. With a single
        // paragraph size - 2 would wrap round, so that one is selected itself; Length() - 1 stops
        // before the mark.
        const size_t selected = c.pars.size() > 1 ? c.pars.size() - 2 : 0;
        Select(0, 0, int32_t(selected), doc->ParagraphAt(int32_t(selected))->Length() - 1);
        const std::vector<std::string> before = State();
        ToTable(c.columns, c.separator, c.rows);
        EXPECT_EQ(Grid(), c.grid) << c.name;
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i)
            EXPECT_EQ(doc->ParagraphAt(i)->Attrs().InTable, IsParInTable(*doc, i) ? 1 : 0)
                << c.name << " " << i;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

TEST_F(TableTextConversionTest, TextInsideAParagraphIsSplitOffFirst)
{
    Pars({"ab,cd,ef{23=2}", "end{23=2}"});
    // Offsets 3 to 8 cover cd,ef. The unselected start must stay a paragraph of its own, which
    // puts the table at paragraph 1, where the caret is expected.
    Select(0, 3, 0, 8);
    const std::vector<std::string> before = State();
    ToTable(2, kSeparateByCommas, 1);
    EXPECT_EQ(Grid(), "ab,~cd|ef|/end~");
    EXPECT_TRUE(PosEqual(doc->Caret, {1, 0}));
    ExpectUndoRedoIdentical(before, "inside a paragraph");
}

TEST_F(TableTextConversionTest, BreaksInTheTextDoNotSurviveInCells)
{
    struct Case
    {
        const char *name;
        std::string first;
        // Both breaks come out as special character 7, the line break, printed as \x07. The
        // literals are cut after it because b is a hex digit: \x07b would be read as the single
        // character 0x7B.
        std::string grid;
    } cases[] = {
        {"page break", "a{23=8}b{23=2}",
         "a\x07"
         "b|/c|/end~"},
        {"column break", "a{23=6}b{23=2}",
         "a\x07"
         "b|/c|/end~"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Pars({c.first, "c{23=2}", "end{23=2}"});
        Select(0, 0, 1, 1);
        const std::vector<std::string> before = State();
        ToTable(1, kSeparateByParagraphs, 2);
        EXPECT_EQ(Grid(), c.grid) << c.name;
        ExpectUndoRedoIdentical(before, c.name);
    }

    // A section break: the two sections become one with the first one's properties.
    doc = NewDocumentWithWindow();
    const std::string sectionBreak = SectionBreak(7);
    Pars({"a" + sectionBreak, "c{23=2}", "end{23=2}"});
    Select(0, 0, 1, 1);
    const std::vector<std::string> before = State();
    const auto sectionsBefore = SectionStarts();
    ToTable(1, kSeparateByParagraphs, 2);
    EXPECT_EQ(Grid(), "a|/c|/end~");
    EXPECT_EQ(SectionStarts(), (std::vector<std::pair<int32_t, int32_t>>{{0, 7}}));
    ExpectUndoRedoIdentical(before, "section break");
    // The undo and redo check leaves the operation done, so one more Undo is needed to look at the
    // sections from before.
    Undo();
    EXPECT_EQ(SectionStarts(), sectionsBefore);
}

// The neighbouring row runs from 100 to 3100. A new row with as many cells takes its edges as they
// are; three cells share its width of 3000 equally, giving 1100, 2100 and 3100. The background of
// the last cell carries over, the merge flag does not.
TEST_F(TableTextConversionTest, NewRowsLookLikeTheTableNextToThem)
{
    struct Case
    {
        const char *name;
        bool tableAbove;
        int32_t columns;
        std::vector<int32_t> edges; // of the new row: left edge, then right edges
    } cases[] = {
        {"below a table, as many cells", true, 2, {100, 1000, 3100}},
        {"below a table, one more cell", true, 3, {100, 1100, 2100, 3100}},
        {"above a table", false, 2, {100, 1000, 3100}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        if (!c.tableAbove)
            Pars({"x,y,z{23=2}"});
        const int32_t t = Table({{1000, 3100}});
        RowOf(t).LeftEdge = 100;
        RowOf(t).Cells[1].Background = 0x00FF00;
        RowOf(t).Cells[0].MergeStart = RowOf(t).Cells[0].Merged = 1;
        if (c.tableAbove)
            Pars({"x,y,z{23=2}"});
        Par("end{23=2}");
        // A table above takes paragraphs 0 to 2, two cells and the row end, so the text is
        // paragraph 3.
        const int32_t text = c.tableAbove ? 3 : 0;
        Select(text, 0, text, 5);
        ToTable(c.columns, kSeparateByCommas, 1);
        const int32_t rowEnd = text + c.columns;
        ASSERT_TRUE(IsRowEndPar(*doc, rowEnd)) << c.name << " " << Grid();
        EXPECT_EQ(Edges(rowEnd), c.edges) << c.name;
        EXPECT_EQ(RowOf(rowEnd).Cells[c.columns - 1].Background, 0x00FF00) << c.name;
        EXPECT_EQ(RowOf(rowEnd).Cells[0].Merged, 0) << c.name;
    }

    // No table next to the text: a new table's built-in look.
    doc = NewDocumentWithWindow();
    Pars({"x,y{23=2}", "end{23=2}"});
    Select(0, 0, 0, 3);
    ToTable(2, kSeparateByCommas, 1);
    EXPECT_EQ(RowOf(2).RelativeWidth, 5000);
    EXPECT_EQ(RowOf(2).CellMargins[csLeft], 108);
    EXPECT_EQ(RowOf(2).Cells[1].Borders[csTop].Width, 10);
}

TEST_F(TableTextConversionTest, TextToTableAndBackGivesTheTextAgain)
{
    Pars({"one{23=9}two{23=2}", "three{23=9}four{23=2}", "end{23=2}"});
    const std::vector<std::string> text = Texts();
    // The word three, a tab and four make 10, so the selection ends before the second paragraph's
    // mark.
    Select(0, 0, 1, 10);
    ToTable(2, kSeparateByTabs, 2);
    ASSERT_EQ(Grid(), "one|two|/three|four|/end~");
    Caret(0, 0);
    ToText(kSeparateByTabs);
    EXPECT_EQ(Grid(), "one\ttwo~three\tfour~end~");
}

TEST_F(TableTextConversionTest, MergingSectionsKeepsTheParagraphWhereTheBreakWas)
{
    const std::string first = SectionBreak(7);
    Pars({"one" + first, "two{23=2}"});
    // SectionBreak put the new section in front, so front() holds page number 7 and back() is the
    // document's own last section.
    ObjectHandle target = doc->Sections().back()->Handle;
    ObjectHandle source = doc->Sections().front()->Handle;
    const std::vector<std::string> before = State();
    const auto sectionsBefore = SectionStarts();
    Perform(*doc, TAssignSectionPropertiesRequest{target, source});
    EXPECT_EQ(Plain(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Texts()[0].find("{24="), std::string::npos);
    EXPECT_EQ(SectionStarts(), (std::vector<std::pair<int32_t, int32_t>>{{0, 7}}));
    ExpectUndoRedoIdentical(before, "merge");
    Undo();
    EXPECT_EQ(SectionStarts(), sectionsBefore);
    Redo();
    EXPECT_EQ(SectionStarts(), (std::vector<std::pair<int32_t, int32_t>>{{0, 7}}));
}

// A drop cap stays if it starts its paragraph, ends in the same one before the end of the text,
// and has no line break inside. Where two share a paragraph the outer one, which opens first,
// stays.
TEST_F(TableTextConversionTest, DropCapsThatNoLongerFitAreRemoved)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> pars; // F and G stand for two drop-cap fields
        bool keepF, keepG;
    } cases[] = {
        {"one letter at the start", {"{28=F}W{29=F}ord{23=2}"}, true, true},
        {"after offset 0", {"a{28=F}W{29=F}ord{23=2}"}, false, true},
        {"the whole paragraph", {"{28=F}Word{29=F}{23=2}"}, false, true},
        {"a line break inside", {"{28=F}W{23=7}{29=F}ord{23=2}"}, false, true},
        {"a tab inside is fine", {"{28=F}W{23=9}{29=F}ord{23=2}"}, true, true},
        {"over two paragraphs", {"{28=F}Wo{23=2}", "r{29=F}d{23=2}"}, false, true},
        {"a second one in the paragraph", {"{28=F}{28=G}W{29=G}{29=F}ord{23=2}"}, true, false},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        const ObjectHandle f = DropCapField();
        const ObjectHandle g = DropCapField();
        // The notation is copied by value because its letters are replaced by handles. Every F and
        // G is replaced, so the sample text itself must not use these capitals.
        for (std::string notation : c.pars) {
            for (auto [name, handle] : {std::pair{"F", f}, std::pair{"G", g}})
                for (size_t at; (at = notation.find(name)) != std::string::npos;)
                    notation.replace(at, 1, std::to_string(handle));
            Par(notation);
        }
        Par("end{23=2}");
        const std::vector<std::string> before = State();
        // CheckDropCap is called directly here, not through a request, so AsOperation supplies the
        // surrounding operation that undo needs.
        AsOperation([&] { CheckDropCap(*doc, 0); });
        TTextRange range;
        EXPECT_EQ(GetFieldRange(*doc, f, range), c.keepF) << c.name;
        // A field with no codes in the text has no range, so G is expected to have one only where
        // the case uses it.
        EXPECT_EQ(GetFieldRange(*doc, g, range),
                  c.keepG && c.pars[0].find('G') != std::string::npos)
            << c.name;
        if (!c.keepF || (!c.keepG && c.pars[0].find('G') != std::string::npos))
            ExpectUndoRedoIdentical(before, c.name);
    }
}

TEST_F(TableTextConversionTest, EditsAndConversionsCheckTheDropCap)
{
    // Deleting the rest of the paragraph leaves a drop cap that covers it whole.
    ObjectHandle f = DropCapField();
    const std::string cap = "{28=" + std::to_string(f) + "}W{29=" + std::to_string(f) + "}";
    Pars({cap + "ord{23=2}", "end{23=2}"});
    // Field codes take no offset: W is 0 to 1 and ord 1 to 4, so W alone remains under the cap.
    Delete({0, 1}, {0, 4});
    TTextRange range;
    EXPECT_FALSE(GetFieldRange(*doc, f, range));
    EXPECT_EQ(Plain()[0], "W");
    Undo();
    EXPECT_TRUE(GetFieldRange(*doc, f, range));

    // A paragraph with a drop cap moved into a table cell.
    doc = NewDocumentWithWindow();
    f = DropCapField();
    Pars({"{28=" + std::to_string(f) + "}W{29=" + std::to_string(f) + "}ord{23=2}", "end{23=2}"});
    Select(0, 0, 0, 4);
    const std::vector<std::string> before = State();
    ToTable(1, kSeparateByParagraphs, 1);
    EXPECT_EQ(Grid(), "Word|/end~");
    // The cap does not cover the whole of Word, so here the table cell is the reason it goes; its
    // letter stays in the text.
    EXPECT_FALSE(GetFieldRange(*doc, f, range));
    ExpectUndoRedoIdentical(before, "drop cap in a cell");
}

} // namespace
