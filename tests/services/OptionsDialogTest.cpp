// The Options dialog's rules: the boxes and the bits they own, the numbers and lists,
// the previews that Cancel takes back, the language pack download and the settings file
// loaded for a restart.
#include "tests/services/ServicesTestFixture.h"
#include "tests/support/GuiApp.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ManualClock.h"

#include "dialogs/TStrLstEditForm.h"
#include "forms/TDlgButtons.h"
#include "forms/TGUIColorPal.h"
#include "forms/TGUIColorPalComboBox.h"
#include "foundation/RunningPrograms.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/OptionSections.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/dictionaries/DictionaryBackup.h"
#include "services/dialogs/OptionsDialogModel.h"
#include "services/options/TOptionsForm2.h"
#include "tests/proofing/ProofingTestFiles.h"
#include "tests/support/WhenModalShown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Exercises the options model, which edits a snapshot of an options holder, and the form that
// shows it. A test fills the holder, builds a model from it, changes boxes, numbers or lists, and
// often ends with Commit, which copies the snapshot to the holder, or Revert, which takes previews
// back. Render mode and colours are previewed: they reach the holder at once and call the service
// callbacks that the fixture counts. The holder has to be filled before the model is built.
// Questions get their reply from the fixture's answer and are recorded in messages.
constexpr int32_t kWordCompletionOn = 0x1000;
// Unticking spellcheck-as-you-type moves word completion from the 0x1000 bit to this one, and
// ticking it again moves it back. The two bits together thus remember that completion was on
// before.
constexpr int32_t kWordCompletionOffWithSpelling = 0x2000;
constexpr int32_t kHistoryBoxesCount = 5;
// Boxes that depend on the history count: they are disabled together while it is 0.
constexpr const char *kHistoryBoxes[kHistoryBoxesCount] = {
    "HistAutoCleanChkBx", "ClrFileChkBx", "ClrFldrChkBx", "ClrSrchChkBx", "ClrEbookChkBx"};
// The words compared in full after a toggle. A word that a box owns but that is missing here would
// make the at() lookups throw.
constexpr OptionWord kWords[] = {OptionWord::GeneralFlags, OptionWord::FlagsDOn,
                                 OptionWord::FlagsDOff,    OptionWord::SpellFlags,
                                 OptionWord::ViewFlags,    OptionWord::FullScreenGui,
                                 OptionWord::EditFlags,    OptionWord::LoadSaveFlags};

// Works on a holder of its own, so tests can change options without touching the program-wide
// ones. The answer and messages members are inherited.
class OptionsDialogTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        EnsureGuiApp();
        // The callbacks only count, so a test can tell how often a preview asked for a repaint or
        // a recolouring.
        services.refreshDocumentWindows = [this] { ++refreshes; };
        services.applyColorMode = [this] { ++colorApplications; };
    }
    void TearDown() override
    {
        // A scheduled restart is kept outside the fixture. Left in place, it would still be there
        // for a later test that expects none to be scheduled.
        CancelScheduledRestart();
        ServicesTest::TearDown();
    }

    // Copies the words into a map, so that the state before a toggle can be compared with the
    // state after it.
    std::map<OptionWord, int32_t> Words(const OptionsDialogModel &model) const
    {
        std::map<OptionWord, int32_t> words;
        for (OptionWord word : kWords)
            words[word] = model.Word(word);
        return words;
    }

    // Every question and failure is kept in messages; a question is answered Yes when
    // answer is mrYes.
    OptionsDialogQuestions Questions()
    {
        // The lambda reads answer when the question is asked, not when Questions() is called, so a
        // test may change answer at any time before the question comes.
        const auto ask = [this](const AnsiString &question) {
            messages.push_back(question);
            return answer == mrYes;
        };
        // The three question slots share one lambda. The fourth takes failures, which are recorded
        // but have no reply.
        return {ask, ask, ask, [this](const AnsiString &failure) { messages.push_back(failure); }};
    }

    TOptionsHolder holder;
    OptionsDialogServices services;
    int refreshes = 0;
    int colorApplications = 0;
};

