/*
 * Lays out the dialog's controls in design pixels scaled to the UI font and turns clicks into
 * calls on the model. Handlers that change something call model_ first and then redraw from it,
 * FillCommandList for a new category and ShowTarget for a new target or key. While they redraw,
 * updating_ keeps the lists' own row signals from reaching the model. The model edits the
 * manager's tables at once, so ShowHotKeysDialog has to undo the edits unless the dialog ends with
 * OK.
 */
#include "docwindow/hotkeys/THotKeysForm.h"

#include "docwindow/hotkeys/HotKeysListDrawing.h"
#include "docwindow/hotkeys/TAssignedHotKeysForm.h"
#include "docwindow/hotkeys/THotKeyEdit.h"
#include "forms/GuiPalette.h"
#include "forms/TDlgButtons.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/UIFontScale.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr uint32_t kHelpContext = 21900;
constexpr int kClientWidth = 505;
constexpr int kClientHeight = 395;
constexpr int kButtonHeight = 21;
constexpr int kBottomButtonHeight = 25;
// The category list is 16 text lines high, and the 7 taller command rows are sized to fill about
// the same height.
constexpr int kCategoryItems = 16;
constexpr int kCommandRows = 7;
constexpr int kListBorder = 2;
// Pixels held back, beside the icon, when deciding whether a command's text fits its row. Not
// scaled with the font.
constexpr int kHintSpare = 11;

// The rules' refusals as notices, their questions with Yes and No.
HotKeysQuestions QuestionBoxes()
{
    return {ShowInfoMessage, AskYesNo};
}

int S(int pixels)
{
    return ScaleByUIFont(pixels);
}

// Takes design pixels; each value is scaled here, so callers must not scale them first.
void Place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(S(left), S(top), S(width), S(height));
}

QLabel *Caption(const char *text, QWidget *form, int left, int top)
{
    // The form is the parent and deletes the label with itself; the same holds for the other
    // controls.
    auto *label = new QLabel(QString::fromUtf8(text), form);
    label->move(S(left), S(top));
    return label;
}

QPushButton *Button(const char *text, QWidget *form, int left, int top, int width,
                    int height = kButtonHeight)
{
    auto *button = new QPushButton(QString::fromUtf8(text), form);
    Place(button, left, top, width, height);
    // A caption wider than the design's font allows keeps its whole text.
    button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
    return button;
}

// A key list shows its items as texts; a disabled one takes the button face.
void ShowKeyList(QListWidget &list, const std::vector<AnsiString> &texts, bool enabled)
{
    list.clear();
    for (const AnsiString &text : texts)
        list.addItem(QString::fromUtf8(text));
    list.setEnabled(enabled);
    QPalette colors = list.palette();
    // The enabled colour comes from the application's palette, since the list's own Base may still
    // be the button face from an earlier disabled state.
    colors.setColor(QPalette::Base, enabled ? QApplication::palette(&list).color(QPalette::Base)
                                            : colors.color(QPalette::Button));
    list.setPalette(colors);
}

} // namespace

THotKeysForm::THotKeysForm(THotKeyManager &manager, CopyTextEvent copyText,
                           ChooseHotKeyEvent chooseKey, QWidget *owner)
    : TStdDlgForm(owner), manager_(manager), model_(manager), copyText_(std::move(copyText)),
      chooseKey_(std::move(chooseKey))
{
    setWindowTitle(QString::fromUtf8("Hot Keys"));
    SetHelpContext(kHelpContext);
    setFixedSize(S(kClientWidth), S(kClientHeight));
    // The model has to be complete before this call, because the category delegate is given its
    // AllCommandsIndex. The signals are connected here too, so selecting row 0 below already runs
    // CatLstBxClick.
    BuildControls();
    for (const THotKeysItem &item : model_.Categories())
        CatLstBx->addItem(QString::fromUtf8(item.Text));
    CatLstBx->setCurrentRow(0);
    FillCommandList();
}

THotKeysForm::~THotKeysForm() = default;

