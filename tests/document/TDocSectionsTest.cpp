/*
 * Checks how a document finds the section that a paragraph, page, range or selection belongs to,
 * and what it then reads from that section. The tests share one small document with three sections
 * and describe notes, edited headers and pages by filling in the fixture's editing and layout
 * objects. Lookups bring stale section ranges and column widths up to date themselves, so several
 * tests query with no update step first.
 */
#include "DocTestFixture.h"

namespace {

// Sections A (continuous break), B (new page) and C; paragraphs 0 and 1 end A, 2 ends B,
// 3 and 4 are C's.
class TDocSectionsTest : public DocTestFixture
{
protected:
    // The initialisers run in the order of the member declarations at the foot of the class: doc
    // must exist before AddSection uses it, and C is the last section only once both breaks are
    // in. Reordering the members would break this.
    TDocSectionsTest()
        : doc(NewDoc()), a(AddSection("a0", "a1", sbContinuous)),
          b(AddSection(nullptr, "b", sbNewPage)), c(*doc.Sections().back())
    {
        AddPar(doc, spMain, "c3");
        AddPar(doc, spMain, "c4{23=2}");
        // The stories are filled in the order of the paragraph list, so the stored indexes stay
        // right: the main text takes 0 to 4, then come footnote 5, endnote 6, header 7 and footer
        // 8.
        footnote = AddPar(doc, spFootnotes, "fn").GetIndex();
        endnote = AddPar(doc, spEndnotes, "en").GetIndex();
        header = AddPar(doc, spHeadersFooters, "head").GetIndex();
        footer = AddPar(doc, spHeadersFooters, "foot").GetIndex();
    }

    TSection &AddSection(const char *first, const char *last, uint8_t breakFlag)
    {
        if (first)
            AddPar(doc, spMain, first);
        return AddSectionBreak(doc, last, breakFlag);
    }

    TTextRange Range(int32_t startPar, int32_t startOffset, int32_t endPar, int32_t endOffset)
    {
        TTextRange range{};
        MakeRange(startPar, startOffset, endPar, endOffset, range);
        return range;
    }

