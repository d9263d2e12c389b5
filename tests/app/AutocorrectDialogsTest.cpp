// The AutoCorrect Options dialog's buttons that open more dialogs, the spacing rules and
// additional options dialogs, and the completion options page: which shows and which is
// enabled, and what OK hands back.
#include "app/dialogs/AutocorrectMoreOptionsForms.h"
#include "app/dialogs/AutocorrectOptionsDialog.h"
#include "app/dialogs/VovurAvuzDialog.h"

#include "forms/TDlgButtons.h"
#include "proofing/autocorrect/AutocorrectLanguageFlagsModel.h"
#include "proofing/autocorrect/AutocorrectSpacingRulesModel.h"
#include "proofing/autocorrect/TAutocorrectManager.h"
#include "tests/proofing/AutocorrectTestSettings.h"
#include "tests/support/GuiApp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// These tests build a form over its model, work the widgets directly instead of running the
// dialog, and read the outcome from the widgets, the model or the options underneath. In the
// fixture the manager hands out a language's options by reference, so what a model applies is seen
// through that same reference. The bullet menu changes the options at once and Cancel puts them
// back, while the spacing rules and language flags are checked after OK and then the model's
// Apply. The completion page is tested without the fixture, with a callback that answers its
// question.
constexpr int32_t kEnglishUS = 0x0409, kFrench = 0x040C, kSpanish = 0x0C0A;

class AutocorrectDialogsTest : public ::testing::Test
{
protected:
    // Declared first because members are initialised in order: the application object has to exist
    // before a test creates its first widget.
    QApplication &app = EnsureGuiApp();
    TestSettingsFolder folder;
    std::unique_ptr<TIniFile> store = folder.Read("");
    // Built on the store, which in turn is read from the folder, so these three members must keep
    // their order; they are destroyed in reverse, the manager before its store.
    TAutocorrectManager manager{StoreOf(*store), kEnglishUS};
    TAutocorrectOptions options;
};

TEST_F(AutocorrectDialogsTest, TheOptionsDialogsButtonsFollowTheSwitchesAndTheLanguage)
{
    struct Case
    {
        int32_t language;
        bool moreOptions;
    };
    for (const Case &c : {Case{kEnglishUS, false}, Case{kFrench, true}, Case{kSpanish, true}}) {
        SCOPED_TRACE(c.language);
        // The options outlive the form and model of each pass, so they are cleared here; the two
        // buttons checked as disabled below depend on their switches starting off.
        options.Flags = 0;
        AutocorrectOptionsModel model(options, manager.GetLangOptions(c.language),
                                      BuiltInReplaceList(c.language));
        TAutocorrectOptionsForm form(model, u"Language");
        // The form is never shown in this test, so isVisible() would be false for any button;
        // isVisibleTo() tells whether the button would appear along with the form.
        EXPECT_EQ(form.MoreOptBtn->isVisibleTo(&form), c.moreOptions);
        // English and French ordinals are built in; Spanish has its own rules.
        EXPECT_FALSE(form.OrdinalBtn->isVisibleTo(&form));
        EXPECT_FALSE(form.CapSentExceptBtn->isEnabled());
        EXPECT_FALSE(form.RulesBtn->isEnabled());
        form.SwitchBoxes[acfSentenceCapitals]->setChecked(true);
        form.SwitchBoxes[acfSmartSpaces]->setChecked(true);
        EXPECT_TRUE(form.CapSentExceptBtn->isEnabled());
        EXPECT_TRUE(form.RulesBtn->isEnabled());
        EXPECT_TRUE(form.OtherExBtn->isEnabled() && form.FileExtBtn->isEnabled());
    }
}

TEST_F(AutocorrectDialogsTest, TheBulletOptionsMenuSwitchesTheBulletStartsUntilCancel)
{
    constexpr int32_t kAllStarts = 0x1F;
    options.AutoBullets = kAllStarts & ~acbDash;
    AutocorrectOptionsModel model(options, manager.GetLangOptions(kEnglishUS),
                                  BuiltInReplaceList(kEnglishUS));
    TAutocorrectOptionsForm form(model, u"English");
    EXPECT_EQ(form.BulOptBtn->toolTip(), QStringLiteral("Options"));
    std::vector<QAction *> starts;
    for (QAction *action : form.BulletStartsMenu()->actions())
        if (action->isCheckable())
            starts.push_back(action);
    // In the order of the menu's checkable entries, since index i pairs the two lists: starts[2]
    // is the dash and starts[0] the asterisk.
    const int32_t bits[] = {acbAsterisk, acbGreaterThan, acbDash, acbSmallPicture, acbSymbolFont};
    ASSERT_EQ(starts.size(), std::size(bits));
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(starts[i]->isChecked(), bits[i] != acbDash) << starts[i]->text().toStdString();
    starts[2]->trigger();
    starts[0]->trigger();
    // The dash was off and is now on, the asterisk was on and is now off. The menu writes straight
    // to the options, so Cancel below has to bring back the value they had when the model was
    // built.
    EXPECT_EQ(options.AutoBullets, kAllStarts & ~acbAsterisk);
    model.Cancel();
    EXPECT_EQ(options.AutoBullets, kAllStarts & ~acbDash);
}

