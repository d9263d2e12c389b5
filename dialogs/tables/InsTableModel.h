#pragma once
// The Insert Table dialog without its window, which is also Convert Text to Table when text
// is selected: the column and row counts, and in the convert mode the separator guessed
// from the selected paragraphs and the counts it gives.
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kMaxInsertTableRows = 16384;
constexpr int32_t kDefaultTableSize = 5;

enum TSeparatorButton : int
{
    sbParagraphs = 0,
    sbTabs,
    sbCommas,
    sbOther,
};

class InsTableModel
{
public:
    // Insert mode with the remembered counts.
    InsTableModel(int32_t columns, int32_t rows);
    // Convert mode over the selected part of each selected paragraph; guesses the separator.
    explicit InsTableModel(std::vector<std::u16string> paragraphs);

    bool ConvertMode() const { return convert_; }
    TSeparatorButton Button() const { return button_; }
    const std::u16string &OtherText() const { return other_; }
    bool OtherEditEnabled() const { return convert_ && button_ == sbOther; }

    // The changes of the form's controls; each recounts as the dialog does.
    void ChooseButton(TSeparatorButton button);
    void SetOtherText(std::u16string text);
    void SetColumns(int32_t columns);
    void SetRows(int32_t rows) { rows_ = rows; }

    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    // The separator code of the conversion: 2, 9, 44 or a character of at least 32.
    int32_t SeparatorCode() const;
    // OK is refused when "Other:" has no character.
    bool OtherMissing() const { return OtherEditEnabled() && other_.empty(); }

private:
    // The character counted; 0 for paragraph marks.
    char16_t Counted() const;
    void Recount(bool columnsChanged);

    bool convert_;
    std::vector<std::u16string> paragraphs_;
    TSeparatorButton button_ = sbParagraphs;
    std::u16string other_ = u"-";
    int32_t columns_ = kDefaultTableSize;
    int32_t rows_ = kDefaultTableSize;
};

// How often separator stands in text; "-" counts every dash and the non-breaking hyphen.
int32_t CountSeparators(std::u16string_view text, char16_t separator);

// The choice Convert Table to Text shows for the remembered separator code, and the code it
// remembers for a choice (the first character of other when it is above 31, else tabs).
TSeparatorButton TableToTextButton(int32_t stored);
int32_t TableToTextCode(TSeparatorButton button, const std::u16string &other);

// One row holding selected cells: its cell count and how many of them are selected.
struct SplitRowLoad
{
    int32_t Cells = 0;
    int32_t Selected = 0;
};
// Whether splitting into columns keeps every row below 64 cells.
bool SplitFitsRows(const std::vector<SplitRowLoad> &rows, int32_t columns);