TEST_F(OptionsDialogTest, EveryBoxTogglesExactlyItsOwnBitAndForeignBitsStay)
{
    // Bits no box owns, set in every word, must survive every toggle.
    holder.General.Flags |= 0x40000000;
    holder.General.FlagsDOn |= 0x4000;
    holder.Edit.Flags |= 0x200;
    holder.LoadSave.Flags |= 0x400;
    holder.View.Flags |= 0x4000;
    for (const OptionBitOwner &owner : OptionBitOwners()) {
        // A new model for each box, built from the unchanged holder, so toggles do not add up from
        // one round to the next.
        OptionsDialogModel model(holder, services);
        // Storing the boxes can itself change a word; the spelling flags, for one, gain their
        // always-set bit. Doing it before the first copy leaves the toggle as the only difference.
        model.StoreBoxes();
        const std::map<OptionWord, int32_t> before = Words(model);
        const bool wasChecked = model.Checked(owner.Control);
        model.SetChecked(owner.Control, !wasChecked);
        const std::map<OptionWord, int32_t> after = Words(model);
        for (OptionWord word : kWords) {
            // XOR leaves just the bits that changed: the box's own bit in its own word, and 0 in
            // each other word.
            const int32_t expected = word == owner.Word ? owner.Bit : 0;
            EXPECT_EQ(before.at(word) ^ after.at(word), expected) << owner.Control;
        }
        // A ticked box sets its bit, unless the bit is stored inverted.
        const bool bitSet = (after.at(owner.Word) & owner.Bit) != 0;
        // For a box that was unticked, !wasChecked is true. The bit must then be set if it is
        // stored plainly and clear if it is stored inverted.
        EXPECT_EQ(bitSet, !wasChecked != owner.Inverted) << owner.Control;
    }
    // The XOR would also be 0 for a foreign bit lost before the first copy was taken, so some of
    // these bits are now looked at directly.
    OptionsDialogModel model(holder, services);
    model.SetChecked("CheckUpdChkBx", !model.Checked("CheckUpdChkBx"));
    EXPECT_NE(model.Word(OptionWord::GeneralFlags) & 0x40000000, 0);
    EXPECT_NE(model.Word(OptionWord::FlagsDOn) & 0x4000, 0);
    EXPECT_NE(model.Word(OptionWord::EditFlags) & 0x200, 0);
}

TEST_F(OptionsDialogTest, FullScreenBoxesClearTheirBitWhenTicked)
{
    holder.View.FS_GUI = 0xFF; // everything stays in full screen: no box ticked
    OptionsDialogModel model(holder, services);
    EXPECT_FALSE(model.Checked("FSRulerChkBx"));
    model.SetChecked("FSRulerChkBx", true);
    model.SetChecked("FSStatusBarChkBx", true);
    // The two ticks clear 0x4 and 0x40, so 0xFF becomes 0xBB.
    EXPECT_EQ(model.Word(OptionWord::FullScreenGui), 0xFF & ~0x4 & ~0x40);
}

TEST_F(OptionsDialogTest, SpellFlagsAreRewrittenWholeWithTheirAlwaysSetBit)
{
    holder.General.SCFlags = 0x10000 | 0x800 | 0x1; // foreign bits, no 0x20
    OptionsDialogModel model(holder, services);
    model.SetChecked("URLsChkBx", true);
    // This word is built anew instead of being patched: 0x10000 and 0x800 drop out, 0x1 stays, and
    // ticking the box adds 0x10.
    EXPECT_EQ(model.Word(OptionWord::SpellFlags), 0x1 | 0x10 | kSpellFlagsAlwaysSet);
    model.SetChecked("URLsChkBx", false);
    EXPECT_EQ(model.Word(OptionWord::SpellFlags), 0x1 | kSpellFlagsAlwaysSet);
}

