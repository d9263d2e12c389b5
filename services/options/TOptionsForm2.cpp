/*
 * Runs the Options dialog: builds its pages of controls in code, keeps them in step with an
 * OptionsDialogModel and settles the result when the dialog closes. Controls are found again by
 * object name, and these names tie the Build methods to ReadControls, RunAction and FillControls.
 * A user's change passes through ControlChange, which reads the controls into the model, runs the
 * sender's action and refills the controls from the model, while updating_ keeps the refill from
 * starting another round. ShowOptionsDialog owns the model and, once the form is gone, chooses
 * between reverting and committing, with or without a restart.
 */
#include "services/options/TOptionsForm2.h"

#include "dialogs/TSpellcheckEditForm.h"
#include "dialogs/TStrLstEditForm.h"
#include "dialogs/format/FormatDialogs.h"
#include "dialogs/page/TPageFormatForm.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/TParAttrs.h"
#include "document/selection/SelectionFormats.h"
#include "docwindow/dialogs/CaretOptions.h"
#include "docwindow/dialogs/TCaretOptForm.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/sections/PageFormatApplication.h"
#include "files/DialogMemory.h"
#include "forms/BrowseForFolder.h"
#include "forms/ColorDialog.h"
#include "forms/StdDialogLayout.h"
#include "forms/TGUIColorPalComboBox.h"
#include "forms/TValEdit.h"
#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/PanelMetrics.h"
#include "foundation/ScreenUnits.h"
#include "foundation/colors/BuiltInColorSchemes.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"
#include "platform/fonts/FontFaces.h"
#include "proofing/dictionaries/DictionaryBackup.h"
#include "services/dialogs/TBackupFilesForm.h"
#include "services/dialogs/TDocFmtAssocForm.h"
#include "services/dialogs/TFontSizesForm.h"
#include "services/dialogs/TOptionalMsgForm.h"
#include "services/dialogs/TTxtSettingsForm.h"
#include "services/dialogs/ZoomDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "Options";
// FillControls adds the page number, so page 3 has the help context 24003.
constexpr uint32_t kHelpContextBase = 24000;
constexpr int32_t kFontFormatHelp = 9000;
constexpr int32_t kParagraphFormatHelp = 10000;
// This and the next two are sizes at 96 dpi, converted by ScaleFrom96Dpi where they are used.
constexpr int32_t kCategoryItemHeight = 40;
constexpr int32_t kCategoryWidth = 150;
constexpr int32_t kPageWidth = 600;
constexpr int32_t kSwatchSize = 16;

// A Yes or No question the user may have chosen not to see again: entry names it.
std::function<bool(const AnsiString &)> OptionalQuestionBox(int32_t entry)
{
    // The returned function runs after this one has ended, so entry is captured by value. Any
    // answer other than Yes counts as a refusal.
    return [entry](const AnsiString &question) {
        return ShowMessageBoxOnce(question, mtConfirmation, entry) == mrYes;
    };
}

// The completion questions as optional messages, the others with Yes and No, failures as
// errors.
OptionsDialogQuestions QuestionBoxes()
{
    // The four are matched to the struct's fields by position, so their order matters.
    return {OptionalQuestionBox(kDisableCompletionEntry),
            OptionalQuestionBox(kEnableCompletionEntry), AskYesNo, ShowErrorMessage};
}

// A name's position is the page number used for the list row, for Pages and for the model's Page.
// A missing name would compile and leave a null pointer at the end.
constexpr const char *kCategories[opPageCount] = {
    "General", "View", "Edit", "Load/Save", "Colors", "Spellcheck", "Text Layout", "Accessibility"};
// The position is the colour slot: the list's row goes unchanged to DocumentColor and
// SetDocumentColor, so the order must follow TColorSchemeSlot.
constexpr const char *kColorItems[kColorSchemeSlotCount] = {"Text",
                                                            "Selection",
                                                            "Formatting marks",
                                                            "Page",
                                                            "Page margin borders",
                                                            "Between pages",
                                                            "Page border",
                                                            "Ruler",
                                                            "Ruler margins",
                                                            "Ruler core",
                                                            "Ruler text",
                                                            "Ruler tabs",
                                                            "Grayed ruler tabs",
                                                            "New ruler tabs",
                                                            "Page margins"};
// The position is the index given to ClipFormatCopied and SetClipFormatCopied.
constexpr const char *kClipFormats[kClipFormatCount] = {"Rich Text Format", "HTML", "Plain text",
                                                        "Bitmap"};

QString Text(const char *caption)
{
    // Captions of the boxes that take two lines break where the table breaks them.
    return QString::fromUtf8(caption).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A framed square of a 0x00BBGGRR colour.
QIcon SwatchIcon(uint32_t color)
{
    QPixmap swatch(kSwatchSize, kSwatchSize);
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    swatch.fill(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    QPainter painter(&swatch);
    // An outline drawn by QPainter reaches one pixel beyond the given width and height, so 15 puts
    // the frame on the last pixels of the 16.
    painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    return QIcon(swatch);
}

} // namespace

// The model is held by reference and must outlive the form. A page outside 0 to opPageCount - 1,
// such as -1, opens the one remembered from the last use of the dialog.
TOptionsForm2::TOptionsForm2(OptionsDialogModel &model, int32_t page, QWidget *owner)
    : TStdDlgForm(owner), CatLstBx(new QListWidget),
      SaveBtn(new QPushButton(QStringLiteral("Save to File..."))),
      LoadBtn(new QPushButton(QStringLiteral("Load from File..."))), model_(model)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    CatLstBx->setObjectName(QStringLiteral("CatLstBx"));
    CatLstBx->setFixedWidth(ScaleFrom96Dpi(kCategoryWidth));
    for (const char *category : kCategories) {
        auto *item = new QListWidgetItem(QString::fromUtf8(category), CatLstBx);
        // Only the height counts here, as the list has a fixed width.
        item->setSizeHint(QSize(0, ScaleFrom96Dpi(kCategoryItemHeight)));
    }
    // Controls may report changes while they are being set up, and ControlChange would then look
    // for others not built yet. The flag makes it return at once.
    updating_ = true;
    BuildGeneral();
    BuildView();
    BuildEdit();
    BuildLoadSave();
    BuildColors();
    BuildSpellcheck();
    BuildTextLayout();
    BuildAccessibility();

    auto *pages = new QHBoxLayout;
    pages->addWidget(CatLstBx);
    // The largest page decides the minimum size for all of them, so the dialog need not change its
    // size when another page is shown.
    int32_t tallest = 0;
    int32_t widest = 0;
    for (QScrollArea *area : Pages) {
        pages->addWidget(area, 1);
        tallest = std::max(tallest, area->widget()->sizeHint().height());
        widest = std::max(widest, area->widget()->sizeHint().width());
    }
    const int32_t scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Pages may claim three quarters of the screen's height: on 1000 usable pixels a page of 900
    // gets a minimum of 750 and scrolls. Without a screen the tallest page itself is the limit.
    const int32_t room = screen ? screen->availableGeometry().height() * 3 / 4 : tallest;
    for (QScrollArea *area : Pages) {
        area->setMinimumHeight(std::min(tallest + 8, room));
        // BeginPage turns the horizontal scroll bar off, so the vertical one needs width of its
        // own or it would cover the right edge of the controls.
        area->setMinimumWidth(widest + scrollBar);
    }
    auto *layout = new QVBoxLayout;
    layout->addLayout(pages, 1);
    auto *fileRow = new QHBoxLayout;
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    LoadBtn->setObjectName(QStringLiteral("LoadBtn"));
    fileRow->addWidget(SaveBtn);
    fileRow->addWidget(LoadBtn);
    fileRow->addStretch(1);
    layout->addLayout(fileRow);
    SetStdDialogLayout(*this, layout);
    // These three controls are not made by the helper methods, so they are connected here.
    connect(SaveBtn, &QPushButton::clicked, this, [this] { ControlChange(SaveBtn); });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { ControlChange(LoadBtn); });
    // This signal also fires when FillControls selects the row; updating_ keeps that from counting
    // as a user's choice.
    connect(CatLstBx, &QListWidget::currentRowChanged, this, [this] { ControlChange(CatLstBx); });

    model_.Page() = page >= 0 && page < opPageCount ? page : RememberedDialogs().OptionsPage;
    // The numeric edits keep what the user types between refills; they start from the
    // snapshot.
    const TGlobalDynamicOptions &snapshot = model_.Snapshot();
    Control<TValEdit>("HistEdt")->SetValue(model_.Histories());
    TValEdit *bell = Control<TValEdit>("BellEdt");
    // BuildEdit leaves the range at 0 to 0, because the upper limit depends on the measurement
    // unit. It is set here in hundredths of that unit, to suit the two decimals of the edit, and
    // before the first value goes in.
    bell->Rules().Max = TwipsToUnitHundredths(kMaxBellAreaTwips);
    bell->SetUnitTail();
    bell->SetMeasure(snapshot.Edit->MargBellArea);
    // With safeguarding off the edit proposes the default number of minutes; ReadControls does not
    // store it until the box is checked.
    Control<TValEdit>("SafeguardEdt")
        ->SetValue(model_.SafeguardOn() ? snapshot.LoadSave->AutoSave : kDefaultSafeguardMinutes);
    updating_ = false;
    FillControls();
}

