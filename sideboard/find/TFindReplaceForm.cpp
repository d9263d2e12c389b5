/*
 * Runs the Find/Replace dialog: it builds the widgets in code, shows the shared search state in
 * them and starts searches in the active document. Options live in SearchSettings, the page in the
 * dialog's model, and histories and the busy flag in SeriesState. A control's handler stores the
 * new value first and then calls UpdateLayout, which sets the widgets from that state; ready_
 * keeps the signals this causes from being taken for user edits. The two box texts go the other
 * way, read into the settings when a search starts. The form hands itself to the search functions
 * as their user interface, so questions, progress and cancelling come back to it.
 */
#include "sideboard/find/TFindReplaceForm.h"

#include "document/DocSearchStates.h"
#include "document/TDoc.h"
#include "document/words/WordUnits.h"
#include "docwindow/DocFormHost.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramEvents.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/ScreenInfo.h"
#include "platform/ServiceSlotListing.h"
#include "sideboard/find/FindBoxTools.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TFindReplaceModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <memory>

namespace {

// The form at 96 DPI; the layout scales every length.
constexpr int kClientWidth = 493;
// Added to the window and to Panel while the options are open. At 96 DPI the Find page grows from
// 145 to 225, and the Replace page, 48 taller, from 193 to 273.
constexpr int kMoreHeight = 80;
constexpr int kBaseClientHeight = 145;
constexpr int kFindHelpContext = 6000;
// The program event of a found occurrence.
constexpr int32_t kFoundTextEvent = 2500;
// Longest selection taken as the "Find what" text when the dialog opens.
constexpr int32_t kMaxSelectionAsText = 1024;
// "Find word at cursor" (edit option bit 0x8) is on by default.
constexpr bool kFindWordAtCursor = true;

// The slot's default targets. With no active document the entry points return at their null check,
// so callers need not ask whether real targets were installed.
class NoFindTargets : public FindTargets
{
public:
    TDoc *ActiveDocument() override { return nullptr; }
    bool RunFormatCommand(int32_t) override { return false; }
} noFindTargets;

// Must stay below noFindTargets: objects in one source file are constructed in the order of their
// definitions, and this initialiser uses that one.
ServiceSlot<FindTargets> targetsSlot =
    ServiceSlot<FindTargets>::Optional("find targets", noFindTargets);

// The single form, set by GetFindReplaceForm. The destructor clears it, so after the form is
// deleted the next request builds a new one instead of using a dangling pointer.
TFindReplaceForm *instance = nullptr;

// Multiplies before dividing, since 144 / 96 alone would give 1. The result is cut to whole
// pixels: 493 at 144 DPI gives 739, so a sum of scaled parts can differ by a pixel from the scaled
// sum.
int Scaled(int length)
{
    return length * platform::PrimaryScreenInfo().dpi / 96;
}

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

WideString W(const QString &text)
{
    return text.toStdU16String();
}

} // namespace

ServiceSlot<FindTargets> &FindTargetsSlot()
{
    return targetsSlot;
}
QM_LIST_SLOT(FindTargetsSlot)

// Esc in any window of the program cancels the running search; other input waits.
class TFindReplaceForm::EscFilter : public QObject
{
public:
    // Installed on the application object, it sees events for every widget before the widget does.
    // Its lifetime is its switch: SearchStarted creates it and SearchEnded deletes it.
    explicit EscFilter(TFindReplaceForm &form) : form_(form) { qApp->installEventFilter(this); }
    ~EscFilter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A question the search asks meanwhile takes its answer.
        if (QApplication::activeModalWidget())
            return false;
        // Returning true swallows an event. Painting, timers and mouse moves reach the default
        // branch, so the windows still redraw during a search. Close is swallowed too, which keeps
        // the user from closing a window while the search is working.
        switch (event->type()) {
        case QEvent::KeyPress:
            // Only a flag is set here; nothing is torn down from inside event delivery. Other keys
            // are swallowed by the same return.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                form_.cancelled_ = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
        }
    }

private:
    TFindReplaceForm &form_;
};

