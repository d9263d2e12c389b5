/*
 * Runs a modeless window that moves the active document's caret through GoToModel. Refresh is the
 * centre: it copies the typed number into the model, lets the model recompute for the active
 * document, then redraws the controls from the model. While it redraws, updating_ is set so that
 * the controls' own change signals don't start another round. The Next and Previous buttons
 * refresh, move, and refresh again, because the document or its caret may have changed since the
 * last redraw. The single window is kept in a static QPointer and is hidden by Close, so its model
 * keeps its state between uses.
 */
#include "dialogs/TGoToForm.h"

#include "dialogs/format/FormatDialogHost.h"
#include "editing/fields/BookmarkOperations.h"
#include "forms/TUpDownEdit.h"
#include "foundation/MessageBox.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr uint32_t kGoToHelpContext = 6100;

// Asked afresh on each use and not cached, since the active document can change while the window
// is open. Callers must expect null when there is none.
TDoc *ActiveDoc()
{
    return FormatDialogHostSlot().Get().ActiveDocument();
}

// A QPointer turns null when the form is destroyed, for example along with its owner window, so
// the next ShowGoToDialog makes a new one and does not touch a dead object.
QPointer<TGoToForm> &Window()
{
    static QPointer<TGoToForm> window;
    return window;
}

void ShowMessage(const UserMessage &message)
{
    std::vector<AnsiString> args;
    for (const WideString &arg : message.args)
        args.push_back(platform::WideToUtf8(arg));
    ShowWarningMessage(FormatUIText(message.textId, args));
}

} // namespace

TGoToForm::TGoToForm(QWidget *owner) : TFormEx(owner)
{
    setWindowTitle("Go To");
    SetHelpContext(kGoToHelpContext);
    setFixedSize(470, 210);

    auto *kindLbl = new QLabel("G&o to:", this);
    kindLbl->move(10, 10);
    KindList = new QListWidget(this);
    KindList->setGeometry(10, 28, 150, 170);
    kindLbl->setBuddy(KindList);

    NumberLbl = new QLabel(this);
    NumberLbl->setGeometry(175, 10, 280, 16);
    NumberEdt = new TUpDownEdit(this);
    NumberEdt->setGeometry(175, 28, 260, 22);
    NumberEdt->Rules().SepDigits = 0;
    NumberEdt->Rules().Min = 1;
    NumberEdt->SetIncrement(1);
    NumberEdt->SetBlank(true); // an empty field reads "&Next"
    // Shares the place of NumberEdt; Refresh shows one of the two according to the kind.
    BookmarkBox = new QComboBox(this);
    BookmarkBox->setGeometry(175, 28, 280, 24);
    NumberLbl->setBuddy(NumberEdt);

    SortLbl = new QLabel("&Sort bookmarks by:", this);
    SortLbl->move(175, 62);
    SortByNameBtn = new QRadioButton("Na&me", this);
    SortByNameBtn->move(185, 82);
    SortByLocationBtn = new QRadioButton("&Location", this);
    SortByLocationBtn->move(265, 82);
    SortLbl->setBuddy(SortByNameBtn);

    PrevBtn = new QPushButton("&Previous", this);
    PrevBtn->setGeometry(195, 172, 85, 26);
    GoToBtn = new QPushButton("&Next", this);
    GoToBtn->setGeometry(285, 172, 85, 26);
    GoToBtn->setDefault(true);
    CloseBtn = new QPushButton("Close", this);
    CloseBtn->setGeometry(375, 172, 85, 26);

    // Both signals are needed: itemClicked also fires for the row that is already current, while
    // currentRowChanged covers the keyboard.
    connect(KindList, &QListWidget::itemClicked, this, [this] { KindClick(); });
    connect(KindList, &QListWidget::currentRowChanged, this, [this] {
        if (!updating_)
            KindClick();
    });
    // SetBlank and Refresh can change the field from code with updating_ set; only changes made
    // outside them lead to a refresh here.
    NumberEdt->OnValChange = [this] {
        if (!updating_)
            Refresh();
    };
    NumberEdt->OnStep = NumberEdt->OnValChange;
    connect(NumberEdt, &QLineEdit::textChanged, this, [this] {
        if (!updating_)
            Refresh();
    });
    // Refilling the box moves its index through -1; without the guard that would overwrite
    // model_.Bookmark before Refresh restores the selection from it.
    connect(BookmarkBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!updating_)
            model_.Bookmark = index;
    });
    // No guard is needed for the sort buttons: clicked comes from user action and not from the
    // setChecked calls in Refresh.
    connect(SortByNameBtn, &QRadioButton::clicked, this, [this] {
        SetBookmarksSortedByName(true);
        Refresh();
    });
    connect(SortByLocationBtn, &QRadioButton::clicked, this, [this] {
        SetBookmarksSortedByName(false);
        Refresh();
    });
    connect(PrevBtn, &QPushButton::clicked, this, [this] { PrevBtnClick(); });
    connect(GoToBtn, &QPushButton::clicked, this, [this] { GoToBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
}

void TGoToForm::SelectTargetKind(TGoToKind kind)
{
    model_.SelectKind(kind);
    Refresh();
}

// Switches the model to the clicked kind and blanks the number, because a page number, say, means
// nothing for another kind. A row outside the model's kinds, such as -1 for no current row, is
// ignored.
void TGoToForm::KindClick()
{
    const int row = KindList->currentRow();
    const std::vector<TGoToKind> kinds = model_.Kinds();
    if (row < 0 || row >= static_cast<int>(kinds.size()))
        return;
    model_.SelectKind(kinds[row]);
    // Blanking the field would otherwise trigger a refresh of its own before the one below.
    updating_ = true;
    NumberEdt->SetBlank(true);
    updating_ = false;
    Refresh();
}

void TGoToForm::Refresh()
{
    // The model must have the current text before it recomputes, since the caption and the button
    // states below are read from it.
    model_.Number = NumberEdt->text().trimmed().toStdU16String();
    model_.Refresh(ActiveDoc());
    updating_ = true;
    const std::vector<TGoToKind> kinds = model_.Kinds();
    // An unchanged count keeps the existing rows, so a refresh on each keystroke doesn't rebuild
    // the list.
    if (KindList->count() != static_cast<int>(kinds.size())) {
        KindList->clear();
        for (TGoToKind kind : kinds)
            KindList->addItem(QString::fromUtf8(GoToKindText(kind)));
    }
    // Selecting a row emits currentRowChanged; with updating_ clear it would reach KindClick,
    // which blanks the number being typed and calls Refresh again.
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == model_.Kind())
            KindList->setCurrentRow(static_cast<int>(i));
    NumberLbl->setText(QString::fromUtf8(model_.Label()));
    const bool bookmarks = model_.IsBookmarkKind();
    NumberEdt->setVisible(!bookmarks);
    BookmarkBox->setVisible(bookmarks);
    SortLbl->setVisible(bookmarks);
    SortByNameBtn->setVisible(bookmarks);
    SortByLocationBtn->setVisible(bookmarks);
    if (bookmarks) {
        NumberLbl->setBuddy(BookmarkBox);
        QStringList names;
        for (const WideString &name : model_.Bookmarks)
            names << QString::fromStdU16String(name);
        QStringList shown;
        for (int i = 0; i < BookmarkBox->count(); ++i)
            shown << BookmarkBox->itemText(i);
        // The box is refilled only when the names or their order differ, as after a change of
        // sorting. The index is set either way, because clear() drops it.
        if (shown != names) {
            BookmarkBox->clear();
            BookmarkBox->addItems(names);
        }
        BookmarkBox->setCurrentIndex(model_.Bookmark);
        SortByNameBtn->setChecked(BookmarksSortedByName());
        SortByLocationBtn->setChecked(!BookmarksSortedByName());
    } else {
        NumberLbl->setBuddy(NumberEdt);
        // Keeps the range from turning upside down, as Min is 1: a count of 12 gives 1 to 12, a
        // count of 0 gives 1 to 1.
        NumberEdt->Rules().Max = std::max(model_.Count(), 1);
    }
    GoToBtn->setText(QString::fromUtf8(model_.GoCaption()));
    GoToBtn->setEnabled(ActiveDoc() != nullptr && model_.GoEnabled());
    PrevBtn->setEnabled(ActiveDoc() != nullptr && model_.PreviousEnabled());
    updating_ = false;
}

