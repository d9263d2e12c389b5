// Outline levels set through heading styles, sibling styles or direct formatting, and the
// selection lock of ocLockSelection: a range locked once, undone in one step, unlocked by list.
#include "TextOpsFixture.h"

#include "document/fields/DocumentFields.h"
#include "document/fields/TFieldRegistry.h"
#include "document/styles/TStyle.h"
#include "document/styles/TStyleManager.h"
#include "editing/SelectionLock.h"
#include "editing/paragraphs/OutlineLevels.h"
#include "platform/Unicode.h"

#include <string>
#include <vector>

namespace {

// The lock operations are registered in the constructor, so they are in place before a test body
// sends its first TLockSelectionRequest.
class OutlineLockTest : public TextOpsTest
{
protected:
    OutlineLockTest() { RegisterSelectionLockOperations(); }

    // Copies a built-in style out of the manager's default list into the document and returns its
    // index there. Base and Next are then overwritten, with no base and the style itself as the
    // next one, so the copy leans on no other entry of the document's list.
    int32_t AddStyle(TBuiltInStyleId id)
    {
        const TStyleList &defaults = StyleManager().DefaultList();
        const int32_t index = doc->Styles().AddStyle(
            std::make_unique<TStyle>(&doc->Styles(), defaults[defaults.FindBuiltIn(id)]));
        doc->Styles()[index].Base = -1;
        doc->Styles()[index].Next = index;
        return index;
    }
    // Starts from a copy of Normal and swaps the built-in id for kUserStyleId, so that the style
    // no longer passes for Normal. Levels count from 0 while the names in these tests count from
    // 1: MyTitle3 gets level 2 and MyTitle2 level 1.
    int32_t AddUserStyle(const char *name, int8_t level)
    {
        const int32_t index = AddStyle(bsNormal);
        TStyle &style = doc->Styles()[index];
        style.BuiltInId = kUserStyleId;
        style.Name = style.DisplayName = platform::Utf8ToWide(name);
        style.ParAttrs.OutlineLevel = level;
        return index;
    }
    std::string StyleName(int32_t par) const
    {
        return platform::WideToUtf8(doc->Styles()[doc->ParagraphAt(par)->Attrs().Style].Name);
    }
    // Gives the locked ranges as text such as "0:2-0:5", paragraph before offset, so that whole
    // sets can be compared. Positions are brought up to date first because the ranges are read
    // from the field registry. The emptiness check in the loop makes a fragment that has a range
    // but covers nothing come out as an empty list.
    std::vector<std::string> Locks()
    {
        UpdateFieldPositions(*doc);
        const TCompoundFragment &locked = doc->FieldRegistry().LockedRanges();
        std::vector<std::string> out;
        for (int32_t i = 0; i < locked.Count() && !IsFragmentEmpty(&locked); ++i) {
            const TTextRange &r = *locked.GetRange(i);
            out.push_back(std::to_string(r.Start.Par) + ":" + std::to_string(r.Start.Offset) + "-" +
                          std::to_string(r.End.Par) + ":" + std::to_string(r.End.Offset));
        }
        return out;
    }
};

TEST_F(OutlineLockTest, OutlineLevelsPreferStyles)
{
    struct Case
    {
        const char *name;
        const char *style; // "Heading 1", "Heading 2", "Normal", "MyTitle3"
        int8_t direct;     // the paragraph's own level
        bool sibling;      // MyTitle2 exists with level 1
        int32_t level;
        std::string expectedStyle;
        int8_t expectedLevel;
    };
    // Level 9 is body text and leads to Normal, whatever heading style or direct level was there.
    // For the other levels a style is looked for first: level 3 on Heading 1 gives Heading 4,
    // although the document holds just the first two headings. The level stays a direct one on the
    // paragraph when its style has no sibling of that level, as with MyTitle3 when MyTitle2 is
    // absent.
    const Case cases[] = {
        {"body text on a heading applies Normal", "Heading 2", 1, false, 9, "Normal", 9},
        {"body text clears a direct level", "Normal", 3, false, 9, "Normal", 9},
        {"a sibling style with the level", "MyTitle3", 2, true, 1, "MyTitle2", 1},
        {"no sibling: a direct level", "MyTitle3", 2, false, 1, "MyTitle3", 1},
        {"a missing heading style is imported", "Heading 1", 0, false, 3, "Heading 4", 3},
        {"a direct level on Normal", "Normal", 9, false, 0, "Normal", 0},
    };
    for (const Case &c : cases) {
        // A new document for every row keeps styles added or imported by one row, such as MyTitle2
        // or Heading 4, from being found by the next.
        doc = NewDocumentWithWindow();
        const int32_t normal = AddStyle(bsNormal);
        doc->Styles()[normal].ParAttrs.OutlineLevel = kBodyTextOutlineLevel;
        const int32_t h1 = AddStyle(bsHeading1);
        const int32_t h2 = AddStyle(TBuiltInStyleId(bsHeading1 + 1));
        const int32_t title3 = AddUserStyle("MyTitle3", 2);
        if (c.sibling)
            AddUserStyle("MyTitle2", 1);
        const std::string style = c.style;
        TPar &par = Par("Text{23=2}");
        par.Attrs().Style = style == "Heading 1"   ? h1
                            : style == "Heading 2" ? h2
                            : style == "MyTitle3"  ? title3
                                                   : normal;
        par.Attrs().OutlineLevel = c.direct;
        const std::vector<std::string> before = Texts();
        // SetOutlineLevel is called directly and not through Perform, so the test opens and
        // commits the operation itself. That gives Undo one entry that holds both the style and
        // the level.
        BeginOperation(*doc, onOperation);
        SetOutlineLevel(*doc, 0, 0, c.level);
        CommitOperation(*doc, EndOperationLevel(*doc));
        EXPECT_EQ(StyleName(0), c.expectedStyle) << c.name;
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().OutlineLevel, c.expectedLevel) << c.name;
        Undo();
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Style, par.Attrs().Style) << c.name;
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().OutlineLevel, c.direct) << c.name << ": undo";
    }
}