// Starts a page and returns the layout its Build method fills. Each page number must pass through
// here once, as the constructor and FillControls go through the whole of Pages without a null
// check.
QVBoxLayout *TOptionsForm2::BeginPage(int32_t page, const char *name)
{
    auto *area = new QScrollArea;
    area->setObjectName(QString::fromLatin1(name));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setMinimumWidth(ScaleFrom96Dpi(kPageWidth));
    auto *layout = new QVBoxLayout(content);
    // The content has its layout before it is handed over, as QScrollArea requires; a layout added
    // later would leave the content invisible. The area owns the content from here on.
    area->setWidget(content);
    Pages[page] = area;
    return layout;
}

// Makes a check box that ControlChange hears about. The name is the key by which Control finds the
// box and by which the model knows its option, so a new name must be changed in all these places
// together.
QCheckBox *TOptionsForm2::Box(QVBoxLayout *layout, const char *name, const char *caption)
{
    auto *box = new QCheckBox(Text(caption));
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    // clicked comes from the user only; the setChecked calls in FillControls do not raise it, as
    // toggled would.
    connect(box, &QCheckBox::clicked, this, [this, box] { ControlChange(box); });
    return box;
}

// label may be null for a box that continues the one above it, as DefViewModeCmbBx2 does. The
// items' order matters, because the index is what most readers of these boxes store.
QComboBox *TOptionsForm2::Combo(QVBoxLayout *layout, const char *name, const char *label,
                                std::initializer_list<const char *> items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    for (const char *item : items)
        combo->addItem(Text(item));
    auto *row = new QHBoxLayout;
    if (label != nullptr) {
        auto *caption = new QLabel(Text(label));
        caption->setBuddy(combo);
        row->addWidget(caption);
    }
    row->addWidget(combo);
    row->addStretch(1);
    layout->addLayout(row);
    // activated also fires when the user picks the current item again, so the action of such a box
    // can run without a change of value.
    connect(combo, &QComboBox::activated, this, [this, combo] { ControlChange(combo); });
    return combo;
}

// Makes a number edit with its label and an optional text after it. min and max go into the edit's
// rules, which IsValid and Validate are asked about later.
TValEdit *TOptionsForm2::Edit(QVBoxLayout *layout, const char *name, const char *label, int32_t min,
                              int32_t max, const char *tail)
{
    auto *edit = new TValEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->Rules().Min = min;
    edit->Rules().Max = max;
    // Whole numbers unless the caller changes it, as BuildEdit does for the margin bell area.
    edit->Rules().SepDigits = 0;
    edit->setFixedWidth(ScaleFrom96Dpi(TValEdit::kDefaultWidth));
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(Text(label));
    caption->setBuddy(edit);
    row->addWidget(caption);
    row->addWidget(edit);
    if (tail != nullptr)
        row->addWidget(new QLabel(Text(tail)));
    row->addStretch(1);
    layout->addLayout(row);
    // A single callback rather than a Qt signal: assigning another one would replace it and cut
    // the edit off from ControlChange.
    edit->OnValChange = [this, edit] { ControlChange(edit); };
    return edit;
}

QPushButton *TOptionsForm2::Button(QVBoxLayout *layout, const char *name, const char *caption)
{
    auto *button = new QPushButton(Text(caption));
    button->setObjectName(QString::fromLatin1(name));
    layout->addWidget(button, 0, Qt::AlignLeft);
    connect(button, &QPushButton::clicked, this, [this, button] { ControlChange(button); });
    return button;
}

QLabel *TOptionsForm2::Label(QVBoxLayout *layout, const char *caption)
{
    auto *label = new QLabel(Text(caption));
    layout->addWidget(label);
    return label;
}

