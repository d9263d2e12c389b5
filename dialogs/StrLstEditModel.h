#pragma once
// The rules of the string-list editor: a sorted working copy of the caller's list, the
// entry being typed (or chosen from a list of predefined items), and what "&Add",
// "&Delete", "D&elete All" and the two file buttons do to the copy. The caller's list
// changes only when the dialog ends with OK.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether an entry may join the list (also filters the lines loaded from a file).
using StringListValidator = std::function<bool(const WideString &entry)>;

// Loaded files larger than this are refused.
constexpr size_t kMaxStringListFileBytes = 16u << 20;

class StrLstEditModel
{
public:
    // predefined: the items to choose from (none: the entry is typed).
    StrLstEditModel(std::vector<WideString> list, std::optional<std::vector<WideString>> predefined,
                    StringListValidator validate);

    const std::vector<WideString> &Items() const { return items_; }
    bool HasPredefined() const { return predefined_.has_value(); }
    const std::vector<WideString> &Predefined() const { return *predefined_; }

    // The edit's text, or the item chosen in the predefined list.
    WideString Entry;
    // The selected row, -1 for none.
    int32_t Selected = -1;

    // The row holding exactly that text, or -1.
    int32_t RowOf(const WideString &text) const;
    bool CanAdd() const;
    bool CanDelete() const;
    bool CanDeleteAll() const { return !items_.empty(); }

    // Inserts the entry at its sorted place and selects it; its row.
    int32_t Add();
    // Removes the selected row (predefined list) or the entry's row (typed entry) and
    // selects the row now at that place, the last row when the end was removed.
    void Delete();
    void DeleteAll();
    // A row was clicked: without a predefined list its text becomes the entry.
    void ClickRow(int32_t row);

    // "Load From File...": the file's lines (UTF-8, a leading byte-order mark dropped)
    // replace the copy, sorted, without empty lines, refused lines and repeats.
    void LoadLines(std::string_view bytes);
    Status LoadFromFile(const WideString &path);
    // "Save To File...": one entry a line.
    std::string SaveText() const;
    Status SaveToFile(const WideString &path) const;

private:
    void SortItems();

    std::vector<WideString> items_;
    std::optional<std::vector<WideString>> predefined_;
    StringListValidator validate_;
};

// The order of the list: collated without regard to case, ties broken by code unit.
bool StringListLess(const WideString &a, const WideString &b);
// The name "Save To File..." suggests: the caption without the characters file names
// forbid, plus ".txt".
WideString SuggestedListFileName(const WideString &caption);