TEST_F(OutlineLockTest, LockingKeepsOneLockPerRange)
{
    Par("abcdefghij{23=2}");
    Select(0, 2, 0, 5);
    ASSERT_TRUE(Perform(*doc, TLockSelectionRequest{}));
    const std::vector<std::string> once = Locks();
    ASSERT_EQ(once.size(), 1u);
    EXPECT_TRUE(IsFragmentEmpty(&doc->Selection())) << "the selection is reset";

    // The same range again adds nothing; an overlapping one gets its own lock.
    const TTextRange locked = *doc->FieldRegistry().LockedRanges().GetRange(0);
    // The range is read back from the registry instead of repeating 2 to 5, so the second request
    // covers exactly what is already locked.
    Select(locked.Start.Par, locked.Start.Offset, locked.End.Par, locked.End.Offset);
    const std::vector<std::string> texts = Texts();
    Perform(*doc, TLockSelectionRequest{});
    EXPECT_EQ(Texts(), texts);
    EXPECT_EQ(Locks(), once);
    // This range starts inside the first lock and ends beyond it, so neither contains the other
    // and the count goes to 2.
    Select(0, 4, 0, 9);
    Perform(*doc, TLockSelectionRequest{});
    EXPECT_EQ(Locks().size(), 2u);

    // Unlocking the fragments at the caret removes them in one step.
    Caret(0, 5);
    std::vector<ObjectHandle> at = LocksAtSelection(*doc);
    EXPECT_EQ(at.size(), 2u);
    // With a list of handles the request unlocks instead of locking. It takes the address of the
    // list, which therefore has to live until Perform returns.
    Perform(*doc, TLockSelectionRequest{&at});
    EXPECT_TRUE(Locks().empty());
    Undo();
    EXPECT_EQ(Locks().size(), 2u);
}

TEST_F(OutlineLockTest, LockingASeveralRangeSelectionLocksEachAndUndoesAtOnce)
{
    Pars({"one two{23=2}", "three{23=2}"});
    const std::vector<std::string> before = Texts();
    // The ranges are written straight into the selection: "one" in the first paragraph and offsets
    // 1 to 4 in the second, with the caret at 1:2 inside the latter.
    doc->Selection().SetCount(2);
    MakeRange(0, 0, 0, 3, *doc->Selection().GetRange(0));
    MakeRange(1, 1, 1, 4, *doc->Selection().GetRange(1));
    SetPos(1, 2, doc->Caret);
    Perform(*doc, TLockSelectionRequest{});
    EXPECT_EQ(Locks().size(), 2u);
    EXPECT_EQ(doc->Caret.Par, 1) << "a caret inside the selection stays";
    // A single undo has to take back both locks, so the two ranges must have been locked within
    // one operation.
    Undo();
    EXPECT_EQ(Texts(), before);
    EXPECT_TRUE(Locks().empty());
}

} // namespace