TEST_F(OptionsDialogTest, EnablingRules)
{
    OptionsDialogModel model(holder, services);
    // One box is ticked and one unticked before the count goes to 0, so that disabling them could
    // neither clear nor tick both without being noticed.
    model.SetChecked("ClrFileChkBx", true);
    model.SetChecked("HistAutoCleanChkBx", false);
    model.SetHistories(0);
    for (const char *box : kHistoryBoxes)
        EXPECT_FALSE(model.Enabled(box)) << box;
    // Their states stay as they were.
    EXPECT_TRUE(model.Checked("ClrFileChkBx"));
    EXPECT_FALSE(model.Checked("HistAutoCleanChkBx"));
    // 1 is the smallest count that enables the boxes again.
    model.SetHistories(1);
    for (const char *box : kHistoryBoxes)
        EXPECT_TRUE(model.Enabled(box)) << box;

    model.SetChecked("CompactRTFChkBx", false);
    EXPECT_FALSE(model.Enabled("BinImgChkBx"));
    model.SetChecked("CompactRTFChkBx", true);
    EXPECT_TRUE(model.Enabled("BinImgChkBx"));
    model.SetChecked("SplChkAsYouTypeChkBx", false);
    EXPECT_FALSE(model.Enabled("UlineSpellMistChkBx"));
    // LoadBtn is enabled with ordinary services, which shows that the lock below is what disables
    // it.
    EXPECT_TRUE(model.Enabled("LoadBtn"));

    // A copy, so the lock and the portable setting do not reach the fixture's own services.
    OptionsDialogServices locked = services;
    locked.settingsLocked = true;
    locked.portable = true;
    // Cleared so that the stored bit has a known value, to be compared after the boxes are written
    // back.
    holder.General.FlagsDOff &= ~0x8000;
    OptionsDialogModel portable(holder, locked);
    EXPECT_FALSE(portable.Enabled("LoadBtn"));
    EXPECT_FALSE(portable.Enabled("SaveBtn"));
    EXPECT_FALSE(portable.Enabled("BrowseBtn"));
    // Portable copies never use the trash: the box shows it ticked, the stored bit stays.
    EXPECT_TRUE(portable.Checked("RecBinChkBx"));
    EXPECT_FALSE(portable.Enabled("RecBinChkBx"));
    // Writing the boxes back must pass over the forced tick: bit 0x8000 was cleared above and has
    // to be clear still.
    portable.StoreBoxes();
    EXPECT_EQ(portable.Word(OptionWord::FlagsDOff) & 0x8000, 0);
}

TEST_F(OptionsDialogTest, SafeguardTickedStartsAtThreeMinutesAndUntickedStoresZero)
{
    // AutoSave holds both the switch and the interval: 0 means off, and any other value tested
    // here is the number of minutes.
    holder.LoadSave.AutoSave = 0;
    OptionsDialogModel model(holder, services);
    EXPECT_FALSE(model.SafeguardOn());
    EXPECT_FALSE(model.Enabled("SafeguardEdt"));
    // Switching on from 0 has no earlier interval to return to, so it starts at 3.
    model.SetSafeguardOn(true);
    EXPECT_EQ(model.Snapshot().LoadSave->AutoSave, 3);
    model.SetSafeguardMinutes(20);
    EXPECT_EQ(model.Snapshot().LoadSave->AutoSave, 20);
    model.SetSafeguardOn(true); // already on: the minutes stay
    EXPECT_EQ(model.Snapshot().LoadSave->AutoSave, 20);
    model.SetSafeguardOn(false);
    // Switching off overwrites the 20 minutes with 0, so the interval is not remembered in the
    // snapshot.
    EXPECT_EQ(model.Snapshot().LoadSave->AutoSave, 0);
    EXPECT_FALSE(model.Enabled("SafeguardEdt"));
}

TEST_F(OptionsDialogTest, SafeguardEditIsValidatedOnlyWhileTicked)
{
    holder.LoadSave.AutoSave = 0;
    OptionsDialogModel model(holder, services);
    TOptionsForm2 form(model, opLoadSave);
    // The text is put in while the safeguard is off. OK must close the form without a message,
    // even though the edit does not hold a stored interval.
    form.Control<QLineEdit>("SafeguardEdt")->setText(QStringLiteral("999"));
    form.ClickButton(form.DlgButtons()->Button(0), 0);
    EXPECT_EQ(form.ModalResult(), mrOk) << "an unticked interval is not checked";
    EXPECT_TRUE(messages.empty());
}

TEST_F(OptionsDialogTest, AUnitFollowingTheSystemStaysSoUntilAnotherIsChosen)
{
    holder.General.Measurements = kMeasurementsFollowSystem;
    // With a non-metric system, the marker for following the system is shown as item 1.
    holder.Environment.metric = false;
    OptionsDialogModel model(holder, services);
    EXPECT_EQ(model.MeasurementItem(), 1); // Inches
    // Choosing the item already shown keeps the marker. Storing 1 here would fix the unit to
    // inches, whatever the system said later.
    model.SetMeasurementItem(1);
    EXPECT_EQ(model.Snapshot().General->Measurements, kMeasurementsFollowSystem);
    model.SetMeasurementItem(4);
    EXPECT_EQ(model.Snapshot().General->Measurements, 4);
    EXPECT_EQ(model.MeasurementItem(), 4);
}

