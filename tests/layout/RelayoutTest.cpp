#include "PageLayoutFixture.h"

#include "document/undo/ParTextSplice.h"
#include "document/undo/UndoRedo.h"
#include "layout/Pagination.h"
#include "layout/lines/TLine.h"

#include <vector>

namespace {

void InsertText(TPar &par, int32_t offset, const std::u16string &text)
{
    std::vector<ObjectHandle> passed;
    InsertParText(par, InsertionByteOffset(par, offset, passed),
                  reinterpret_cast<const uint8_t *>(text.data()), int32_t(text.size() * 2));
}

} // namespace

// Twelve one-line paragraphs on three pages; paragraph 7 (page 2) is edited.
TEST_F(PageLayoutTest, TypingInPlaceKeepsThePageBreaks)
{
    MakeDocument();
    for (int32_t i = 0; i < 12; ++i)
        AddText(u"a few words");
    SetPageLines(5);
    PaginateAll(*doc);
    std::vector<int32_t> pages;
    for (int32_t i = 0; i < 12; ++i)
        pages.push_back(PageOfPar(i));
    TPar &par = *doc->ParagraphAt(7);
    TBox *box = par.Lines().front()->Box;

    InsertText(par, 2, u"x");
    pageLayout.ReflowParagraph(*doc, 7);
    TPostActions &actions = CurrentPostActions(*doc);
    EXPECT_EQ(actions.FirstPage, TPostActions::kNoPage) << "nothing to paginate again";
    EXPECT_EQ(actions.RepaintRange.Start.Par, 7);
    EXPECT_EQ(actions.RepaintRange.End.Offset, par.Length());
    const TLine &line = *par.Lines().front();
    EXPECT_EQ(line.Box, box);
    EXPECT_EQ(box->Lines[line.IndexInBox], &line);
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(PageOfPar(i), pages[size_t(i)]) << "paragraph " << i;
    EXPECT_EQ(PageCount(*doc), 3);
    actions.Reset();

    // A paragraph that grows by a line repaginates from the page before its page.
    std::u16string words;
    for (int i = 0; i < 60; ++i)
        words += u" word";
    InsertText(par, 2, words);
    pageLayout.ReflowParagraph(*doc, 7);
    EXPECT_EQ(actions.FirstPage, 0);
    EXPECT_FALSE(par.IsPlaced());
    Paginate(*doc, actions.FirstPage, kAllPages);
    // Four lines: three fill the second page after paragraphs 5 and 6, the fourth opens
    // the third page ahead of paragraphs 8 to 11.
    ASSERT_EQ(par.LineCount(), 4);
    EXPECT_EQ(PageOfPar(7), 1);
    EXPECT_EQ(PageOfLine(7, 2), 1);
    EXPECT_EQ(PageOfLine(7, 3), 2);
    EXPECT_EQ(PageOfPar(11), 2);
}
