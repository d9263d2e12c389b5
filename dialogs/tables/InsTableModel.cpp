/*
 * Works out column and row counts for a new table or for text being converted to one, and
 * translates separator choices to stored codes and back. In convert mode the constructor guesses a
 * separator, and later changes to the button, the other text or the columns go through Recount,
 * which derives the counts from the paragraphs again. In insert mode Recount does nothing, so the
 * given numbers stand. A separate check tells whether splitting cells keeps rows within the cell
 * limit.
 */
#include "dialogs/tables/InsTableModel.h"

#include "document/TInlineCode.h"
#include "document/tables/TTableRow.h"
#include "editing/tables/TableTextConversion.h"

#include <algorithm>

namespace {

constexpr char16_t kHyphen = u'-';
constexpr char16_t kEnDash = 0x2013, kEmDash = 0x2014;
constexpr char16_t kFirstOtherSeparator = u' ';
// The order matters: the first separator that fits wins, so tabs are preferred to commas and
// commas to dashes.
constexpr char16_t kGuessOrder[] = {u'\t', u',', kHyphen};

bool CountsAs(char16_t ch, char16_t separator)
{
    if (separator != kHyphen)
        return ch == separator;
    return ch == kHyphen || ch == scNonBreakingHyphen || ch == kEnDash || ch == kEmDash;
}

TSeparatorButton ButtonOf(char16_t separator)
{
    return separator == u'\t' ? sbTabs : separator == u',' ? sbCommas : sbOther;
}

} // namespace

int32_t CountSeparators(std::u16string_view text, char16_t separator)
{
    return int32_t(std::count_if(text.begin(), text.end(),
                                 [separator](char16_t ch) { return CountsAs(ch, separator); }));
}

InsTableModel::InsTableModel(int32_t columns, int32_t rows)
    : convert_(false), columns_(std::clamp(columns, 1, kMaxTableCells)),
      rows_(std::clamp(rows, 1, kMaxInsertTableRows))
{
}

InsTableModel::InsTableModel(std::vector<std::u16string> paragraphs)
    : convert_(true), paragraphs_(std::move(paragraphs))
{
    // The guess below reads front(), so an empty selection is treated as a single empty paragraph.
    if (paragraphs_.empty())
        paragraphs_.emplace_back();
    for (const char16_t separator : kGuessOrder) {
        const int32_t first = CountSeparators(paragraphs_.front(), separator);
        // A separator fits when it occurs equally often, and at least once, in all paragraphs.
        // "a,b" and "c,d" hold one comma each, so commas are chosen and Recount gives 2 columns.
        if (first > 0 && std::all_of(paragraphs_.begin(), paragraphs_.end(), [&](const auto &p) {
                return CountSeparators(p, separator) == first;
            })) {
            // A hyphen maps to sbOther, which works because other_ starts out as "-".
            button_ = ButtonOf(separator);
            break;
        }
    }
    Recount(false);
}

char16_t InsTableModel::Counted() const
{
    switch (button_) {
    case sbTabs:
        return u'\t';
    case sbCommas:
        return u',';
    case sbOther:
        return other_.empty() ? 0 : other_.front();
    default:
        return 0;
    }
}

void InsTableModel::Recount(bool columnsChanged)
{
    if (!convert_)
        return;
    const int32_t paragraphs = int32_t(paragraphs_.size());
    const char16_t separator = Counted();
    rows_ = paragraphs;
    if (separator == 0 && columnsChanged) {
        // Without a separator each paragraph fills one cell, so the rows are rounded up: 7
        // paragraphs in 3 columns give (7 + 2) / 3 = 3. SetColumns clamps columns_ to at least 1,
        // which rules out a division by zero.
        rows_ = (paragraphs + columns_ - 1) / columns_;
        return;
    }
    // With a separator the typed column count stands, and there is one row per paragraph.
    if (columnsChanged)
        return;
    columns_ = 1;
    if (separator == 0)
        return;
    // The paragraph with the fewest separators decides: 2 and 4 commas give 3 columns. Starting
    // from kMaxTableCells also caps the result.
    columns_ = kMaxTableCells;
    for (const std::u16string &p : paragraphs_)
        columns_ = std::min(columns_, 1 + CountSeparators(p, separator));
}

void InsTableModel::ChooseButton(TSeparatorButton button)
{
    button_ = button;
    Recount(false);
}

void InsTableModel::SetOtherText(std::u16string text)
{
    other_ = std::move(text);
    Recount(false);
}

void InsTableModel::SetColumns(int32_t columns)
{
    columns_ = std::clamp(columns, 1, kMaxTableCells);
    Recount(true);
}

int32_t InsTableModel::SeparatorCode() const
{
    switch (button_) {
    case sbTabs:
        return kSeparateByTabs;
    case sbCommas:
        return kSeparateByCommas;
    case sbOther:
        // An empty text or a control character falls back to paragraph marks here, while
        // TableToTextCode falls back to tabs.
        return !other_.empty() && other_.front() >= kFirstOtherSeparator
                   ? int32_t(other_.front())
                   : int32_t(kSeparateByParagraphs);
    default:
        return kSeparateByParagraphs;
    }
}

TSeparatorButton TableToTextButton(int32_t stored)
{
    if (stored == kSeparateByParagraphs)
        return sbParagraphs;
    if (stored == kSeparateByCommas)
        return sbCommas;
    // The paragraph and comma codes are tested first; of the rest, a code below 32 shows as tabs
    // and one such as 59 as "Other:".
    return stored < kFirstOtherSeparator ? sbTabs : sbOther;
}

int32_t TableToTextCode(TSeparatorButton button, const std::u16string &other)
{
    if (button == sbParagraphs)
        return kSeparateByParagraphs;
    if (button == sbCommas)
        return kSeparateByCommas;
    if (button == sbOther && !other.empty() && other.front() >= kFirstOtherSeparator)
        return other.front();
    return kSeparateByTabs;
}

bool SplitFitsRows(const std::vector<SplitRowLoad> &rows, int32_t columns)
{
    if (columns < 2)
        return true;
    return std::all_of(rows.begin(), rows.end(), [columns](const SplitRowLoad &row) {
        // Each selected cell becomes columns cells and so adds columns - 1. A row of 10 cells with
        // 3 selected, split into 4, ends with 10 + 3 * 3 = 19.
        return row.Cells + (columns - 1) * row.Selected <= kMaxTableCells;
    });
}
