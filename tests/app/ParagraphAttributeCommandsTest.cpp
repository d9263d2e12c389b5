// The paragraph attribute commands run through the command manager on opened documents:
// what each sets on the selected paragraphs, as one undo step; what they do to the Format
// Brush while it is on; copying and pasting the paragraph format; and the checked states
// that menus and buttons show.
#include "OneLineDocumentFixture.h"
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/shell/menus/MenuItemRules.h"
#include "dialogs/format/TBorderForm.h"
#include "dialogs/format/TParFormatForm.h"

#include "document/TParAttrs.h"
#include "document/selection/DocSelection.h"
#include "document/styles/TStyle.h"
#include "document/undo/TOperationHistory.h"
#include "editing/FormatBrush.h"
#include "tests/support/WhenModalShown.h"

#include <QComboBox>

#include <string>
#include <vector>

namespace {

// Runs paragraph commands on small RTF documents and reads the resulting attributes back from the
// paragraphs or from the Format Brush. A test opens a document, selects paragraphs or places the
// caret, executes a command on that selection and checks single attributes through Field. The undo
// index taken before a command tells where the change went: it grows by one for a change to the
// document and stays the same when the brush takes it. The brush and the mouse mode are shared
// program state, and kCmdFormatBrush toggles, so a case that turns the brush on turns it off
// again.
class ParagraphAttributeCommandsTest : public FormatBrushSessionFixture
{
protected:
    // One paragraph per entry, each "\pard" followed by its RTF format words.
    TDoc &OpenParagraphs(const std::vector<std::string> &formats)
    {
        // \pard resets the format, so nothing carries over from the entry before, and the space
        // ends the last format word. The closing "End" is one more plain paragraph: n entries give
        // n + 1 paragraphs, and the one at index n has no format of its own.
        std::string body;
        for (size_t i = 0; i < formats.size(); ++i)
            body += "\\pard" + formats[i] + " Paragraph " + std::to_string(i) + "\\par";
        // The counter gives each document its own file, pars1.rtf, pars2.rtf and so on, also when
        // one test opens many.
        return OpenRtf(dialogs_, "pars" + std::to_string(++opened_) + ".rtf",
                       "{\\stylesheet{\\s0 Normal;}}" + body + "\\pard End");
    }
    // Nothing selected, the caret in the paragraph.
    static void PlaceCaret(TDoc &doc, int32_t par)
    {
        // The old selection goes first, since a selected range would be used instead of the caret;
        // the state is updated last, from the new caret.
        ResetFragment(doc.Selection());
        doc.Caret = {par, 1};
        DocSelection(doc).UpdateSelectionState();
    }
    // Paragraphs first to last selected from the first's start into the last's text.
    static void SelectParagraphs(TDoc &doc, int32_t first, int32_t last)
    {
        // The end lies at offset 2, so even a single paragraph gives a selection that is not
        // empty, and the last one counts as selected although its end is not reached.
        DocSelection(doc).SetSelection(first, 0, last, 2, 0);
    }
    static int32_t Field(const TDoc &doc, int32_t par, int field)
    {
        return GetParAttr(doc.ParagraphAt(par)->Attrs(), field);
    }

private:
    int opened_ = 0;
};

// Spacing and widow control switch off only when all selected paragraphs have them: \sb240 alone
// gives 0, but \sb240 with \sb0 gives 240 for both. Indents are counted from each paragraph's own
// value, so 0 and 720 become 360 and 1080. Alignment and line spacing are simply set. Measures are
// in twips, 20 to the point, so 240 is 12 points.
TEST_F(ParagraphAttributeCommandsTest, CommandsSetTheSelectedParagraphsAsOneStep)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> formats;
        TCommandId id;
        int field;
        std::vector<int32_t> expected; // per selected paragraph
        // With -1 no second attribute is checked, and secondExpected stays empty and is not read.
        int secondField = -1;
        std::vector<int32_t> secondExpected = {};
    } cases[] = {
        {"spacing before 12pt off",
         {"\\sb240"},
         kCmdAddRemoveSpacingBeforeParagraph,
         pfSpaceBefore,
         {0}},
        {"spacing before 6pt to 12pt",
         {"\\sb120"},
         kCmdAddRemoveSpacingBeforeParagraph,
         pfSpaceBefore,
         {240}},
        {"spacing before none to 12pt",
         {""},
         kCmdAddRemoveSpacingBeforeParagraph,
         pfSpaceBefore,
         {240}},
        {"spacing before mixed to 12pt",
         {"\\sb240", "\\sb0"},
         kCmdAddRemoveSpacingBeforeParagraph,
         pfSpaceBefore,
         {240, 240}},
        {"spacing after 12pt off",
         {"\\sa240"},
         kCmdAddRemoveSpacingAfterParagraph,
         pfSpaceAfter,
         {0}},
        {"both 12pt off",
         {"\\sb240\\sa240"},
         kCmdAddRemoveSpacingBeforeAfterParagraph,
         pfSpaceBefore,
         {0},
         pfSpaceAfter,
         {0}},
        {"one of both 12pt sets both",
         {"\\sb240\\sa0"},
         kCmdAddRemoveSpacingBeforeAfterParagraph,
         pfSpaceBefore,
         {240},
         pfSpaceAfter,
         {240}},
        {"widow control on mixed",
         {"\\widctlpar", "\\nowidctlpar", "\\widctlpar"},
         kCmdWidowOrphanControl,
         pfWidowControl,
         {1, 1, 1}},
        {"widow control on all off",
         {"\\widctlpar", "\\widctlpar"},
         kCmdWidowOrphanControl,
         pfWidowControl,
         {0, 0}},
        {"keep with next on", {""}, kCmdKeepWithNextParagraph, pfKeepWithNext, {1}},
        {"page break before off",
         {"\\pagebb"},
         kCmdPageBreakBeforeParagraph,
         pfPageBreakBefore,
         {0}},
        {"increase left indent",
         {"", "\\li720"},
         kCmdIncreaseLeftIndent,
         pfLeftIndent,
         {360, 1080}},
        {"decrease left indent", {"\\li720"}, kCmdDecreaseLeftIndent, pfLeftIndent, {360}},
        {"first line indent on",
         {"\\fi-360\\li720"},
         kCmdAddRemoveFirstLineIndent,
         pfFirstIndent,
         {720}},
        {"first line indent off", {"\\fi360"}, kCmdAddRemoveFirstLineIndent, pfFirstIndent, {0}},
        {"centre", {"", "\\qr"}, kCmdCenteredAlign, pfAlignment, {1, 1}},
        {"justify", {"\\qc"}, kCmdJustifiedAlign, pfAlignment, {3}},
        {"1.5 lines", {""}, kCmd1_5LineSpacing, pfLineSpacing, {360}, pfLineMultiple, {1}},
        {"double lines",
         {"\\sl240\\slmult1"},
         kCmdDoubleLineSpacing,
         pfLineSpacing,
         {480},
         pfLineMultiple,
         {1}},
        {"reset",
         {"\\qc\\li720\\sb240"},
         kCmdResetParagraphFormat,
         pfAlignment,
         {0},
         pfLeftIndent,
         {0}},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenParagraphs(c.formats);
        // The formatted paragraphs are 0 to last; last + 1 is the closing "End", which must stay
        // left-aligned.
        const int32_t last = int32_t(c.formats.size()) - 1;
        SelectParagraphs(doc, 0, last);
        // Taken after the selection is made, so that the difference comes from the command alone:
        // one step, also for three paragraphs.
        const int32_t depth = doc.History().Index();
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.name;
        ExecuteCommand(c.id);
        for (int32_t par = 0; par <= last; ++par) {
            EXPECT_EQ(Field(doc, par, c.field), c.expected[size_t(par)]) << c.name << " " << par;
            if (c.secondField >= 0)
                EXPECT_EQ(Field(doc, par, c.secondField), c.secondExpected[size_t(par)])
                    << c.name << " " << par;
        }
        EXPECT_EQ(doc.History().Index(), depth + 1) << c.name;
        EXPECT_EQ(Field(doc, last + 1, pfAlignment), 0) << c.name << ": the next paragraph";
    }
}