void TOptionsForm2::BuildGeneral()
{
    QVBoxLayout *l = BeginPage(opGeneral, "GenScrollBox");
    Box(l, "NewDocAtStartUpChkBx", "Create a &new document at startup");
    Box(l, "ShowTemplChkBx", "Always show tem&plates window when creating new documents");
    Box(l, "ContNumChkBx", "&Continuous numeration for new documents after restart");
    Button(l, "FmtNTmplBtn", "Document F&ormats && Templates...");
    auto *defaults = new QHBoxLayout;
    auto *defaultsFor = new QVBoxLayout;
    // Chooses the template that the three buttons beside it edit: EditDefaultTemplate takes the
    // index as the kind, 0 for formatted and 1 for plain text documents.
    Combo(defaultsFor, "DocFmtDefCmbBx", "&Defaults for",
          {"formatted documents:", "plain text documents:"});
    defaults->addLayout(defaultsFor);
    auto *templateButtons = new QVBoxLayout;
    auto *buttonRow = new QHBoxLayout;
    // Built by hand because Button puts each button on a line of its own, while these three share
    // a row.
    for (const auto &[name, caption] :
         {std::pair{"FontDefBtn", "Font..."}, std::pair{"ParDefBtn", "Paragraph..."},
          std::pair{"PageDefBtn", "Page..."}}) {
        auto *button = new QPushButton(QString::fromUtf8(caption));
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, button] { ControlChange(button); });
        buttonRow->addWidget(button);
    }
    templateButtons->addLayout(buttonRow);
    defaults->addLayout(templateButtons);
    defaults->addStretch(1);
    l->addLayout(defaults);
    Edit(l, "HistEdt", "Number of items in the &histories:", 0, kMaxHistories);
    Box(l, "HistAutoCleanChkBx", "Automatically remo&ve obsolete files and folders from histories");
    Label(l, "Histories to clear on program close:");
    auto *clear = new QHBoxLayout;
    // Box adds to a vertical layout only, so the indented group gets one inside the horizontal row
    // that holds the indent.
    auto *clearBoxes = new QVBoxLayout;
    Box(clearBoxes, "ClrFileChkBx", "f&iles");
    Box(clearBoxes, "ClrFldrChkBx", "fo&lders");
    Box(clearBoxes, "ClrSrchChkBx", "s&earch");
    Box(clearBoxes, "ClrEbookChkBx", "eBoo&k metadata");
    clear->addSpacing(ScaleFrom96Dpi(20));
    clear->addLayout(clearBoxes);
    l->addLayout(clear);
    Box(l, "FullPathsChkBx", "Show &full filenames including paths");
    Box(l, "RecBinChkBx", "Never move files to the Rec&ycle Bin");
    Box(l, "UpdateFldsChkBx", "&Update fields on print");
    Button(l, "AdrBkBtn", "Address &Books...");
    // The index goes to SetMeasurementItem as it is, so new units cannot be put between these
    // without changing the model.
    Combo(l, "MeasSysCmbBx",
          "&Measurement system:", {"Centimeters", "Inches", "Points", "Picas", "Millimeters"});
    Button(l, "OptMsgBtn", "Option&al Messages...");
    auto *row = new QHBoxLayout;
    auto *name = new QLineEdit;
    name->setObjectName(QStringLiteral("UserNameEdt"));
    auto *nameLabel = new QLabel(QStringLiteral("U&ser name:"));
    nameLabel->setBuddy(name);
    row->addWidget(nameLabel);
    row->addWidget(name, 1);
    l->addLayout(row);
    // textEdited reports typing only, not the setText call in FillControls.
    connect(name, &QLineEdit::textEdited, this, [this, name] { ControlChange(name); });
    Box(l, "MulCopiesChkBx", "Allo&w multiple instances of Quillmar");
    Box(l, "CheckUpdChkBx", "Automatically check for updates and news at startup");
    l->addStretch(1);
}

void TOptionsForm2::BuildView()
{
    QVBoxLayout *l = BeginPage(opView, "ViewScrollBox");
    Box(l, "SpaceDotChkBx",
        "Display space characters as dots when the \"View | Special S&ymbols\" mode is on");
    Combo(l, "FieldShadingCmbBx",
          "&Field shading:", {"Never", "When the \"Special Symbols\" mode is on", "Always"});
    Box(l, "ParMarkChkBx",
        "Show para&graph formatting marks (\"Keep with next\", \"Keep lines together\",\r"
        "\"Page break before\", and \"Suppress line numbers\")");
    Box(l, "PicPlchldChkBx", "Show placehol&ders instead of pictures for faster display");
    // Selects the kind of document whose view mode the next box shows. Changing it stores nothing;
    // the refill that follows loads the mode of the new kind into the second box.
    Combo(l, "DefViewModeCmbBx1", "Default view m&ode for",
          {"formatted documents:", "plain text documents:"});
    Combo(l, "DefViewModeCmbBx2", nullptr,
          {"Draft", "Draft (wrap to window)", "Print Layout",
           "The view mode of the last active document"});
    Box(l, "CentDraftChkBx", "Centered Draft &view");
    Box(l, "CentPLChkBx", "Cen&tered Print Layout view");
    Box(l, "OneColChkBx", "One column of pages under the &Print Layout view");
    Box(l, "HideSpaceChkBx", "H&ide space between pages under the Print Layout view");
    Box(l, "DimHeadChkBx", "Di&m inactive headers/footers");
    Box(l, "ThickPgMargChkBx", "He&avier page margin borders");
    Button(l, "DefZoomBtn", "Default &Zoom...");
    Box(l, "TitlePgChkBx", "&Show title page on its own under the \"Two pages\" zoom");
    Box(l, "NavToolChkBx", "Navigation tool in the vertical scrollbar of document &window");
    Box(l, "HideDocBarChkBx", "&Hide Document Bar for single document");
    Label(l, "When the \"Full Screen\" mode is on, hide:");
    auto *grid = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    Box(left, "FSMainMenuChkBx", "main m&enu");
    Box(left, "FSRulerChkBx", "&rulers");
    Box(left, "FSCtrlBrdChkBx", "&Control Board");
    Box(left, "FSStatusBarChkBx", "stat&us bar");
    Box(right, "FSToolbarChkBx", "too&lbars");
    Box(right, "FSScrollbarChkBx", "scroll&bars");
    Box(right, "FSDocBarChkBx", "Docume&nt Bar");
    // The desktop's panel is not the program's to hide.
    Box(right, "FSTaskbarChkBx", "Windows Tas&kbar")->setVisible(false);
    grid->addSpacing(ScaleFrom96Dpi(20));
    grid->addLayout(left);
    grid->addLayout(right);
    grid->addStretch(1);
    l->addLayout(grid);
    l->addStretch(1);
}

