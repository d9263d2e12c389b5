/*
 * Shows a modal, fixed-size window with one row per assigned key. The constructor takes the lines
 * from the manager once, and both the list and the copy button work from that stored copy. Each
 * item carries its text plus a flag under kUserRole, which the delegate reads back while painting
 * to choose the bold font. Copying formats the stored lines again rather than reading the list
 * items, then hands the wide text to the callback given by the opener.
 */
#include "docwindow/hotkeys/TAssignedHotKeysForm.h"

#include "foundation/ModalResult.h"
#include "foundation/UIFontScale.h"
#include "platform/Unicode.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

constexpr int kClientWidth = 528;
constexpr int kClientHeight = 362;
constexpr int kItemHeight = 15;
constexpr int kButtonHeight = 25;
constexpr int kHotKeyLblLeft = 17;
constexpr int kCmdLblLeft = 200;
constexpr int kTextLeft = 5;
constexpr int kUserRole = Qt::UserRole;

int S(int pixels)
{
    return ScaleByUIFont(pixels);
}

// A line: the key text, and the name as far right as the "Commands:" caption stands from
// the "Hot keys:" one; the user's own keys in bold.
class AssignedLineDrawing : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The row height comes from the scaled constant, not from the font's own metrics, so every row
    // is equally high.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), S(kItemHeight)};
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The view paints its items with one painter, so the pen and font set here must be undone
        // by restore() before the next row.
        painter->save();
        painter->fillRect(option.rect,
                          selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.text().color());
        QFont font = option.font;
        font.setBold(index.data(kUserRole).toBool());
        painter->setFont(font);
        const QString text = index.data(Qt::DisplayRole).toString();
        // The text must hold a tab between key and name. Without one, left(-1) and mid(0) both
        // return the whole text, and it would be drawn in both columns.
        const int tab = text.indexOf('\t');
        const QRect item = option.rect;
        // At scale 1 this is 5 + (200 - 17) = 188. The inset of 5 is unscaled in both columns, so
        // their distance stays exactly the scaled 183.
        const int nameLeft = kTextLeft + S(kCmdLblLeft - kHotKeyLblLeft);
        painter->drawText(item.adjusted(kTextLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          text.left(tab));
        painter->drawText(item.adjusted(nameLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          text.mid(tab + 1));
        painter->restore();
    }
};

} // namespace

TAssignedHotKeysForm::TAssignedHotKeysForm(const THotKeyManager &manager, CopyTextEvent copyText,
                                           QWidget *owner)
    : TFormEx(owner), LstBx(new QListWidget(this)),
      CopyBtn(new QPushButton(QString::fromUtf8("&Copy To Clipboard"), this)),
      CloseBtn(new QPushButton(QString::fromUtf8("Close"), this)),
      lines_(ListAssignedHotKeys(manager)), copyText_(std::move(copyText))
{
    setWindowTitle(QString::fromUtf8("Assigned Hot Keys"));
    setFixedSize(S(kClientWidth), S(kClientHeight));
    (new QLabel(QString::fromUtf8("Hot keys:"), this))->move(S(kHotKeyLblLeft), S(10));
    (new QLabel(QString::fromUtf8("Commands:"), this))->move(S(kCmdLblLeft), S(10));
    LstBx->setGeometry(S(10), S(29), S(507), S(289));
    // A view does not own its delegate; making the list its parent gets it deleted with the list.
    LstBx->setItemDelegate(new AssignedLineDrawing(LstBx));
    for (const TAssignedHotKeyLine &line : lines_) {
        // Passing the list to the item's constructor both appends the item and gives the list
        // ownership.
        auto *item = new QListWidgetItem(QString::fromUtf8(line.Text), LstBx);
        item->setData(kUserRole, line.User);
    }
    CopyBtn->setGeometry(S(165), S(330), S(108), S(kButtonHeight));
    CloseBtn->setGeometry(S(287), S(330), S(75), S(kButtonHeight));
    CloseBtn->setDefault(true);
    connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
}

void TAssignedHotKeysForm::CopyBtnClick()
{
    // Calling an empty std::function would throw, so without a callback the button does nothing.
    if (copyText_)
        copyText_(platform::Utf8ToWide(AssignedHotKeysText(lines_)));
}

void ShowAssignedHotKeys(const THotKeyManager &manager, const CopyTextEvent &copyText,
                         QWidget *owner)
{
    TAssignedHotKeysForm form(manager, copyText, owner);
    form.exec();
}