TEST_F(ParagraphAttributeCommandsTest, TheCaretsParagraphIsTheSelectionWhenNothingIsSelected)
{
    TDoc &doc = OpenParagraphs({"", ""});
    PlaceCaret(doc, 1);
    ExecuteCommand(kCmdRightAlign);
    EXPECT_EQ(Field(doc, 0, pfAlignment), 0);
    EXPECT_EQ(Field(doc, 1, pfAlignment), 2);
    // The same again changes nothing and leaves no empty undo step.
    const int32_t depth = doc.History().Index();
    // In the document an alignment command does not toggle: a second Right keeps 2, whereas the
    // brush drops an alignment it already carries.
    ExecuteCommand(kCmdRightAlign);
    EXPECT_EQ(doc.History().Index(), depth);
}

// Here a command works on what the brush carries. An alignment or line spacing already there is
// dropped to kUnsetParAttr, and a different one is replaced, as 480 by 240. Widow control goes
// round three states: not carried to 1, 1 to 0, 0 to not carried.
TEST_F(ParagraphAttributeCommandsTest, TheFormatBrushTakesTheChangeInsteadOfTheDocument)
{
    struct Case
    {
        const char *name;
        TCommandId id;
        int field;
        int32_t brushValue; // what the brush carries before
        int32_t expected;   // what it carries after
    } cases[] = {
        {"centred brush, centre", kCmdCenteredAlign, pfAlignment, 1, kUnsetParAttr},
        {"left brush, centre", kCmdCenteredAlign, pfAlignment, 0, 1},
        {"no alignment, right", kCmdRightAlign, pfAlignment, kUnsetParAttr, 2},
        {"single brush, single", kCmdSingleLineSpacing, pfLineSpacing, 240, kUnsetParAttr},
        {"double brush, single", kCmdSingleLineSpacing, pfLineSpacing, 480, 240},
        {"widow off", kCmdWidowOrphanControl, pfWidowControl, 0, kUnsetParAttr},
        {"widow on", kCmdWidowOrphanControl, pfWidowControl, 1, 0},
        {"widow not carried", kCmdWidowOrphanControl, pfWidowControl, kUnsetParAttr, 1},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenParagraphs({"\\qr"});
        SelectParagraphs(doc, 0, 0);
        ExecuteCommand(kCmdFormatBrush);
        ASSERT_EQ(GetCommandManager().MouseMode(), mmFormatBrush);
        TParAttrs &brush = FormatBrush().ParAttrs;
        // Cleared only now, since turning the brush on has filled it from the selected paragraph;
        // otherwise attributes other than the tested one would be carried as well.
        brush = AllUnsetParAttrs();
        SetParAttr(brush, c.field, c.brushValue);
        // 240 means single spacing only together with the multiple flag, so the two are set
        // together and, as checked below, dropped together.
        if (c.field == pfLineSpacing)
            SetParAttr(brush, pfLineMultiple, 1);
        const int32_t depth = doc.History().Index();
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.name;
        ExecuteCommand(c.id);
        EXPECT_EQ(GetParAttr(brush, c.field), c.expected) << c.name;
        if (c.field == pfLineSpacing)
            EXPECT_EQ(GetParAttr(brush, pfLineMultiple),
                      c.expected == kUnsetParAttr ? kUnsetParAttr : 1)
                << c.name;
        EXPECT_EQ(doc.History().Index(), depth) << c.name;
        EXPECT_EQ(Field(doc, 0, pfAlignment), 2) << c.name;
        // The state shown is the brush's.
        if (c.field == pfAlignment)
            EXPECT_EQ(GetCommandState(c.id), c.expected == kUnsetParAttr ? 2 : 1) << c.name;
        // The command toggles, so a brush left on would be turned off at the start of the next
        // case, and the check of the mouse mode would fail.
        ExecuteCommand(kCmdFormatBrush); // off again
    }
    // Commands the brush does not carry wait until it is off.
    TDoc &doc = OpenParagraphs({""});
    ExecuteCommand(kCmdFormatBrush);
    EXPECT_FALSE(IsCommandEnabled(kCmdIncreaseLeftIndent));
    // The reason belongs to the last IsCommandEnabled call, so it is read right after it.
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), drFormatBrush);
    ExecuteCommand(kCmdFormatBrush);
    EXPECT_TRUE(IsCommandEnabled(kCmdIncreaseLeftIndent));
    (void)doc;
}

