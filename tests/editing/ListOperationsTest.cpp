// Taking paragraphs out of their lists and resizing labels, each undone and redone to the
// same model.
#include "FormatTestFixture.h"

#include "document/TAutoList.h"
#include "document/TStyle.h"
#include "editing/ListOperations.h"

namespace {

constexpr int32_t kQuoteStyle = 2;

class ListOperationsTest : public FormatTestFixture
{
protected:
    ListOperationsTest() { RegisterListOperationHandlers(); }

    ObjectHandle AddList(int32_t labelSize = kUnsetCharAttr)
    {
        std::unique_ptr<TAutoList> list = NewAutoList();
        for (TListLevel &level : list->Levels) {
            level.LevelText = std::u16string(1, u'\0') + u".";
            level.LabelFormat[caSize] = labelSize;
        }
        return doc->AddList(std::move(list));
    }
    int32_t Item(ObjectHandle list, const std::string &text, int16_t left = 720)
    {
        const int32_t par = Par(text);
        TParAttrs &attrs = doc->ParagraphAt(par)->Attrs();
        attrs.List = list;
        attrs.ListLevel = 0;
        attrs.LeftIndent = left;
        attrs.FirstIndent = -360;
        return par;
    }
    int32_t Plain(const std::string &text, int16_t left, int16_t style = 0)
    {
        const int32_t par = Par(text);
        doc->ParagraphAt(par)->Attrs().LeftIndent = left;
        doc->ParagraphAt(par)->Attrs().Style = style;
        return par;
    }
    // Performs, then checks that undo gives back the model before and redo the one after.
    void PerformUndoable(TOperationCode code, void *data = nullptr)
    {
        const std::string before = Model();
        const int32_t entries = HistoryCount();
        PerformWithArg(*doc, code, data);
        const std::string after = Model();
        if (after == before)
            return;
        EXPECT_EQ(HistoryCount(), entries + 1);
        Undo(*doc, true);
        EXPECT_EQ(Model(), before);
        Redo(*doc);
        EXPECT_EQ(Model(), after);
    }
    int16_t LeftOf(int32_t par) const { return doc->ParagraphAt(par)->Attrs().LeftIndent; }
    ObjectHandle ListOf(int32_t par) const { return doc->ParagraphAt(par)->Attrs().List; }
};

TEST_F(ListOperationsTest, RemovedItemsTakeTheIndentsOfAPlainNeighbour)
{
    struct Case
    {
        const char *name;
        std::vector<int16_t> plainBefore; // left indents; -1 an item of the list
        std::vector<int16_t> plainAfter;
        int16_t expected;
    } cases[] = {
        {"the plain paragraph just before", {100}, {200}, 100},
        {"a plain paragraph after when the one before is further", {100, -1}, {200}, 200},
        {"the one before when none follows", {100, -1}, {}, 100},
        {"the first plain paragraph after", {}, {-1, 300}, 300},
        {"the style's own without plain neighbours", {}, {}, 0},
    };
    TStyleList styles;
    styles.Assign(doc->Styles());
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        doc->Styles().Assign(styles);
        const ObjectHandle list = AddList();
        for (int16_t left : c.plainBefore)
            left < 0 ? Item(list, "other") : Plain("before", left);
        const int32_t first = Item(list, "one");
        const int32_t last = Item(list, "two");
        for (int16_t left : c.plainAfter)
            left < 0 ? Item(list, "other") : Plain("after", left);
        Select(first, 1, last, 1);
        PerformUndoable(ocRemoveListFormatting);
        for (int32_t par : {first, last}) {
            EXPECT_EQ(ListOf(par), kNoHandle) << c.name;
            EXPECT_EQ(LeftOf(par), c.expected) << c.name;
            EXPECT_EQ(doc->ParagraphAt(par)->Attrs().FirstIndent, 0) << c.name;
        }
    }
}

TEST_F(ListOperationsTest, StyleCarriedListsAndOtherStylesAreLeftOrSplit)
{
    const ObjectHandle list = AddList();
    doc->Styles()[kQuoteStyle].ParAttrs.List = list; // Quote carries the list
    Plain("plain", 100);
    const int32_t styled = Item(list, "styled");
    doc->ParagraphAt(styled)->Attrs().Style = kQuoteStyle;
    const int32_t item = Item(list, "item");
    Select(styled, 0, item, 2);
    PerformUndoable(ocRemoveListFormatting);
    EXPECT_EQ(ListOf(styled), list);
    EXPECT_EQ(ListOf(item), kNoHandle);
}

TEST_F(ListOperationsTest, LabelsGrowAndShrinkWithinTheirBounds)
{
    struct Case
    {
        int32_t size;
        bool grow;
        int32_t expected; // the size afterwards; equal: no change is possible
    } cases[] = {{16, false, 12}, {40, true, 46},   {144, true, 144},
                 {8, false, 8},   {100, true, 115}, {100, false, 85}};
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        const ObjectHandle list = AddList(c.size);
        const int32_t par = Item(list, "item");
        Select(par, 1, par, 1);
        EXPECT_EQ(ApplyListLevelFormat(*doc, c.grow, false), c.expected != c.size) << c.size;
        uint8_t grow = c.grow ? 1 : 0;
        PerformUndoable(ocApplyListLevelFormat, &grow);
        EXPECT_EQ(doc->List(list)->Levels[0].LabelFormat[caSize], c.expected) << c.size;
        EXPECT_EQ(doc->List(list)->Levels[1].LabelFormat[caSize], c.size) << "other levels";
    }
}

TEST_F(ListOperationsTest, AnUnsizedLabelStartsFromItsParagraphs)
{
    const ObjectHandle list = AddList();
    const int32_t small = Item(list, "{1=20}small");
    Item(list, "{1=40}large");
    Select(small, 0, small + 1, 2);
    uint8_t grow = 1;
    PerformUndoable(ocApplyListLevelFormat, &grow);
    EXPECT_EQ(doc->List(list)->Levels[0].LabelFormat[caSize], 46); // from the largest
    doc->List(list)->Levels[0].LabelFormat[caSize] = kUnsetCharAttr;
    grow = 0;
    PerformUndoable(ocApplyListLevelFormat, &grow);
    EXPECT_EQ(doc->List(list)->Levels[0].LabelFormat[caSize], 16); // from the smallest
}

} // namespace
