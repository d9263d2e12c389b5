// The quick personalization wizard's model in a running session: its page order, Cancel
// giving back the colour mode, the button size and the rulers; Finish saving the default
// template only for a changed font; the Document Bar page opening documents up to ten,
// all closed when the wizard ends, and setting the bar.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/dialogs/PersonalizeHighlight.h"
#include "app/dialogs/PersonalizePictureBox.h"
#include "app/dialogs/PersonalizeTypingDemo.h"
#include "app/dialogs/PersonalizeWizard.h"
#include "app/dialogs/TPersonalizeForm.h"
#include "app/shell/docbar/TDocBar.h"
#include "app/wiring/MainWindowHosts.h"
#include "tests/support/WhenModalShown.h"

#include "app/commands/view/ViewCommands.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "forms/TGUIColorPalComboBox.h"
#include "foundation/colors/BuiltInColorSchemes.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/templates/Templates.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <memory>

namespace {

class PersonalizeWizardTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        InstallViewCommands(GetCommandManager());
        toolbars_ = std::make_unique<TToolbarManager>(TToolbarScreen{1600, 96});
        ExecuteCommand(kCmdCreateANewDocument);
    }
    void TearDown() override
    {
        GetOptionsHolder().ColorScheme.ColorModes = TColorModeState();
        toolbars_.reset();
        SessionFixture::TearDown();
    }
    // Cancel, or Next up to the last page and Finish.
    static void EndWizard(TPersonalizeForm &form, bool finish)
    {
        if (!finish) {
            form.CancelBtn->click();
            return;
        }
        while (form.NextBtn->text() != QStringLiteral("&Finish"))
            form.NextBtn->click();
        form.NextBtn->click();
    }
    static bool TemplateWritten()
    {
        const WideString path = TemplatePath(GetFormatTemplateName(dfRtf));
        return std::filesystem::exists(platform::WideToUtf8(path));
    }

private:
    ScriptedFileDialogs dialogs_;
    std::unique_ptr<TToolbarManager> toolbars_;
};

TEST_F(PersonalizeWizardTest, PagesRunFromTheDocumentTextToTheBackupFiles)
{
    PersonalizeWizardModel wizard;
    wizard.ShowPosition(0);
    EXPECT_EQ(wizard.Page(), ppDocumentText);
    EXPECT_TRUE(wizard.IsFirst());
    EXPECT_EQ(wizard.StepText(), u"Step 1 of 9");
    std::vector<int32_t> seen{wizard.Page()};
    while (!wizard.IsLast()) {
        wizard.Next();
        seen.push_back(wizard.Page());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{7, 0, 1, 2, 3, 4, 5, 6, 8}));
    wizard.Back();
    EXPECT_EQ(wizard.Page(), ppRulers);
    wizard.Cancel();
}

TEST_F(PersonalizeWizardTest, CancelRestoresColourModeButtonSizeAndRulers)
{
    const int32_t mode = GetOptionsHolder().ColorScheme.ColorModes.Current;
    const int32_t rulers = GetCommandState(kCmdHorizontalRuler);
    {
        PersonalizeWizardModel wizard;
        const int32_t size = wizard.ButtonSize();
        wizard.SetColorMode(kDarkColorMode);
        wizard.SetButtonSize(tbsLarge);
        wizard.SetRulers(false);
        EXPECT_EQ(GetOptionsHolder().ColorScheme.ColorModes.Current, kDarkColorMode);
        EXPECT_EQ(wizard.ButtonSize(), tbsLarge);
        EXPECT_EQ(wizard.RulersState(), 0);
        wizard.Cancel();
        EXPECT_EQ(wizard.ButtonSize(), size);
    }
    EXPECT_EQ(GetOptionsHolder().ColorScheme.ColorModes.Current, mode);
    EXPECT_EQ(GetCommandState(kCmdHorizontalRuler), rulers);
}

