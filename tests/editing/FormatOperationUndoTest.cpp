// Every formatting code applied, undone and redone through the dispatcher: undo gives the
// model from before byte for byte, redo the model from after.
#include "FormatTestFixture.h"

#include "document/OperationRequests.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "editing/FormatBrush.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/sections/PageSettingsOperations.h"
#include "editing/sections/SectionFormatOperations.h"
#include "foundation/TTabManager.h"

#include <functional>

namespace {

// The variables whose addresses a case passes as arguments.
struct ArgStore
{
    TTextRange range{};
    TCharAttrs chars{};
    TParAttrs pars{};
    TPageSetup setup{};
    TSectionFormat section{};
    TFormatTabsChange tabs{};
    int32_t first = 0;
    int32_t second = 0;
    uint8_t byte = 0;
    // A code that takes a typed request performs it here instead.
    std::function<bool(TDoc &)> perform;
};

struct UndoCase
{
    const char *name;
    TOperationCode code;
    std::function<void(FormatTestFixture &, TDoc &, ArgStore &, TOperationArgs &)> prepare;
};

class FormatOperationUndoTest : public FormatTestFixture,
                                public ::testing::WithParamInterface<UndoCase>
{
protected:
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
    {"ChangePageSettings", 0,
     [](FormatTestFixture &, TDoc &, ArgStore &s, TOperationArgs &) {
         ClearPageSetup(s.setup);
         s.setup.LeftMargin = 2000;
         s.setup.Orientation = poLandscape;
         s.range = Range(0, 0, 3, 2);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TChangePageSettingsRequest{s.setup, s.range});
         };
     }},
    {"FormatParagraphs", 1,
     [](FormatTestFixture &, TDoc &, ArgStore &s, TOperationArgs &a) {
         s.pars = OnlyField(pfAlignment, 1);
         s.pars.FirstIndent = -360;
         s.pars.BorderSet = 3;
         s.range = Range(0, 2, 1, 3);
         a.Arg1 = &s.range;
         a.Arg2 = &s.pars;
     }},
    {"FormatFont", 2,
     [](FormatTestFixture &, TDoc &, ArgStore &s, TOperationArgs &a) {
         s.chars = OnlyAttr(caItalic, 1);
         s.chars[caSmallCaps] = 1;
         s.range = Range(0, 2, 1, 4);
         a.Arg1 = &s.range;
         a.Arg2 = &s.chars;
     }},
    {"FormatFontRelative", 3,
     [](FormatTestFixture &f, TDoc &, ArgStore &s, TOperationArgs &a) {
         f.Select(0, 0, 1, 8);
         s.first = caSize;
         s.second = 2000;
         a.Data = &s.first;
         a.Arg1 = &s.second;
     }},
    {"ApplyFormatBrush", 4,
     [](FormatTestFixture &f, TDoc &, ArgStore &, TOperationArgs &) {
         f.Select(0, 0, 0, 5);
         FormatBrush().StyleName.clear();
         FormatBrush().CharAttrs = OnlyAttr(caUnderline, 1);
         FormatBrush().ParAttrs = OnlyField(pfAlignment, 2);
     }},
    {"ShrinkPageCount", 5,
     [](FormatTestFixture &f, TDoc &, ArgStore &s, TOperationArgs &) {
         f.layout.charsPerPage = 30;
         s.perform = [](TDoc &doc) { return Perform(doc, TShrinkPageCountRequest{}); };
     }},
    {"FormatTabs", 6,
     [](FormatTestFixture &f, TDoc &, ArgStore &s, TOperationArgs &a) {
         f.Select(0, 0, 1, 3);
         TTabTable table;
         AddTab(table, 1440, 0, 0);
         s.tabs = {360, TabManager().AddTable(table)};
         a.Data = &s.tabs;
     }},
    {"ResetCharactersToStyle", 7,
     [](FormatTestFixture &, TDoc &, ArgStore &s, TOperationArgs &) {
         s.range = Range(0, 0, 1, 9);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TResetToStyleFormatRequest{.Range = &s.range, .Characters = 1});
         };
     }},
    {"ResetParagraphsToStyle", 7,
     [](FormatTestFixture &, TDoc &doc, ArgStore &s, TOperationArgs &) {
         doc.ParagraphAt(1)->Attrs().Alignment = 3;
         doc.ParagraphAt(1)->Attrs().Style = 2;
         s.range = Range(0, 0, 1, 9);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TResetToStyleFormatRequest{.Range = &s.range, .Characters = 0});
         };
     }},
    {"MoveIndent", 8,
     [](FormatTestFixture &, TDoc &, ArgStore &s, TOperationArgs &) {
         s.range = Range(0, 0, 3, 1);
         s.perform = [&s](TDoc &doc) {
             return Perform(doc, TFormatParagraphRelativeRequest{
                                     .Range = &s.range, .Kind = prMoveIndent, .Amount = 360});
         };
     }},
    {"MoreSpaceAfter", 8,
     [](FormatTestFixture &, TDoc &, ArgStore &s, TOperationArgs &) {
         s.range = Range(0, 0, 0, 3);
         s.perform = [&s](TDoc &doc) {
             return Perform(
                 doc, TFormatParagraphRelativeRequest{.Range = &s.range, .Kind = prMoreSpaceAfter});
         };
     }},
    {"ApplyStyle", 9,
     [](FormatTestFixture &f, TDoc &, ArgStore &s, TOperationArgs &a) {
         f.Select(0, 1, 0, 3);
         s.first = 1;
         s.byte = 1;
         a.Data = &s.first;
         a.Arg1 = &s.byte;
     }},
    {"ApplyStyleListInfo", 10,
     [](FormatTestFixture &, TDoc &doc, ArgStore &, TOperationArgs &a) {
         doc.ParagraphAt(1)->Attrs().Style = 3;
         auto *info = new TFormatStyleListInfo(doc);
         info->Styles[2].CharAttrs[caBold] = 1;
         info->RecordStyleRemoval(2);
         a.Data = info;
     }},
    {"UpdateStyleFromSelection", 11,
     [](FormatTestFixture &f, TDoc &doc, ArgStore &s, TOperationArgs &) {
         doc.ParagraphAt(0)->Attrs().Style = 2;
         doc.ParagraphAt(0)->Attrs().Alignment = 1;
         f.Select(0, 0, 0, 5);
         s.perform = [](TDoc &doc) {
             return Perform(doc, TUpdateStyleFromSelectionRequest{.Style = -1});
         };
     }},
    {"FormatSections", 27,
     [](FormatTestFixture &, TDoc &, ArgStore &s, TOperationArgs &) {
         s.section = TSectionFormat{};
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
    {"SetNoteSeparator", 82,
     [](FormatTestFixture &, TDoc &, ArgStore &s, TOperationArgs &) {
         // new documents draw both separator lines
         s.perform = [](TDoc &doc) { return Perform(doc, TSetNoteSeparatorRequest{1}); };
     }},
};

} // namespace

TEST_P(FormatOperationUndoTest, UndoAndRedoRestoreTheModelExactly)
{
    ArgStore store;
    TOperationArgs args;
    GetParam().prepare(*this, *doc, store, args);
    std::string before = Model();
    int32_t entries = HistoryCount();

    ASSERT_TRUE(store.perform ? store.perform(*doc)
                              : PerformOperation(*doc, GetParam().code, args));
    ASSERT_EQ(HistoryCount(), entries + 1) << "one undo step";
    std::string after = Model();
    ASSERT_NE(after, before);

    Undo(*doc, true);
    EXPECT_EQ(Model(), before);
    Redo(*doc);
    EXPECT_EQ(Model(), after);
    Undo(*doc, true);
    EXPECT_EQ(Model(), before);
}

INSTANTIATE_TEST_SUITE_P(AllCodes, FormatOperationUndoTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });
