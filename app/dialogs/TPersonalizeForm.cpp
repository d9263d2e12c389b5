/*
 * Shows the wizard's pages over PersonalizeWizardModel and lets each choice take effect while the
 * wizard is still open. The constructor builds all pages once; a click then goes to the model or
 * to a program command, and FillControls reads the resulting state back into the controls of all
 * pages. Controls are found by object name, so the names given in BuildPage and those looked up in
 * the fill methods must agree. Next, Back and Cancel drive the model, whose Finish or Cancel ends
 * the run. RunQuickPersonalization sets the order: position the model, build the form, show the
 * page, run it modally.
 */
#include "app/dialogs/TPersonalizeForm.h"

#include "app/dialogs/PersonalizePictureBox.h"
#include "embedded/UITextIds.h"

#include "app/shell/docbar/DocBarState.h"
#include "app/shell/docbar/TDocBar.h"

#include "app/core/TCommandManager.h"
#include "app/instance/CommandLine.h"
#include "app/program/ProgramHelp.h"
#include "docwindow/dialogs/CaretOptions.h"
#include "docwindow/dialogs/TCaretOptForm.h"
#include "forms/TGUIColorPalComboBox.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/colors/BuiltInColorSchemes.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr char kCancelQuestion[] =
    "Are you sure that you want to cancel the personalization of Quillmar?";
// Starts with a space because AskCancel appends it straight after the question mark.
constexpr char kCancelAfterInstallation[] =
    " In this case, the default settings of Quillmar will be used.";
// Both limits are in points and both are offered, so the size box gets nine entries, 8 pt to 16
// pt.
constexpr int32_t kSmallestSize = 8;
constexpr int32_t kLargestSize = 16;

// Set by RunQuickPersonalization for the length of one run and read by AskCancel to choose the
// wording.
bool afterInstallationRun = false;

// The object name is the key that Control<T>() searches for. The widget comes back with its own
// type, so the call fits inside an initializer or an assignment.
template <class T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox *Check(QVBoxLayout *layout, const char *name, const char *caption)
{
    auto *box = Named(new QCheckBox(QString::fromUtf8(caption)), name);
    layout->addWidget(box);
    return box;
}

// A control under its label, which the label's access key reaches.
void Labelled(QVBoxLayout *layout, const char *caption, QWidget *control)
{
    auto *label = new QLabel(QString::fromUtf8(caption));
    label->setBuddy(control);
    layout->addWidget(label);
    layout->addWidget(control);
}

} // namespace

// Keeps a reference to the model, which must outlive the form. The controls are built but not yet
// set here, so ShowPage has to run before the form is shown.
TPersonalizeForm::TPersonalizeForm(PersonalizeWizardModel &model, QWidget *owner)
    : TFormEx(owner), PictureBox(new TPersonalizePictureBox),
      TitleLbl(Named(new QLabel, "TitleLbl")), StepLbl(Named(new QLabel, "StepLbl")),
      PagesBox(new QStackedWidget),
      BackBtn(Named(new QPushButton(QStringLiteral("< &Back")), "BackBtn")),
      NextBtn(Named(new QPushButton(QStringLiteral("&Next >")), "NextBtn")),
      InfoBtn(Named(new QPushButton(QStringLiteral("More &Info...")), "InfoBtn")),
      CancelBtn(Named(new QPushButton(QStringLiteral("Cancel")), "CancelBtn")), model_(model),
      demo_(model), demoTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("TPersonalizeForm"));
    setWindowTitle(QStringLiteral("Quick Personalization"));
    QFont title = TitleLbl->font();
    title.setBold(true);
    title.setPointSize(16);
    TitleLbl->setFont(title);
    TitleLbl->setStyleSheet(
        QStringLiteral("color: #000080; background: #F5F5F5; border-bottom: 1px solid #000080;"));
    PictureBox->setFont(title);
    PictureBox->setFixedWidth(160);
    // Pages are added in the order of their numbers, so a page's index in PagesBox equals its pp
    // value and ShowPage can pass model_.Page() straight to setCurrentIndex.
    for (int32_t page = 0; page < ppPageCount; ++page)
        PagesBox->addWidget(BuildPage(page));
    auto *sides = new QHBoxLayout(this);
    sides->addWidget(PictureBox);
    auto *column = new QVBoxLayout;
    sides->addLayout(column, 1);
    column->addWidget(TitleLbl);
    column->addWidget(PagesBox, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(StepLbl);
    row->addWidget(InfoBtn);
    row->addStretch(1);
    for (QPushButton *button : {BackBtn, NextBtn, CancelBtn})
        row->addWidget(button);
    column->addLayout(row);
    NextBtn->setDefault(true);
    // The demonstrations run from one 50-millisecond timer.
    demoClock_.start();
    // Both demonstrations get the same elapsed milliseconds, so their pace follows the clock and
    // not the number of ticks. The typing demonstration is stepped on the text page only, the
    // highlight on every page with the target for that page.
    connect(demoTimer_, &QTimer::timeout, this, [this] {
        const auto now = uint64_t(demoClock_.elapsed());
        if (model_.Page() == ppDocumentText)
            demo_.Step(now);
        highlight_.Step(PersonalizeHighlightTarget(model_.Page()), now);
    });
    demoTimer_->start(50);
    connect(InfoBtn, &QPushButton::clicked, this,
            [this] { GetHelpManager().ShowHelp(PersonalizePageHelpTopic(model_.Page())); });
    connect(BackBtn, &QPushButton::clicked, this, [this] {
        model_.Back();
        ShowPage();
    });
    // On the last page this button is Finish. The demonstrations stop before the model finishes,
    // and closing_ is set before the modal result so that closeEvent lets the window go without
    // asking the cancel question.
    connect(NextBtn, &QPushButton::clicked, this, [this] {
        if (model_.IsLast()) {
            demo_.Stop();
            highlight_.Stop();
            model_.Finish();
            closing_ = true;
            SetModalResult(mrOk);
            return;
        }
        model_.Next();
        ShowPage();
    });
    // When AskCancel returns true it has already cancelled the model and set closing_, so only the
    // modal result is left to set.
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        if (AskCancel())
            SetModalResult(mrCancel);
    });
}

// The page must already have its layout, since the button is added through page->layout(). The id
// is what the group's idClicked hands to the page's handler.
QRadioButton *TPersonalizeForm::Radio(QWidget *page, QButtonGroup *group, const char *name,
                                      const char *caption, int id)
{
    auto *button = Named(new QRadioButton(QString::fromUtf8(caption)), name);
    group->addButton(button, id);
    page->layout()->addWidget(button);
    return button;
}

// Builds one page and wires its controls without setting their state. Each handler passes the
// choice on and then calls FillControls, so the controls show what the program now holds, not
// merely what was clicked. A number without a case gives an empty page.
QWidget *TPersonalizeForm::BuildPage(int32_t page)
{
    auto *panel = new QWidget;
    auto *l = new QVBoxLayout(panel);
    // One exclusive group serves most pages; as a child of the panel it is deleted with it.
    auto *group = new QButtonGroup(panel);
    switch (page) {
    case ppToolbarStyle:
        // The ids are TToolbarStyle values, which the handler casts back.
        Radio(panel, group, "ToolBandBtn", "Tool ban&ds", tsToolBands);
        Radio(panel, group, "ClassicBtn", "&Classic toolbars", tsClassic);
        connect(group, &QButtonGroup::idClicked, this, [this](int id) {
            model_.SetToolbarStyle(static_cast<TToolbarStyle>(id));
            FillControls();
        });
        break;
    case ppToolbarButtons: {
        // Ids 0 to 2 are the model's button sizes and also the indexes into kSizes in
        // FillControls.
        Radio(panel, group, "SmallBtn", "&Small buttons", 0);
        Radio(panel, group, "NormalBtn", "&Normal buttons", 1);
        Radio(panel, group, "LargeBtn", "&Large buttons", 2);
        connect(group, &QButtonGroup::idClicked, this, [this](int id) {
            model_.SetButtonSize(id);
            FillControls();
        });
        // The spacing buttons need a group of their own: in the size group, choosing a spacing
        // would clear the chosen size.
        auto *spacing = new QButtonGroup(panel);
        Radio(panel, spacing, "CompactBtn", "&Compact button spacing", 1);
        Radio(panel, spacing, "NoncompactBtn", "&Wide button spacing", 0);
        connect(spacing, &QButtonGroup::idClicked, this, [this](int id) {
            model_.SetCompactSpacing(id == 1);
            FillControls();
        });
        break;
    }
    case ppDocumentBar:
        connect(Check(l, "DocBarBtn", "Show the &Document Bar"), &QCheckBox::clicked, this,
                [this](bool on) {
                    // The command carries no on or off value, so it runs only when the bar's state
                    // differs from the box.
                    if (ReadDocBarOptions().Shown != on)
                        ExecuteCommand(kCmdDocumentBar);
                    FillControls();
                });
        Radio(panel, group, "DocBarBtnT", "At the &top", dbpTop);
        Radio(panel, group, "DocBarBtnB", "At the &bottom", dbpBottom);
        Radio(panel, group, "DocBarBtnL", "At the &left", dbpLeft);
        Radio(panel, group, "DocBarBTnR", "At the &right", dbpRight);
        Radio(panel, group, "DocBarBtnE", "&Embedded in the toolbars", dbpEmbedded);
        connect(group, &QButtonGroup::idClicked, this, [this](int position) {
            // The button ids are dbp values, and the placement commands are numbered in the same
            // order from kCmdFirstDocumentBarPlace.
            ExecuteCommand(kCmdFirstDocumentBarPlace + position);
            FillControls();
        });
        connect(Check(l, "DocBarHideBtn", "&Hide it while only one document is open"),
                &QCheckBox::clicked, this, [this](bool on) {
                    SetDocBarHiddenForSingle(on);
                    FillControls();
                });
        break;
    case ppAutohide:
        connect(Check(l, "AutohideBtn", "&Hide the toolbars until the mouse comes near them"),
                &QCheckBox::clicked, this, [this](bool on) {
                    // On and off are two separate commands here, so the current state need not be
                    // read first.
                    ExecuteCommand(on ? kCmdAutohideToolbars : kCmdShowToolbars);
                    FillControls();
                });
        break;
    case ppControlBoard:
        connect(Check(l, "CBoardBtn", "Show the Control &Board"), &QCheckBox::clicked, this,
                [this](bool on) {
                    model_.SetControlBoardShown(on);
                    FillControls();
                });
        // Ids 0, 1 and 2 must keep the order of kSides in FillControls.
        Radio(panel, group, "CBoardBtnL", "At the &left", 0);
        Radio(panel, group, "CBoardBtnR", "At the &right", 1);
        Radio(panel, group, "CBoardBtnLR", "&At the left and at the right", 2);
        connect(group, &QButtonGroup::idClicked, this, [this](int id) {
            model_.SetControlBoardSide(id);
            FillControls();
        });
        break;
    case ppColors: {
        auto *modes = Named(new QComboBox, "ColModeCmbBx");
        // The entry's index is the mode passed to the model: 0 for Light, 1 for Dark, 2 for
        // Custom. Reordering the entries would change what a choice means.
        modes->addItems(
            {QStringLiteral("Light"), QStringLiteral("Dark"), QStringLiteral("Custom")});
        l->addWidget(modes);
        connect(modes, &QComboBox::activated, this, [this](int mode) {
            model_.SetColorMode(mode);
            FillControls();
        });
        QCheckBox *automatic =
            Check(l, "AutoColModeChkBx", "&Automatically switch between the Light and Dark modes");
        // Decided once, when the page is built; FillControls sets the check mark but leaves the
        // visibility alone.
        automatic->setVisible(model_.AutoColorModeAvailable());
        connect(automatic, &QCheckBox::clicked, this, [this](bool on) {
            model_.SetAutoColorMode(on);
            FillControls();
        });
        auto *guiColor = Named(new TGUIColorPalComboBox, "GUIColorCmbBx");
        Labelled(l, "Main &GUI color:", guiColor);
        auto *presets = Named(new QComboBox, "ColSchemeCmbBx");
        // Presets are known to the model by their position in this list, so the entries stay in
        // the order FillColorSchemeList gives.
        for (const auto &[name, scheme] : FillColorSchemeList())
            presets->addItem(QString::fromUtf8(name));
        Labelled(l, "Document color &preset:", presets);
        connect(presets, &QComboBox::activated, this, [this](int preset) {
            model_.SetColorPreset(preset);
            FillControls();
        });
        break;
    }
    case ppRulers:
        connect(Check(l, "RulerBtn", "Show the &rulers"), &QCheckBox::clicked, this,
                [this](bool on) {
                    model_.SetRulers(on);
                    FillControls();
                });
        break;
    case ppDocumentText: {
        auto *fonts = Named(new QComboBox, "FntBx");
        // The font's handle is stored as an int, and FillControls casts the model's font the same
        // way so that findData can match it.
        for (const TFontListEntry &entry : FontManager().FillFontList())
            fonts->addItem(QString::fromStdU16String(entry.name), static_cast<int>(entry.font));
        auto *sizes = Named(new QComboBox, "FntSzBx");
        // The data holds half points, the unit SetFont and FontSize use here: 11 pt is stored as
        // 22.
        for (int32_t points = kSmallestSize; points <= kLargestSize; ++points)
            sizes->addItem(QStringLiteral("%1 pt").arg(points), points * 2);
        l->addWidget(fonts);
        l->addWidget(sizes);
        // The model takes font and size together, so either box sends the current data of both.
        const auto fontChosen = [this, fonts, sizes] {
            model_.SetFont(static_cast<ObjectHandle>(fonts->currentData().toInt()),
                           sizes->currentData().toInt());
            FillControls();
        };
        connect(fonts, &QComboBox::activated, this, fontChosen);
        connect(sizes, &QComboBox::activated, this, fontChosen);
        connect(Check(l, "SoundBx", "&Typewriter sounds"), &QCheckBox::clicked, this,
                [this](bool on) {
                    model_.SetTypingSounds(on);
                    FillControls();
                });
        // Left empty here; FillTypingControls adds the entries once it knows how many typewriters
        // there are.
        auto *typewriters = Named(new QComboBox, "TWBox");
        l->addWidget(typewriters);
        // The index counts from 0 while the captions count from 1, so "Typewriter 1" sends 0.
        connect(typewriters, &QComboBox::activated, this, [this](int index) {
            model_.SetTypewriter(index);
            FillControls();
        });
        connect(Check(l, "InsCharAnimBx", "Text typing &animation"), &QCheckBox::clicked, this,
                [this](bool on) {
                    model_.SetTypingAnimation(on);
                    FillControls();
                });
        auto *caret =
            Named(new QPushButton(QStringLiteral("Text &Cursor Options...")), "CaretOptBtn");
        l->addWidget(caret);
        connect(caret, &QPushButton::clicked, this, [] {
            // The dialog works on a copy of the caret settings, which goes back into the options
            // only when it returns true; otherwise the options stay as they were.
            TEditOptions &edit = GetOptionsHolder().Edit;
            TCaretSettings settings = CaretSettingsFrom(edit);
            if (ShowCaretOptions(settings))
                StoreCaretSettings(settings, edit);
        });
        break;
    }
    case ppBackupFiles: {
        connect(Check(l, "BackupBtn1", "Keep &backup copies of documents"), &QCheckBox::clicked,
                this, [this](bool on) {
                    model_.SetBackups(on);
                    FillControls();
                });
        auto *customize = Named(new QPushButton(QStringLiteral("&Customize...")), "BackupBtn2");
        l->addWidget(customize);
        // The command may change the backup setting, so the controls are read again afterwards.
        connect(customize, &QPushButton::clicked, this, [this] {
            ExecuteCommand(kCmdBackupOptions);
            FillControls();
        });
        break;
    }
    default:
        break;
    }
    l->addStretch(1);
    return panel;
}