    TDoc &doc;
    TSection &a;
    TSection &b;
    TSection &c;
    int32_t footnote = 0, endnote = 0, header = 0, footer = 0;
};

TEST_F(TDocSectionsTest, RangesFollowTheBreakCodes)
{
    doc.UpdateSectionRanges();
    EXPECT_FALSE(doc.StateFlag(sfSectionRangesStale));
    struct Case
    {
        const TSection &section;
        int32_t index, first, last;
    };
    const Case cases[] = {{a, 0, 0, 1}, {b, 1, 2, 2}, {c, 2, 3, 4}};
    for (const Case &e : cases) {
        EXPECT_EQ(e.section.Index, e.index);
        EXPECT_EQ(e.section.FirstPar, e.first);
        EXPECT_EQ(e.section.LastPar, e.last);
    }
    EXPECT_EQ(doc.Sections(), (std::vector<TSection *>{&a, &b, &c}));
}

TEST_F(TDocSectionsTest, OneSectionTakesTheWholeMainText)
{
    TDoc &single = NewDoc();
    AddPar(single, spMain, "x");
    AddPar(single, spMain, "y");
    AddPar(single, spFootnotes, "z");
    // The ranges are read after this call because the lookup updates them. They end at the last
    // main paragraph, 1, yet footnote paragraph 2 still resolves to the section.
    TSection &only = *single.SectionOfPar(1);
    EXPECT_EQ(only.FirstPar, 0);
    EXPECT_EQ(only.LastPar, 1);
    EXPECT_EQ(single.SectionOfPar(2), &only);
}

TEST_F(TDocSectionsTest, SectionOfBodyNoteHeaderAndFooterParagraphs)
{
    // The handles are plain numbers for which the editing object reports the kinds and ranges set
    // here. The note's range starts in the footnote paragraph itself, behind the main text, which
    // is why its row expects C.
    ObjectHandle note = 50;
    editing.fieldKinds[note] = fkNote;
    editing.fieldRanges[note] = Range(footnote, 0, footnote, 2);
    ObjectHandle edited = 60;
    editing.fieldKinds[edited] = fkHeaderFooter;
    editing.fieldRanges[edited] = Range(header, 0, header, 4);
    layout.pageCount = 3;
    layout.pageSections = {&a, &b, &c};

    struct Case
    {
        const char *what;
        uint8_t viewMode;
        bool editingHeader;
        int32_t endnotePosition;
        int32_t par;
        const TSection *expected;
    };
    const Case cases[] = {
        {"body, first section", vmPrintLayout, false, npEndOfDocument, 1, &a},
        {"body, middle", vmPrintLayout, false, npEndOfDocument, 2, &b},
        {"body, last", vmPrintLayout, false, npEndOfDocument, 4, &c},
        {"footnote in draft: the last main paragraph", vmDraft, false, npEndOfSection, footnote,
         &c},
        {"footnote in print layout: where its note starts", vmPrintLayout, false, npEndOfSection,
         footnote, &c},
        {"endnote at the end of the document", vmPrintLayout, false, npEndOfDocument, endnote, &c},
        {"header outside editing: the last section", vmPrintLayout, false, npEndOfDocument, header,
         &c},
        {"edited header: the section of its page", vmPrintLayout, true, npEndOfDocument, header,
         &b},
        {"footer outside the edited text", vmPrintLayout, true, npEndOfDocument, footer, &c},
    };
    for (const Case &e : cases) {
        doc.SetViewMode(e.viewMode);
        doc.EditedHeaderFooter = e.editingHeader ? edited : kNoHandle;
        // The page counts while a header is being edited: pageSections[1] is B, so the edited
        // header gives B. The footer lies outside the edited field's range and falls back to C.
        doc.EditedPage = 1;
        a.Endnotes.Position = e.endnotePosition;
        EXPECT_EQ(doc.SectionOfPar(e.par), e.expected) << e.what;
    }
}

TEST_F(TDocSectionsTest, NoteParagraphsMapThroughTheirNoteField)
{
    // A note field whose range the editing code reports from paragraph 2.
    editing.fieldKinds[70] = fkNote;
    editing.fieldRanges[70] = Range(2, 0, footnote, 1);
    a.Endnotes.Position = npEndOfSection;
    // The note field starts in paragraph 2, so the footnote takes that paragraph's section, B.
    EXPECT_EQ(doc.SectionOfPar(footnote), &b);
    EXPECT_EQ(doc.SectionOfPar(endnote), &c); // in no note field
}

TEST_F(TDocSectionsTest, PageSetupGroupsJoinContinuousBreaks)
{
    // BreakFlag tells how a section ends: A's continuous break puts B in A's page setup group,
    // while B's new-page break lets C start a group of its own.
    EXPECT_EQ(doc.PageSetupSectionOf(2), &a);
    EXPECT_EQ(doc.PageSetupSectionOf(0), &a);
    EXPECT_EQ(doc.PageSetupSectionOf(3), &c);

    TTextRange extended;
    doc.ExtendRangeToPageSectionGroup(Range(2, 0, 2, 1), extended);
    EXPECT_EQ(extended.Start.Par, 0);
    EXPECT_EQ(extended.Start.Offset, 0);
    EXPECT_EQ(extended.End.Par, 2);
    EXPECT_EQ(extended.End.Offset, 1);

    doc.ExtendRangeToPageSectionGroup(Range(1, 1, 1, 2), extended);
    EXPECT_EQ(extended.Start.Par, 0);
    EXPECT_EQ(extended.End.Par, 2); // A's continuous break carries on into B

    // With both breaks continuous the three sections form one group, so a range inside paragraph 3
    // grows to paragraphs 0 to 4.
    b.Format.BreakFlag = sbContinuous;
    doc.ExtendRangeToPageSectionGroup(Range(3, 0, 3, 1), extended);
    EXPECT_EQ(extended.Start.Par, 0);
    EXPECT_EQ(extended.End.Par, 4);

    b.PageSetup.PageWidth = 1; // the group's first section governs
    TPageSetup setup;
    doc.Caret = {3, 0, 0, 0};
    doc.GetCaretPageSetup(setup);
    EXPECT_EQ(setup.PageWidth, a.PageSetup.PageWidth);
}

TEST_F(TDocSectionsTest, SectionsTouchedByRangesAndSelections)
{
    // An end at offset 0 still touches its paragraph: ending at 3, 0 brings in C, and ending at 2,
    // 0 below brings in B.
    EXPECT_EQ(doc.SectionsInRange(Range(1, 0, 3, 0)), (std::vector<TSection *>{&a, &b, &c}));
    EXPECT_EQ(doc.SectionsInRange(Range(2, 0, 2, 1)), (std::vector<TSection *>{&b}));
    EXPECT_EQ(doc.SectionsInRange(Range(0, 0, 2, 0)), (std::vector<TSection *>{&a, &b}));

    TCompoundFragment &selection = doc.Selection();
    selection.SetRange(3, 0, 4, 1);
    TTextRange first = Range(0, 1, 2, 1);
    // The new range goes in front of the existing one, so A and B come from the first range and C
    // from the second.
    selection.InsertRange(0, first);
    EXPECT_EQ(doc.SectionsOfSelection(selection), (std::vector<TSection *>{&a, &b, &c}));
}

TEST_F(TDocSectionsTest, SelectionSectionFormatMarksDifferences)
{
    a.Format.ColumnCount = 2;
    b.Format.ColumnCount = 2;
    b.Format.LineBetween = 1;
    doc.Caret = {2, 0, 0, 0};
    TSectionFormat format;
    doc.GetSelectionSectionFormat(format);
    EXPECT_EQ(format.LineBetween, 1); // the caret's section, B

    // Over A and B, ColumnCount is 2 in both and is kept, while LineBetween differs and comes back
    // as kUnsetSectionValue.
    doc.Selection().SetRange(0, 0, 2, 1);
    doc.GetSelectionSectionFormat(format);
    EXPECT_EQ(format.ColumnCount, 2);
    EXPECT_EQ(format.LineBetween, kUnsetSectionValue);
    EXPECT_EQ(format.EqualWidths, 1);

    doc.Selection().SetRange(0, 0, 4, 1);
    c.Format.EqualWidths = 0;
    doc.GetSelectionSectionFormat(format);
    EXPECT_EQ(format.ColumnCount, kUnsetSectionValue);
    EXPECT_EQ(format.EqualWidths, kUnsetSectionValue);
}

TEST_F(TDocSectionsTest, ApplyToChoicesFitTheSelection)
{
    const uint32_t all = 0x1F;
    struct Case
    {
        const char *what;
        TTextRange selection;
        TTextPos caret;
        uint32_t allowed;
        std::vector<TApplyTo> listed;
        int32_t preselected;
    };
    const Case cases[] = {
        {"caret at the start",
         Range(0, 0, 0, 0),
         {0, 0, 0, 0},
         all,
         {atThisSection, atWholeDocument},
         atThisSection},
        {"caret further on",
         Range(0, 0, 0, 0),
         {2, 1, 0, 0},
         all,
         {atThisSection, atThisPointForward, atWholeDocument},
         atThisSection},
        {"caret in a header",
         Range(0, 0, 0, 0),
         {header, 1, 0, 0},
         0x3,
         {atWholeDocument},
         atWholeDocument},
        {"selection in one section",
         Range(3, 0, 4, 1),
         {},
         all,
         {atSelectedText, atThisSection, atWholeDocument},
         atSelectedText},
        {"selection over two sections",
         Range(1, 0, 2, 1),
         {},
         all,
         {atSelectedSections, atWholeDocument},
         atSelectedSections},
        {"the whole main text",
         Range(0, 0, 4, 2),
         {},
         all,
         {atSelectedSections, atWholeDocument},
         atSelectedSections},
        {"only the whole document allowed",
         Range(3, 0, 4, 1),
         {},
         0x1,
         {atWholeDocument},
         atWholeDocument},
        {"nothing allowed", Range(3, 0, 4, 1), {}, 0, {}, -1},
    };
    for (const Case &e : cases) {
        // The rows share one document, so both selection and caret are set for each. With an empty
        // range the caret decides the choices; otherwise the selection does.
        doc.Selection().SetRange(e.selection.Start.Par, e.selection.Start.Offset,
                                 e.selection.End.Par, e.selection.End.Offset);
        doc.Caret = e.caret;
        std::vector<TApplyToChoice> choices;
        EXPECT_EQ(doc.FillApplyToChoices(&choices, e.allowed), e.preselected) << e.what;
        std::vector<TApplyTo> listed;
        for (const TApplyToChoice &choice : choices)
            listed.push_back(choice.Choice);
        EXPECT_EQ(listed, e.listed) << e.what;
    }
}

TEST_F(TDocSectionsTest, OneSectionOffersThisPointForwardAndTheWholeDocument)
{
    TDoc &single = NewDoc();
    AddPar(single, spMain, "Some text{23=2}");
    single.Caret = {0, 4, 0, 0};
    std::vector<TApplyToChoice> choices;
    // In a document with one section, atThisSection is left out. The caret is past the start, so
    // this point forward is listed and preselected.
    EXPECT_EQ(single.FillApplyToChoices(&choices, 0x1F), atThisPointForward);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].Text, u"This point forward");
    EXPECT_EQ(choices[1].Text, u"Whole document");
    EXPECT_EQ(single.FillApplyToChoices(nullptr, 0x1), atWholeDocument);
}