TEST_F(OptionsDialogTest, LastActiveViewModeSetsOnlyItsFlag)
{
    // List positions are not the stored modes: mode 1 is shown as item 0, and mode 0 as item 2.
    holder.Live.ViewModeTXT = 1;
    holder.Live.ViewMode = 0;
    holder.General.FlagsDOn &= ~0x30;
    OptionsDialogModel model(holder, services);
    EXPECT_EQ(model.ViewModeItem(1), 0); // "Draft"
    // Item 3 stands for the last active mode. It sets flag 0x20 and leaves the stored mode at 1;
    // the neighbouring 0x10 must stay clear.
    model.SetViewModeItem(1, 3);
    EXPECT_EQ(model.Snapshot().ViewModeTXT, 1);
    EXPECT_EQ(model.Word(OptionWord::FlagsDOn) & 0x30, 0x20);
    EXPECT_EQ(model.ViewModeItem(1), 3);
    EXPECT_EQ(model.ViewModeItem(0), 2); // "Print Layout", untouched
    // A definite mode stores its value, 2 for item 1, and clears the flag, which would otherwise
    // still take precedence in the list.
    model.SetViewModeItem(1, 1);
    EXPECT_EQ(model.Snapshot().ViewModeTXT, 2);
    EXPECT_EQ(model.Word(OptionWord::FlagsDOn) & 0x30, 0);
}

TEST_F(OptionsDialogTest, OkStoresNoExcludedClipboardFormatWhenAllFourAreExcluded)
{
    OptionsDialogModel model(holder, services);
    // With all formats excluded there would be nothing left to copy, so Commit stores 0, the same
    // value as for no exclusion.
    for (int32_t format = 0; format < kClipFormatCount; ++format)
        model.SetClipFormatCopied(format, false);
    model.Commit();
    EXPECT_EQ(holder.Edit.ClipFmts, 0);

    OptionsDialogModel some(holder, services);
    // Each format has the bit of its number: excluding format 1 gives 1 << 1, which is 0x2.
    some.SetClipFormatCopied(1, false);
    some.Commit();
    EXPECT_EQ(holder.Edit.ClipFmts, 0x2);
}

TEST_F(OptionsDialogTest, OkCopiesTheSnapshotAndReportsWhatNeedsDoing)
{
    holder.Edit.ColH = 0;
    OptionsDialogModel model(holder, services);
    model.SetChecked("SelInstancesChkBx", false);
    model.SetChecked("AposChkbx", !model.Checked("AposChkbx"));
    // ColH goes from 0 to 2 in the snapshot itself, with no setter involved, so Commit has to
    // notice this change on its own.
    model.Snapshot().Edit->ColH = 2;
    model.SetHistories(4);
    EXPECT_EQ(holder.General.Histories, 10) << "nothing reaches the options before OK";
    // The notes tell the caller what has to be redone now that the holder has the new values.
    const OptionsApplyNotes notes = model.Commit();
    EXPECT_EQ(holder.General.Histories, 4);
    EXPECT_TRUE(notes.relayout);
    EXPECT_TRUE(notes.headingsDisabled);
    EXPECT_TRUE(notes.apostropheChanged);
    EXPECT_TRUE(notes.selectionMatchesOff);
    EXPECT_NE(holder.Edit.Flags & 0x10000, 0);
}

TEST_F(OptionsDialogTest, CancelTakesBackRenderColourAndTemplateChanges)
{
    holder.General.TxtRender = 0;
    // Copies of the starting state, taken before the model exists, to compare with after Revert.
    const TColorModeState colors = holder.ColorScheme.ColorModes;
    const TDefDocTemplates templates = DefDocTemplates();
    OptionsDialogModel model(holder, services);
    model.SetRenderItem(2);
    EXPECT_EQ(holder.General.TxtRender, 2) << "the render mode previews at once";
    EXPECT_EQ(refreshes, 1);
    model.SetColorMode(kDarkColorMode);
    EXPECT_EQ(holder.ColorScheme.ColorModes.Current, kDarkColorMode);
    model.SetDocumentColor(csPageBackground, 0x123456);
    // The mode and the single colour are each applied as they are set, which makes two calls.
    EXPECT_EQ(colorApplications, 2);
    model.Templates().DefDocFmt = 2;
    model.Templates().Template[0] = u"Other.rtf";

    // Revert refreshes once for the render mode and applies the colours once, though two colour
    // changes are undone: the counts go from 1 to 2 and from 2 to 3.
    model.Revert();
    EXPECT_EQ(holder.General.TxtRender, 0);
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(holder.ColorScheme.ColorModes == colors);
    EXPECT_EQ(colorApplications, 3);
    EXPECT_EQ(DefDocTemplates().DefDocFmt, templates.DefDocFmt);
    EXPECT_EQ(DefDocTemplates().Template[0], templates.Template[0]);
}