void TOptionsForm2::BuildEdit()
{
    QVBoxLayout *l = BeginPage(opEdit, "EditScrollBox");
    Box(l, "SelWholeWordsChkBx", "Select &whole words automatically");
    Box(l, "DragDropChkBx", "&Drag && Drop");
    Box(l, "DiscreteScrollChkBx", "Dis&crete scrolling");
    Box(l, "GrpUndoChkBx", "&Group undo");
    Box(l, "FrmtWithoutSelChkBx", "F&ormat without selection");
    Box(l, "UndoAfterSaveChkBx", "Undo &after save");
    Box(l, "URLsAsWordsChkBx", "&Treat Internet addresses as words");
    Box(l, "FindWordAtCursorChkBx", "&Find word at cursor");
    Box(l, "TabLstLvlChkBx", "Tab and &Backspace change list levels");
    Box(l, "SmartCutChkBx", "&Smart Cut && Paste");
    Box(l, "CtrlClkHLinkChkBx", "Us&e Ctrl+Click to follow hyperlink");
    Box(l, "ClprdHstrChkBx", "Clipboard &History");
    Box(l, "SelInstancesChkBx", "H&ighlight instances of selected text");
    Box(l, "FastNavChkBx", "Fast na&vigation");
    // The string-list editor it opens is not part of the program yet.
    Button(l, "FavFntBtn", "&My Favorite Fonts...");
    Button(l, "FntSizesBtn", "Font Si&zes...");
    Box(l, "FavFntChkBx", "Use M&y Favorite Fonts only");
    Label(l, "Default formatting for hyperlinks:");
    auto *link = new QHBoxLayout;
    auto *color = new QPushButton;
    // Despite the name this is a push button, and it must be looked up as one. FillControls gives
    // it a swatch of the current link colour.
    color->setObjectName(QStringLiteral("HLinkColCmbBx"));
    connect(color, &QPushButton::clicked, this, [this, color] { ControlChange(color); });
    link->addWidget(color);
    auto *linkBoxes = new QVBoxLayout;
    Box(linkBoxes, "HLinkULineChkBx", "&underline");
    link->addLayout(linkBoxes);
    link->addStretch(1);
    l->addLayout(link);
    Box(l, "AposChkbx", "Always treat apostrophes as punctuation mar&ks");
    Box(l, "WrapChkBx",
        "Automatically display wrap points after selecting pictures with\rthe \"tight\" or "
        "\"through\" text wrapping sty&le");
    Box(l, "PicAutoSizeChkBx", "Automatically ad&just size of inserted pictures");
    Box(l, "BulChkBx", "Clickable automatic bullets/&numbers");
    Box(l, "CtrlHomeChkBx", "Ctrl+Home/Ctrl+End navigate within active subdocument only");
    Combo(l, "SearchToolCmbBx", "Default sea&rch tool (Ctrl+F):",
          {"The Find/Replace panel of the Control Board", "The Find/Replace dialog"});
    Combo(l, "ColHCmbBx", "Colla&psible headings:",
          {"Enabled, and saved to document files", "Enabled, but not saved to document files",
           "Disabled"});
    Combo(l, "CalcCmbBx", "The \"Calculate\" tool",
          {"replaces the document selection with result", "puts result onto the clipboard"});
    TValEdit *bell = Edit(l, "BellEdt", "Margin bell area:", 0, 0);
    // Two decimals, as the area is entered in the chosen measurement unit, where a whole number
    // would be too coarse for inches or centimetres.
    bell->Rules().SepDigits = 2;
    QLabel *formatsLabel = Label(l, "Copy to clipboard as:");
    auto *formats = new QListWidget;
    formatsLabel->setBuddy(formats);
    formats->setObjectName(QStringLiteral("ClipFmtLstBx"));
    for (const char *format : kClipFormats) {
        auto *item = new QListWidgetItem(QString::fromUtf8(format), formats);
        // The flag only allows checking; the box beside an item appears once FillControls has set
        // a check state.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    // Measured from the first row, so the items must be in the list by now. One row more than
    // there are formats leaves space for the frame.
    formats->setFixedHeight(formats->sizeHintForRow(0) * (kClipFormatCount + 1));
    // itemChanged is raised by the program's own setCheckState calls too; the updating_ flag
    // filters these out.
    connect(formats, &QListWidget::itemChanged, this, [this, formats] { ControlChange(formats); });
    l->addWidget(formats);
    Box(l, "ClearClipChkBx", "Clear clipboard\ron e&xit");
    l->addStretch(1);
}

void TOptionsForm2::BuildLoadSave()
{
    QVBoxLayout *l = BeginPage(opLoadSave, "LSScrollBox");
    auto *row = new QHBoxLayout;
    auto *folder = new QLineEdit;
    folder->setObjectName(QStringLiteral("UserFolderEdt"));
    // The folder is changed only through the Browse button, so no path typed by hand has to be
    // checked.
    folder->setReadOnly(true);
    auto *folderLabel = new QLabel(QStringLiteral("User &files location:"));
    folderLabel->setBuddy(folder);
    row->addWidget(folderLabel);
    row->addWidget(folder, 1);
    l->addLayout(row);
    Button(l, "BrowseBtn", "Bro&wse...");
    Box(l, "ReloadDocsChkBx", "Re&load open documents at startup");
    Box(l, "HLinkChkBx", "Open &hyperlinks to supported documents in Quillmar");
    Box(l, "LoadImgChkBx", "Download i&mages from the Web");
    Box(l, "FileConvChkBx",
        "Always show the \"File &conversion\" dialog when opening plain text files");
    Box(l, "FileNameFromDocChkBx",
        "When saving new documents, su&ggest filename from document text");
    Box(l, "OfferDocPropChkBx", "Offer document prop&erties on saving");
    Box(l, "SaveCaretPosChkBx", "Save cursor &position to document files");
    Box(l, "CompactRTFChkBx", "Save compact &RTF documents");
    Box(l, "BinImgChkBx", "Save b&inary graphic data to RTF documents");
    Box(l, "DocBarSaveChkBx", "Do&uble-click buttons of the Document Bar to save documents");
    Button(l, "TxtSettingsBtn", "Save Plain &Text Files As...");
    // The box and the edit share a row, but the helpers take vertical layouts, so each gets one of
    // its own inside it.
    auto *safeguard = new QHBoxLayout;
    auto *safeguardBox = new QVBoxLayout;
    Box(safeguardBox, "SafeguardChkBx", "&Safeguard every");
    safeguard->addLayout(safeguardBox);
    auto *minutes = new QVBoxLayout;
    // The label is empty because the check box to the left already begins the sentence. A 0 can be
    // typed, but ReadControls does not store it.
    Edit(minutes, "SafeguardEdt", "", 0, kMaxSafeguardMinutes,
         "minutes (against system failure && crashes)");
    safeguard->addLayout(minutes, 1);
    l->addLayout(safeguard);
    Button(l, "BackupFilesBtn", "&Backup Files...");
    // One file dialog style here: the classic one does not exist.
    Box(l, "OSDlgChkBx", "Classic Open/Save &dialogs")->setVisible(false);
    Box(l, "SaveAsToCurChkBx",
        "\"Sa&ve As\" dialog offers to save in same folder as the original document");
    l->addStretch(1);
}

void TOptionsForm2::BuildColors()
{
    QVBoxLayout *l = BeginPage(opColors, "ColScrollBox");
    // The index is the colour mode that SetColorMode receives and ColorMode returns.
    Combo(l, "ColModeCmbBx", "Color &mode:", {"Light", "Dark", "Custom"});
    // Only a desktop with light and dark modes can switch ours.
    Box(l, "AutoColModeChkBx", "&Automatically switch between\rthe Light and Dark modes")
        ->setVisible(model_.AutoColorModeAvailable());
    Label(l, "Colors of the selected mode");
    auto *guiRow = new QHBoxLayout;
    auto *guiColor = new TGUIColorPalComboBox;
    guiColor->setObjectName(QStringLiteral("GUIColorCmbBx"));
    auto *guiLabel = new QLabel(QStringLiteral("Main &GUI color:"));
    guiLabel->setBuddy(guiColor);
    guiRow->addWidget(guiLabel);
    guiRow->addWidget(guiColor);
    guiRow->addStretch(1);
    l->addLayout(guiRow);
    guiColor->OnChange = [this, guiColor] { ControlChange(guiColor); };
    QComboBox *presets = Combo(l, "ColSchemeCmbBx", "Document color &preset:", {});
    // The list is filled in the order of FillColorSchemeList, and SetColorPreset gets the bare
    // index, so the entries must not be sorted or filtered here.
    for (const auto &[name, scheme] : FillColorSchemeList())
        presets->addItem(QString::fromUtf8(name));
    QLabel *itemsLabel = Label(l, "&Document colors:");
    auto *items = new QListWidget;
    itemsLabel->setBuddy(items);
    items->setObjectName(QStringLiteral("ColItemLstBx"));
    // An item made with the list as its parent adds itself to the list and is owned by it, so the
    // pointer need not be kept.
    for (const char *item : kColorItems)
        new QListWidgetItem(QString::fromUtf8(item), items);
    connect(items, &QListWidget::currentRowChanged, this, [this, items] { ControlChange(items); });
    l->addWidget(items);
    auto *color = new QPushButton(QStringLiteral("Color..."));
    // A push button as well, in spite of its name. It acts on the row that is current in the list
    // above.
    color->setObjectName(QStringLiteral("ColCmbBx"));
    connect(color, &QPushButton::clicked, this, [this, color] { ControlChange(color); });
    l->addWidget(color, 0, Qt::AlignLeft);
    Button(l, "RestoreColModeBtn", "&Restore Default Colors");
    l->addStretch(1);
}

void TOptionsForm2::BuildSpellcheck()
{
    QVBoxLayout *l = BeginPage(opSpellcheck, "SpellScrollBox");
    // The other boxes of this page only have their state read; this one also has a branch in
    // RunAction, which hands the completion questions to the model.
    Box(l, "SplChkAsYouTypeChkBx", "Spellcheck As-You-&Type");
    Box(l, "UlineSpellMistChkBx", "&Underline misspellings");
    Box(l, "CapWordsChkBx", "Ignore &capitalized words");
    Box(l, "MixedCaseChkBx", "Ignore words with &mixed case");
    Box(l, "AllCapsWordsChkBx", "Ignore &all-caps words");
    Box(l, "URLsChkBx", "Ignore &Internet and file addresses");
    Box(l, "WordsWithNumsChkBx", "Ignore words with &numbers");
    Box(l, "DbldWordsChkBx", "Report &doubled words");
    Button(l, "SCSysBtn", "&Spellcheckers && Dictionaries...");
    l->addStretch(1);
}

// Plain boxes without an action: a click is stored by ReadControls and needs no branch in
// RunAction.
void TOptionsForm2::BuildTextLayout()
{
    QVBoxLayout *l = BeginPage(opTextLayout, "TxtLayScrollBox");
    Box(l, "JustifySpaceChkBx", "Justify spaces on line with manual line &break (Shift+Enter)");
    Box(l, "JustifyNonbrSpaceChkBx", "Justify &nonbreaking spaces (Ctrl+Shift+Space)");
    l->addStretch(1);
}

void TOptionsForm2::BuildAccessibility()
{
    QVBoxLayout *l = BeginPage(opAccessibility, "AccessScrollBox");
    QComboBox *languages = Combo(l, "UILangBox", "User interface &language:", {});
    // In translator mode the list has one entry without a code, and FillControls then leaves the
    // selection alone.
    if (model_.Services().translatorMode)
        languages->addItem(QStringLiteral("User interface in test mode"));
    else
        for (const UILanguage &language : UILanguages())
            languages->addItem(QString::fromUtf8(language.Name),
                               QString::fromLatin1(language.Code));
    QComboBox *sizes = Combo(l, "GUIZoomCmbBx", "Size of &text and controls:", {});
    // The percentage is stored as item data, and both reading and selecting go by that data. The
    // limits or the step can therefore change without touching the other methods.
    for (int32_t percent = kMinInterfaceScale; percent <= kMaxInterfaceScale;
         percent += kInterfaceScaleStep)
        sizes->addItem(QStringLiteral("%1%").arg(percent), percent);
    // The two other renderers of the list do not exist here.
    Combo(l, "RenderCmbBx", "&Render document text using",
          {"GDI with default antialiasing", "GDI without antialiasing",
           "GDI with ClearType antialiasing"});
    Combo(l, "AccelCmbBx", "Show &keyboard accelerators:", {"System", "Always", "Never"});
    Button(l, "CaretOptBtn", "Text &Cursor Options...");
    Box(l, "ItCursorChkBx", "&Italic cursors and mouse pointers");
    Box(l, "InsCharAnimChkBx", "Text typing &animation");
    l->addStretch(1);
}

// Copies the controls that hold plain settings into the model. Colours, the view mode, the
// language, the interface scale and the renderer are left out here; their branches in RunAction
// write them.
void TOptionsForm2::ReadControls()
{
    for (const OptionBitOwner &owner : OptionBitOwners())
        if (auto *box = Control<QCheckBox>(owner.Control))
            model_.SetChecked(owner.Control, box->isChecked());
    TGeneralOptions &general = *model_.Snapshot().General;
    model_.SetMeasurementItem(Control<QComboBox>("MeasSysCmbBx")->currentIndex());
    general.UsrName = Control<QLineEdit>("UserNameEdt")->text().toStdU16String();
    general.KAccels = Control<QComboBox>("AccelCmbBx")->currentIndex();
    TValEdit *histories = Control<TValEdit>("HistEdt");
    // An edit with text that is not valid at the moment is skipped, so the model keeps its last
    // good number. The bell area and the minutes are treated alike.
    if (histories->IsValid())
        model_.SetHistories(histories->Value());
    TViewOptions &view = *model_.Snapshot().View;
    view.FldShading = Control<QComboBox>("FieldShadingCmbBx")->currentIndex();
    TEditOptions &edit = *model_.Snapshot().Edit;
    edit.ColH = Control<QComboBox>("ColHCmbBx")->currentIndex();
    edit.HLinkULine = Control<QCheckBox>("HLinkULineChkBx")->isChecked() ? 1 : 0;
    model_.SetSearchToolItem(Control<QComboBox>("SearchToolCmbBx")->currentIndex());
    model_.SetCalculateItem(Control<QComboBox>("CalcCmbBx")->currentIndex());
    TValEdit *bell = Control<TValEdit>("BellEdt");
    if (bell->IsValid())
        edit.MargBellArea = bell->GetMeasure();
    auto *formats = Control<QListWidget>("ClipFmtLstBx");
    for (int32_t i = 0; i < kClipFormatCount; ++i)
        model_.SetClipFormatCopied(i, formats->item(i)->checkState() == Qt::Checked);
    // Must come before the minutes, because the test below asks the model whether safeguarding is
    // on.
    model_.SetSafeguardOn(Control<QCheckBox>("SafeguardChkBx")->isChecked());
    TValEdit *minutes = Control<TValEdit>("SafeguardEdt");
    // A valid 0 is not stored either. With 10 minutes in the model and 0 typed, the model keeps 10
    // and FillControls puts it back into the edit.
    if (model_.SafeguardOn() && minutes->IsValid() && minutes->Value() > 0)
        model_.SetSafeguardMinutes(minutes->Value());
}

// Does what a control needs beyond having its value read. It runs between ReadControls and
// FillControls, so a branch need only change the model and the controls follow. A sender without a
// branch passes through with nothing done.
void TOptionsForm2::RunAction(QObject *sender)
{
    const QString name = sender->objectName();
    TGlobalDynamicOptions &snapshot = model_.Snapshot();
    OptionsDialogProgram &program = GetOptionsDialogProgram();
    if (sender == CatLstBx) {
        // The row is -1 when none is current; the first page is taken then.
        model_.Page() = std::max(0, CatLstBx->currentRow());
    } else if (name == u"SplChkAsYouTypeChkBx") {
        model_.SpellcheckAsYouTypeChanged(QuestionBoxes());
    } else if (name == u"DefViewModeCmbBx2") {
        // Written only when the second box itself was used. If ReadControls did this, choosing the
        // other kind of document in the first box would store the mode still shown for the
        // previous kind.
        model_.SetViewModeItem(Control<QComboBox>("DefViewModeCmbBx1")->currentIndex(),
                               Control<QComboBox>("DefViewModeCmbBx2")->currentIndex());
    } else if (name == u"RenderCmbBx") {
        model_.SetRenderItem(Control<QComboBox>("RenderCmbBx")->currentIndex());
    } else if (name == u"ColModeCmbBx") {
        model_.SetColorMode(Control<QComboBox>("ColModeCmbBx")->currentIndex());
    } else if (name == u"ColSchemeCmbBx") {
        model_.SetColorPreset(Control<QComboBox>("ColSchemeCmbBx")->currentIndex());
    } else if (name == u"AutoColModeChkBx") {
        model_.SetAutoColorMode(Control<QCheckBox>("AutoColModeChkBx")->isChecked());
    } else if (name == u"GUIColorCmbBx") {
        // The panel has recoloured the interface already; the dialog keeps the colour.
        model_.SetGuiColor(CurrentGuiBaseColor());
    } else if (name == u"ColCmbBx") {
        const int32_t slot = Control<QListWidget>("ColItemLstBx")->currentRow();
        const int32_t current = model_.DocumentColor(slot);
        // For a slot without a colour of its own the colour dialog starts from what a default
        // scheme gives it. Cancelling stores nothing, so the slot stays unset.
        const uint32_t shown = current == kUnsetSchemeColor
                                   ? ResolveSchemeColor(TColorScheme(), TColorSchemeSlot(slot))
                                   : static_cast<uint32_t>(current);
        if (slot >= 0)
            if (const auto color = RunColorDialog(shown, this))
                model_.SetDocumentColor(slot, static_cast<int32_t>(*color));
    } else if (name == u"RestoreColModeBtn") {
        model_.RestoreDefaultColors();
    } else if (name == u"HLinkColCmbBx") {
        // The dialog returns no colour when it is cancelled, and the link colour is then left as
        // it was.
        if (const auto color =
                RunColorDialog(static_cast<uint32_t>(snapshot.Edit->HLinkColor), this))
            snapshot.Edit->HLinkColor = static_cast<int32_t>(*color);
    } else if (name == u"UILangBox") {
        ChooseLanguage();
    } else if (name == u"GUIZoomCmbBx") {
        model_.SetInterfaceScale(Control<QComboBox>("GUIZoomCmbBx")->currentData().toInt());
    } else if (name == u"FmtNTmplBtn") {
        ShowDocFormatsTemplatesDialog(model_.Templates());
    } else if (name == u"FontDefBtn" || name == u"ParDefBtn" || name == u"PageDefBtn") {
        EditDefaultTemplate(name);
    } else if (name == u"AdrBkBtn") {
        // The program's callbacks are optional, and calling an empty std::function would throw.
        if (program.addressBooks)
            program.addressBooks();
    } else if (name == u"OptMsgBtn") {
        ShowOptionalMessagesDialog();
    } else if (name == u"DefZoomBtn") {
        ShowDefaultZoomDialog(snapshot.View->DefZoom);
    } else if (name == u"SCSysBtn") {
        // The dialog's own backup nests inside this one, which OK commits and Cancel
        // reverts with the rest of the options.
        BackupDictionaries();
        ShowSpellcheckersDialog();
    } else if (name == u"FavFntBtn") {
        EditFavoriteFonts();
    } else if (name == u"FntSizesBtn") {
        ShowFontSizesDialog(snapshot.General->FontSizes);
    } else if (name == u"TxtSettingsBtn") {
        ShowPlainTextFilesDialog(snapshot.LoadSave->TxtEncoding, snapshot.LoadSave->TxtLineEnd);
    } else if (name == u"BackupFilesBtn") {
        ShowBackupFilesDialog(*snapshot.LoadSave,
                              program.viewBackups ? program.viewBackups : std::function<void()>());
    } else if (name == u"CaretOptBtn") {
        // The caret dialog works on a copy, which goes back into the snapshot only when it is
        // confirmed.
        TCaretSettings settings = CaretSettingsFrom(*snapshot.Edit);
        if (ShowCaretOptions(settings))
            StoreCaretSettings(settings, *snapshot.Edit);
    } else if (name == u"BrowseBtn") {
        const WideString folder =
            BrowseForFolder(this, "Choose a folder for your user files:", model_.UserFolder());
        // An empty path means that no folder was chosen, and the current one stays.
        if (!folder.empty())
            model_.SetUserFolder(folder);
    } else if (sender == SaveBtn) {
        // ReadControls skipped invalid numbers without a word, so without this check the file
        // could get older values than the ones on screen.
        if (!ValidateNumbers())
            return;
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Save Settings to File..."), {},
            QStringLiteral("INI files (*.ini)"), nullptr, QFileDialog::DontUseNativeDialog);
        // Qt returns an empty path when the dialog is cancelled.
        if (path.isEmpty())
            return;
        const Status saved = model_.SaveToFile(path.toStdU16String());
        if (!saved)
            ShowErrorMessageFmtW(GetUIText(saved.message().textId), path.toStdU16String());
    } else if (sender == LoadBtn) {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Load Settings from File..."), {},
            QStringLiteral("INI files (*.ini)"), nullptr, QFileDialog::DontUseNativeDialog);
        // Loaded settings close the dialog as if cancelled. ShowOptionsDialog asks SettingsLoaded
        // before it looks at the result, and that is how it tells this case from a real Cancel. A
        // failed load leaves the dialog open.
        if (!path.isEmpty() && model_.LoadFromFile(path.toStdU16String(), QuestionBoxes()))
            SetModalResult(mrCancel);
    }
}