TEST_F(AutocorrectDialogsTest, ListKeysInTheReplaceEditMoveOnFromTheEntryFound)
{
    TAutocorrectLangOptions &english = manager.GetLangOptions(kEnglishUS);
    AutocorrectOptionsModel model(options, english, BuiltInReplaceList(kEnglishUS));
    TAutocorrectOptionsForm form(model, u"English");
    QTest::keyClicks(form.RplcEdt, "teh");
    const int found = form.RplcLstBx->currentRow();
    // Stops the test when nothing was found, because row -1 has no item to read the text from.
    ASSERT_GE(found, 0);
    EXPECT_EQ(form.RplcLstBx->item(found)->text().section(u'\t', 0, 0), QStringLiteral("teh"));
    struct Case
    {
        Qt::Key key;
        int move;
    };
    for (const Case &c : {Case{Qt::Key_Down, 1}, Case{Qt::Key_Up, -1}}) {
        // Read afresh on each pass: Down goes from the found row to the next and Up starts there,
        // which is why the list is back on the found row after the loop.
        const int from = form.RplcLstBx->currentRow();
        QTest::keyClick(form.RplcEdt, c.key);
        EXPECT_EQ(form.RplcLstBx->currentRow(), from + c.move);
        // The edits show the entry now chosen, so the list follows them there.
        const TReplaceText_Pair pair = model.RowPair(form.RplcLstBx->currentRow());
        EXPECT_EQ(form.RplcEdt->text().toStdU16String(), pair.Typed);
        EXPECT_EQ(form.WithEdt->text().toStdU16String(), pair.Replacement);
    }
    EXPECT_EQ(form.RplcLstBx->currentRow(), found);
    // The rows paint their two parts under the two edits.
    form.show();
    EXPECT_FALSE(form.RplcLstBx->viewport()->grab().isNull());
}

TEST_F(AutocorrectDialogsTest, TheRulesDialogShowsThinSpacesForFrenchOnlyAndOkApplies)
{
    TAutocorrectLangOptions &french = manager.GetLangOptions(kFrench);
    // Set before the model is built, so the form opens with no-break spaces on and the thin-space
    // box enabled.
    french.RuleFlags |= acrNoBreakSpaces;
    AutocorrectSpacingRulesModel model(french);
    TAutocorrectRulesForm form(model);
    EXPECT_TRUE(form.ThinNbspBox1->isVisibleTo(&form));
    EXPECT_TRUE(form.ThinNbspBox1->isEnabled());
    form.NbspBox->setChecked(false);
    EXPECT_FALSE(form.ThinNbspBox3->isEnabled());
    form.LEdt->setText(form.LEdt->text().remove(QStringLiteral("$ ")));
    // Acts as a click on OK without the dialog running; the language's options are read after the
    // model's Apply has followed.
    form.ClickButton(nullptr, dbOK);
    model.Apply();
    EXPECT_EQ(french.NoSpaceAfter.count(u'$'), 1u);
    EXPECT_EQ(french.RuleFlags & acrNoBreakSpaces, 0);

    AutocorrectSpacingRulesModel englishModel(manager.GetLangOptions(kEnglishUS));
    TAutocorrectRulesForm english(englishModel);
    EXPECT_FALSE(english.ThinNbspBox1->isVisibleTo(&english));
}

TEST_F(AutocorrectDialogsTest, TheAdditionalOptionsListTheLanguagesOptionsChecked)
{
    TAutocorrectLangOptions &spanish = manager.GetLangOptions(kSpanish);
    // Each list item stands for one bit: 0x1 ticks item 0 and leaves item 1 clear, and ticking
    // item 1 adds 0x2, giving 0x3.
    spanish.LanguageFlags = 0x1;
    AutocorrectLanguageFlagsModel model(spanish);
    TLangSpecificFlagsForm form(model);
    ASSERT_EQ(form.ChkLstBx->count(), 2);
    EXPECT_EQ(form.ChkLstBx->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form.ChkLstBx->item(1)->checkState(), Qt::Unchecked);
    form.ChkLstBx->item(1)->setCheckState(Qt::Checked);
    form.ClickButton(nullptr, dbOK);
    model.Apply();
    EXPECT_EQ(spanish.LanguageFlags, 0x3);
}

TEST(VovurAvuzOptionsPageTest, ThePageFollowsItsModel)
{
    EnsureGuiApp();
    // The fields follow the page's controls in order: enable, collect, exclude and the longer-by
    // number. With the first one false the dependent controls start disabled.
    VovurAvuzOptionsModel model({false, true, true, 2}, false);
    int asked = 0;
    TVovurAvuzOptionsPage page(model, [&] {
        ++asked;
        return false;
    });
    EXPECT_FALSE(page.CollectChkBx->isEnabled());
    EXPECT_FALSE(page.LongerBySpin->isEnabled());
    page.EnableChkBx->setChecked(true); // No to the as-you-type question
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(page.EnableChkBx->isChecked());
    page.EnableChkBx->setChecked(true); // asked once only
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(page.EnableChkBx->isChecked());
    EXPECT_TRUE(page.ExcludeChkBx->isEnabled());
    // Disables the exclude box but keeps its value, so the third field is still true in the final
    // comparison.
    page.CollectChkBx->setChecked(false);
    EXPECT_FALSE(page.ExcludeChkBx->isEnabled());
    page.LongerBySpin->setValue(5);
    EXPECT_EQ(model.Options(), (VovurAvuzOptions{true, false, true, 5}));
}

} // namespace