TEST_F(OptionsDialogTest, AChangedDefaultTemplateIsSavedOnOkAndDroppedOnCancel)
{
    const std::string normal = root_ + "/data/Templates/Normal.rtf";
    {
        OptionsDialogModel model(holder, services);
        TDoc *formatted = model.DefaultTemplate(0);
        ASSERT_NE(formatted, nullptr);
        // The second request returns the same document, so edits made through the first pointer
        // are not lost to a second copy.
        EXPECT_EQ(model.DefaultTemplate(0), formatted) << "opened once";
        // Marking is what makes a template due for saving, yet Revert must still drop it without
        // creating the file.
        model.MarkTemplateChanged(0);
        model.Revert();
    }
    EXPECT_FALSE(std::filesystem::exists(normal)) << "Cancel writes nothing";

    OptionsDialogModel model(holder, services);
    ASSERT_NE(model.DefaultTemplate(0), nullptr);
    // Both templates are opened but only the first is marked, so the check on Plain.rtf shows that
    // opening one does not cause it to be written.
    ASSERT_NE(model.DefaultTemplate(1), nullptr);
    model.MarkTemplateChanged(0);
    model.Commit();
    EXPECT_TRUE(std::filesystem::exists(normal));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/data/Templates/Plain.rtf"))
        << "an unchanged template is not written";
}

TEST_F(OptionsDialogTest, ColourPresetFollowsTheModesColours)
{
    OptionsDialogModel model(holder, services);
    model.SetColorPreset(3);
    EXPECT_EQ(model.ColorPreset(), 3);
    EXPECT_TRUE(model.Enabled("RestoreColModeBtn") || model.ColorMode() != kLightColorMode);
    // One colour that differs is enough for no preset to match, which is reported as -1.
    model.SetDocumentColor(csAutoText, 0x010203);
    EXPECT_EQ(model.ColorPreset(), -1);
    model.RestoreDefaultColors();
    EXPECT_FALSE(model.Enabled("RestoreColModeBtn"));
    // The colours were already written to the holder as previews, so they are taken back here.
    model.Revert();
}

// The switch shows only where the desktop has light and dark modes; switched on it takes
// the desktop's mode, and a mode chosen by hand switches it off.
TEST_F(OptionsDialogTest, TheAutomaticColourModeSwitchFollowsTheDesktop)
{
    // An empty desktopDark stands for a desktop without light and dark modes; otherwise the value
    // says whether the dark one is in use.
    const struct
    {
        std::optional<bool> desktopDark;
        bool shown;
        uint8_t mode;
    } cases[] = {{std::nullopt, false, kLightColorMode},
                 {true, true, kDarkColorMode},
                 {false, true, kLightColorMode}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.desktopDark.value_or(-1));
        holder.Environment.systemDark = c.desktopDark;
        holder.ColorScheme.ColorModes.Current = 2;
        holder.ColorScheme.ColorModes.FollowSystem = 0;
        OptionsDialogModel model(holder, services);
        TOptionsForm2 form(model, opColors);
        auto *automatic = form.Control<QCheckBox>("AutoColModeChkBx");
        // isVisibleTo tells whether the box would be visible if the form were. The form itself is
        // never shown here, so isVisible would be false in each case.
        EXPECT_EQ(automatic->isVisibleTo(&form), c.shown);
        if (!c.shown)
            continue;
        // A real click runs the form's own handling, so the model and the mode list must both
        // follow the desktop.
        automatic->click();
        EXPECT_TRUE(model.AutoColorMode());
        EXPECT_EQ(model.ColorMode(), c.mode);
        EXPECT_EQ(form.Control<QComboBox>("ColModeCmbBx")->currentIndex(), c.mode);
        model.SetColorMode(2);
        EXPECT_FALSE(model.AutoColorMode());
        model.Revert();
        EXPECT_EQ(holder.ColorScheme.ColorModes.Current, 2);
    }
}

