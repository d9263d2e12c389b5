/*
 * Turns a CSV file into envelope addresses, with the user choosing which columns go on which of
 * six address lines. ImportAddressesFromCSV loads the file into a TCsvImport together with the
 * layout stored last time, runs the form on it and stores the new layout on acceptance. The check
 * list and the order box change that same object through references, so it must outlive both, and
 * after each change the sample is composed again. Chosen() and Digits() run in parallel: the digit
 * at a position is the line, '0' to '5', of the column at that position.
 */
#include "output/dialogs/TImportCSVForm.h"

#include "forms/StdDialogLayout.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/text/TextConversions.h"
#include "platform/Unicode.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Rows count from 0, so this makes six, the same number the order box reserves height for.
constexpr int32_t kLastLine = 5;
constexpr int32_t kBoxPadding = 6;
constexpr qint64 kMaxCsvBytes = 16 * 1024 * 1024;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

// "CSVNames": the columns one a line, the lines kept with "||".
std::vector<WideString> StoredNames(const WideString &stored)
{
    // Empty pieces are skipped, so an empty setting gives no names instead of one blank name.
    std::vector<WideString> names;
    for (const QString &name : Q(BarsToLineBreaksW(stored)).split(QStringLiteral("\r\n")))
        if (!name.isEmpty())
            names.push_back(name.toStdU16String());
    return names;
}

// The reverse of StoredNames: "Name" and "City" are joined by a line break and stored as
// "Name||City". The order matters, because the stored digits refer to the names by position.
WideString StoredNamesOf(const std::vector<WideString> &names)
{
    WideString lines;
    for (const WideString &name : names)
        lines += (lines.empty() ? u"" : u"\r\n") + name;
    return LineBreaksToBarsW(lines);
}

} // namespace

int32_t CsvOrderRowAt(int32_t y, int32_t rowHeight)
{
    // Rounds to the row whose top is nearest to y. With a row height of 16 the rows are 20 apart,
    // so y = 37 gives 1.35 and row 1, while y = 41 gives 1.55 and row 2. Points above or below the
    // rows are clamped to the first or last one.
    const double row = double(y - kCsvOrderMargin) / double(rowHeight + kCsvOrderGap);
    return std::clamp(int32_t(std::lround(row)), 0, kLastLine);
}

size_t CsvOrderPlaceAt(const std::vector<int32_t> &middles, int32_t x)
{
    // With middles 20, 60 and 100, x = 70 gives place 2. An x exactly on a middle lands before
    // that box.
    return size_t(std::count_if(middles.begin(), middles.end(), [x](int32_t m) { return m < x; }));
}

CsvOrderBox::CsvOrderBox(TCsvImport &import, QWidget *parent) : QWidget(parent), import_(import)
{
    setMinimumHeight(kCsvOrderMargin * 2 + 6 * (RowHeight() + kCsvOrderGap));
}

int32_t CsvOrderBox::RowHeight() const
{
    return fontMetrics().height() + 2;
}

QSize CsvOrderBox::sizeHint() const
{
    return {360, minimumHeight()};
}

// Positions are not stored but worked out from the columns before i on the same row. With digits
// "0010" and text widths of 30, column 3 starts at 10 + 2 * (30 + 12 + 4) = 102, while column 2
// stands alone on row 1 at x = 10. An index out of range gives an empty rectangle, which no point
// hits.
QRect CsvOrderBox::BoxOf(size_t i) const
{
    const std::vector<WideString> &chosen = import_.Chosen();
    const AnsiString &digits = import_.Digits();
    if (i >= chosen.size() || i >= digits.size())
        return {};
    int32_t x = kCsvOrderMargin;
    for (size_t k = 0; k < i; ++k)
        if (digits[k] == digits[i])
            x += fontMetrics().horizontalAdvance(Q(chosen[k])) + kBoxPadding * 2 + kCsvOrderGap;
    const int32_t row = digits[i] - '0';
    return {x, kCsvOrderMargin + row * (RowHeight() + kCsvOrderGap),
            fontMetrics().horizontalAdvance(Q(chosen[i])) + kBoxPadding * 2, RowHeight()};
}

void CsvOrderBox::DropAt(size_t column, QPoint at)
{
    const int32_t row = CsvOrderRowAt(at.y(), RowHeight());
    // The dragged column is left out, so the place counts only its neighbours in the target row.
    // The middles must be gathered before Move, which changes the layout BoxOf measures.
    std::vector<int32_t> middles;
    for (size_t i = 0; i < import_.Chosen().size(); ++i)
        if (i != column && import_.Digits()[i] - '0' == row)
            middles.push_back(BoxOf(i).center().x());
    import_.Move(column, row, CsvOrderPlaceAt(middles, at.x()));
    update();
    if (changed)
        changed();
}

void CsvOrderBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    for (size_t i = 0; i < import_.Chosen().size(); ++i) {
        const QRect box = BoxOf(i);
        // The outline is drawn one pixel wider and higher than the rectangle given, so it is
        // shrunk to stay inside the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(box, Qt::AlignCenter, Q(import_.Chosen()[i]));
    }
    if (dragged_ && pointer_) {
        // Where the drop would land: a bar at the row and place under the pointer.
        const int32_t row = CsvOrderRowAt(pointer_->y(), RowHeight());
        const int32_t top = kCsvOrderMargin + row * (RowHeight() + kCsvOrderGap);
        painter.fillRect(QRect(pointer_->x() - 1, top, 2, RowHeight()), palette().highlight());
    }
}

void CsvOrderBox::mousePressEvent(QMouseEvent *event)
{
    for (size_t i = 0; i < import_.Chosen().size(); ++i)
        if (BoxOf(i).contains(event->position().toPoint()))
            dragged_ = i;
}

void CsvOrderBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragged_)
        return;
    pointer_ = event->position().toPoint();
    update();
}

// The drop uses the point of release, so it also happens after a click without movement. The index
// is forgotten afterwards because Move may have put another column at that position, and the last
// update removes the bar.
void CsvOrderBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (dragged_)
        DropAt(*dragged_, event->position().toPoint());
    dragged_.reset();
    pointer_.reset();
    update();
}

TImportCSVForm::TImportCSVForm(TCsvImport &import, QWidget *owner)
    : TStdDlgForm(owner), ValNameLstBx(new QListWidget), PaintBx(new CsvOrderBox(import)),
      SampleMemo(new QPlainTextEdit), import_(import)
{
    setWindowTitle(QStringLiteral("Import Addresses from CSV File"));
    SampleMemo->setReadOnly(true);
    // The ticks are set before itemChanged is connected, so restoring the stored choice does not
    // change the import.
    for (const WideString &column : import_.Columns()) {
        auto *item = new QListWidgetItem(Q(column), ValNameLstBx);
        const bool chosen = std::find(import_.Chosen().begin(), import_.Chosen().end(), column) !=
                            import_.Chosen().end();
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    auto *layout = new QVBoxLayout;
    auto *itemsLbl = new QLabel(QStringLiteral("&Select items to import:"));
    itemsLbl->setBuddy(ValNameLstBx);
    auto *sampleLbl = new QLabel(QStringLiteral("Sa&mple imported address:"));
    sampleLbl->setBuddy(SampleMemo);
    layout->addWidget(itemsLbl);
    layout->addWidget(ValNameLstBx, 1);
    layout->addWidget(new QLabel(QStringLiteral("Specify import order:")));
    layout->addWidget(PaintBx);
    layout->addWidget(new QLabel(QStringLiteral("Note: use Drag && Drop to reorder items above.")));
    layout->addWidget(sampleLbl);
    layout->addWidget(SampleMemo);
    SetStdDialogLayout(*this, layout);
    connect(ValNameLstBx, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        import_.SetChecked(item->text().toStdU16String(), item->checkState() == Qt::Checked);
        PaintBx->update();
        ShowSample();
    });
    // A drag changes the import without touching the list, so the sample needs this second way to
    // be refreshed.
    PaintBx->changed = [this] { ShowSample(); };
    ShowSample();
}

void TImportCSVForm::ShowSample()
{
    size_t sample = 0;
    // Looks for the first record that NameOnly does not reject. If there is none, the index has
    // reached the count, and the first record is shown instead.
    while (sample < import_.RecordCount() && import_.NameOnly(sample))
        ++sample;
    if (sample == import_.RecordCount())
        sample = 0;
    SampleMemo->setPlainText(
        Q(import_.ComposeAddress(sample)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

std::optional<std::vector<TEnvAddress>>
ImportAddressesFromCSV(const WideString &path, TEnvelopeOptions &options, QWidget *owner)
{
    QFile file(Q(path));
    TCsvImport import;
    // The size is tested before reading, so a file over 16 MiB is refused without being loaded. A
    // file that cannot be opened, is too big or is rejected by Load gets the same message.
    const bool read = file.open(QIODevice::ReadOnly) && file.size() <= kMaxCsvBytes;
    const QByteArray bytes = read ? file.read(kMaxCsvBytes) : QByteArray();
    if (!read || !import.Load(DecodeAddressBookText(std::string_view(bytes.data(), bytes.size())),
                              StoredNames(options.CSVNames), options.CSVTemplate)) {
        ShowInfoMessageFmtW("Quillmar cannot import addresses from \"%s\" because it is not a "
                            "valid CSV file, or it contains no information to import.",
                            QFileInfo(Q(path)).fileName().toStdU16String());
        return std::nullopt;
    }
    TImportCSVForm form(import, owner);
    if (form.exec() != QDialog::Accepted && form.ModalResult() != mrOk)
        return std::nullopt;
    // Written only after acceptance, so cancelling keeps the previous layout. Names and digits
    // must be stored together, since each digit belongs to the name at the same position.
    options.CSVNames = StoredNamesOf(import.Chosen());
    options.CSVTemplate = import.Digits();
    return import.Entries();
}