void THotKeysForm::BuildControls()
{
    // Integer division rounds down: if the scaled height were 208, a row would get 208 / 7 = 29
    // pixels and the command list 7 * 29 + 2 = 205.
    const int itemHeight = S(kCategoryItems * kDesignUiFontHeight) / kCommandRows;
    Caption("Categories:", this, 9, 9);
    CatLstBx = new QListWidget(this);
    CatLstBx->setGeometry(S(9), S(26), S(154),
                          kCategoryItems * S(kDesignUiFontHeight) + kListBorder);
    CatLstBx->setItemDelegate(new HotKeysCategoryDrawing(model_.AllCommandsIndex(), CatLstBx));
    Caption("Commands:", this, 175, 9);
    CmdLstBx = new QListWidget(this);
    CmdLstBx->setGeometry(S(175), S(26), S(321), kCommandRows * itemHeight + kListBorder);
    // The delegate asks for the list through a function instead of a fixed number, because the
    // answer changes with the selected category.
    CmdLstBx->setItemDelegate(
        new HotKeysCommandDrawing([this] { return model_.TargetList(); }, itemHeight, CmdLstBx));
    // Without tracking, the list gets mouse moves only while a button is held down.
    CmdLstBx->setMouseTracking(true);
    for (QListWidget *list : {CatLstBx, CmdLstBx})
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Caption("Assigned hot keys:", this, 9, 255);
    AssignedLstBx = new QListWidget(this);
    Place(AssignedLstBx, 9, 273, 154, 50);
    RmvBtn = Button("Remove", this, 9, 324, 154);
    Caption("New hot key:", this, 175, 255);
    HotKey = new THotKeyEdit(manager_, this);
    Place(HotKey, 175, 273, 131, kButtonHeight);
    ChooseBtn = Button("...", this, 309, 273, 21);
    // Grown to its caption's size hint it would reach under the list of original keys and
    // hide its dots there: the dots fit the design's width.
    Place(ChooseBtn, 309, 273, 21, kButtonHeight);
    ChooseBtn->setToolTip(QString::fromUtf8("Choose from the list of unused hot keys"));
    AssignBtn = Button("Assign", this, 175, 324, 155);
    Caption("Original hot keys:", this, 342, 255);
    OriginalLstBx = new QListWidget(this);
    Place(OriginalLstBx, 342, 273, 154, 50);
    RestoreBtn = Button("Restore Original Hot Keys", this, 342, 324, 154);
    RestoreAllBtn = Button("Restore All...", this, 9, 365, 80, kBottomButtonHeight);
    HotKeyListBtn =
        Button("Show All Assigned Hot Keys...", this, 102, 365, 163, kBottomButtonHeight);

    connect(CatLstBx, &QListWidget::currentRowChanged, this, [this] { CatLstBxClick(); });
    connect(CmdLstBx, &QListWidget::currentRowChanged, this, [this] { CmdLstBxClick(); });
    // Selecting a key changes nothing on screen but the row itself, so the model is told and no
    // redraw follows.
    connect(AssignedLstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!updating_)
            model_.SelectAssigned(row);
    });
    // A newly recorded key can change just the state of Assign. Calling ShowTarget here would
    // refill the key lists for no gain.
    HotKey->OnChange = [this] {
        model_.SetNewKey(HotKey->Value());
        AssignBtn->setEnabled(model_.AssignEnabled());
    };
    connect(ChooseBtn, &QPushButton::clicked, this, [this] { ChooseBtnClick(); });
    connect(AssignBtn, &QPushButton::clicked, this, [this] { AssignBtnClick(); });
    connect(RmvBtn, &QPushButton::clicked, this, [this] { RmvBtnClick(); });
    connect(RestoreBtn, &QPushButton::clicked, this, [this] { RestoreBtnClick(); });
    connect(RestoreAllBtn, &QPushButton::clicked, this, [this] { RestoreAllBtnClick(); });
    connect(HotKeyListBtn, &QPushButton::clicked, this, [this] { HotKeyListBtnClick(); });
}

void THotKeysForm::FillCommandList()
{
    // Clearing and refilling move the current row, which fires currentRowChanged. Unguarded,
    // CmdLstBxClick would pass passing rows such as -1 to the model and lose its selected command.
    updating_ = true;
    CmdLstBx->clear();
    const int room = CmdLstBx->viewport()->width() - HotKeysCommandDrawing::IconSize() - kHintSpare;
    for (const THotKeysItem &item : model_.Commands()) {
        auto *row = new QListWidgetItem(QString::fromUtf8(item.Text), CmdLstBx);
        // The row carries the command id or list value for the delegate; the cast keeps the bits
        // of a negative one.
        row->setData(kHotKeysObjectRole, static_cast<uint32_t>(item.Object));
        // The full text as the hint of an item the list cuts short.
        if (CmdLstBx->fontMetrics().horizontalAdvance(row->text()) > room)
            row->setToolTip(row->text());
    }
    CmdLstBx->setEnabled(model_.CommandsEnabled());
    // The index is -1 for a category with no entries, which leaves no row selected.
    CmdLstBx->setCurrentRow(model_.CommandIndex());
    updating_ = false;
    // Called after the flag is cleared, because ShowTarget sets and clears updating_ itself and
    // would end an outer guard early.
    ShowTarget();
}