// The main interface colour is picked on the colour panel, which recolours the interface
// at once; Cancel takes the colour back.
TEST_F(OptionsDialogTest, TheMainGuiColourIsPickedOnTheInterfaceColourPanel)
{
    ManualClock clock;
    clock.Advance(kGuiColorSettleMs); // a program that has run for a while
    // Uses the program-wide holder, because the colour panel works on the running interface. Its
    // colours are saved first so they can be put back at the end.
    TOptionsHolder &running = GetOptionsHolder();
    const TColorModeState before = running.ColorScheme.ColorModes;
    running.ColorScheme.ColorModes.Current = kLightColorMode;
    OptionsDialogModel model(running, services);
    TOptionsForm2 form(model, opColors);
    auto *picker = form.Control<TGUIColorPalComboBox>("GUIColorCmbBx");
    ASSERT_NE(picker, nullptr);
    TColPaintBox *swatch = picker->Form()->Pal()->LightSwatches[3];
    swatch->OnClick();
    // A picked colour takes effect after the settle time, so the clock must move on before the
    // current colour is compared.
    clock.Advance(kGuiColorSettleMs);
    EXPECT_EQ(CurrentGuiBaseColor(), swatch->Color());
    EXPECT_EQ(model.GuiColor(), swatch->Color());

    model.Revert();
    EXPECT_EQ(running.ColorScheme.ColorModes.Modes[kLightColorMode].Background,
              before.Modes[kLightColorMode].Background);
    // Revert goes back to the state in which the model was built, and by then Current had already
    // been changed above. The saved copy undoes that as well.
    running.ColorScheme.ColorModes = before;
}

TEST_F(OptionsDialogTest, UnsetSpellcheckAsYouTypeAsksAboutWordCompletion)
{
    // Completion is on and not yet marked as switched off by spelling, the state in which
    // unticking leads to the question.
    holder.Edit.Flags |= kWordCompletionOn;
    holder.Edit.Flags &= ~kWordCompletionOffWithSpelling;
    OptionsDialogModel model(holder, services);
    ASSERT_TRUE(model.Checked("SplChkAsYouTypeChkBx"));

    answer = mrNo;
    model.SetChecked("SplChkAsYouTypeChkBx", false);
    // SetChecked only changes the box. The question is asked by this call, which may also tick the
    // box again.
    model.SpellcheckAsYouTypeChanged(Questions());
    EXPECT_TRUE(model.Checked("SplChkAsYouTypeChkBx")) << "No ticks the box again";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Disabling Spellcheck-As-You-Type"), AnsiString::npos);

    // Yes leaves the box unticked and moves completion from 0x1000 to 0x2000. Ticking the box
    // afterwards moves it back.
    answer = mrYes;
    model.SetChecked("SplChkAsYouTypeChkBx", false);
    model.SpellcheckAsYouTypeChanged(Questions());
    EXPECT_FALSE(model.Checked("SplChkAsYouTypeChkBx"));
    EXPECT_EQ(model.Word(OptionWord::EditFlags) &
                  (kWordCompletionOn | kWordCompletionOffWithSpelling),
              kWordCompletionOffWithSpelling);

    model.SetChecked("SplChkAsYouTypeChkBx", true);
    model.SpellcheckAsYouTypeChanged(Questions());
    EXPECT_EQ(model.Word(OptionWord::EditFlags) &
                  (kWordCompletionOn | kWordCompletionOffWithSpelling),
              kWordCompletionOn);
}

// Adds a local web server, so that language packs are really downloaded, but from this process
// instead of the internet.
class OptionsLanguageTest : public OptionsDialogTest
{
protected:
    void SetUp() override
    {
        OptionsDialogTest::SetUp();
        LoadWinInet();
        // Records the requested path before fetching, so a failed download is listed in fetched
        // too.
        services.download = [this](const AnsiString &path, const WideString &target) {
            fetched.push_back(path);
            return DownloadUrl("http://" + server.Host() + "/" + path, target, nullptr, doSilent);
        };
    }

    // The lambda reads packStatus at each request, so a test can switch from failure to success
    // while the server runs.
    LoopbackHttpServer server{[this](const LoopbackRequest &) {
        LoopbackReply reply;
        reply.status = packStatus;
        // The mark and 18 zero bytes make a 22-byte zip archive without entries. The zeros come
        // from a std::string because a zero inside the literal would end it early.
        reply.body = "PK\x05\x06" + std::string(18, '\0');
        return reply;
    }};
    // Downloads fail unless a test sets 200.
    int packStatus = 404;
    std::vector<AnsiString> fetched;
};

TEST_F(OptionsLanguageTest, AFailedPackDownloadKeepsThePreviousLanguage)
{
    OptionsDialogModel model(holder, services);
    answer = mrYes;
    // The user agrees, but the server replies 404, so the language stays empty and no restart is
    // due.
    EXPECT_FALSE(model.ChooseLanguage("de", Questions()));
    EXPECT_EQ(model.Language(), "");
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0], "lang/de.zip");
    // One message, the question itself: the failed download adds nothing through the failure
    // callback.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Would you like to download the \"Deutsch\" user interface pack?");
    EXPECT_FALSE(model.RestartNeeded());
}

