// The small settings dialogs: font sizes, the default zoom, the zoom of a document, the
// font scaling percentage, the document list and the About box's text.
#include "tests/services/ServicesTestFixture.h"
#include "tests/support/GuiApp.h"

#include "document/TDoc.h"
#include "forms/TDlgButtons.h"
#include "forms/TValEdit.h"
#include "services/dialogs/TAboutForm.h"
#include "services/dialogs/TDocListForm.h"
#include "services/dialogs/TFactSettingsForm.h"
#include "services/dialogs/TFontSizesForm.h"
#include "services/dialogs/TScaleFontForm.h"
#include "services/dialogs/TSpotlightForm.h"
#include "services/dialogs/ZoomDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Positions of the radio buttons, used both as arguments to the models and as indexes into the
// forms' Radios, so the two must keep the same order.
constexpr int32_t kPageWidthRadio = 3;
constexpr int32_t kTextWidthRadio = 4;
constexpr int32_t kHundredRadio = 1;

// Add takes tenths of a point while the list holds half points: 105 is stored as 21, between 20
// (10 pt) and 22 (11 pt). Adding a size already listed only moves the selection.
TEST(FontSizesModel, AddingInsertsInOrderOrSelectsTheSizeAlreadyListed)
{
    FontSizesModel model(FontSizesModel::DefaultSizes());
    EXPECT_FALSE(model.RestoreEnabled());
    model.Add(105); // 10.5 pt
    const std::vector<int32_t> &sizes = model.Sizes();
    ASSERT_EQ(sizes.size(), FontSizesModel::DefaultSizes().size() + 1);
    EXPECT_EQ(sizes[2], 20);
    EXPECT_EQ(sizes[3], 21);
    EXPECT_EQ(sizes[4], 22);
    EXPECT_EQ(model.Selected(), 3);
    EXPECT_TRUE(model.RestoreEnabled());

    const size_t count = sizes.size();
    model.Add(100); // 10 pt again
    EXPECT_EQ(model.Sizes().size(), count);
    EXPECT_EQ(model.Selected(), 2);
    // 107 tenths would be 21.4 half points. The fraction is cut, giving 21, which is already at
    // index 3.
    model.Add(107); // cut to the half point below: 10.5 again
    EXPECT_EQ(model.Sizes().size(), count);
    EXPECT_EQ(model.Selected(), 3);

    // Restoring must also switch RestoreEnabled off again, since the list then equals the
    // defaults.
    model.RestoreDefault();
    EXPECT_EQ(model.Sizes(), FontSizesModel::DefaultSizes());
    EXPECT_FALSE(model.RestoreEnabled());
}

// Removing index 1 from 16, 20, 24 moves 24 into that place, so the selection stays at 1. Removing
// 24 leaves nothing at 1, and the selection falls back to 0. The third call returns false and
// changes nothing, so the list never becomes empty.
TEST(FontSizesModel, RemovingSelectsTheNextAndKeepsTheLastSize)
{
    FontSizesModel model({16, 20, 24});
    model.Select(1);
    EXPECT_TRUE(model.Remove());
    EXPECT_EQ(model.Sizes(), (std::vector<int32_t>{16, 24}));
    EXPECT_EQ(model.Selected(), 1);
    EXPECT_TRUE(model.Remove());
    EXPECT_EQ(model.Selected(), 0) << "the last entry gone, the new last one is selected";
    EXPECT_FALSE(model.Remove());
    EXPECT_EQ(model.Sizes(), std::vector<int32_t>{16});
}

class SmallDialogsTest : public DispatcherTest
{
protected:
    // The counter is read before the test creates any document, so TearDown can put back exactly
    // the value found here.
    void SetUp() override
    {
        DispatcherTest::SetUp();
        EnsureGuiApp();
        untitled_ = UntitledNameCounter();
    }
    // The numbers of untitled documents go on across tests; later tests count from theirs.
    void TearDown() override
    {
        DispatcherTest::TearDown();
        SetUntitledNameCounter(untitled_);
    }

    // The new document is looked up as the last one in the dispatcher's list. The dispatcher keeps
    // it, so the reference is good only while the document stays open.
    TDoc &NewDoc()
    {
        EXPECT_TRUE(Dispatcher().NewDocument({}, dfRtf, false));
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }

private:
    int32_t untitled_ = 1;
};