void THotKeysForm::ShowTarget()
{
    updating_ = true;
    const bool target = model_.HasTarget();
    ShowKeyList(*AssignedLstBx, model_.CurrentKeyTexts(), model_.AssignedEnabled());
    AssignedLstBx->setCurrentRow(model_.AssignedIndex());
    RmvBtn->setEnabled(model_.RemoveEnabled());
    HotKey->setEnabled(model_.HotKeyEnabled());
    // After a target is selected the model's new key is 0, so this empties the field and Assign
    // stays disabled until another key is entered.
    HotKey->SetValue(model_.NewKey());
    ChooseBtn->setEnabled(chooseKey_ && model_.HotKeyEnabled());
    // Shown for reading only, hence disabled whatever the target.
    ShowKeyList(*OriginalLstBx, model_.OriginalKeyTexts(), false);
    RestoreBtn->setEnabled(model_.RestoreEnabled());
    AssignBtn->setEnabled(target && model_.AssignEnabled());
    updating_ = false;
}

void THotKeysForm::CatLstBxClick()
{
    if (updating_)
        return;
    // The model selects the first command of the category itself, so the refill finds a valid
    // CommandIndex.
    model_.SelectCategory(CatLstBx->currentRow());
    FillCommandList();
}

void THotKeysForm::CmdLstBxClick()
{
    if (updating_)
        return;
    model_.SelectCommand(CmdLstBx->currentRow());
    ShowTarget();
}

// The key chosen from the unused ones goes into the key field, as if it had been pressed.
void THotKeysForm::ChooseBtnClick()
{
    // The field's present value goes in as the starting key; if the chooser returns false, field
    // and model stay as they were.
    THotKeyValue key = HotKey->Value();
    if (!chooseKey_ || !chooseKey_(key))
        return;
    HotKey->SetValue(key);
    model_.SetNewKey(key);
    AssignBtn->setEnabled(model_.AssignEnabled());
    HotKey->setFocus();
}

void THotKeysForm::AssignBtnClick()
{
    // The model reselects the command after storing, after a reserved key and after a declined
    // takeover, so the field is emptied. A refused chord returns earlier and stays in the field.
    model_.Assign(QuestionBoxes());
    ShowTarget();
    HotKey->setFocus();
}

void THotKeysForm::RmvBtnClick()
{
    model_.Remove();
    ShowTarget();
}

void THotKeysForm::RestoreBtnClick()
{
    model_.RestoreOriginal();
    ShowTarget();
}

void THotKeysForm::RestoreAllBtnClick()
{
    // If the question is answered with No the tables are unchanged, and the redraw shows the same
    // state again.
    model_.RestoreAll(QuestionBoxes());
    ShowTarget();
}

void THotKeysForm::HotKeyListBtnClick()
{
    // The list is built from the live manager, so it includes assignments made in this dialog and
    // not yet confirmed.
    ShowAssignedHotKeys(manager_, copyText_, this);
}

void THotKeysForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    // The base class must run first, as it sets the result tested here. If the user answers No to
    // leaving a recorded but unassigned key behind, 0 takes the OK back.
    if (ModalResult() == mrOk && !model_.ConfirmClose(true, QuestionBoxes()))
        SetModalResult(0);
}

bool ShowHotKeysDialog(THotKeyManager &manager, CopyTextEvent copyText, ChooseHotKeyEvent chooseKey)
{
    THotKeysForm form(manager, std::move(copyText), std::move(chooseKey));
    const bool ok = form.exec() == mrOk;
    // Any result other than mrOk counts as a cancel. The form must still exist here, since its
    // model owns the snapshot.
    if (!ok)
        form.Model().RevertToSnapshot();
    return ok;
}