// Edits the font, paragraph or page format of the default template for the chosen kind of document
// and applies the answer to its text. Cancelling a dialog returns early, so the template is marked
// as changed only after a confirmed one.
void TOptionsForm2::EditDefaultTemplate(const QString &button)
{
    // A box without a selection gives -1, which is taken as kind 0.
    const int32_t kind = std::max(0, Control<QComboBox>("DocFmtDefCmbBx")->currentIndex());
    TDoc *doc = model_.DefaultTemplate(kind);
    if (doc == nullptr)
        return;
    TTextRange whole{};
    MakeMainTextRange(*doc, whole);
    if (button == u"FontDefBtn") {
        TCharAttrs old;
        GetParCharFormatAt(*doc, 0, 0, old);
        // The dialog changes a copy, because the original is needed below to tell what the user
        // altered.
        TCharAttrs change = old;
        if (!ShowFontFormatDialog(change, 0, kFontFormatHelp))
            return;
        // Only altered attributes stay in the request. If the user changes just the size, the rest
        // of the template's character formatting is not overwritten with that of its first
        // position.
        RemoveEqualCharAttrs(change, old);
        // The language is taken out whatever the dialog returned, so this button does not alter
        // it.
        change[caLanguage] = kUnsetCharAttr;
        Perform(*doc, TFormatFontRequest{.Range = &whole, .Attrs = change});
    } else if (button == u"ParDefBtn") {
        // The dialog shows the format of the first paragraph, while the answer goes to the whole
        // main text.
        TTextRange first{};
        MakeParRange(*doc, first, 0);
        TParAttrs format;
        GetCommonParFormat(*doc, nullptr, first, format);
        if (!ShowParagraphFormatDialog(format, 0, kParagraphFormatHelp))
            return;
        // These fields were read from the first paragraph along with the rest. Cleared, they are
        // not spread over the other paragraphs.
        for (int field : {pfStyle, pfInTable, pfCollapsed})
            ClearParAttr(format, field);
        Perform(*doc, TFormatParagraphsRequest{.Range = &whole, .Attrs = format});
    } else {
        TPageFormatChange change;
        // Limits the change to the page setup, the one member that is filled in here.
        change.What = pfPageSetup;
        doc->GetCaretPageSetup(change.PageSetup);
        int32_t scope = atWholeDocument;
        if (!ShowPageSettingsDialog(*doc, change.PageSetup, scope))
            return;
        ApplyPageFormat(*doc, change);
    }
    model_.MarkTemplateChanged(kind);
}

