/*
 * Offers the open documents by caption in a list and returns the one picked. ListOpenDocuments
 * takes them from the dispatcher, the form sizes its list to the captions and the screen, and
 * Chosen turns the selected row back into a document. Rows and entries_ share one order, so the
 * list must not be sorted by itself. The entries hold plain pointers and do not own the documents.
 */
#include "services/dialogs/TDocListForm.h"

#include "document/TDoc.h"
#include "forms/StdDialogLayout.h"
#include "foundation/ModalResult.h"
#include "foundation/PanelMetrics.h"
#include "services/dispatcher/DocumentCaption.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kMinListWidth = 300;
constexpr int32_t kListMargin = 40;
constexpr int32_t kMinRows = 15;

} // namespace

std::vector<DocListEntry> ListOpenDocuments(const TDoc *leaveOut, int32_t &active)
{
    std::vector<DocListEntry> entries;
    active = -1;
    TDocDispatcher &dispatcher = GetDocDispatcher();
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i) {
        TDoc *doc = dispatcher.Document(i);
        if (doc == leaveOut)
            continue;
        // The index counts listed entries, not open documents, and is therefore taken before the
        // entry is added: with A, B and C open, A left out and C active, it is 1. If the active
        // document is the one left out, it stays -1.
        if (doc == dispatcher.ActiveDocument())
            active = static_cast<int32_t>(entries.size());
        entries.push_back({doc, DocumentCaption(*doc)});
    }
    return entries;
}

TDocListForm::TDocListForm(const AnsiString &caption, std::vector<DocListEntry> entries,
                           int32_t active, QWidget *owner)
    : TStdDlgForm(owner), LstBx(new QListWidget), entries_(std::move(entries))
{
    setWindowTitle(QString::fromStdString(caption));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // At most four fifths of the screen: a width of 1920 gives 1536, and captions are shortened in
    // the middle to 1496, which leaves room for the list's margin.
    const int32_t maxWidth = area.width() * 4 / 5;
    const QFontMetrics metrics(LstBx->font());
    int32_t widest = 0;
    for (const DocListEntry &entry : entries_) {
        const QString text = metrics.elidedText(QString::fromStdU16String(entry.Caption),
                                                Qt::ElideMiddle, maxWidth - kListMargin);
        widest = std::max(widest, metrics.horizontalAdvance(text));
        LstBx->addItem(text);
    }
    // sizeHintForRow gives -1 for an empty list; the font height then stands in.
    const int32_t rowHeight = std::max(metrics.height(), LstBx->sizeHintForRow(0));
    const int32_t rows = std::max<int32_t>(kMinRows, static_cast<int32_t>(entries_.size()));
    // The height has room for 15 rows or more, up to two thirds of the screen: 20 entries at 18
    // pixels need 364, while a screen 1080 high allows 720.
    LstBx->setFixedSize(std::clamp(widest + kListMargin, ScaleFrom96Dpi(kMinListWidth), maxWidth),
                        std::min(rows * rowHeight + 4, area.height() * 2 / 3));
    if (active >= 0)
        LstBx->setCurrentRow(active);
    else if (!entries_.empty())
        LstBx->setCurrentRow(0);
    auto *layout = new QVBoxLayout;
    layout->addWidget(LstBx);
    SetStdDialogLayout(*this, layout);
    connect(LstBx, &QListWidget::itemDoubleClicked, this, [this] { ClickButton(LstBx, 0); });
}

TDoc *TDocListForm::Chosen() const
{
    const int32_t row = LstBx->currentRow();
    // An empty list has no current row, which gives nullptr here.
    return row >= 0 && row < static_cast<int32_t>(entries_.size()) ? entries_[row].Doc : nullptr;
}

TDoc *ChooseOpenDocumentDialog(const AnsiString &caption, const TDoc *leaveOut,
                               uint32_t helpContext)
{
    int32_t active = -1;
    TDocListForm form(caption, ListOpenDocuments(leaveOut, active), active);
    form.SetHelpContext(helpContext);
    return form.exec() == mrOk ? form.Chosen() : nullptr;
}