TEST_F(TDocSectionsTest, PagesRecordTheirSections)
{
    EXPECT_EQ(doc.SectionOfPage(5), &a); // nothing laid out

    layout.pageCount = 3;
    layout.pageSections = {&a, &b, &c};
    // Page numbers outside the layout are clamped: 9 gives the last page's section and -1 the
    // first page's.
    EXPECT_EQ(doc.SectionOfPage(9), &c);
    EXPECT_EQ(doc.SectionOfPage(-1), &a);

    // Each inner list holds the paragraphs of one page. Paragraph 1 is on pages 0 and 1, so A
    // spans both, while B has just paragraph 2, on page 1.
    layout.bodyPars = {{0, 1}, {1, 2}, {3}};
    doc.UpdateSectionRanges();
    doc.UpdateSectionPages(nullptr);
    EXPECT_EQ(a.FirstPage, 0);
    EXPECT_EQ(a.LastPage, 1);
    EXPECT_EQ(b.FirstPage, 1);
    EXPECT_EQ(b.LastPage, 1);
    EXPECT_EQ(c.FirstPage, 2);

    layout.bodyPars = {{}, {}, {}};
    // Updating B alone resets its pages to the unknown values; A keeps its last page, 1, although
    // the pages are now empty.
    doc.UpdateSectionPages(&b);
    EXPECT_EQ(b.FirstPage, kUnknownFirstPage);
    EXPECT_EQ(b.LastPage, kUnknownLastPage);
    EXPECT_EQ(a.LastPage, 1);
}