void TOptionsForm2::EditFavoriteFonts()
{
    // The installed faces are offered, as the font box of the tool band lists them.
    std::vector<WideString> faces = platform::InstalledFaceNames();
    // Nameless faces are dropped, and so are those with a leading @, which on Windows marks the
    // variant for vertical writing.
    std::erase_if(faces,
                  [](const WideString &face) { return face.empty() || face.front() == u'@'; });
    std::sort(faces.begin(), faces.end(), StringListLess);
    // unique removes neighbouring duplicates only, so the sorting has to come first.
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    std::vector<WideString> favorites;
    // The model keeps the names in UTF-8 and the editor works with wide strings, so they are
    // converted here and back again after the editor closes.
    for (const AnsiString &font : model_.FavoriteFonts())
        favorites.push_back(platform::Utf8ToWide(font));
    StringListEditorSetup setup;
    setup.Caption = "Favorite Fonts";
    setup.Label = "&Favorite Fonts:";
    setup.Predefined = std::move(faces);
    // The editor had a converted copy, so a cancelled dialog leaves the model's list untouched.
    if (!ShowStringListEditor(favorites, setup))
        return;
    model_.FavoriteFonts().clear();
    for (const WideString &font : favorites)
        model_.FavoriteFonts().push_back(platform::WideToUtf8(font));
}

