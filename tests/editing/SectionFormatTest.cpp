/*
 * Applies section and note formats to a range covering three sections and checks which values
 * change. The fixture builds the sections and keeps pointers to them, each test sets starting
 * values directly on those, and Format sends one requested block to all of them. Fields holding
 * the unset value leave a section's own value alone, so a test starts from Keep and fills in just
 * what it wants changed. The last test calls FormatNotes inside an operation it opens itself, to
 * count the recorded items.
 */
#include "FormatTestFixture.h"

#include "editing/sections/SectionFormatOperations.h"

namespace {

class SectionFormatTest : public FormatTestFixture
{
public:
    // Three sections: two breaks and the last section.
    SectionFormatTest()
    {
        SectionBreak("one");
        SectionBreak("two");
        Par("three");
        for (TSection *section : doc->Sections())
            sections.push_back(section);
    }

    void Format(const TSectionFormat &requested)
    {
        // The range runs from the start of paragraph 0 into paragraph 2, so it touches all three
        // sections.
        Perform(*doc, TFormatSectionsRequest{Range(0, 0, 2, 2), requested});
    }

    static TSectionFormat Keep()
    {
        // Three fields are marked unset; the rest of the block stays zero.
        TSectionFormat format{};
        format.ColumnCount = kUnsetSectionValue;
        format.EqualWidths = kUnsetSectionValue;
        format.LineBetween = kUnsetSectionValue;
        return format;
    }

    // The document owns the sections; these pointers are valid only as long as it keeps them.
    std::vector<TSection *> sections;
};

TEST_F(SectionFormatTest, LineBetweenAloneChangesOnlyThatInEverySection)
{
    sections[0]->Format.ColumnCount = 2;
    sections[1]->Format.ColumnCount = 3;
    sections[2]->Format.BreakFlag = sbOddPage;
    TSectionFormat requested = Keep();
    requested.LineBetween = 1;
    Format(requested);
    // The first two counts were set above; the 1 is the third section's untouched default.
    const int32_t columns[] = {2, 3, 1};
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i]->Format.LineBetween, 1) << i;
        EXPECT_EQ(sections[i]->Format.ColumnCount, columns[i]) << i;
    }
    EXPECT_EQ(sections[2]->Format.BreakFlag, sbOddPage);
}

TEST_F(SectionFormatTest, EqualToExplicitWidthsFillsTheWidthsFromThePageSetup)
{
    sections[0]->Format.ColumnCount = 2;
    sections[0]->Format.EqualWidths = 1;
    sections[0]->Format.ColumnGap = 720;
    TSectionFormat requested = Keep();
    requested.EqualWidths = 0;
    Format(requested);
    EXPECT_EQ(sections[0]->Format.EqualWidths, 0);
    // Text width 9360 less one gap of 720, halved.
    EXPECT_EQ(sections[0]->Format.Columns[0].Width, 4320);
    EXPECT_EQ(sections[0]->Format.Columns[0].Gap, 720);
    EXPECT_EQ(sections[0]->Format.Columns[1].Width, 4320);
}

TEST_F(SectionFormatTest, ARequestedBlockWithKeepBreakReplacesAllButTheBreakKinds)
{
    // Three different kinds show that each section keeps its own break, not one shared by all.
    const uint8_t breaks[] = {sbContinuous, sbEvenPage, sbNewPage};
    for (size_t i = 0; i < sections.size(); ++i)
        sections[i]->Format.BreakFlag = breaks[i];
    TSectionFormat requested{};
    SetDefaultSectionFormat(requested);
    SetKeepBreakKind(requested);
    requested.ColumnCount = 4;
    requested.EqualWidths = 1;
    requested.LineBetween = 0;
    Format(requested);
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i]->Format.BreakFlag, breaks[i]) << i;
        EXPECT_EQ(sections[i]->Format.ColumnCount, 4) << i;
    }
}

TEST_F(SectionFormatTest, ReapplyingTheSameNoteSettingsRecordsNothing)
{
    TOperation &operation = BeginOperation(*doc, onOperation);
    TTextRange range = Range(0, 0, 2, 2);
    TNoteSettings footnotes = sections[0]->Footnotes;
    TNoteSettings endnotes = sections[0]->Endnotes;
    FormatNotes(*doc, range, footnotes, endnotes, doc->FootnoteReferenceFormat,
                doc->EndnoteReferenceFormat);
    // Settings equal to the present ones must add no item to the open operation.
    EXPECT_EQ(operation.Count(), 0);

    footnotes.StartNumber = 5;
    FormatNotes(*doc, range, footnotes, endnotes, doc->FootnoteReferenceFormat,
                doc->EndnoteReferenceFormat);
    // One item carries the change of all three sections, and undoing it restores each of them.
    EXPECT_EQ(operation.Count(), 1);
    for (TSection *section : sections)
        EXPECT_EQ(section->Footnotes.StartNumber, 5);
    operation.UndoItems([] {}, [](int32_t) {});
    for (TSection *section : sections)
        EXPECT_NE(section->Footnotes.StartNumber, 5);
    EndOperationLevel(*doc);
}

} // namespace