TEST_F(TDocSectionsTest, StaleColumnWidthsAreRefitToTheGoverningPageSetup)
{
    b.Format.ColumnCount = 2;
    b.Format.EqualWidths = 0;
    // The governing width of 4500 less the first column's 500 leaves 4000, shared in proportion to
    // the old widths, 1000 to 1000, so 2000 each.
    b.Format.Columns[0] = {0, 1000, 500, 0, 0};
    b.Format.Columns[1] = {0, 1000, 0, 0, 0};
    a.PageSetup.TextWidth = 4500;
    b.PageSetup.TextWidth = 9999; // not the governing setup
    // Called for its effect: the lookup refits the stale column widths.
    doc.SectionOfPar(0);
    EXPECT_FALSE(doc.StateFlag(sfColumnWidthsStale));
    EXPECT_EQ(b.Format.Columns[0].Width, 2000);
    EXPECT_EQ(b.Format.Columns[1].Width, 2000);
}

TEST_F(TDocSectionsTest, DropCapIsTheInnermostDropCapFieldAtTheStart)
{
    ObjectHandle outer = doc.AddField(NewTypedField(fkDropCap));
    ObjectHandle inner = doc.AddField(NewTypedField(fkDropCap));
    ObjectHandle bookmark = doc.AddField(NewCodeField(u"b"));
    std::string o = std::to_string(outer), i = std::to_string(inner), m = std::to_string(bookmark);
    // Code 28 opens a field and 29 closes it. The bookmark is the innermost field at the start but
    // is no drop cap, so the lookup must pass over it. This main paragraph also pushes the note
    // and header paragraphs one index further than the fixture recorded.
    TPar &par = AddPar(doc, spMain,
                       "{28=" + o + "}{28=" + i + "}{28=" + m + "}D{29=" + m + "}{29=" + i +
                           "}{29=" + o + "}rop");
    int32_t index = par.GetIndex();
    EXPECT_EQ(doc.DropCapOfPar(index), inner);
    EXPECT_EQ(doc.DropCapOfPar(0), kNoHandle);
    EXPECT_EQ(doc.DropCapOfPar(-1), kNoHandle);
}

} // namespace
