// The Paragraph Format dialog as a window: the record its controls make on OK, nothing on
// Cancel, and unset mode opening blank and handing the record back unchanged.
#include "dialogs/format/FormatDialogs.h"
#include "dialogs/format/TParFormatForm.h"
#include "forms/TValEdit.h"
#include "foundation/ModalResult.h"
#include "tests/support/GuiApp.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Opens the paragraph dialog the way a caller does and compares the record before and after. The
// call that shows the dialog is modal, so WhenShown has to register its routine first; that
// routine then works the controls and ends the dialog with OK or Cancel. Changes reach the
// caller's record on OK alone, and controls left blank keep their attributes unset.
void WhenShown(std::function<void(TParFormatForm &)> answer)
{
    WhenModalShown<TParFormatForm>(std::move(answer));
}

// In Qt, setText does not emit textEdited, so the signal is raised by hand to make the form react
// as it does to typing.
void Type(TValEdit &edit, const char *text)
{
    edit.setText(QString::fromUtf8(text));
    edit.textEdited(edit.text());
}

class ParFormatFormTest : public ::testing::Test
{
protected:
    ParFormatFormTest() { EnsureGuiApp(); }

    // Fixes both indents at 0, so the values after OK come from the dialog alone.
    static TParAttrs Plain()
    {
        TParAttrs attrs;
        SetDefaultParAttrs(attrs);
        SetParAttr(attrs, pfLeftIndent, 0);
        SetParAttr(attrs, pfFirstIndent, 0);
        return attrs;
    }
};

TEST_F(ParFormatFormTest, OkHandsBackWhatTheControlsMade)
{
    TParAttrs attrs = Plain();
    WhenShown([](TParFormatForm &form) {
        // Changing the index from code does not emit activated, the signal for a user's choice, so
        // it follows by hand.
        form.FIBx->setCurrentIndex(2);
        form.FIBx->activated(2);
        EXPECT_EQ(form.LIEdt->Value(), 0) << "the first line stays where it was";
        EXPECT_EQ(form.FIEdt->GetMeasure(), 720);
        // A negative space before turns into "Auto" while typing, and is stored as kAutoSpacing on
        // OK.
        Type(*form.SBEdt, "-0.5");
        EXPECT_EQ(form.SBEdt->text(), QStringLiteral("Auto"));
        form.LSpBx->setCurrentIndex(4);
        form.LSpBx->activated(4);
        Type(*form.LSpEdt, "12");
        form.KWNChkBx->click();
        PressOk(form);
    });
    ASSERT_TRUE(ShowParagraphFormatDialog(attrs, 0, 10000));
    // The edit shows a positive 720, but the record holds a hanging indent: left 0 + 720 and first
    // line -720, which keeps the first line at 0.
    EXPECT_EQ(GetParAttr(attrs, pfFirstIndent), -720);
    EXPECT_EQ(GetParAttr(attrs, pfLeftIndent), 720);
    EXPECT_EQ(GetParAttr(attrs, pfSpaceBefore), kAutoSpacing);
    // 12 points are 240 twips; this choice stores them as a negative number and leaves the
    // multiple at 0.
    EXPECT_EQ(GetParAttr(attrs, pfLineSpacing), -240);
    EXPECT_EQ(GetParAttr(attrs, pfLineMultiple), 0);
    EXPECT_EQ(GetParAttr(attrs, pfKeepWithNext), 1);

    // The copy is needed because the dialog gets the record itself and could write to it.
    const TParAttrs before = attrs;
    WhenShown([](TParFormatForm &form) {
        form.AlignBx->setCurrentIndex(3);
        form.AlignBx->activated(3);
        form.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(ShowParagraphFormatDialog(attrs, 0, 10000));
    EXPECT_TRUE(ParAttrsEqual(attrs, before));
}

TEST_F(ParFormatFormTest, UnsetModeOpensBlankAndReturnsTheRecordUnchanged)
{
    TParAttrs attrs = AllUnsetParAttrs();
    WhenShown([](TParFormatForm &form) {
        EXPECT_EQ(form.AlignBx->currentIndex(), -1);
        EXPECT_EQ(form.LSpBx->currentIndex(), -1);
        for (TValEdit *edit : {form.LIEdt, form.RIEdt, form.FIEdt, form.SBEdt, form.SAEdt})
            EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
        // An unset flag appears as the third check state, since unchecked would read as a definite
        // no.
        for (QCheckBox *box : {form.KWNChkBx, form.IntactBx, form.BreakBx, form.WOBx, form.HyphBx,
                               form.NumBx, form.ContextBx})
            EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << box->objectName().toStdString();
        EXPECT_FALSE(form.OutlineBx->isEnabled()) << "flag 2";
        PressOk(form);
    });
    // OK still returns true here; the empty record shows that untouched controls write nothing
    // back.
    ASSERT_TRUE(ShowParagraphFormatDialog(attrs, pfUnsetMode | pfNoOutlineLevel, 15000));
    EXPECT_TRUE(IsParAttrsEmpty(attrs));
}

} // namespace