// Puts the focus on whichever entry control is showing and selects the number, so that typing
// replaces it.
void TGoToForm::FocusNumber()
{
    if (model_.IsBookmarkKind()) {
        BookmarkBox->setFocus();
        return;
    }
    NumberEdt->setFocus();
    NumberEdt->selectAll();
}

void TGoToForm::GoToBtnClick()
{
    TDoc *doc = ActiveDoc();
    if (doc == nullptr)
        return;
    Refresh();
    // A returned message means the move failed: it is shown and the entry gets the focus back,
    // ready to be corrected.
    if (const std::optional<UserMessage> failure = model_.Go(*doc)) {
        ShowMessage(*failure);
        FocusNumber();
        return;
    }
    // The move can change what the model reports, so the caption and buttons are brought up to
    // date.
    Refresh();
    FocusNumber();
}

void TGoToForm::PrevBtnClick()
{
    TDoc *doc = ActiveDoc();
    if (doc == nullptr)
        return;
    Refresh();
    model_.Previous(*doc);
    Refresh();
    FocusNumber();
}

void TGoToForm::CloseBtnClick()
{
    hide();
}

void ShowGoToDialog(std::optional<TGoToKind> kind)
{
    if (Window() == nullptr) {
        Window() = new TGoToForm(QApplication::activeWindow());
        Window()->setWindowFlags(Qt::Tool);
        Window()->setModal(false);
        // The QPointer doesn't own the form, so its deletion is tied to the application's
        // quitting.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, Window(), &QObject::deleteLater);
    }
    TGoToForm &form = *Window();
    // Both branches refresh, which matters because a hidden window is not kept up to date by
    // RefreshGoToWindow.
    if (kind)
        form.SelectTargetKind(*kind);
    else
        form.Refresh();
    form.show();
    form.raise();
    form.activateWindow();
    form.NumberEdt->setFocus();
    form.NumberEdt->selectAll();
}

void RefreshGoToWindow()
{
    if (Window() != nullptr && Window()->isVisible())
        Window()->Refresh();
}