// The form shows half points as points, so 24 reads as 12. Restoring is enabled from the start
// because a list of one size differs from the defaults. Adding 10.5 stores 21, which sorts before
// 24 and so lands, selected, in row 0.
TEST_F(SmallDialogsTest, FontSizesFormRefusesToRemoveTheLastSize)
{
    TFontSizesForm form({24});
    form.DelBtnClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Font sizes must include at least one item.");
    EXPECT_EQ(form.LstBx->count(), 1);
    EXPECT_EQ(form.LstBx->item(0)->text(), QStringLiteral("12"));
    EXPECT_TRUE(form.RestoreBtn->isEnabled());
    form.UpDnEdt->setText(QStringLiteral("10.5"));
    form.AddBtnClick();
    EXPECT_EQ(form.LstBx->item(0)->text(), QStringLiteral("10.5"));
    EXPECT_EQ(form.LstBx->currentRow(), 0);
}

// One number holds the whole setting: above 0 it is a percentage, 0 means no default zoom, and a
// negative value stands for a fitting choice such as -1 for page width. A CheckedRadio of -1 is
// something else and means that no button matches.
TEST(DefaultZoomModel, TheBoxAndTheRadioButtonsSetTheValue)
{
    struct Case
    {
        const char *name;
        int32_t start;
        std::function<void(DefaultZoomModel &)> change;
        int32_t value;
        int32_t radio;
    };
    const Case cases[] = {
        {"ticking gives 100", 0, [](DefaultZoomModel &m) { m.SetTicked(true); }, 100,
         kHundredRadio},
        {"page width", 100, [](DefaultZoomModel &m) { m.ChooseRadio(kPageWidthRadio); }, -1,
         kPageWidthRadio},
        {"unticked after a radio stores 0", 100,
         [](DefaultZoomModel &m) {
             // The order matters here: the radio button is chosen first, so the test shows that
             // unticking discards that choice and stores 0 with no button checked.
             m.ChooseRadio(kTextWidthRadio);
             m.SetTicked(false);
         },
         0, -1},
        {"a typed percentage", 100, [](DefaultZoomModel &m) { m.SetPercent(130); }, 130, -1},
        {"a percentage out of range", 100, [](DefaultZoomModel &m) { m.SetPercent(5); }, 100,
         kHundredRadio},
    };
    for (const Case &c : cases) {
        DefaultZoomModel model(c.start);
        c.change(model);
        EXPECT_EQ(model.Value(), c.value) << c.name;
        EXPECT_EQ(model.CheckedRadio(), c.radio) << c.name;
        // The edit shows percentages only, so it must be blank for 0 and for the negative choices.
        // A refused 5 leaves 100 in place, and the edit stays filled.
        EXPECT_EQ(model.EditBlank(), c.value <= 0) << c.name;
    }
}

// The value -3 belongs to button 5, as -1 belongs to button 3. The box starts ticked because the
// value is not 0, so the one click unticks it, stores 0 and disables the edit and the buttons.
TEST_F(SmallDialogsTest, DefaultZoomFormDisablesItsChoicesWhileUnticked)
{
    TDefZoomForm form(-3);
    EXPECT_TRUE(form.ChkBx->isChecked());
    EXPECT_TRUE(form.Radios[5]->isChecked());
    EXPECT_TRUE(form.Edt->Blank());
    form.ChkBx->click();
    EXPECT_EQ(form.Model().Value(), 0);
    EXPECT_FALSE(form.Edt->isEnabled());
    EXPECT_FALSE(form.Radios[0]->isEnabled());
}

TEST_F(SmallDialogsTest, ZoomAppliesAtOnceAndCancelRestoresTheFixedPercentage)
{
    TDoc &doc = NewDoc();
    doc.SetZoomMode(zmPercent);
    doc.SetZoom(150);
    std::vector<std::pair<int32_t, int32_t>> applied;
    // Plays the part of the program behind the dialog. The mode is always set, but the percentage
    // only for zmPercent, so choosing page width leaves the document's fixed percentage alone.
    const ZoomDialogModel::Apply apply = [&](int32_t percent, int32_t kind) {
        applied.emplace_back(percent, kind);
        doc.SetZoomMode(static_cast<uint8_t>(kind));
        if (kind == zmPercent)
            doc.SetZoom(percent);
    };
    TZoomForm form(doc, apply);
    // The document starts at a fixed 150 %, for which there is no button, so none may appear
    // checked.
    EXPECT_EQ(form.Model().CheckedRadio(), -1) << "150 % has no button";
    form.Radios[kPageWidthRadio]->click();
    ASSERT_EQ(applied.size(), 1u);
    // The percentage still travels with a fitting mode: the callback gets 150, the last fixed
    // value, together with page width.
    EXPECT_EQ(applied[0], std::make_pair(150, int32_t(zmPageWidth)));
    EXPECT_TRUE(form.Radios[kPageWidthRadio]->isChecked());
    form.Radios[kHundredRadio]->click();
    EXPECT_EQ(doc.Zoom(), 100);
    EXPECT_TRUE(form.Radios[kHundredRadio]->isChecked());
    form.Radios[kPageWidthRadio]->click();

    // By now 100 % and page width have both been applied, so Cancel cannot simply do nothing. It
    // calls the callback once more with the percentage and mode the dialog opened with, 150 and
    // zmPercent.
    form.ClickButton(form.DlgButtons()->Button(2), 2); // Cancel
    EXPECT_EQ(applied.back(), std::make_pair(150, int32_t(zmPercent)));
    EXPECT_EQ(doc.ZoomMode(), zmPercent);
    EXPECT_EQ(doc.Zoom(), 150);
}

