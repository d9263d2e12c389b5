// Every formatting code applied, undone and redone through the dispatcher: undo gives the
// model from before byte for byte, redo the model from after.
#include "FormatTestFixture.h"

#include "document/OperationRequests.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "editing/CharFormatOperations.h"
#include "editing/FormatBrush.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/sections/PageSettingsOperations.h"
#include "editing/sections/SectionFormatOperations.h"
#include "foundation/TTabManager.h"

#include <functional>

namespace {

// The values a case's request points at or copies, and how the case performs it.
struct ArgStore
{
    // Several requests take the address of this range, so the store must outlive the call to
    // prepare and stay in place until perform has run.
    TTextRange range{};
    TCharAttrs chars{};
    TParAttrs pars{};
    TPageSetup setup{};
    TSectionFormat section{};
    TFormatTabsChange tabs{};
    std::function<bool(TDoc &)> perform;
};

// Prepare may edit the document directly, since the test takes its first snapshot only afterwards.
// Whatever belongs to the operation under test has to go into the store's perform.
struct UndoCase
{
    const char *name;
    std::function<void(FormatTestFixture &, TDoc &, ArgStore &)> prepare;
};

class FormatOperationUndoTest : public FormatTestFixture,
                                public ::testing::WithParamInterface<UndoCase>
{
protected:
    // The text gives the operations something uneven to restore: a bold run in paragraph 0, two
    // font sizes in paragraph 1, and a section break before "third". Ranges that reach paragraph 3
    // therefore cross from one section into the next. The selection starts as a bare caret, and
    // cases that work on a selection set their own.
    FormatOperationUndoTest()
    {
        Par("Hello {2=1}bold{2=0} world");
        Par("{1=24}second{1=20} paragraph");
        SectionBreak("end of one");
        Par("third");
        Select(0, 0, 0, 0);
    }
};

const UndoCase kCases[] = {
    {"ChangePageSettings",
     [](FormatTestFixture &, TDoc &, ArgStore &s) {
         // Clearing comes first, so that the margin and the orientation are the only settings the
         // case fills in.
         ClearPageSetup(s.setup);
         s.setup.LeftMargin = 2000;
         s.setup.Orientation = poLandscape;
         s.range = Range(0, 0, 3, 2);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TChangePageSettingsRequest{s.setup, s.range});
         };
     }},
    {"FormatParagraphs",
     [](FormatTestFixture &, TDoc &, ArgStore &s) {
         s.pars = OnlyField(pfAlignment, 1);
         s.pars.FirstIndent = -360;
         s.pars.BorderSet = 3;
         // The range starts and ends inside paragraphs, though alignment, indent and borders
         // belong to whole ones.
         s.range = Range(0, 2, 1, 3);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TFormatParagraphsRequest{.Range = &s.range, .Attrs = s.pars});
         };
     }},
    {"FormatFont",
     [](FormatTestFixture &, TDoc &, ArgStore &s) {
         s.chars = OnlyAttr(caItalic, 1);
         s.chars[caSmallCaps] = 1;
         // From offset 2 the range takes in the bold word at 6 to 10 and runs four letters into
         // "second", so undo must restore runs of different formats and split them at the right
         // places.
         s.range = Range(0, 2, 1, 4);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TFormatFontRequest{.Range = &s.range, .Attrs = s.chars});
         };
     }},
    {"FormatFontRelative",
     [](FormatTestFixture &f, TDoc &, ArgStore &s) {
         // Eight letters of paragraph 1 include both size 24 and size 20, since "second" has six.
         // Undo must give each run its own size back, not one size for all.
         f.Select(0, 0, 1, 8);
         s.perform = [](TDoc &doc) {
             return Perform(doc, TFormatFontRelativeRequest{caSize, kNextLargerSize});
         };
     }},
    {"ApplyFormatBrush",
     [](FormatTestFixture &f, TDoc &, ArgStore &s) {
         f.Select(0, 0, 0, 5);
         // A copied style would be applied alone and hide the underline and the alignment, so the
         // name has to be empty here.
         FormatBrush().StyleName.clear();
         FormatBrush().CharAttrs = OnlyAttr(caUnderline, 1);
         FormatBrush().ParAttrs = OnlyField(pfAlignment, 2);
         s.perform = [](TDoc &doc) { return Perform(doc, TApplyFormatBrushRequest{}); };
     }},
    {"ShrinkPageCount",
     [](FormatTestFixture &f, TDoc &, ArgStore &s) {
         // The first two paragraphs have 16 characters each, 32 together, which is already more
         // than one page of 30. This leaves the operation something to shrink.
         f.layout.charsPerPage = 30;
         s.perform = [](TDoc &doc) { return Perform(doc, TShrinkPageCountRequest{}); };
     }},
    {"FormatTabs",
     [](FormatTestFixture &f, TDoc &, ArgStore &s) {
         f.Select(0, 0, 1, 3);
         TTabTable table;
         AddTab(table, 1440, 0, 0);
         // The table is handed to the tab manager first, as the request carries only the value
         // that AddTable returns.
         s.tabs = {360, TabManager().AddTable(table)};
         s.perform = [&s](TDoc &doc) { return Perform(doc, TFormatTabsRequest{s.tabs}); };
     }},
    {"ResetCharactersToStyle",
     [](FormatTestFixture &, TDoc &, ArgStore &s) {
         // The range covers the bold word and the size 24 run, so there is direct formatting to
         // take away.
         s.range = Range(0, 0, 1, 9);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TResetToStyleFormatRequest{.Range = &s.range, .Characters = 1});
         };
     }},
    {"ResetParagraphsToStyle",
     [](FormatTestFixture &, TDoc &doc, ArgStore &s) {
         // These direct edits come before the first snapshot. Undo must therefore bring back
         // alignment 3 on a paragraph of style 2, not the plain defaults.
         doc.ParagraphAt(1)->Attrs().Alignment = 3;
         doc.ParagraphAt(1)->Attrs().Style = 2;
         s.range = Range(0, 0, 1, 9);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TResetToStyleFormatRequest{.Range = &s.range, .Characters = 0});
         };
     }},
    {"MoveIndent",
     [](FormatTestFixture &, TDoc &, ArgStore &s) {
         s.range = Range(0, 0, 3, 1);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TFormatParagraphRelativeRequest{
                                     .Range = &s.range, .Kind = prMoveIndent, .Amount = 360});
         };
     }},
    {"MoreSpaceAfter",
     [](FormatTestFixture &, TDoc &, ArgStore &s) {
         s.range = Range(0, 0, 0, 3);
         s.perform = [&s](TDoc &doc) {
             return Perform(
                 doc, TFormatParagraphRelativeRequest{.Range = &s.range, .Kind = prMoreSpaceAfter});
         };
     }},
    {"ApplyStyle",
     [](FormatTestFixture &f, TDoc &, ArgStore &s) {
         f.Select(0, 1, 0, 3);
         s.perform = [](TDoc &doc) {
             return Perform(doc, TApplyStyleRequest{.Style = 1, .Complete = 1});
         };
     }},
    {"ApplyStyleListInfo",
     [](FormatTestFixture &, TDoc &doc, ArgStore &s) {
         doc.ParagraphAt(1)->Attrs().Style = 3;
         s.perform = [](TDoc &doc) {
             // The list is built inside perform because the request takes ownership of it. A
             // std::function must be copyable, so a lambda holding the unique_ptr could not be
             // stored there.
             auto info = std::make_unique<TFormatStyleListInfo>(doc);
             info->Styles[2].CharAttrs[caBold] = 1;
             info->RecordStyleRemoval(2);
             return Perform(doc, TApplyStyleListInfoRequest{std::move(info)});
         };
     }},
    {"UpdateStyleFromSelection",
     [](FormatTestFixture &f, TDoc &doc, ArgStore &s) {
         // The paragraph is given an alignment of its own on top of style 2, so that the selection
         // differs from the style it is to update.
         doc.ParagraphAt(0)->Attrs().Style = 2;
         doc.ParagraphAt(0)->Attrs().Alignment = 1;
         f.Select(0, 0, 0, 5);
         s.perform = [](TDoc &doc) {
             return Perform(doc, TUpdateStyleFromSelectionRequest{.Style = -1});
         };
     }},
    {"FormatSections",
     [](FormatTestFixture &, TDoc &, ArgStore &s) {
         s.section = TSectionFormat{};
         // Has to follow the reset above, which would wipe out what it sets.
         SetKeepBreakKind(s.section);
         s.section.ColumnCount = 2;
         s.section.EqualWidths = 1;
         s.section.ColumnGap = 720;
         s.section.LineBetween = 1;
         s.range = Range(0, 0, 3, 2);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TFormatSectionsRequest{s.range, s.section});
         };
     }},
    {"SetNoteSeparator",
     [](FormatTestFixture &, TDoc &, ArgStore &s) {
         // new documents draw both separator lines
         s.perform = [](TDoc &doc) { return Perform(doc, TSetNoteSeparatorRequest{1}); };
     }},
};

} // namespace

// Runs prepare, takes a snapshot, performs the operation and compares the whole model after undo,
// redo and a second undo. The second undo shows that redo leaves a step that can be taken back
// again. The store is declared ahead of everything else because perform may hold references into
// it.
TEST_P(FormatOperationUndoTest, UndoAndRedoRestoreTheModelExactly)
{
    ArgStore store;
    GetParam().prepare(*this, *doc, store);
    std::string before = Model();
    int32_t entries = HistoryCount();

    ASSERT_TRUE(store.perform(*doc));
    // Exactly one new entry is required, since the single undo below has to take back the whole
    // operation.
    ASSERT_EQ(HistoryCount(), entries + 1) << "one undo step";
    std::string after = Model();
    // Without this check a case that changes nothing would pass every comparison below.
    ASSERT_NE(after, before);

    Undo(*doc, true);
    EXPECT_EQ(Model(), before);
    Redo(*doc);
    EXPECT_EQ(Model(), after);
    Undo(*doc, true);
    EXPECT_EQ(Model(), before);
}

// Case names become test names, so a new entry needs a unique name of letters, digits or
// underscores. It is picked up from the table without further registration.
INSTANTIATE_TEST_SUITE_P(AllCodes, FormatOperationUndoTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });
