// The Reveal formatting page's model on documents loaded from small RTF texts: the
// groups' expanded bits, selecting a fragment from its link, the comparison's refusal of
// the same selection, the hints and the lists opened by key.
#include "dialogs/board/RevealPanelModel.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/SelectionLock.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/board/BoardMemories.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

namespace {

// Each test starts with a one-paragraph document: bold "ab" at offsets 0 to 2, plain "cd" at 2 to
// 4 and bold "ef" at 4 to 6. The model reads its switches from the application-wide options, so
// the constructor sets them to a known state and the destructor puts the old values back;
// otherwise one test's choices would leak into the next.
class RevealPanelModelTest : public LoadTest
{
protected:
    RevealPanelModelTest()
    {
        FontRegistryEnvironment::Ensure();
        RegisterFormatOperationHandlers();
        // Both values are saved before the lines below change them.
        savedGroups = GetOptionsHolder().General.CBCats;
        savedFlags = GetOptionsHolder().General.Flags;
        GetOptionsHolder().General.CBCats[kRevealGroupsByte] = kAllRevealGroups;
        // With both flags cleared the report covers the cursor position and is not limited to
        // direct formatting; tests that need the whole document set that flag themselves.
        GetOptionsHolder().General.Flags &= ~(kFlagRevealWholeDocument | kFlagRevealDirectOnly);
        bool ok = false;
        doc = LoadMemory(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}})"
                         R"(\pard\plain {\b ab}cd{\b ef}\par})",
                         &ok);
        EXPECT_TRUE(ok);
    }
    ~RevealPanelModelTest() override
    {
        GetOptionsHolder().General.CBCats = savedGroups;
        GetOptionsHolder().General.Flags = savedFlags;
    }

    // The range and the caret are set first, because UpdateSelectionState works from what the
    // document holds at that moment.
    void Select(int32_t start, int32_t end)
    {
        doc->Selection().SetRange(0, start, 0, end);
        doc->Caret = {0, end};
        DocSelection(*doc).UpdateSelectionState();
    }
    uint8_t Groups() const { return GetOptionsHolder().General.CBCats[kRevealGroupsByte]; }
    // The second number of the first link with the number in the report.
    int32_t SecondOf(int32_t number) const
    {
        const QString text = model.Report().Text;
        // The marks in front and the colon behind make the whole number match, so looking for 12
        // finds neither 112 nor 120.
        const QString head = QString(QChar(1)) + QChar(2) + QString::number(number) + u':';
        const qsizetype at = text.indexOf(head);
        EXPECT_GE(at, 0) << number;
        return text.mid(at + head.size()).section(QChar(3), 0, 0).toInt();
    }

    PackedBytes savedGroups{};
    int32_t savedFlags = 0;
    TRevealPanelModel model;
    std::unique_ptr<TDoc> doc;
};

TEST_F(RevealPanelModelTest, CollapseAllThenOneHeadingExpandsOnlyThatGroup)
{
    TRevealPanelModel::CollapseAll();
    EXPECT_EQ(Groups(), 0);
    model.Click(*doc, rgLanguage, 0, {});
    // Each group has one bit, at the position given by its number. A heading click flips that bit,
    // so the second click brings the byte back to 0.
    EXPECT_EQ(Groups(), 1 << rgLanguage);
    model.Click(*doc, rgLanguage, 0, {});
    EXPECT_EQ(Groups(), 0);
    TRevealPanelModel::ExpandAll();
    EXPECT_EQ(Groups(), kAllRevealGroups);
}

// The fragment link of the bold text selects both bold stretches; clicking it again
// while they are selected leaves the caret where it is.
TEST_F(RevealPanelModelTest, ClickingTheSelectedFragmentKeepsTheCaret)
{
    GetOptionsHolder().General.Flags |= kFlagRevealWholeDocument;
    // Build makes the report and the fragments its links refer to, so it comes before a link is
    // looked up or clicked.
    model.Build(*doc);
    const int32_t bold = SecondOf(kRevealLinkSelectFragment) + 1; // "not bold" comes first
    EXPECT_EQ(model.Hint(kRevealLinkSelectFragment, bold),
              "Click to select fragments in the document");
    model.Click(*doc, kRevealLinkSelectFragment, bold, {});
    ASSERT_EQ(doc->Selection().Count(), 2);
    EXPECT_EQ(doc->Selection().GetRange(1)->Start.Offset, 4);
    EXPECT_EQ(doc->Caret.Offset, 0) << "at the start of the fragment";
    // Moved by hand to a place the link would not choose. Had the second click selected again, the
    // caret would be back at 0.
    doc->Caret = {0, 5};
    model.Click(*doc, kRevealLinkSelectFragment, bold, {});
    EXPECT_EQ(doc->Caret.Offset, 5) << "already the selection: the caret stays";
}

TEST_F(RevealPanelModelTest, TheSameSelectionCannotBeRecordedTwice)
{
    // Sets the state in which the next accepted selection is recorded as the first one. Click
    // returns an empty text on success and a message on refusal.
    BoardMemoriesOf(*doc).compareState = csFirst;
    Select(0, 2);
    EXPECT_TRUE(model.Click(*doc, kRevealLinkCompareOk, 0, {}).isEmpty());
    EXPECT_EQ(model.Click(*doc, kRevealLinkCompareOk, 0, {}),
              "Please make a selection different from the first recorded selection.");
    // The refusal leaves the state at csSecond, so the user can select something else and try
    // again.
    EXPECT_EQ(BoardMemoriesOf(*doc).compareState, csSecond);
    model.Click(*doc, kRevealLinkCompareEnd, 0, {});
    EXPECT_EQ(BoardMemoriesOf(*doc).compareState, csNone) << "Cancel ends the comparison";
}

TEST_F(RevealPanelModelTest, ExpandAndCollapseGlyphsKeepTheirKeyAndTheOptionSwitches)
{
    // The fourth argument is the key of the expanded list. Keys are remembered per document, while
    // the direct-only switch below goes into the options.
    model.Click(*doc, kRevealLinkExpand, 0, QStringLiteral("font/bold/"));
    EXPECT_TRUE(BoardMemoriesOf(*doc).revealExpandedKeys.contains(QStringLiteral("font/bold/")));
    model.Click(*doc, kRevealLinkCollapse, 0, QStringLiteral("font/bold/"));
    EXPECT_TRUE(BoardMemoriesOf(*doc).revealExpandedKeys.empty());
    model.Click(*doc, kRevealLinkDirectOnly, 0, {});
    EXPECT_NE(GetOptionsHolder().General.Flags & kFlagRevealDirectOnly, 0);
    // The scope is a line number in ScopeLines: 0 is the cursor position and 1 the whole document.
    TRevealPanelModel::ChooseScope(1);
    EXPECT_EQ(TRevealPanelModel::ScopeLine(), 1);
    EXPECT_EQ(TRevealPanelModel::ScopeLines(*doc),
              (QStringList{"at current cursor position", "of whole document"}));
}

// "Apply the above formatting to the fragment #2" under fragment #1's differences gives
// fragment #2 the bold of fragment #1, and selects it.
TEST_F(RevealPanelModelTest, ApplyGivesTheOtherFragmentThisOnesFormatting)
{
    // The state and the first fragment, "ab", are written directly, as if already recorded;
    // RecordComparedFragment then takes the selected "cd" as the second.
    BoardMemoriesOf(*doc).compareState = csSecond;
    BoardMemoriesOf(*doc).comparedFragments[0] = {{{0, 0}, {0, 2}}};
    Select(2, 4);
    ASSERT_TRUE(RecordComparedFragment(*doc));
    // The second number is the index of the fragment that receives the formatting, counted from 0,
    // so 1 means fragment #2.
    model.Click(*doc, kRevealLinkCompareApply, 1, {});
    TCharAttrs chars;
    // Offset 3 lies inside the changed fragment and offset 1 inside the source, so neither check
    // depends on which side of a boundary is read.
    TTextPos at{0, 3};
    GetCharFormatAt(*doc, at, chars);
    EXPECT_EQ(chars[caBold], 1) << "c is bold now";
    GetCharFormatAt(*doc, TTextPos{0, 1}, chars);
    EXPECT_EQ(chars[caBold], 1) << "a stays bold";
    ASSERT_EQ(doc->Selection().Count(), 1);
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Offset, 2);
}

// The bold fragment's remove link gives it back its style's weight; its include link puts
// the bold into the style instead, as one style-list operation.
TEST_F(RevealPanelModelTest, DirectFormattingGoesBackToTheStyleOrIntoIt)
{
    bool ok = false;
    // Loaded again with a stylesheet, so that style 0 is there to take the bold.
    doc =
        LoadMemory(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}}{\stylesheet{\s0 Normal;}})"
                   R"(\pard\plain {\b ab}cd{\b ef}\par})",
                   &ok);
    ASSERT_TRUE(ok);
    ASSERT_GE(doc->Styles().Count(), 1);
    GetOptionsHolder().General.Flags |= kFlagRevealWholeDocument;
    // Reads the format in effect, with the style's share included, so it cannot tell by itself
    // where the bold comes from.
    const auto boldAt = [this](int32_t offset) {
        TCharAttrs chars;
        GetCharFormatAt(*doc, TTextPos{0, offset}, chars);
        return chars[caBold] == 1;
    };
    model.Build(*doc);
    const int32_t bold = SecondOf(kRevealLinkSelectFragment) + 1;
    model.Click(*doc, kRevealLinkIncludeFont, bold, {});
    EXPECT_EQ(doc->Styles()[0].CharAttrs[caBold], 1) << "Normal takes the bold";
    // Including the bold changed the formatting, so the report is built again and the link number
    // looked up anew rather than reused.
    model.Build(*doc);
    model.Click(*doc, kRevealLinkRemoveFont, SecondOf(kRevealLinkSelectFragment) + 1, {});
    EXPECT_TRUE(boldAt(0) && boldAt(4)) << "the style's bold is no direct formatting";
}

TEST_F(RevealPanelModelTest, ACtrlClickLocksTheFragmentAndKeepsTheSelection)
{
    // The fixture registers the format operations alone; locking needs its own handlers.
    RegisterSelectionLockOperations();
    GetOptionsHolder().General.Flags |= kFlagRevealWholeDocument;
    model.Build(*doc);
    const int32_t bold = SecondOf(kRevealLinkSelectFragment) + 1;
    // A selection outside the bold text, so that its return can be told from the fragment having
    // been left selected.
    Select(2, 3);
    // Stands for the held Ctrl key: the same link then locks the fragment instead of leaving it
    // selected.
    model.LockOnSelect = true;
    model.Click(*doc, kRevealLinkSelectFragment, bold, {});
    ASSERT_EQ(doc->Selection().Count(), 1) << "the user's selection comes back";
    EXPECT_EQ(doc->Selection().GetRange(0)->Start.Offset, 2);
    // Locks are looked up at the selection, so it is moved into the bold "ab" first.
    Select(0, 1);
    EXPECT_EQ(LocksAtSelection(*doc).size(), 1u) << "the bold fragment is locked";
}

} // namespace