TEST_F(PersonalizeWizardTest, FinishSavesTheDefaultTemplateOnlyForAChangedFont)
{
    {
        PersonalizeWizardModel wizard;
        wizard.SetColorMode(kDarkColorMode);
        wizard.Finish();
    }
    EXPECT_FALSE(TemplateWritten()) << "an unchanged font leaves the template alone";
    EXPECT_EQ(GetOptionsHolder().ColorScheme.ColorModes.Current, kDarkColorMode) << "kept";
    {
        PersonalizeWizardModel wizard;
        wizard.SetFont(wizard.Font(), wizard.FontSize() + 4);
        wizard.Finish();
    }
    EXPECT_TRUE(TemplateWritten());
    PersonalizeWizardModel again;
    EXPECT_NE(again.FontSize(), 0);
    again.Cancel();
}

TEST_F(PersonalizeWizardTest, TheDocumentBarPageOpensDocumentsUpToTenAndTheyClose)
{
    ASSERT_EQ(Dispatcher().DocumentCount(), 1);
    TDoc *first = Dispatcher().Document(0);
    RunningSessionHosts()->SetActiveWindowState(dwsMaximized);
    {
        PersonalizeWizardModel wizard;
        wizard.ShowPosition(0); // the Document text page opens one
        EXPECT_EQ(Dispatcher().DocumentCount(), kPersonalizeDocumentCount);
        wizard.ShowPosition(3); // the Document Bar page
        EXPECT_EQ(Dispatcher().DocumentCount(), kPersonalizeDocumentCount);
        EXPECT_EQ(wizard.OpenedDocuments().size(), size_t(kPersonalizeDocumentCount - 1));
        wizard.Finish();
    }
    EXPECT_EQ(Dispatcher().DocumentCount(), 1);
    EXPECT_EQ(GetCommandTargetDoc(), first);
    EXPECT_EQ(RunningSessionHosts()->ActiveWindowState(), dwsMaximized) << "as it was";
}

// Tools > Quick Personalization: Dark on the Colors page and Finish keeps it; the same
// with Cancel (answered Yes) leaves the light mode.
TEST_F(PersonalizeWizardTest, TheWindowKeepsDarkOnFinishAndNotOnCancel)
{
    for (const bool finish : {false, true}) {
        GetOptionsHolder().ColorScheme.ColorModes.Current = kLightColorMode;
        answer = mrYes;
        WhenModalShown<TPersonalizeForm>([finish](TPersonalizeForm &form) {
            EXPECT_TRUE(form.BackBtn->isHidden()) << "none on the first page";
            while (form.TitleLbl->text() != QStringLiteral("Colors"))
                form.NextBtn->click();
            auto *modes = form.Control<QComboBox>("ColModeCmbBx");
            modes->setCurrentIndex(kDarkColorMode);
            emit modes->activated(kDarkColorMode);
            EndWizard(form, finish);
        });
        ASSERT_TRUE(IsCommandEnabled(kCmdQuickPersonalization));
        ExecuteCommand(kCmdQuickPersonalization);
        EXPECT_EQ(GetOptionsHolder().ColorScheme.ColorModes.Current,
                  finish ? kDarkColorMode : kLightColorMode)
            << finish;
        EXPECT_EQ(Dispatcher().DocumentCount(), 1) << "the demonstration documents closed";
    }
}