TEST_F(ParagraphAttributeCommandsTest, PasteParagraphFormatGivesWhatCopyTook)
{
    // A table cell's paragraph, a centred one with space before, a plain one.
    TDoc &doc = OpenRtf(dialogs_, "copy.rtf",
                        "\\trowd\\cellx3000\\pard\\intbl\\qr Cell\\cell\\row"
                        "\\pard\\qc\\sb240 Centred\\par\\pard Plain\\par\\pard Plain too");
    // The cell is paragraph 0, and the row takes up paragraph 1 before the body text starts at 2.
    const int32_t centred = 2, plain = 3, plainToo = 4;
    ASSERT_EQ(Field(doc, centred, pfAlignment), 1);
    // Has to come before the first copy, while there is no paragraph format to paste.
    EXPECT_FALSE(IsCommandEnabled(kCmdPasteParagraphFormat));
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), drNoParagraphFormat);

    PlaceCaret(doc, centred);
    ExecuteCommand(kCmdCopyParagraphFormat);
    PlaceCaret(doc, plain);
    ASSERT_TRUE(IsCommandEnabled(kCmdPasteParagraphFormat));
    const int32_t depth = doc.History().Index();
    ExecuteCommand(kCmdPasteParagraphFormat);
    EXPECT_EQ(Field(doc, plain, pfAlignment), 1);
    EXPECT_EQ(Field(doc, plain, pfSpaceBefore), 240);
    EXPECT_EQ(doc.History().Index(), depth + 1);

    // A cell paragraph's format does not take a pasted paragraph into a table.
    PlaceCaret(doc, 0);
    ExecuteCommand(kCmdCopyParagraphFormat);
    PlaceCaret(doc, plainToo);
    ExecuteCommand(kCmdPasteParagraphFormat);
    // The cell's \qr arrives as alignment 2, which shows that the paste took place, while
    // pfInTable keeps the target's 0.
    EXPECT_EQ(Field(doc, plainToo, pfAlignment), 2);
    EXPECT_EQ(Field(doc, plainToo, pfInTable), 0);
}