// Goes by the code stored with the item, not by the displayed name. The question boxes are passed
// along so that the model can ask the user without knowing the dialog.
void TOptionsForm2::ChooseLanguage()
{
    auto *box = Control<QComboBox>("UILangBox");
    const AnsiString code = box->currentData().toString().toStdString();
    model_.ChooseLanguage(code, QuestionBoxes());
}

// The round that every control's change takes. Reading comes first because the refill overwrites
// the controls, and a value not yet in the model would be lost; the refill comes last so that
// controls depending on the action show its result.
void TOptionsForm2::ControlChange(QObject *sender)
{
    if (updating_)
        return;
    ReadControls();
    RunAction(sender);
    FillControls();
}

// Gives the slot's list item a swatch. A slot without a colour of its own shows what a default
// scheme resolves it to, the same colour the colour dialog starts from.
void TOptionsForm2::ColItemLstBxDrawItem(int32_t slot)
{
    auto *items = Control<QListWidget>("ColItemLstBx");
    const int32_t color = model_.DocumentColor(slot);
    items->item(slot)->setIcon(SwatchIcon(
        color == kUnsetSchemeColor ? ResolveSchemeColor(TColorScheme(), TColorSchemeSlot(slot))
                                   : static_cast<uint32_t>(color)));
}