// The Colors page: the automatic switch takes the desktop's mode, a preset gives the mode
// its colours, the interface colour has its picker; Cancel gives all of it back.
TEST_F(PersonalizeWizardTest, TheColorsPageSwitchesByTheDesktopAndTakesPresets)
{
    TOptionsHolder &holder = GetOptionsHolder();
    holder.Environment.systemDark = true;
    holder.ColorScheme.ColorModes.Current = kLightColorMode;
    holder.ColorScheme.ColorModes.FollowSystem = 0;
    const TColorModeState before = holder.ColorScheme.ColorModes;
    const int32_t preset = 3;
    answer = mrYes;
    WhenModalShown<TPersonalizeForm>([&holder, preset](TPersonalizeForm &form) {
        while (form.TitleLbl->text() != QStringLiteral("Colors"))
            form.NextBtn->click();
        EXPECT_NE(form.Control<TGUIColorPalComboBox>("GUIColorCmbBx"), nullptr);
        auto *automatic = form.Control<QCheckBox>("AutoColModeChkBx");
        ASSERT_TRUE(automatic->isVisibleTo(&form));
        automatic->click();
        EXPECT_EQ(holder.ColorScheme.ColorModes.FollowSystem, 1);
        EXPECT_EQ(form.Control<QComboBox>("ColModeCmbBx")->currentIndex(), kDarkColorMode);

        auto *presets = form.Control<QComboBox>("ColSchemeCmbBx");
        presets->setCurrentIndex(preset);
        emit presets->activated(preset);
        const TColorModeState &now = holder.ColorScheme.ColorModes;
        EXPECT_TRUE(now.Modes[kDarkColorMode].Scheme == FillColorSchemeList()[preset].second);
        EXPECT_EQ(presets->currentIndex(), preset);
        EndWizard(form, false);
    });
    ExecuteCommand(kCmdQuickPersonalization);
    EXPECT_TRUE(holder.ColorScheme.ColorModes == before);
    holder.Environment.systemDark.reset();
}

// The Document Bar page shows, places and hides the bar at once; Cancel gives back how it
// was, Finish keeps the choices.
TEST_F(PersonalizeWizardTest, TheDocumentBarPageSetsTheBarAndCancelGivesItBack)
{
    const TDocBarOptions before = ReadDocBarOptions();
    ASSERT_TRUE(before.Shown);
    for (const bool finish : {false, true}) {
        answer = mrYes;
        WhenModalShown<TPersonalizeForm>([finish](TPersonalizeForm &form) {
            while (form.TitleLbl->text() != QStringLiteral("Document Bar"))
                form.NextBtn->click();
            form.Control<QRadioButton>("DocBarBtnT")->click();
            EXPECT_EQ(ReadDocBarOptions().Position, dbpTop);
            auto *hide = form.Control<QCheckBox>("DocBarHideBtn");
            hide->click();
            EXPECT_EQ(ReadDocBarOptions().HideForSingle, hide->isChecked());
            form.Control<QCheckBox>("DocBarBtn")->click();
            EXPECT_FALSE(ReadDocBarOptions().Shown);
            EXPECT_FALSE(form.Control<QRadioButton>("DocBarBtnB")->isEnabled())
                << "no place to choose for a hidden bar";
            EndWizard(form, finish);
        });
        ExecuteCommand(kCmdQuickPersonalization);
        const TDocBarOptions after = ReadDocBarOptions();
        EXPECT_EQ(after.Shown, !finish) << finish;
        EXPECT_EQ(after.Position, finish ? dbpTop : before.Position) << finish;
        EXPECT_EQ(after.HideForSingle, finish ? !before.HideForSingle : before.HideForSingle);
    }
}

// Closing the window asks too: No keeps the wizard open, any other answer ends it as
// Cancel (a box answered Cancel by quiet mode must not keep it open for ever).
TEST_F(PersonalizeWizardTest, ClosingTheWindowAsksAndOnlyNoKeepsItOpen)
{
    int closes = 0;
    WhenModalShown<TPersonalizeForm>([this, &closes](TPersonalizeForm &form) {
        answer = mrNo;
        form.close();
        ++closes;
        EXPECT_TRUE(form.isVisible()) << "No keeps it open";
        answer = mrCancel;
        form.close();
        ++closes;
    });
    ExecuteCommand(kCmdQuickPersonalization);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(messages.size(), 2u);
}

} // namespace