TFindReplaceForm::TFindReplaceForm(QWidget *owner) : TFloatingNonModalForm(owner)
{
    setWindowTitle(GetUIText(kTextFindReplace));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setObjectName("TFindReplaceForm");
    SetHelpContext(kFindHelpContext);
    // The formats belong to the shared settings, not to the form, so creating the form also
    // empties what was there before.
    SearchSettings().FindFormat.Clear();
    SearchSettings().ReplaceFormat.Clear();
    CreateControls();
    // The key events go to the focused child, not to the form, so each child needs the filter. The
    // search is recursive and covers Panel's and OptPanel's controls; widgets created after this
    // loop would be missed.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // Set last: from here on the control handlers act on signals.
    ready_ = true;
}

// The dialog floats as a tool window of the main window, whose menu mnemonics would
// otherwise take Alt+letter: the dialog's own access keys go first.
bool TFindReplaceForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return TFloatingNonModalForm::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Only plain Alt counts, so Alt+Shift+letter passes on. The text is empty when Alt itself is
    // the key pressed.
    if (key->modifiers() != Qt::AltModifier || key->text().isEmpty())
        return false;
    // Compared in lower case: Alt+N gives "&n", which is found in "find &next".
    const QString mnemonic = "&" + key->text().toLower();
    for (QWidget *child : findChildren<QWidget *>()) {
        // A hidden page or closed options give up their access keys, because their widgets are
        // skipped here.
        if (!child->isVisible() || !child->isEnabled())
            continue;
        QString text;
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            text = button->text();
        else if (auto *label = qobject_cast<QLabel *>(child))
            text = label->text();
        // A doubled ampersand is a literal one and no mnemonic: Alt+Space looks for "& ", which
        // "Find && &Select All" contains, but only as part of "&& ". Widgets that are neither
        // button nor label keep an empty text and stop here too, which is what makes the cast to
        // QLabel below valid.
        if (!text.toLower().contains(mnemonic) || text.contains("&&" + key->text().toLower()))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(child)) {
            button->setFocus();
            button->animateClick();
        } else if (QWidget *buddy = static_cast<QLabel *>(child)->buddy()) {
            buddy->setFocus();
        }
        // Accepting the override tells Qt that the key is taken, so it is not matched against the
        // main window's menu shortcuts.
        event->accept();
        return true;
    }
    return false;
}

TFindReplaceForm::~TFindReplaceForm()
{
    if (instance == this)
        instance = nullptr;
}