// The same model is asked again after each SetViewMode, so RadioEnabled must look at the
// document's current view and not at a copy taken in the constructor. Text width is available in
// the draft view but not in the wrapped one, and 100 % stays available in the draft view.
TEST_F(SmallDialogsTest, DraftViewsDisableThePageArrangements)
{
    TDoc &doc = NewDoc();
    const ZoomDialogModel::Apply none = [](int32_t, int32_t) {};
    doc.SetViewMode(vmDraft);
    ZoomDialogModel draft(doc, none);
    EXPECT_FALSE(draft.RadioEnabled(kPageWidthRadio));
    EXPECT_TRUE(draft.RadioEnabled(kTextWidthRadio));
    EXPECT_FALSE(draft.RadioEnabled(6));
    EXPECT_TRUE(draft.RadioEnabled(kHundredRadio));
    doc.SetViewMode(vmDraftWrapped);
    EXPECT_FALSE(draft.RadioEnabled(kTextWidthRadio));
    doc.SetViewMode(vmPrintLayout);
    EXPECT_TRUE(draft.RadioEnabled(kPageWidthRadio));
}

// With 0 in the edit the OK button must not close the form, so ModalResult stays mrNone. A scale
// of 100 % leaves sizes as they are and counts as no change.
TEST_F(SmallDialogsTest, ScaleFontFormRefusesAnInvalidPercentage)
{
    TScaleFontForm form(200);
    EXPECT_EQ(form.Edt->Value(), 200);
    form.Edt->setText(QStringLiteral("0"));
    form.ClickButton(form.DlgButtons()->Button(0), 0);
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_FALSE(FontScaleChanges(100));
    EXPECT_TRUE(FontScaleChanges(150));
}

// The first half covers the empty case: the only open document is the one left out, so the form
// has no rows and Chosen returns null. The second passes null, which leaves out nothing.
TEST_F(SmallDialogsTest, TheDocumentListLeavesOutTheGivenDocument)
{
    TDoc &first = NewDoc();
    int32_t active = -1;
    EXPECT_TRUE(ListOpenDocuments(&first, active).empty());
    TDocListForm lonely("Activate Window", ListOpenDocuments(&first, active), active);
    EXPECT_EQ(lonely.LstBx->count(), 0);
    EXPECT_EQ(lonely.Chosen(), nullptr);

    TDoc &second = NewDoc();
    Dispatcher().SetActiveDocument(&second);
    const std::vector<DocListEntry> all = ListOpenDocuments(nullptr, active);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Doc, &first);
    // The active document is reported as an index into the returned list, not as a pointer. The
    // second document was made active, hence 1.
    EXPECT_EQ(active, 1);
    TDocListForm form("Activate Window", all, active);
    EXPECT_EQ(form.Chosen(), &second) << "the active document comes selected";
}

// The count includes the running program itself, so 2 means one other instance and 1 means none.
// The answer is set to Yes beforehand, which shows that the refusal comes from the count: the
// single message is the request to close the others, and the question is never put.
TEST_F(SmallDialogsTest, FactorySettingsSwitchIsRefusedWhileAnotherInstanceRuns)
{
    int32_t instances = 2;
    FactorySettingsServices services;
    services.countInstances = [&] { return instances; };
    FactorySettingsModel model(services);
    answer = mrYes;
    EXPECT_FALSE(model.ConfirmSwitch());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please close other running instances of Quillmar.");
    instances = 1;
    EXPECT_TRUE(model.ConfirmSwitch());
    EXPECT_EQ(messages.back(),
              "Are you sure that you want to switch to factory settings of Quillmar?");
    // With no other instance running, the user's answer alone decides.
    answer = mrNo;
    EXPECT_FALSE(model.ConfirmSwitch());
}

// Until a copy has been started, bringTestCopyForward returns false and counts nothing. The first
// click therefore has to start one and the second has to find it, leaving both counters at 1.
TEST_F(SmallDialogsTest, TheSecondTestCopyClickBringsTheFirstForward)
{
    // The processes are the machine's edge: a started copy answers from then on.
    int32_t started = 0;
    int32_t broughtForward = 0;
    FactorySettingsServices services;
    services.startTestCopy = [&] { return ++started > 0; };
    services.bringTestCopyForward = [&] {
        if (started == 0)
            return false;
        ++broughtForward;
        return true;
    };
    TFactSettingsForm form(services);
    form.Btn1->click();
    form.Btn1->click();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(broughtForward, 1);
    EXPECT_EQ(form.ModalResult(), mrNone) << "the dialog stays open";
}