// The text page's sentence types itself into the active document a character per pause;
// after the whole sentence the document is as it was and the typing begins again, and
// stopping takes away what was typed.
TEST_F(PersonalizeWizardTest, TheTextPageTypesItsSentenceAndTakesItBack)
{
    PersonalizeWizardModel wizard;
    wizard.ShowPosition(0);
    ASSERT_EQ(wizard.Page(), ppDocumentText);
    TDoc &doc = *GetCommandTargetDoc();
    const std::string before = FirstParagraphText(doc);
    PersonalizeTypingDemo demo(wizard, [] { return 100; });
    const std::u16string sentence = kPersonalizeDemoText;
    uint64_t now = 0;
    demo.Step(now); // the first pause begins
    demo.Step(now += 50);
    EXPECT_EQ(demo.Typed(), 0) << "within the pause";
    for (size_t i = 0; i < sentence.size(); ++i)
        demo.Step(now += 100);
    EXPECT_EQ(FirstParagraphText(doc),
              before + "Lorem ipsum dolor sit amet, consectetur adipiscing elit.");
    demo.Step(now += 100);
    EXPECT_EQ(demo.Typed(), 0);
    EXPECT_EQ(FirstParagraphText(doc), before) << "undone after the last character";
    demo.Step(now += 100);
    demo.Step(now += 100);
    EXPECT_EQ(FirstParagraphText(doc), before + "Lo");
    demo.Stop();
    EXPECT_EQ(FirstParagraphText(doc), before);
    wizard.Cancel();
}

// The picture box: the picture as a square at the top, its bottom-left colour below it, the
// line on the right edge and the progress bar filled as far as the step.
TEST_F(PersonalizeWizardTest, ThePictureBoxShowsThePictureAndTheProgress)
{
    const QSize size(160, 420);
    QFont font;
    font.setPointSize(16);
    font.setBold(true);
    const int textHeight = QFontMetrics(font).height();
    const int barTop = size.height() - 5 * textHeight + 2 * textHeight;
    for (const int32_t step : {1, 9}) {
        SCOPED_TRACE(step);
        QImage image(size, QImage::Format_RGB32);
        PaintPersonalizePicture(image, size, step, 9, font);
        EXPECT_EQ(QColor(image.pixel(159, 10)), QColor(0x00, 0x00, 0x80));
        const QColor below(image.pixel(5, 165));
        EXPECT_EQ(below, QColor(image.pixel(5, size.height() - 2))) << "one colour below";
        EXPECT_NE(below, QColor(Qt::white)) << "the picture's own";
        EXPECT_NE(QColor(image.pixel(80, 80)), below) << "the picture above";
        const QColor end(image.pixel(size.width() * 7 / 8 - 4, barTop + 2));
        EXPECT_EQ(end == QColor(0x7B, 0x68, 0xEE), step == 9);
    }
}

// The frame over the element a page sets up shows and hides once a second, over the
// element's place in its window; another element or none takes it away first.
TEST_F(PersonalizeWizardTest, TheFrameOverTheElementBlinksOnceASecond)
{
    QWidget window;
    window.resize(300, 200);
    QWidget element(&window);
    element.setGeometry(20, 30, 100, 40);
    window.show();
    PersonalizeHighlight highlight;
    const struct
    {
        uint64_t now;
        bool shown;
    } steps[] = {{0, true}, {500, true}, {1000, false}, {1900, false}, {2000, true}};
    for (const auto &step : steps) {
        highlight.Step(&element, step.now);
        EXPECT_EQ(highlight.Shown(), step.shown) << step.now;
    }
    auto *frame = window.findChild<QWidget *>(QStringLiteral("PersonalizeHighlightFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), element.geometry());
    highlight.Step(nullptr, 2100);
    EXPECT_FALSE(highlight.Shown());
    EXPECT_EQ(PersonalizeHighlightTarget(ppDocumentText), nullptr) << "the text page types instead";
}