// Brings every page up to date from the model, not just the visible one, as an action on one page
// can change controls on another. The flag stays raised throughout, since several setters below
// emit the signals that ControlChange listens to.
void TOptionsForm2::FillControls()
{
    updating_ = true;
    const TGlobalDynamicOptions &snapshot = model_.Snapshot();
    CatLstBx->setCurrentRow(model_.Page());
    // All pages sit side by side in one row, so exactly one may be visible.
    for (int32_t page = 0; page < opPageCount; ++page)
        Pages[page]->setVisible(page == model_.Page());
    SetHelpContext(kHelpContextBase + static_cast<uint32_t>(model_.Page()));
    for (const OptionBitOwner &owner : OptionBitOwners()) {
        auto *box = Control<QCheckBox>(owner.Control);
        box->setChecked(model_.Checked(owner.Control));
        box->setEnabled(model_.Enabled(owner.Control));
    }
    Control<QComboBox>("MeasSysCmbBx")->setCurrentIndex(model_.MeasurementItem());
    auto *name = Control<QLineEdit>("UserNameEdt");
    // Setting the text moves the cursor to the end, so it is done only when the text differs;
    // otherwise typing in the middle of the name would be disturbed after each letter.
    if (name->text().toStdU16String() != snapshot.General->UsrName)
        name->setText(QString::fromStdU16String(snapshot.General->UsrName));
    Control<QComboBox>("AccelCmbBx")->setCurrentIndex(snapshot.General->KAccels);
    TValEdit *histories = Control<TValEdit>("HistEdt");
    // A number that is half typed and not valid yet is left alone, so the refill does not replace
    // it under the user's hands.
    if (histories->IsValid())
        histories->SetValue(model_.Histories());
    Control<QComboBox>("FieldShadingCmbBx")->setCurrentIndex(snapshot.View->FldShading);
    // The second box shows the mode for the kind selected in the first, so a change of the first
    // reaches the second here.
    const int32_t kind = std::max(0, Control<QComboBox>("DefViewModeCmbBx1")->currentIndex());
    Control<QComboBox>("DefViewModeCmbBx2")->setCurrentIndex(model_.ViewModeItem(kind));
    Control<QComboBox>("ColHCmbBx")->setCurrentIndex(snapshot.Edit->ColH);
    Control<QCheckBox>("HLinkULineChkBx")->setChecked(snapshot.Edit->HLinkULine != 0);
    Control<QPushButton>("HLinkColCmbBx")
        ->setIcon(SwatchIcon(static_cast<uint32_t>(snapshot.Edit->HLinkColor)));
    // It gets no value from the model; a repaint is enough to show the current colour.
    Control<TGUIColorPalComboBox>("GUIColorCmbBx")->update();
    Control<QComboBox>("SearchToolCmbBx")->setCurrentIndex(model_.SearchToolItem());
    Control<QComboBox>("CalcCmbBx")->setCurrentIndex(model_.CalculateItem());
    TValEdit *bell = Control<TValEdit>("BellEdt");
    // Written only when the measure differs, which keeps the user's own way of writing an equal
    // value.
    if (bell->IsValid() && bell->GetMeasure() != snapshot.Edit->MargBellArea)
        bell->SetMeasure(snapshot.Edit->MargBellArea);
    auto *formats = Control<QListWidget>("ClipFmtLstBx");
    for (int32_t i = 0; i < kClipFormatCount; ++i)
        formats->item(i)->setCheckState(model_.ClipFormatCopied(i) ? Qt::Checked : Qt::Unchecked);
    Control<QLineEdit>("UserFolderEdt")->setText(QString::fromStdU16String(model_.UserFolder()));
    Control<QPushButton>("BrowseBtn")->setEnabled(model_.Enabled("BrowseBtn"));
    const OptionsDialogProgram &program = GetOptionsDialogProgram();
    // The button needs the callback to be present and to say yes; without it the button stays
    // disabled.
    Control<QPushButton>("AdrBkBtn")
        ->setEnabled(program.addressBooksEnabled && program.addressBooksEnabled());
    auto *safeguard = Control<QCheckBox>("SafeguardChkBx");
    safeguard->setChecked(model_.SafeguardOn());
    TValEdit *minutes = Control<TValEdit>("SafeguardEdt");
    minutes->setEnabled(model_.Enabled("SafeguardEdt"));
    // Unlike the other numbers, an invalid one is replaced here by the stored minutes. With
    // safeguarding off the edit keeps what it shows.
    if (model_.SafeguardOn() &&
        (!minutes->IsValid() || minutes->Value() != snapshot.LoadSave->AutoSave))
        minutes->SetValue(snapshot.LoadSave->AutoSave);
    Control<QComboBox>("ColModeCmbBx")->setCurrentIndex(model_.ColorMode());
    Control<QCheckBox>("AutoColModeChkBx")->setChecked(model_.AutoColorMode());
    Control<QComboBox>("ColSchemeCmbBx")->setCurrentIndex(model_.ColorPreset());
    // All slots are redrawn, since a new mode, a preset or a restore can change many colours at
    // once.
    for (int32_t slot = 0; slot < kColorSchemeSlotCount; ++slot)
        ColItemLstBxDrawItem(slot);
    Control<QPushButton>("RestoreColModeBtn")->setEnabled(model_.Enabled("RestoreColModeBtn"));
    auto *languages = Control<QComboBox>("UILangBox");
    languages->setEnabled(model_.Enabled("UILangBox"));
    if (!model_.Services().translatorMode)
        languages->setCurrentIndex(languages->findData(QString::fromStdString(model_.Language())));
    auto *sizes = Control<QComboBox>("GUIZoomCmbBx");
    // findData gives -1 for a scale that is not among the steps, and the box then shows no
    // selection.
    sizes->setCurrentIndex(sizes->findData(model_.InterfaceScale()));
    Control<QComboBox>("RenderCmbBx")->setCurrentIndex(model_.RenderItem());
    SaveBtn->setEnabled(model_.Enabled("SaveBtn"));
    LoadBtn->setEnabled(model_.Enabled("LoadBtn"));
    updating_ = false;
}

// Checks the numbers before they are saved or accepted and stops at the first that fails. The
// minutes count only with safeguarding on, because ReadControls does not store them otherwise.
bool TOptionsForm2::ValidateNumbers()
{
    if (!Control<TValEdit>("HistEdt")->Validate() || !Control<TValEdit>("BellEdt")->Validate())
        return false;
    return !model_.SafeguardOn() || Control<TValEdit>("SafeguardEdt")->Validate();
}

void TOptionsForm2::ButtonClick(QObject *sender, int32_t index)
{
    // The base class comes first, because the modal result tested below is set by the click it
    // handles.
    TStdDlgForm::ButtonClick(sender, index);
    // Stored before the result is looked at, so the page is remembered after Cancel as well.
    RememberedDialogs().OptionsPage = model_.Page();
    if (ModalResult() != mrOk)
        return;
    ReadControls();
    // Clearing the result keeps the dialog open for a correction. Reading the controls before this
    // check does no harm, as invalid numbers were skipped.
    if (!ValidateNumbers())
        SetModalResult(mrNone);
}

// The one shared set of callbacks, created at the first call. A member left empty means that the
// program does not offer that function, so callers test it before use.
OptionsDialogProgram &GetOptionsDialogProgram()
{
    static OptionsDialogProgram program;
    return program;
}

// Returns true only when the options were committed; Cancel and a loaded settings file both give
// false.
bool ShowOptionsDialog(int32_t page)
{
    OptionsDialogProgram &program = GetOptionsDialogProgram();
    // Without a services callback the model gets default-constructed services.
    OptionsDialogModel model(GetOptionsHolder(),
                             program.services ? program.services() : OptionsDialogServices());
    bool ok = false;
    {
        // The inner block destroys the form before the model is reverted or committed, so no
        // control is left that could still write to it.
        TOptionsForm2 form(model, page);
        ok = form.exec() == mrOk;
    }
    // Must be tested before ok: loading a file ends the dialog with mrCancel and would otherwise
    // pass for an ordinary Cancel, without the call to closeForRestart.
    if (model.SettingsLoaded()) {
        model.Revert();
        if (program.closeForRestart)
            program.closeForRestart(false);
        return false;
    }
    if (!ok) {
        model.Revert();
        return false;
    }
    // The callback is asked only when a restart is needed, and a program without one goes on
    // without a restart.
    bool restart = model.RestartNeeded() && program.restart && program.restart(model);
    if (restart) {
        // A failure is reported with the message's first argument, or with an empty text if it has
        // none; the commit below still follows.
        const Status stored = model.StorePendingValues();
        if (!stored)
            ShowErrorMessageFmtW(GetUIText(stored.message().textId),
                                 stored.message().args.empty() ? WideString()
                                                               : stored.message().args.front());
    } else {
        // No restart will happen, so the values that were waiting for one are given up, while the
        // other changes are still committed.
        model.DropPendingValues();
    }
    model.Commit();
    // Comes after the commit, so that the options are settled before the program begins to close.
    if (restart && program.closeForRestart)
        program.closeForRestart(true);
    return true;
}