// Dim levels are single bits under kSpotlightDimMask: level 1 is 0x04, and level 3 is 0x10.
// Turning dimming off clears the bits, but the model remembers the level, so turning it on again
// brings back 0x10 rather than the preselected level 2.
TEST(SpotlightModel, DimmingOffClearsEveryLevelAndOnRestoresTheListsChoice)
{
    SpotlightModel model(kSpotlightBlur, 0, 72, 1000);
    EXPECT_EQ(model.DimLevel(), 2) << "strong comes preselected";
    model.SetDimming(true);
    model.ChooseDimLevel(3); // heavy
    EXPECT_EQ(model.Flags() & kSpotlightDimMask, 0x10);
    model.SetDimming(false);
    EXPECT_EQ(model.Flags() & kSpotlightDimMask, 0);
    // Only the dim bits may change; the blur flag given at the start has to survive.
    EXPECT_EQ(model.Flags(), kSpotlightBlur);
    model.SetDimming(true);
    EXPECT_EQ(model.Flags() & kSpotlightDimMask, 0x10);
    EXPECT_EQ(SpotlightModel(0x04, 0, 72, 1000).DimLevel(), 1);
}

// A height of 0 means that no minimum is set, and 72 is the default used when the typed height is
// not valid. Of the values tried, 10 is too small and 16 is accepted.
TEST(SpotlightModel, MinimumHeightAndFirstUse)
{
    SpotlightModel model(kSpotlightFirstUse | kSpotlightParagraph, 0, 72, 1000);
    EXPECT_FALSE(model.HeightValid(10));
    EXPECT_TRUE(model.HeightValid(16));
    model.SetMinimumOn(true, true, 10);
    EXPECT_EQ(model.Height(), 72) << "an edit out of range gives the default height";
    model.SetMinimumOn(true, true, 40);
    EXPECT_EQ(model.Height(), 40);
    model.SetMinimumOn(false, true, 40);
    EXPECT_EQ(model.Height(), 0);
    EXPECT_EQ(model.Flags(), kSpotlightParagraph) << "the first-use mark never goes back";
    // The mark can be taken once: the first call returns true and uses it up. It is kept apart
    // from Flags, so saving the flags cannot bring the first-use message back.
    EXPECT_TRUE(model.TakeFirstUse());
    EXPECT_FALSE(model.TakeFirstUse());
}

// FormActivate can run many times for one form, so the message must depend on the mark being taken
// and not on the activation. The second call adds nothing.
TEST_F(SmallDialogsTest, SpotlightFormShowsTheFirstUseMessageOnceAndRefusesATooSmallHeight)
{
    TSpotlightForm form(kSpotlightFirstUse, 40);
    form.FormActivate();
    form.FormActivate();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Before using it for the first time, please choose your desired "
                           "settings for the Spotlight mode.");
    EXPECT_TRUE(form.MinHeightChkBx->isChecked());
    // A height of 10 is refused: the form stays open with mrNone and a second message explains it.
    form.HeightEdt->setText(QStringLiteral("10"));
    form.ClickButton(form.DlgButtons()->Button(0), 0);
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_EQ(messages.size(), 2u) << "the edit says why";
    form.DimChkBx->click();
    EXPECT_TRUE(form.DimCmbBx->isEnabled());
    // No dim bit was passed in, so ticking the box applies the preselected strong level, whose bit
    // is 0x08.
    EXPECT_EQ(form.Model().Flags() & kSpotlightDimMask, 0x08);
}

// The number is split from the right: three digits for the last part, two for each of the two
// before it, and the rest in front. 12345678 gives 678, 45, 23 and 1, and leading zeros are
// dropped, so 007 reads as 7.
TEST(AboutBox, VersionAndPortableNote)
{
    EXPECT_EQ(VersionText(40403007), "4.4.3.7");
    EXPECT_EQ(VersionText(12345678), "1.23.45.678");
    const AnsiString installed = AboutText(40403007, false);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(installed.rfind("Quillmar Word Processor (version 4.4.3.7)\n", 0), 0u);
    EXPECT_EQ(installed.find("Portable copy"), AnsiString::npos);
    const AnsiString portable = AboutText(40403007, true);
    // 13 is the length of the expected ending, so the note must be the very last text, with no
    // line break after it.
    EXPECT_EQ(portable.substr(portable.size() - 13), "Portable copy");
}

} // namespace