// Sets the controls of all pages, not just the visible one, so every page must exist: most
// pointers from Control are used without a null test. Setting a state from code emits neither
// clicked nor activated in Qt, so the handlers of BuildPage don't run again from here.
void TPersonalizeForm::FillControls()
{
    updating_ = true;
    // QAbstractButton covers both radio buttons and check boxes; a name that isn't found is
    // skipped.
    const auto check = [this](const char *name, bool on) {
        if (auto *button = Control<QAbstractButton>(name))
            button->setChecked(on);
    };
    // Only the chosen button is set; its exclusive group clears the other.
    check(model_.ToolbarStyle() == tsToolBands ? "ToolBandBtn" : "ClassicBtn", true);
    static constexpr const char *kSizes[] = {"SmallBtn", "NormalBtn", "LargeBtn"};
    // The clamp keeps the index inside the array: a size of 5 would select "LargeBtn".
    check(kSizes[std::clamp(model_.ButtonSize(), 0, 2)], true);
    check(model_.CompactSpacing() ? "CompactBtn" : "NoncompactBtn", true);
    check("AutohideBtn", GetCommandState(kCmdAutohideToolbars) == 1);
    const TDocBarOptions bar = ReadDocBarOptions();
    check("DocBarBtn", bar.Shown);
    // The clamped position is used as the index, so the names must follow the dbp values from
    // dbpEmbedded to dbpRight. This differs from the order of the buttons on the page.
    static constexpr const char *kBarPlaces[] = {"DocBarBtnE", "DocBarBtnT", "DocBarBtnB",
                                                 "DocBarBtnL", "DocBarBTnR"};
    check(kBarPlaces[std::clamp<int>(bar.Position, dbpEmbedded, dbpRight)], true);
    // The places can be chosen only while the bar is shown, though the current one stays checked.
    for (const char *place : kBarPlaces)
        Control<QRadioButton>(place)->setEnabled(bar.Shown);
    check("DocBarHideBtn", bar.HideForSingle);
    check("CBoardBtn", model_.ControlBoardShown());
    static constexpr const char *kSides[] = {"CBoardBtnL", "CBoardBtnR", "CBoardBtnLR"};
    check(kSides[std::clamp(model_.ControlBoardSide(), 0, 2)], true);
    for (const char *side : kSides)
        Control<QRadioButton>(side)->setEnabled(model_.ControlBoardShown());
    Control<QComboBox>("ColModeCmbBx")->setCurrentIndex(model_.ColorMode());
    check("AutoColModeChkBx", model_.AutoColorMode());
    Control<TGUIColorPalComboBox>("GUIColorCmbBx")->update();
    Control<QComboBox>("ColSchemeCmbBx")->setCurrentIndex(model_.ColorPreset());
    auto *rulers = Control<QCheckBox>("RulerBtn");
    // State 2 appears as partially checked, which needs setCheckState because setChecked knows
    // only on and off.
    rulers->setCheckState(model_.RulersState() == 2   ? Qt::PartiallyChecked
                          : model_.RulersState() == 1 ? Qt::Checked
                                                      : Qt::Unchecked);
    auto *fonts = Control<QComboBox>("FntBx");
    // findData gives -1 for a font missing from the list, which leaves the box without a
    // selection. The size works alike: 24 selects "12 pt", while 40 or an odd value selects
    // nothing.
    fonts->setCurrentIndex(fonts->findData(static_cast<int>(model_.Font())));
    auto *sizes = Control<QComboBox>("FntSzBx");
    sizes->setCurrentIndex(sizes->findData(model_.FontSize()));
    FillTypingControls();
    check("BackupBtn1", model_.Backups());
    updating_ = false;
}

void TPersonalizeForm::FillTypingControls()
{
    auto *sounds = Control<QCheckBox>("SoundBx");
    sounds->setEnabled(model_.TypingSoundsOffered());
    sounds->setChecked(model_.TypingSounds());
    auto *typewriters = Control<QComboBox>("TWBox");
    // The list is rebuilt only when the number of typewriters has changed, as on the first fill
    // with at least one.
    if (typewriters->count() != model_.TypewriterCount()) {
        typewriters->clear();
        for (int32_t set = 1; set <= model_.TypewriterCount(); ++set)
            typewriters->addItem(QStringLiteral("Typewriter %1").arg(set));
    }
    // Must follow the rebuild, since clear() drops the current index.
    typewriters->setCurrentIndex(model_.Typewriter());
    // Reads the check mark set above, so the sounds box has to be filled first. With a single
    // typewriter there is nothing to choose.
    typewriters->setEnabled(sounds->isChecked() && model_.TypewriterCount() > 1);
    Control<QCheckBox>("InsCharAnimBx")->setChecked(model_.TypingAnimation());
}

// Brings the whole window in line with the model's page; called before the first display and after
// each Back or Next.
void TPersonalizeForm::ShowPage()
{
    // Stopped before the page changes, so neither demonstration carries on from the page just
    // left. The timer keeps running and steps them for the new page.
    demo_.Stop();
    highlight_.Stop();
    PagesBox->setCurrentIndex(model_.Page());
    TitleLbl->setText(QString::fromUtf8(PersonalizePageTitle(model_.Page())));
    StepLbl->setText(QString::fromStdU16String(model_.StepText()));
    // Position counts from 0 and the picture from 1, so the first page shows as step 1.
    PictureBox->SetStep(model_.Position() + 1, ppPageCount);
    StepLbl->hide(); // the picture box shows the step
    BackBtn->setVisible(!model_.IsFirst());
    // A help topic of 0 means the page has none.
    InfoBtn->setVisible(PersonalizePageHelpTopic(model_.Page()) != 0);
    NextBtn->setText(model_.IsLast() ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
    FillControls();
}

bool TPersonalizeForm::AskCancel()
{
    AnsiString question = kCancelQuestion;
    if (afterInstallationRun)
        question += kCancelAfterInstallation;
    // Only No keeps the wizard open: a box that could not be answered (quiet mode, no
    // window) must not leave the user in the wizard.
    if (ShowMessageBox(question, mtConfirmation, mbSetYesNo) == mrNo)
        return false;
    // Reached for every answer but No. The demonstrations stop before the model is cancelled, and
    // closing_ spares the user a second question when the window closes.
    demo_.Stop();
    highlight_.Stop();
    model_.Cancel();
    closing_ = true;
    return true;
}

// Closing the window by other means than the buttons asks the same question as Cancel. Ignoring
// the event keeps the window open.
void TPersonalizeForm::closeEvent(QCloseEvent *event)
{
    if (!closing_ && !AskCancel()) {
        event->ignore();
        return;
    }
    TFormEx::closeEvent(event);
}

bool RunQuickPersonalization(bool afterInstallation)
{
    afterInstallationRun = afterInstallation;
    // Runs the full screen command only while that mode is on, so the wizard starts outside it.
    if (GetCommandState(kCmdFullScreen) == 1)
        ExecuteCommand(kCmdFullScreen);
    bool finished = false;
    {
        // The inner block destroys the form and then the model before the closing message appears.
        // The model is declared first because the form refers to it.
        PersonalizeWizardModel model;
        model.ShowPosition(0);
        TPersonalizeForm form(model);
        form.ShowPage();
        finished = form.exec() == mrOk;
    }
    if (afterInstallation)
        ShowInfoMessage(GetUIText(finished ? kTextQuillmarIsNowReadyToBe
                                           : kTextYouCanRunTheQuickPersonalization));
    afterInstallationRun = false;
    return finished;
}

void OfferQuickPersonalization()
{
    // Not while printing from the command line, nor without settings, whose run count
    // never grows (every start would ask again).
    const TCommandLine &line = ProgramCommandLine();
    if (GetOptionsHolder().General.RunCount != 0 || line.startMode == smPrintFiles ||
        line.Has(clsDontLoadSettings))
        return;
    // The box's Yes and No slots carry the welcome's own captions for this one question.
    TUITextCatalogue &texts = UITextCatalogue();
    const int32_t yesSlot = ButtonCaptionId(mbYes);
    const int32_t noSlot = ButtonCaptionId(mbNo);
    // The present captions must be fetched before Bind replaces them, as they are put back after
    // the answer.
    const char *yes = texts.Text(yesSlot);
    const char *no = texts.Text(noSlot);
    texts.Bind(yesSlot, texts.Text(kTextYesLetsDoItRightNow));
    texts.Bind(noSlot, texts.Text(kTextNoIWillDoItLater));
    const bool wide = SetMessageBoxWideButtons(true);
    const int32_t answer =
        ShowMessageBox(GetUIText(kTextWelcomeToQuillmarWouldYouLike), mtConfirmation, mbSetYesNo);
    SetMessageBoxWideButtons(wide);
    // Restored before the answer is acted on, because the wizard's cancel question uses the same
    // Yes and No slots.
    texts.Bind(yesSlot, yes);
    texts.Bind(noSlot, no);
    // Any answer other than Yes, including a box closed without a choice, leads to the message
    // about later.
    if (answer == mrYes)
        RunQuickPersonalization();
    else
        ShowInfoMessage(GetUIText(kTextYouCanAdjustTheMainSettings));
}