TEST_F(ParagraphAttributeCommandsTest, CheckedStatesFollowTheSelection)
{
    EXPECT_EQ(GetCommandState(kCmdCenteredAlign), 0) << "no document";
    TDoc &doc = OpenParagraphs({"\\qc\\sl360\\slmult1\\keepn", "\\qc\\sl240\\slmult1", "\\qr"});
    struct Case
    {
        int32_t first, last;
        TCommandId id;
        // 0 is unchecked, 1 checked and 2 mixed. Over 0-2 two paragraphs are centred and one is
        // right-aligned, so both commands give 2; over 0-1 the spacings 360 and 240 make Single
        // mixed.
        int expected;
    } cases[] = {
        {0, 0, kCmdCenteredAlign, 1},
        {0, 0, kCmdLeftAlign, 0},
        {0, 1, kCmdCenteredAlign, 1},
        {0, 2, kCmdCenteredAlign, 2},
        {0, 2, kCmdRightAlign, 2},
        {2, 2, kCmdRightAlign, 1},
        {0, 0, kCmd1_5LineSpacing, 1},
        {0, 0, kCmdSingleLineSpacing, 0},
        {1, 1, kCmdSingleLineSpacing, 1},
        {0, 1, kCmdSingleLineSpacing, 2},
        {0, 0, kCmdKeepWithNextParagraph, 1},
        {1, 1, kCmdKeepWithNextParagraph, 0},
        {0, 1, kCmdKeepWithNextParagraph, 2},
        {2, 2, kCmdBullets, 0},
        {2, 2, kCmdOutlineList, 0},
    };
    for (const Case &c : cases) {
        SelectParagraphs(doc, c.first, c.last);
        EXPECT_EQ(GetCommandState(c.id), c.expected)
            << c.id << " over " << c.first << "-" << c.last;
    }
}

TEST_F(ParagraphAttributeCommandsTest, UpdateStyleNeedsOneStyleOverTheSelection)
{
    TDoc &doc = OpenRtf(dialogs_, "styles.rtf",
                        "{\\stylesheet{\\s0 Normal;}{\\s1\\sb120 Heading One;}}"
                        "\\pard\\s1 Head\\par\\pard\\s0 Body\\par\\pard\\s1 Head two");
    // Paragraph 0 has Heading One and paragraph 1 has Normal, so there is no single style to
    // update.
    SelectParagraphs(doc, 0, 1);
    EXPECT_FALSE(IsCommandEnabled(kCmdUpdateStyle));
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), 108);
    PlaceCaret(doc, 0);
    ASSERT_TRUE(IsCommandEnabled(kCmdAddRemoveSpacingBeforeParagraph));
    // The style's 120 is not 240, so the command raises the spacing instead of removing it. This
    // direct change to the paragraph is what Update Style then moves into the style.
    ExecuteCommand(kCmdAddRemoveSpacingBeforeParagraph); // 6 points to 12
    ASSERT_TRUE(IsCommandEnabled(kCmdUpdateStyle));
    ExecuteCommand(kCmdUpdateStyle);
    const int32_t style = doc.ParagraphAt(0)->Attrs().Style;
    EXPECT_EQ(int32_t(doc.StyleAt(style)->ParAttrs.SpaceBefore), 240);
    // Paragraph 2 was not selected at any point, so its 240 can only have come through the changed
    // style.
    EXPECT_EQ(Field(doc, 2, pfSpaceBefore), 240) << "the other paragraph of the style";
}