TEST_F(OptionsLanguageTest, ADownloadedOrPresentPackSelectsTheLanguage)
{
    OptionsDialogModel model(holder, services);
    answer = mrNo;
    EXPECT_FALSE(model.ChooseLanguage("fr", Questions()));
    EXPECT_TRUE(fetched.empty()) << "No downloads nothing";
    // From here on the server delivers the pack, so the reply to the question alone decides.
    packStatus = 200;
    answer = mrYes;
    EXPECT_TRUE(model.ChooseLanguage("fr", Questions()));
    EXPECT_EQ(model.Language(), "fr");
    EXPECT_TRUE(model.RestartNeeded());
    // Emptied so that the check below sees only what the second choice of the same language asks.
    messages.clear();
    EXPECT_TRUE(model.ChooseLanguage("fr", Questions()))
        << "a pack present is chosen without asking";
    EXPECT_TRUE(messages.empty());
    // Going back to the language in use at the start removes the need for a restart.
    EXPECT_TRUE(model.ChooseLanguage("", Questions()));
    EXPECT_FALSE(model.RestartNeeded());
    // An unknown code is refused even though the answer is Yes and the server would reply 200.
    EXPECT_FALSE(model.ChooseLanguage("xx", Questions()));
}

TEST_F(OptionsDialogTest, LoadFromFileCopiesTheSettingsAndSchedulesTheSameCommandLine)
{
    const std::string loaded = root_ + "/loaded.ini";
    WriteFile(loaded, "[General]\nHistories=7\n");
    services.settingsFile = W(root_ + "/Quillmar.ini");
    WriteFile(root_ + "/Quillmar.ini", "[General]\nHistories=3\n");
    // Held in the services so that the restart can repeat the same command line, including the
    // settings file it names.
    services.restartArguments = {u"/docs/a.rtf", u"-sfn", u"Quillmar.ini"};

    answer = mrNo;
    OptionsDialogModel refused(holder, services);
    // Refusing must leave both the settings file and the restart schedule untouched.
    EXPECT_FALSE(refused.LoadFromFile(W(loaded), Questions()));
    EXPECT_EQ(ReadFile(root_ + "/Quillmar.ini"), "[General]\nHistories=3\n");
    EXPECT_FALSE(ScheduledRestartArguments());

    answer = mrYes;
    OptionsDialogModel model(holder, services);
    EXPECT_TRUE(model.LoadFromFile(W(loaded), Questions()));
    EXPECT_TRUE(model.SettingsLoaded());
    // The loaded file replaces the settings file whole, so its text is compared exactly.
    EXPECT_EQ(ReadFile(root_ + "/Quillmar.ini"), "[General]\nHistories=7\n");
    ASSERT_TRUE(ScheduledRestartArguments());
    EXPECT_EQ(*ScheduledRestartArguments(), services.restartArguments);
    EXPECT_EQ(messages.back(),
              "Do you want to load the settings from \"" + loaded + "\", and restart Quillmar?");
}

TEST_F(OptionsDialogTest, SaveToFileWritesTheSnapshotNotTheLiveOptions)
{
    OptionsDialogModel model(holder, services);
    model.SetHistories(17);
    const std::string path = root_ + "/saved.ini";
    ASSERT_TRUE(model.SaveToFile(W(path)));
    // 17 exists only in the snapshot at this point, while the holder still has 10, so finding it
    // proves which of the two was written.
    EXPECT_NE(ReadFile(path).find("Histories=17"), std::string::npos);
    EXPECT_EQ(holder.General.Histories, 10);
}

