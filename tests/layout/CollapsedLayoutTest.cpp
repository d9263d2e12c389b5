#include "PageLayoutFixture.h"

#include "document/undo/EditStateFlags.h"
#include "document/view/CollapsedHeadings.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/lines/TLine.h"

namespace {

class CollapsedLayoutTest : public PageLayoutTest
{
protected:
    TPar &Heading(int32_t lines, int8_t level, bool collapsed = false)
    {
        TPar &par = AddLines(lines);
        par.Attrs().OutlineLevel = level;
        par.Attrs().Collapsed = collapsed ? 1 : 0;
        doc->SetStateFlag(sfCollapsedRangesStale, true);
        return par;
    }
    TPar &Body(int32_t lines) { return Heading(lines, kBodyTextOutlineLevel); }

    void Toggle(int32_t heading)
    {
        CollapsedHeadings(*doc).ToggleCollapsedHeading({heading, 0, 0, 0});
        ClearPages(*doc);
        PaginateAll(*doc);
    }

    bool Placed(int32_t par) { return PageOfPar(par) >= 0; }
    int32_t Top(int32_t par, int32_t line = 0)
    {
        return doc->ParagraphAt(par)->Lines()[size_t(line)]->Top;
    }
};

} // namespace

// 0 a level-1 heading (collapsed), 1 a level-2 heading, 2 body, 3 body, 4 a level-1
// heading, 5 body. The hidden paragraphs take no lines: the next heading stands right
// under the collapsed one, and pages that only the hidden text filled go.
TEST_F(CollapsedLayoutTest, HiddenParagraphsTakeNoPlaceOnThePages)
{
    MakeDocument(true);
    Heading(1, 0, true);
    Heading(1, 1);
    Body(6);
    Body(6);
    Heading(1, 0);
    Body(1);
    SetPageLines(5);
    PaginateAll(*doc);

    for (int32_t hidden : {1, 2, 3})
        EXPECT_FALSE(Placed(hidden)) << "paragraph " << hidden;
    EXPECT_EQ(PageOfPar(4), 0);
    EXPECT_EQ(Top(4), Top(0) + LineHeight());
    EXPECT_EQ(PageCount(*doc), 1);

    // Expanded, everything is placed again: sixteen lines on at least four pages.
    Toggle(0);
    for (int32_t par = 0; par <= 5; ++par)
        EXPECT_TRUE(Placed(par)) << "paragraph " << par;
    EXPECT_GE(PageOfPar(4), 2);
    EXPECT_GE(PageCount(*doc), 4);
}

// A collapsed heading that ends a page: the next page takes up the text after what it
// hides, not the hidden paragraph after it.
TEST_F(CollapsedLayoutTest, TheNextPageGoesOnAfterTheHiddenText)
{
    MakeDocument(true);
    Body(4);
    Heading(1, 0, true);
    Body(3);
    Heading(2, 0);
    SetPageLines(5);
    PaginateAll(*doc);
    EXPECT_EQ(PageOfPar(1), 0);
    EXPECT_FALSE(Placed(2));
    EXPECT_EQ(PageOfPar(3), 1);
    EXPECT_EQ(PageCount(*doc), 2);
}

// Text hidden to the end of the main text: pagination ends with the heading.
TEST_F(CollapsedLayoutTest, HiddenTextAtTheEndEndsTheLayout)
{
    for (TViewMode mode : {vmPrintLayout, vmDraft}) {
        SCOPED_TRACE(int(mode));
        MakeDocument(true);
        Body(1);
        Heading(1, 0, true);
        Body(30);
        Body(30);
        SetPageLines(5);
        doc->SetViewMode(mode);
        PaginateAll(*doc);
        EXPECT_TRUE(LayoutStateOf(*doc).Complete);
        EXPECT_EQ(PageCount(*doc), 1);
        EXPECT_FALSE(Placed(3));
    }
}

// The hidden text holds a section break: the text after it starts the next section as
// the collapsed heading's section ends (on a new page, or on the same page).
TEST_F(CollapsedLayoutTest, HiddenSectionBreakStartsTheNextSection)
{
    for (uint8_t kind : {sbNewPage, sbContinuous}) {
        SCOPED_TRACE(int(kind));
        MakeDocument(true);
        Heading(1, 0, true);
        Body(1);
        Heading(1, 0);
        BreakSection(1, kind);
        SetPageLines(5);
        PaginateAll(*doc);
        EXPECT_FALSE(Placed(1));
        EXPECT_EQ(PageOfPar(2), kind == sbNewPage ? 1 : 0);
        EXPECT_EQ(doc->SectionOfPar(2), &*doc->Sections().back());
    }
}

// Documents without a window (the tools' and converters') hide nothing.
TEST_F(CollapsedLayoutTest, WithoutAWindowNothingIsHidden)
{
    MakeDocument(false);
    Heading(1, 0, true);
    Body(1);
    Heading(1, 0);
    PaginateAll(*doc);
    EXPECT_TRUE(Placed(1));
}

// Line numbers count the collapsed heading and go on after it without the hidden lines.
TEST_F(CollapsedLayoutTest, LineNumbersSkipTheHiddenLines)
{
    MakeDocument(true);
    Heading(2, 0, true);
    Body(3);
    Heading(1, 0);
    for (TSection *section : doc->Sections())
        section->PageSetup.LineNumberStep = 1;
    PaginateAll(*doc);
    auto number = [this](int32_t par, int32_t line) {
        return doc->ParagraphAt(par)->Lines()[size_t(line)]->LineNumber;
    };
    EXPECT_EQ(number(0, 1), 2);
    EXPECT_EQ(number(2, 0), 3);
}

// An endnote whose reference lies in hidden text is left out too, also when that text
// was laid out before its heading collapsed.
TEST_F(CollapsedLayoutTest, EndnotesOfHiddenTextAreLeftOut)
{
    TestNoteSource notes;
    MakeDocument(true);
    Heading(1, 0);
    AddNoteReference(notes, spEndnotes).Attrs().OutlineLevel = kBodyTextOutlineLevel;
    Heading(1, 0);
    PaginateAll(*doc);
    const int32_t note = doc->StoryFirstPar(spEndnotes);
    ASSERT_TRUE(Placed(note));

    Toggle(0);
    EXPECT_FALSE(Placed(1));
    EXPECT_FALSE(Placed(note));
    EXPECT_TRUE(LayoutStateOf(*doc).Complete);
}
