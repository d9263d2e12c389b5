// The Line Numbers dialog: the enable box drives the step, "Auto" stands for a distance of
// 0, the start number's range, and mixed sections left unset.
#include "dialogs/page/TLineNumForm.h"

#include "forms/TUpDownEdit.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "tests/support/GuiApp.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks line numbering first on the plain model and then through a real form driven by clicks and
// typed keys. The step carries the on/off state: 0 is off, the unset value is mixed, and the other
// steps used here are on. Numbered supplies the record for both levels and varies the step alone,
// so a changed distance or start comes from the action under test.
TPageSetup Numbered(int32_t step)
{
    TPageSetup setup{};
    SetDefaultPageSetup(setup);
    setup.LineNumberStep = step;
    setup.LineNumberDistance = 360;
    setup.LineNumberStart = 1;
    setup.LineNumberRestart = lrEachSection;
    return setup;
}

TEST(LineNumbersModel, EnableBoxDrivesTheStep)
{
    // Switching on from 0 or from mixed gives step 1, switching off loses the 5, and going grey
    // stores the unset value yet keeps the edits usable.
    struct Case
    {
        int32_t StepBefore;
        int StateShown;
        int Set;
        int32_t StepAfter;
        bool EditsEnabled;
    } cases[] = {
        {0, 0, 1, 1, true},
        {5, 1, 0, 0, false},
        {kUnsetPageSetupValue, kLineNumberingGrey, 1, 1, true},
        {5, 1, kLineNumberingGrey, kUnsetPageSetupValue, true},
    };
    for (const Case &c : cases) {
        LineNumbersModel model;
        model.Init(Numbered(c.StepBefore));
        EXPECT_EQ(model.EnableState(), c.StateShown) << c.StepBefore;
        model.EnableSet(c.Set);
        EXPECT_EQ(model.Numbering.Step, c.StepAfter) << c.StepBefore;
        EXPECT_EQ(model.EditsEnabled(), c.EditsEnabled) << c.StepBefore;
    }
    LineNumbersModel off;
    off.Init(Numbered(0));
    EXPECT_EQ(off.StepShown(), 1); // the disabled edit still shows a step
    // With the step at 0 the model is accepted even though all three flags are false.
    EXPECT_TRUE(LineNumberEditsAccepted(off, false, false, false));
}

class LineNumbersForm : public ::testing::Test
{
protected:
    // Qt needs its application object before the first widget is constructed.
    LineNumbersForm() { EnsureGuiApp(); }
    // Keeps the earlier setting so that the destructor can restore it for tests that follow.
    bool quiet = SetMessageBoxQuiet(true);
    ~LineNumbersForm() override { SetMessageBoxQuiet(quiet); }
};

TEST_F(LineNumbersForm, AutoDistanceStoresZero)
{
    TLineNumForm form(Numbered(2));
    // 360 / 1440 = 0.25; position 0 means the text starts with it, whatever follows.
    EXPECT_EQ(form.DistanceEdt->text().toStdString().find("0.25"), 0u); // 360 twips in inches
    // Selecting everything first makes the typed word replace the old measure instead of joining
    // it.
    form.DistanceEdt->selectAll();
    QTest::keyClicks(form.DistanceEdt, "Auto");
    EXPECT_EQ(form.Model().Numbering.Distance, 0);
    // The target starts with distance 360, so the 0 read afterwards must have come from CopyTo.
    TPageSetup setup = Numbered(2);
    form.Model().CopyTo(setup);
    EXPECT_EQ(setup.LineNumberDistance, 0);
}

TEST_F(LineNumbersForm, UncheckingStoresStepZeroAndDisablesTheEdits)
{
    TLineNumForm form(Numbered(3));
    EXPECT_TRUE(form.StepEdt->isEnabled());
    form.EnableChkBx->click();
    EXPECT_EQ(form.Model().Numbering.Step, 0);
    EXPECT_FALSE(form.StepEdt->isEnabled());
    EXPECT_FALSE(form.StartEdt->isEnabled());
    EXPECT_FALSE(form.DistanceEdt->isEnabled());
}

TEST_F(LineNumbersForm, StartBeyondItsRangeIsRefused)
{
    TLineNumForm form(Numbered(1));
    form.StartEdt->selectAll();
    QTest::keyClicks(form.StartEdt, "32768");
    // 32768 is one more than a signed 16-bit number holds; OK leaves the form open, and the same
    // form then accepts 16384.
    form.OKClick();
    EXPECT_EQ(form.ModalResult(), 0); // stays open
    EXPECT_NE(form.Model().Numbering.Start, 32768);
    form.StartEdt->selectAll();
    QTest::keyClicks(form.StartEdt, "16384");
    form.OKClick();
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(form.Model().Numbering.Start, 16384);
}

} // namespace