// The captions follow the paragraph at the caret: a spacing of 240 gives Remove, while 120 or none
// gives Add. The combined item says Remove only when both spacings are 240, and it is hidden when
// just one of them is, as in paragraphs 1 and 3.
TEST_F(ParagraphAttributeCommandsTest, SpacingItemsSayWhetherTheyAddOrRemove)
{
    TDoc &doc = OpenParagraphs({"\\sb240\\sa240", "\\sb240", "\\sb120\\sa120", "\\sa240"});
    struct Case
    {
        int32_t par;
        TCommandId id;
        const char *caption;
        bool visible;
    } cases[] = {
        {0, kCmdAddRemoveSpacingBeforeParagraph, "Remove Spacing &Before", true},
        {0, kCmdAddRemoveSpacingAfterParagraph, "Remove Spacing &After", true},
        {0, kCmdAddRemoveSpacingBeforeAfterParagraph, "Remove &Spacing Before && After", true},
        {1, kCmdAddRemoveSpacingBeforeParagraph, "Remove Spacing &Before", true},
        {1, kCmdAddRemoveSpacingAfterParagraph, "Add Spacing &After", true},
        {1, kCmdAddRemoveSpacingBeforeAfterParagraph, "Add &Spacing Before && After", false},
        {2, kCmdAddRemoveSpacingBeforeAfterParagraph, "Add &Spacing Before && After", true},
        {3, kCmdAddRemoveSpacingBeforeAfterParagraph, "Add &Spacing Before && After", false},
    };
    NoMenuRuleAnswers noAnswers;
    for (const Case &c : cases) {
        PlaceCaret(doc, c.par);
        // A new state for each case, so that a caption or a hidden item does not carry over from
        // the one before.
        TMenuItemState state;
        ApplyMenuItemRule(c.id, state, noAnswers, true);
        EXPECT_EQ(state.caption.toStdString(), c.caption) << c.par << " " << c.id;
        EXPECT_EQ(state.visible, c.visible) << c.par << " " << c.id;
    }
}

TEST_F(ParagraphAttributeCommandsTest, AListCopiedFromAnotherDocumentIsNotPasted)
{
    TDoc &listed = OpenRtf(dialogs_, "listed.rtf",
                           "{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc0"
                           "{\\leveltext \\'02\\'00.;}\\fi-360\\li720}\\listid5}}"
                           "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}"
                           "\\pard\\ls1\\qc\\fi-360\\li720 Item");
    // Without a list in the source, the final check for 0 would prove nothing.
    ASSERT_GT(listed.ParagraphAt(0)->Attrs().List, 0);
    PlaceCaret(listed, 0);
    ExecuteCommand(kCmdCopyParagraphFormat);
    TDoc &plain = OpenParagraphs({""});
    // Opening the second document makes it the target of the commands, so the paste goes there and
    // not into the listed one.
    ASSERT_EQ(GetCommandTargetDoc(), &plain);
    PlaceCaret(plain, 0);
    ExecuteCommand(kCmdPasteParagraphFormat);
    // The alignment shows that the paste happened. The list stays behind, since a number such as
    // \ls1 has its meaning only in the document that defines the list.
    EXPECT_EQ(Field(plain, 0, pfAlignment), 1);
    EXPECT_EQ(Field(plain, 0, pfList), 0);
}