TEST_F(OptionsDialogTest, TheFormShowsTheSnapshotAndWritesBoxesBack)
{
    // Set to 0 before the model is built, so the form has to open with the history boxes already
    // disabled.
    holder.General.Histories = 0;
    OptionsDialogModel model(holder, services);
    TOptionsForm2 form(model, opGeneral);
    for (const char *box : kHistoryBoxes)
        EXPECT_FALSE(form.Control<QCheckBox>(box)->isEnabled()) << box;
    EXPECT_EQ(form.Control<QLineEdit>("HistEdt")->text(), QStringLiteral("0"));
    EXPECT_FALSE(form.Control<QLineEdit>("BellEdt")->text().isEmpty());
    EXPECT_FALSE(form.Control<QCheckBox>("FSTaskbarChkBx")->isVisibleTo(&form));
    EXPECT_FALSE(form.Control<QCheckBox>("OSDlgChkBx")->isVisibleTo(&form));
    auto *box = form.Control<QCheckBox>("NewDocAtStartUpChkBx");
    const bool was = box->isChecked();
    // The click writes straight through to the model, with no OK needed, and here the bit follows
    // the tick without inversion.
    box->click();
    EXPECT_EQ(model.Checked("NewDocAtStartUpChkBx"), !was);
    EXPECT_EQ((model.Word(OptionWord::GeneralFlags) & 0x1000000) != 0, !was);
    EXPECT_TRUE(form.Pages[opGeneral]->isVisibleTo(&form));
    EXPECT_FALSE(form.Pages[opSpellcheck]->isVisibleTo(&form));

    // A second form on the same model, opened at another page; the page also sets the help
    // context, counted from 24000.
    TOptionsForm2 spelling(model, opSpellcheck);
    EXPECT_TRUE(spelling.Pages[opSpellcheck]->isVisibleTo(&spelling));
    EXPECT_EQ(spelling.HelpContext(), 24000u + opSpellcheck);
}

TEST_F(OptionsDialogTest, DictionaryChangesFollowOkAndCancel)
{
    // The Options dialog's backup is taken when its dictionaries button is first used;
    // a user dictionary removed meanwhile comes back on Cancel and stays removed on OK.
    SpellFolder folder;
    folder.Write(u"mine.tlx", "quill\n");
    folder.WriteConfig(u"en.asc", 1033, {}, {u"mine.tlx"});
    TSpellcheckManager manager(folder.Folder(), {});
    manager.ScanConfigs();
    // Registers the local manager as the program's one, so that the backup and the model work on
    // this folder.
    SetSpellcheckManager(&manager);
    const std::string config = folder.Read(u"en.asc");
    // Cancel goes first because it restores the dictionary that the OK round then removes for
    // good.
    for (const bool ok : {false, true}) {
        OptionsDialogModel model(holder, services);
        BackupDictionaries();
        TSpellchecker *checker = manager.GetSpellchecker(1033, true);
        ASSERT_NE(checker, nullptr);
        ASSERT_EQ(checker->EditableLexiconPaths().size(), 1u);
        checker->RemoveLexiconFile(0, true);
        (void)checker->WriteConfig();
        if (ok)
            model.Commit();
        else
            model.Revert();
        // Both endings close the backup, which lets the next round take a fresh one.
        EXPECT_FALSE(DictionaryBackupActive());
        EXPECT_EQ(folder.Read(u"en.asc") == config, !ok) << ok;
        // The spellchecker is asked for again instead of using the earlier pointer, so the count
        // reflects the state after the dictionaries were settled.
        EXPECT_EQ(manager.GetSpellchecker(1033, true)->EditableLexiconPaths().size(), ok ? 0u : 1u)
            << ok;
    }
    // The manager is a local object, so its registration is cleared before it goes out of scope.
    SetSpellcheckManager(nullptr);
}

TEST_F(OptionsDialogTest, MyFavoriteFontsEditsTheDialogsCopyChosenFromInstalledFaces)
{
    holder.General.FavFonts = {"Arial", "Verdana"};
    OptionsDialogModel model(holder, services);
    TOptionsForm2 form(model, opEdit);
    QStringList offered;
    // Registered before the click, because the click opens a modal editor and returns only when
    // that is closed.
    WhenModalShown<TStrLstEditForm>([&offered](TStrLstEditForm &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Favorite Fonts"));
        EXPECT_TRUE(editor.StrEdt->isHidden()) << "chosen, not typed";
        for (int i = 0; i < editor.PredefCmbBx->count(); ++i)
            offered.append(editor.PredefCmbBx->itemText(i));
        editor.PredefCmbBx->setCurrentIndex(editor.PredefCmbBx->findText("Carlito"));
        editor.AddBtnClick();
        // Carlito was added between the two fonts, which moves Verdana from row 1 to row 2.
        editor.StrLstBx->setCurrentRow(2); // "Verdana"
        editor.DelBtnClick();
        PressOk(editor);
    });
    form.Control<QPushButton>("FavFntBtn")->click();
    ASSERT_TRUE(offered.contains(QStringLiteral("Carlito"))) << "an installed face";
    EXPECT_EQ(model.FavoriteFonts(), (std::vector<AnsiString>{"Arial", "Carlito"}));
    EXPECT_EQ(holder.General.FavFonts, (std::vector<AnsiString>{"Arial", "Verdana"}))
        << "the live list changes only on OK";
}

} // namespace