// Creates the controls, gives them their fixed places and connects the signals last, so that
// filling the controls calls no handler. Whatever depends on the page or on the options is placed
// later by UpdateLayout. Every widget has a parent, which deletes it.
void TFindReplaceForm::CreateControls()
{
    PageControl = new QTabBar(this);
    PageControl->addTab("Find");
    PageControl->addTab("Replace");
    Panel = new QWidget(this);
    FindLbl = new QLabel("&Find what:", Panel);
    FindCmbBx = new QComboBox(Panel);
    FindCmbBx->setEditable(true);
    FindCmbBx->setObjectName("FindCmbBx");
    FindLbl->setBuddy(FindCmbBx);
    ReplaceLbl = new QLabel("&Replace with:", Panel);
    ReplaceCmbBx = new QComboBox(Panel);
    ReplaceCmbBx->setEditable(true);
    ReplaceCmbBx->setObjectName("ReplaceCmbBx");
    ReplaceLbl->setBuddy(ReplaceCmbBx);
    // The two Format boxes can be visible together on the Replace page, so they use different
    // letters, m and t.
    FindFmtChkBx = new QCheckBox("For&mat", Panel);
    RplcFmtChkBx = new QCheckBox("Forma&t", Panel);
    FindNextBtn = new QPushButton("Find &Next", Panel);
    FindNextBtn->setDefault(true);
    FindAllBtn = new QPushButton("Find && &Select All", Panel);
    RplcBtn = new QPushButton("Re&place", Panel);
    RplcAllBtn = new QPushButton("Replace &All", Panel);
    MoreLessBtn = new QPushButton("More", Panel);
    CloseBtn = new QPushButton("Close", Panel);
    OptPanel = new QFrame(Panel);
    auto *optionsLbl = new QLabel("Options", OptPanel);
    auto *bevel = new QFrame(OptPanel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    WholeWordsChkBx = new QCheckBox("&Whole words", OptPanel);
    MatchChkBx = new QCheckBox("&Exact match", OptPanel);
    WildcardChkBx = new QCheckBox("&Use wildcards", OptPanel);
    DirectionLbl = new QLabel("Search &direction:", OptPanel);
    DirectionCmbBx = new QComboBox(OptPanel);
    // The order matters: ControlChange and UpdateLayout both take index 0 as backward and 1 as
    // forward.
    DirectionCmbBx->addItems({"Backward", "Forward"});
    DirectionLbl->setBuddy(DirectionCmbBx);
    QFont bold = font();
    bold.setBold(true);
    SearchScopeLbl = new QLabel(Panel);
    SearchScopeLbl->setFont(bold);
    SearchScopeLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SearchScopeLbl2 = new QLabel("Search:", Panel);
    SearchScopeLbl2->setFont(bold);
    SelRadBtn = new QRadioButton("se&lection", Panel);
    WholeDocRadBtn = new QRadioButton("w&hole document", Panel);
    for (QWidget *w : {static_cast<QWidget *>(SearchScopeLbl2), static_cast<QWidget *>(SelRadBtn),
                       static_cast<QWidget *>(WholeDocRadBtn)})
        w->hide();

    // Lengths at 96 DPI.
    Panel->setGeometry(0, Scaled(24), Scaled(kClientWidth), Scaled(97));
    FindLbl->setGeometry(Scaled(8), Scaled(4), Scaled(120), Scaled(16));
    FindCmbBx->setGeometry(Scaled(8), Scaled(21), Scaled(340), Scaled(22));
    ReplaceLbl->setGeometry(Scaled(8), Scaled(52), Scaled(120), Scaled(16));
    FindFmtChkBx->setGeometry(Scaled(8), Scaled(46), Scaled(80), Scaled(18));
    OptPanel->setGeometry(Scaled(8), Scaled(120), Scaled(370), Scaled(70));
    optionsLbl->setGeometry(0, 0, Scaled(60), Scaled(16));
    bevel->setGeometry(Scaled(60), Scaled(8), Scaled(305), Scaled(2));
    WholeWordsChkBx->setGeometry(Scaled(8), Scaled(20), Scaled(120), Scaled(18));
    MatchChkBx->setGeometry(Scaled(8), Scaled(42), Scaled(120), Scaled(18));
    WildcardChkBx->setGeometry(Scaled(140), Scaled(20), Scaled(120), Scaled(18));
    DirectionLbl->setGeometry(Scaled(140), Scaled(44), Scaled(110), Scaled(16));
    DirectionCmbBx->setGeometry(Scaled(252), Scaled(40), Scaled(110), Scaled(22));

    // One pass per box, find first. The lambda copies symbol and replace because the loop
    // variables are gone by the time of a click, while the combo boxes are reached through the
    // members.
    for (bool replace : {false, true}) {
        QToolButton *symbol = MakeSpecialSymbolButton(Panel);
        connect(symbol, &QToolButton::clicked, this, [this, symbol, replace] {
            ShowSpecialSymbolMenu(*symbol, replace ? *ReplaceCmbBx : *FindCmbBx, replace);
        });
        (replace ? ReplaceSymbolBtn : FindSymbolBtn) = symbol;
        (replace ? ReplaceFormatBar : FindFormatBar) =
            MakeFindFormatBar(Panel, replace, [this] { UpdateLayout(false); });
    }

    // UpdateLayout sets the current tab itself; without the ready_ test that would come back here
    // and start a second layout inside the first.
    connect(PageControl, &QTabBar::currentChanged, this, [this](int page) {
        if (!ready_)
            return;
        GetFindReplaceModel().Page = static_cast<uint8_t>(page);
        UpdateLayout(true); // the Replace page is taller by its box
    });
    for (QCheckBox *box : {FindFmtChkBx, RplcFmtChkBx, WholeWordsChkBx, MatchChkBx, WildcardChkBx})
        connect(box, &QCheckBox::toggled, this, [this, box] { ControlChange(box); });
    connect(DirectionCmbBx, &QComboBox::currentIndexChanged, this,
            [this] { ControlChange(DirectionCmbBx); });
    connect(MoreLessBtn, &QPushButton::clicked, this, [this] { ControlChange(MoreLessBtn); });
    // Typing does not touch the settings; this only converts tabs. ReadControls fetches the text
    // when a search starts.
    for (QComboBox *box : {FindCmbBx, ReplaceCmbBx})
        connect(box, &QComboBox::editTextChanged, this, [this, box] { TextEdited(box); });
    connect(FindNextBtn, &QPushButton::clicked, this, [this] { RunSearch(faFindNext); });
    // -1 is this form's own code for finding and selecting all; RunSearch passes it on as an "all"
    // run without replacing.
    connect(FindAllBtn, &QPushButton::clicked, this, [this] { RunSearch(-1); });
    connect(RplcBtn, &QPushButton::clicked, this, [this] { RunSearch(faReplaceNext); });
    connect(RplcAllBtn, &QPushButton::clicked, this, [this] { RunSearch(faReplaceAll); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
}

void TFindReplaceForm::TextEdited(QComboBox *box)
{
    QLineEdit *edit = box->lineEdit();
    const WideString text = W(edit->text());
    if (text.find(u'\t') == WideString::npos)
        return;
    int32_t cursor = edit->cursorPosition();
    const WideString converted = ConvertTypedTabs(text, cursor);
    // The box's signals are blocked because setText would otherwise raise editTextChanged and
    // enter this method again. setText also moves the cursor to the end, hence the explicit
    // position after it.
    const QSignalBlocker block(box);
    edit->setText(Q(converted));
    edit->setCursorPosition(cursor);
}

// Stores one control's new value in the settings or the model and then lays out again, since a
// value can show, hide or enable other controls. Changes made by UpdateLayout itself arrive while
// ready_ is false and are dropped.
void TFindReplaceForm::ControlChange(QObject *sender)
{
    if (!ready_)
        return;
    TSearchSettings &settings = SearchSettings();
    TFindReplaceModel &model = GetFindReplaceModel();
    if (sender == MoreLessBtn) {
        // The only control handled here that changes the window's height, so it asks for a resize
        // and returns.
        model.SetMoreOptions(!settings.MoreOptions);
        UpdateLayout(true);
        return;
    }
    if (sender == FindFmtChkBx)
        model.SetFindFormatChecked(FindFmtChkBx->isChecked());
    else if (sender == RplcFmtChkBx)
        model.SetReplaceFormatChecked(RplcFmtChkBx->isChecked());
    else if (sender == MatchChkBx)
        settings.Set(kFindExactMatch, MatchChkBx->isChecked());
    else if (sender == WholeWordsChkBx)
        settings.Set(kFindWholeWords, WholeWordsChkBx->isChecked());
    else if (sender == WildcardChkBx)
        settings.Set(kFindWildcards, WildcardChkBx->isChecked());
    else if (sender == DirectionCmbBx)
        settings.Set(kFindBackward, DirectionCmbBx->currentIndex() == 0);
    UpdateLayout(false);
}

// Brings every control except the two box texts in line with the settings and the model. With
// resize the window and Panel also take the height for the page and the options; without it the
// present size stays.
void TFindReplaceForm::UpdateLayout(bool resize)
{
    // setChecked and setCurrentIndex raise the same signals as the user does. If they were
    // handled, values from a half-updated form would be written back, including the whole words
    // state, which the model may show differently from the stored bit.
    ready_ = false;
    const TSearchSettings &settings = SearchSettings();
    const TFindReplaceModel &model = GetFindReplaceModel();
    const bool replacePage = model.Page == fpReplace;
    // Kept as 0 or 1 to serve as a factor: the replace label stands at 52 with the options closed
    // and at 52 + 40 = 92 when open, leaving room for the format row under the find box.
    const int more = settings.MoreOptions ? 1 : 0;
    PageControl->setCurrentIndex(model.Page);
    FindFmtChkBx->setVisible(more);
    FindFmtChkBx->setChecked(settings.FindFormatOn);
    ReplaceLbl->setVisible(replacePage);
    ReplaceCmbBx->setVisible(replacePage);
    ReplaceLbl->move(ReplaceLbl->x(), Scaled(52 + 40 * more));
    ReplaceCmbBx->setGeometry(Scaled(8), Scaled(69 + 40 * more), Scaled(340), Scaled(22));
    RplcFmtChkBx->setGeometry(Scaled(8), Scaled(94 + 40 * more), Scaled(80), Scaled(18));
    RplcFmtChkBx->setVisible(replacePage && more);
    RplcFmtChkBx->setChecked(settings.ReplaceFormatOn);
    // The symbol button is a square two pixels taller than the box. The centring below then gives
    // (h - (h + 2)) / 2 = -1, so it sticks out by one pixel above and below.
    const int boxHeight = FindCmbBx->height() + 2;
    for (QComboBox *box : {FindCmbBx, ReplaceCmbBx}) {
        QToolButton *symbol = box == FindCmbBx ? FindSymbolBtn : ReplaceSymbolBtn;
        QWidget *bar = box == FindCmbBx ? FindFormatBar : ReplaceFormatBar;
        symbol->setGeometry(box->x() + box->width() + Scaled(2),
                            box->y() + (box->height() - boxHeight) / 2, boxHeight, boxHeight);
        // The format bar's right edge lines up with that of the symbol button, so its position
        // follows from its own width and the button must be placed first.
        bar->move(symbol->x() + symbol->width() - bar->width(),
                  box->y() + box->height() + Scaled(2));
    }
    FindFormatBar->setVisible(more && settings.FindFormatOn);
    ReplaceFormatBar->setVisible(more && replacePage && settings.ReplaceFormatOn);
    ReplaceSymbolBtn->setVisible(replacePage);
    OptPanel->setVisible(more);
    // The 48 between the two positions is the same 48 the Replace page adds to the heights below;
    // change them together.
    OptPanel->move(OptPanel->x(), Scaled(replacePage ? 160 : 112));
    WholeWordsChkBx->setChecked(model.WholeWordsShownChecked());
    WholeWordsChkBx->setEnabled(model.WholeWordsEnabled());
    MatchChkBx->setChecked(settings.Has(kFindExactMatch));
    WildcardChkBx->setChecked(settings.Has(kFindWildcards));
    DirectionCmbBx->setCurrentIndex(settings.Has(kFindBackward) ? 0 : 1);
    if (resize) {
        // Panel begins 24 below the form's top, under the tabs, and is therefore 24 lower in
        // height: 121 of 145 for the plain Find page.
        Panel->resize(Panel->width(),
                      Scaled(kBaseClientHeight - 24 + kMoreHeight * more + (replacePage ? 48 : 0)));
        setFixedSize(Scaled(kClientWidth),
                     Scaled(kBaseClientHeight + kMoreHeight * more + (replacePage ? 48 : 0)));
    }
    SearchScopeLbl->setGeometry(Scaled(8), height() - Scaled(22), Scaled(300), Scaled(16));
    SearchScopeLbl2->setGeometry(Scaled(8), height() - Scaled(22), Scaled(60), Scaled(16));
    SelRadBtn->setGeometry(Scaled(70), height() - Scaled(24), Scaled(90), Scaled(20));
    WholeDocRadBtn->setGeometry(Scaled(165), height() - Scaled(24), Scaled(130), Scaled(20));
    MoreLessBtn->setText(more ? "Less \u25b4" : "More \u25be");
    RplcBtn->setVisible(replacePage);
    RplcAllBtn->setVisible(replacePage);
    // The buttons shown stand in one column at the right.
    int top = Scaled(4);
    for (QPushButton *button :
         {FindNextBtn, FindAllBtn, RplcBtn, RplcAllBtn, MoreLessBtn, CloseBtn}) {
        // isHidden tells whether the button itself was hidden. isVisible would be false for every
        // button while the form is not shown, and the layout also runs before the first show.
        if (button->isHidden())
            continue;
        // The left edge is 493 - 8 - 110 = 375. On the Find page the four buttons get the tops 4,
        // 31, 58 and 85; on the Replace page the two replace buttons push More and Close down to
        // 112 and 139.
        button->setGeometry(Scaled(kClientWidth - 8 - 110), top, Scaled(110), Scaled(24));
        top += Scaled(27);
    }
    ready_ = true;
}

// Shows what the model says about the search scope in the active document; with no document the
// previous caption stays. The two radio buttons share a parent, so checking one unchecks the
// other.
void TFindReplaceForm::UpdateScopeCaption()
{
    TDoc *doc = FindTargetsSlot().Get().ActiveDocument();
    if (!doc)
        return;
    const TScopeCaption caption = GetFindReplaceModel().ScopeCaption(*doc);
    SearchScopeLbl->setText(QString::fromStdString(caption.Caption));
    for (QWidget *w : {static_cast<QWidget *>(SearchScopeLbl2), static_cast<QWidget *>(SelRadBtn),
                       static_cast<QWidget *>(WholeDocRadBtn)})
        w->setVisible(caption.StripVisible);
    (caption.SelectionChosen ? SelRadBtn : WholeDocRadBtn)->setChecked(true);
}

void TFindReplaceForm::FillHistories()
{
    for (QComboBox *box : {FindCmbBx, ReplaceCmbBx}) {
        const auto &history =
            box == FindCmbBx ? SeriesState().FindHistory : SeriesState().ReplaceHistory;
        const QSignalBlocker block(box);
        // Clearing and refilling an editable box changes its edit text, so what the user typed is
        // saved here and put back afterwards. The blocked signals keep TextEdited from seeing the
        // states in between.
        const QString text = box->currentText();
        box->clear();
        for (const WideString &item : history)
            box->addItem(Q(item));
        box->setEditText(text);
    }
}

void TFindReplaceForm::ClearHistories()
{
    GetFindReplaceModel().ClearHistories();
    FillHistories();
}

// Hidden, the boxes may hold texts the find panel or a saved search has replaced since.
void TFindReplaceForm::ReadControls()
{
    if (!isVisible())
        return;
    SearchSettings().FindText = W(FindCmbBx->currentText());
    SearchSettings().ReplaceText = W(ReplaceCmbBx->currentText());
}

// Runs one of the dialog's buttons: takes over the box texts, searches the active document, then
// refreshes the histories and the caption. Anything other than find next and replace next is an
// "all" run.
void TFindReplaceForm::RunSearch(int32_t action)
{
    // Pump handles events in the middle of a search, so a second request can arrive here before
    // the first has returned.
    if (SeriesState().Busy)
        return;
    TDoc *doc = FindTargetsSlot().Get().ActiveDocument();
    if (!doc)
        return;
    ReadControls();
    // Recorded before the dialog may be hidden below, so the search knows the state the user
    // started from.
    SeriesState().DialogVisible = isVisible();
    if (action == faFindNext)
        FindNext(*doc, *this);
    else if (action == faReplaceNext)
        Replace(*doc, *this, false);
    else {
        int32_t count = 0;
        const bool wasVisible = isVisible();
        // Find and select all leaves the dialog hidden, and the focus goes to the document at the
        // end. Only a replace-all run started from a visible dialog shows it again.
        if (action == -1)
            hide();
        FindOrReplaceAll(*doc, *this, action == faReplaceAll, false, count);
        if (action == faReplaceAll && wasVisible)
            show();
    }
    FillHistories();
    UpdateScopeCaption();
    if (isVisible() && isActiveWindow())
        activateWindow();
    else
        FindTargetsSlot().Get().FocusDocument();
}

// Loads the boxes from the settings, which UpdateLayout does not do. It overwrites any text typed
// but not yet searched for.
void TFindReplaceForm::ShowSettings()
{
    FindCmbBx->setEditText(Q(SearchSettings().FindText));
    ReplaceCmbBx->setEditText(Q(SearchSettings().ReplaceText));
    UpdateLayout(false);
}

// Opens the dialog on the given page. The boxes first get the stored texts; then the selection, or
// failing that the word at the caret, may replace the find text. That text is only in the box: the
// settings get it when a search starts. Selected shapes leave the stored text in place.
void TFindReplaceForm::ShowFindReplaceDialog(int32_t page)
{
    GetFindReplaceModel().Page = static_cast<uint8_t>(page);
    FillHistories();
    ShowSettings();
    TDoc *doc = FindTargetsSlot().Get().ActiveDocument();
    if (doc && kFindWordAtCursor && doc->SelectedShapes.empty()) {
        const TCompoundFragment &selection = doc->Selection();
        const TTextRange range = *selection.GetRange(0);
        // Only one non-empty range within a single paragraph is taken, up to and including the
        // limit: offsets 5 to 1029 make 1024 and pass, 5 to 1030 do not. A longer or divided
        // selection keeps the stored text and does not fall back to the word at the caret.
        if (selection.Count() == 1 && range.Start.Par == range.End.Par &&
            range.End.Offset > range.Start.Offset &&
            range.End.Offset - range.Start.Offset <= kMaxSelectionAsText) {
            FindCmbBx->setEditText(Q(EscapeForWildcards(SearchCodeText(*doc, range))));
        } else if (IsFragmentEmpty(&selection)) {
            const TTextRun word = WordUnits(*doc, nullptr).GetWordAt(doc->Caret);
            if (word.Length > 0)
                FindCmbBx->setEditText(Q(WordUnits(*doc, nullptr).GetRangeText(word, rtPlain)));
        }
    }
    UpdateLayout(!shownOnce_);
    ShowFloating(true);
    show();
    raise();
    activateWindow();
    // With the whole text selected, the first key typed replaces the suggestion.
    FindCmbBx->setFocus();
    FindCmbBx->lineEdit()->selectAll();
}

// Runs a find command that did not come from the dialog's buttons. The model answers with a page
// number when the dialog has to be opened for it, and with a negative number when not.
void TFindReplaceForm::RunFindAction(int32_t action)
{
    TDoc *doc = FindTargetsSlot().Get().ActiveDocument();
    if (!doc)
        return;
    ReadControls();
    SeriesState().DialogVisible = isVisible();
    const int32_t page = GetFindReplaceModel().RunFindAction(*doc, *this, action, false);
    if (page >= 0)
        ShowFindReplaceDialog(page);
    FillHistories();
}

void TFindReplaceForm::InvertOption(uint8_t bit)
{
    // The boxes may be out of date if the settings were changed elsewhere. They are synchronised
    // first, because the flip below starts from what the box shows.
    UpdateLayout(false);
    QCheckBox *box = bit == kFindWholeWords   ? WholeWordsChkBx
                     : bit == kFindExactMatch ? MatchChkBx
                                              : WildcardChkBx;
    // A disabled whole words box shows the model's choice and not necessarily the stored bit, so
    // the bit is flipped directly. Otherwise checking the box raises its signal, and ControlChange
    // stores the option and updates the layout.
    if (bit == kFindWholeWords && !box->isEnabled())
        SearchSettings().Set(bit, !SearchSettings().Has(bit));
    else
        box->setChecked(!box->isChecked());
}

// Only Yes continues; every other result counts as a refusal.
bool TFindReplaceForm::AskToContinue(const AnsiString &question, int32_t dontShowEntry)
{
    return ShowMessageBoxOnce(question, mtConfirmation, dontShowEntry) == mrYes;
}

void TFindReplaceForm::Tell(const AnsiString &message)
{
    ShowInfoMessage(message);
}

void TFindReplaceForm::FoundText()
{
    FireProgramEvent(kFoundTextEvent);
}

// Unlike ShowFindReplaceDialog, this keeps the page and the texts in the boxes and takes nothing
// from the document.
void TFindReplaceForm::ShowWithFocus(bool replaceBox)
{
    UpdateLayout(!shownOnce_);
    ShowFloating(true);
    show();
    (replaceBox ? ReplaceCmbBx : FindCmbBx)->setFocus();
}

// Must be paired with SearchEnded. Qt keeps override cursors on a stack, so a missing end would
// leave the wait cursor on, and the filter would go on swallowing input. The old cancel flag is
// cleared first, or an Esc from the last search would end this one.
void TFindReplaceForm::SearchStarted()
{
    cancelled_ = false;
    SeriesState().Busy = true;
    escFilter_ = new EscFilter(*this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TFindReplaceForm::SearchEnded()
{
    // Deleting the filter takes it off the application object, and input reaches the windows
    // again.
    delete escFilter_;
    escFilter_ = nullptr;
    SeriesState().Busy = false;
    QApplication::restoreOverrideCursor();
}

// Lets the program breathe during a long search. The first pass handles everything but user input,
// which stays queued; the second delivers that input as well, and EscFilter picks out Esc and
// swallows the rest.
void TFindReplaceForm::Pump()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::processEvents();
}

void TFindReplaceForm::showEvent(QShowEvent *event)
{
    shownOnce_ = true;
    TFloatingNonModalForm::showEvent(event);
    // The active document or its selection may have changed while the dialog was hidden.
    UpdateScopeCaption();
}

// Runs for a real close only. The hide() in RunSearch does not come through here, so a find-all
// run leaves the document's find start alone.
void TFindReplaceForm::closeEvent(QCloseEvent *event)
{
    TFloatingNonModalForm::closeEvent(event);
    if (TDoc *doc = FindTargetsSlot().Get().ActiveDocument())
        ResetFindStart(*doc);
}

// Creates the form on first use. The owner counts only then; later calls return the existing form
// whatever owner they pass.
TFindReplaceForm &GetFindReplaceForm(QWidget *owner)
{
    if (!instance)
        instance = new TFindReplaceForm(owner);
    return *instance;
}

// Lets callers ask about the form without creating it, as GetFindReplaceForm would.
bool FindReplaceFormExists()
{
    return instance != nullptr;
}