// The heading's level comes from its style, so the outline box is disabled for paragraph 0 and
// enabled for the body text. With the brush on, the same body paragraph gets a disabled box and a
// form in unset mode.
TEST_F(ParagraphAttributeCommandsTest, TheParagraphDialogLeavesAHeadingsOutlineLevelToItsStyle)
{
    TDoc &doc = OpenRtf(dialogs_, "heading.rtf",
                        "{\\stylesheet{\\s0 Normal;}{\\s1\\outlinelevel0 heading 1;}}"
                        "\\pard\\s1\\outlinelevel0 Head\\par\\pard\\s0 Body");
    struct Case
    {
        const char *name;
        int32_t par;
        bool brush;
        bool outlineEnabled;
        bool unsetMode;
    } cases[] = {
        {"heading", 0, false, false, false},
        {"body", 1, false, true, false},
        {"brush", 1, true, false, true},
    };
    for (const Case &c : cases) {
        PlaceCaret(doc, c.par);
        if (c.brush)
            ExecuteCommand(kCmdFormatBrush);
        // Both start as the opposite of what is expected, so the checks fail if the dialog does
        // not open.
        bool outlineEnabled = !c.outlineEnabled;
        bool unsetMode = !c.unsetMode;
        // Writing to the locals by reference works because the command returns only after the
        // modal dialog is closed.
        WhenModalShown<TParFormatForm>([&](TParFormatForm &form) {
            outlineEnabled = form.OutlineBx->isEnabled();
            unsetMode = form.Model().UnsetMode();
            form.SetModalResult(mrCancel);
        });
        ExecuteCommand(kCmdParagraphFormat);
        EXPECT_EQ(outlineEnabled, c.outlineEnabled) << c.name;
        EXPECT_EQ(unsetMode, c.unsetMode) << c.name;
        if (c.brush)
            ExecuteCommand(kCmdFormatBrush);
    }
}

// The brush carries how paragraphs look, not where they stand: brushing a cell's format onto
// a body paragraph leaves it out of the table, and a body paragraph's onto a cell leaves the
// cell in it.
TEST_F(ParagraphAttributeCommandsTest, TheFormatBrushMovesNoParagraphIntoOrOutOfATable)
{
    struct Case
    {
        const char *name;
        int32_t from, to; // the cell is paragraph 0, the centred one 2, the plain one 3
        // Expected at the target afterwards: the alignment is the source's, inTable the target's
        // own. So the cell's \qr gives 2 with 0 on the body paragraph, and \qc gives 1 with 1 on
        // the cell.
        int32_t alignment, inTable;
    } cases[] = {
        {"cell onto body", 0, 3, 2, 0},
        {"body onto cell", 2, 0, 1, 1},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenRtf(dialogs_, std::string("brush-") + std::to_string(c.from) + ".rtf",
                            "\\trowd\\cellx3000\\pard\\intbl\\qr Cell\\cell\\row"
                            "\\pard\\qc Centred\\par\\pard Plain");
        const int32_t end = doc.ParagraphAt(c.from)->Length() - 1;
        DocSelection(doc).SetSelection(c.from, 0, c.from, end, 0);
        ExecuteCommand(kCmdFormatBrush);
        ASSERT_EQ(GetCommandManager().MouseMode(), mmFormatBrush) << c.name;
        // The brush already holds the source's format, so the selection can move to the target
        // before it is applied.
        DocSelection(doc).SetSelection(c.to, 0, c.to, 3, 0);
        ExecuteCommand(kCmdApplyFormatBrush);
        ExecuteCommand(kCmdFormatBrush);
        EXPECT_EQ(Field(doc, c.to, pfAlignment), c.alignment) << c.name;
        EXPECT_EQ(Field(doc, c.to, pfInTable), c.inTable) << c.name;
    }
}

// While the Format Brush is on, Borders & Shading gives the brush its shading and leaves
// the document as it is.
TEST_F(ParagraphAttributeCommandsTest, BordersAndShadingEditTheBrushWhileItIsOn)
{
    TDoc &doc = OpenParagraphs({""});
    SelectParagraphs(doc, 0, 0);
    ExecuteCommand(kCmdFormatBrush);
    // Emptied after the brush is turned on, so a shading found later can only come from the
    // dialog.
    FormatBrush().ParAttrs = AllUnsetParAttrs();
    const int32_t depth = doc.History().Index();
    WhenModalShown<TBorderForm>([](TBorderForm &form) {
        form.Model().SetShading(0xC0C0C0);
        PressOk(form);
    });
    ASSERT_TRUE(IsCommandEnabled(kCmdParagraphBordersShading));
    ExecuteCommand(kCmdParagraphBordersShading);
    EXPECT_EQ(GetParAttr(FormatBrush().ParAttrs, pfShading), 0xC0C0C0);
    EXPECT_EQ(doc.History().Index(), depth);
    EXPECT_NE(Field(doc, 0, pfShading), 0xC0C0C0);
}

} // namespace
