/*
 * Lets the user pick a bookmark by typing its name or choosing it in a list, and returns the name
 * only if the document has it. The edit box holds the choice; the list follows the typing and
 * fills the box when clicked. names_ mirrors the list row by row, and both the highlighting and
 * the final check read it. ChooseBookmarkDialog runs the form and reads the result after OK.
 */
#include "sideboard/board/TBookmarkForm.h"

#include "document/BookmarkNames.h"
#include "editing/fields/BookmarkOperations.h"
#include "forms/TDlgButtons.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

constexpr char16_t kBlankName[] = u"This value cannot be blank.";
constexpr char16_t kNotFound[] = u"The \"%s\" bookmark could not be found in this document.";

} // namespace

WideString CheckChosenBookmark(const WideString &name, const std::vector<WideString> &names)
{
    if (name.empty())
        return kBlankName;
    for (const WideString &known : names)
        if (known == name)
            return {};
    WideString message = kNotFound;
    message.replace(message.find(u"%s"), 2, name);
    return message;
}

TBookmarkForm::TBookmarkForm(TDoc &doc, QWidget *owner)
    : TStdDlgForm(owner), NameEdt(new QLineEdit), NameLstBx(new QListWidget),
      NBtn(new QRadioButton(QStringLiteral("Na&me"))),
      LBtn(new QRadioButton(QStringLiteral("&Location"))), doc_(doc)
{
    setWindowTitle(QStringLiteral("Bookmarks"));
    NameEdt->setMaxLength(static_cast<int>(kMaxBookmarkNameLength));
    auto *nameLabel = new QLabel(QStringLiteral("Bookmark &name:"));
    nameLabel->setBuddy(NameEdt);
    auto *grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0, 1, 3);
    grid->addWidget(NameEdt, 1, 0, 1, 3);
    grid->addWidget(NameLstBx, 2, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Sort by:")), 3, 0);
    grid->addWidget(NBtn, 3, 1);
    grid->addWidget(LBtn, 3, 2);
    const TDlgButtonsMetrics &metrics = DlgButtons()->Metrics();
    // The bottom margin leaves room for the button row with a margin above and below it: a height
    // of 23 and a margin of 8 would give 39.
    grid->setContentsMargins(metrics.rightMargin, metrics.bottomMargin, metrics.rightMargin,
                             metrics.buttonHeight + 2 * metrics.bottomMargin);
    setLayout(grid);
    (BookmarksSortedByName() ? NBtn : LBtn)->setChecked(true);
    // The list must be filled before the next line, which enables OK only when there are names.
    FillList({});
    DlgButtons()->Button(dbOK)->setEnabled(!names_.empty());
    // textEdited reports typing but not setText, so a click that fills the box does not start a
    // search.
    connect(NameEdt, &QLineEdit::textEdited, this, [this] { NameTyped(); });
    connect(NameLstBx, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { NameEdt->setText(item->text()); });
    connect(NameLstBx, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        NameEdt->setText(item->text());
        // A double click goes through OK, so the name gets the same check as a typed one.
        ClickButton(NameLstBx, dbOK);
    });
    connect(NBtn, &QRadioButton::clicked, this, [this] { SortChanged(true); });
    connect(LBtn, &QRadioButton::clicked, this, [this] { SortChanged(false); });
}

void TBookmarkForm::FillList(const WideString &keep)
{
    names_.clear();
    NameLstBx->clear();
    for (const BookmarkEntry &entry : GetBookmarkNames(doc_)) {
        names_.push_back(entry.Name);
        NameLstBx->addItem(QString::fromStdU16String(entry.Name));
        // With an empty keep, as in the constructor, no named row is selected.
        if (entry.Name == keep)
            NameLstBx->setCurrentRow(NameLstBx->count() - 1);
    }
}

void TBookmarkForm::NameTyped()
{
    const WideString typed = NameEdt->text().toStdU16String();
    // The first match in the current sort order wins. An empty box or a text without a match
    // leaves the highlight where it was.
    for (size_t i = 0; i < names_.size() && !typed.empty(); ++i)
        if (platform::StartsWithIgnoreCase(names_[i], typed)) {
            NameLstBx->setCurrentRow(static_cast<int>(i));
            return;
        }
}

void TBookmarkForm::SortChanged(bool byName)
{
    const QListWidgetItem *current = NameLstBx->currentItem();
    const WideString keep = current ? current->text().toStdU16String() : WideString();
    // GetBookmarkNames is given no order, so the setting is changed before the list is refilled.
    SetBookmarksSortedByName(byName);
    FillList(keep);
    // Typed text that matches takes over from the kept row.
    NameTyped();
}

void TBookmarkForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class handles the click first, since the modal result is read right after it.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    const WideString name = NameEdt->text().toStdU16String();
    const WideString refusal = CheckChosenBookmark(name, names_);
    if (refusal.empty()) {
        chosen_ = name;
        return;
    }
    // The OK is withdrawn before the message appears, so the user can correct the name; chosen_ is
    // set only for an accepted one.
    SetModalResult(0);
    ShowInfoMessage(platform::WideToUtf8(refusal));
    NameEdt->setFocus();
}

bool ChooseBookmarkDialog(TDoc &doc, WideString &name)
{
    TBookmarkForm form(doc);
    // On any result but OK the caller's name stays unchanged.
    if (form.exec() != mrOk)
        return false;
    name = form.ChosenName();
    return true;
}
