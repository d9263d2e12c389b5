#pragma once
// "Import Addresses from CSV File": the file's columns to check, the order box that puts
// the chosen columns on address lines (dragged between rows and places), and a sample
// address. The rules of the rows and places live in TCsvImport and the functions below.
#include "forms/TStdDlgForm.h"
#include "output/AddressBooks.h"

#include <QWidget>

#include <functional>
#include <optional>

class QListWidget;
class QPlainTextEdit;
struct TEnvelopeOptions;

// The order box's geometry: rows 10 pixels from the top, each a text line high plus 2,
// with 4 pixels between rows.
constexpr int32_t kCsvOrderMargin = 10;
constexpr int32_t kCsvOrderGap = 4;
// The address line (row) under y: 0..5.
int32_t CsvOrderRowAt(int32_t y, int32_t rowHeight);
// The place in a row: the number of its boxes whose middle lies left of x.
size_t CsvOrderPlaceAt(const std::vector<int32_t> &middles, int32_t x);

class CsvOrderBox : public QWidget
{
public:
    explicit CsvOrderBox(TCsvImport &import, QWidget *parent = nullptr);
    std::function<void()> changed;
    // The box of the chosen column i, in the widget's pixels.
    QRect BoxOf(size_t i) const;
    // Drops the chosen column at the point (as a mouse drag ends there).
    void DropAt(size_t column, QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QSize sizeHint() const override;

private:
    int32_t RowHeight() const;

    TCsvImport &import_;
    std::optional<size_t> dragged_;
    std::optional<QPoint> pointer_;
};

class TImportCSVForm : public TStdDlgForm
{
public:
    TImportCSVForm(TCsvImport &import, QWidget *owner = nullptr);

    QListWidget *ValNameLstBx;
    CsvOrderBox *PaintBx;
    QPlainTextEdit *SampleMemo;

private:
    void ShowSample();

    TCsvImport &import_;
};

// The file's addresses as the user maps them; nothing when the file is no valid CSV (the
// message says so) or the dialog is cancelled. The choice of columns is stored.
std::optional<std::vector<TEnvAddress>>
ImportAddressesFromCSV(const WideString &path, TEnvelopeOptions &options, QWidget *owner = nullptr);
