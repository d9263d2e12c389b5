/*
 * Keeps a sorted list of strings that is edited by entry, by row or by loading a file.
 * StringListLess is the one order used for sorting and inserting, so items_ must stay sorted by
 * it. CanAdd and CanDelete hold the rules, and Add and Delete check them again before changing
 * anything. Selected is updated with each change of the list.
 */
#include "dialogs/StrLstEditModel.h"

#include "embedded/UITextIds.h"
#include "files/FileFailures.h"
#include "foundation/text/TextLines.h"
#include "platform/AtomicFile.h"
#include "platform/Unicode.h"
#include "proofing/BoundedFileRead.h"
#include "proofing/autocorrect/AutocorrectWordList.h"

#include <algorithm>

bool StringListLess(const WideString &a, const WideString &b)
{
    const int order = CompareCollatedIgnoreCase(a, b);
    // Strings equal but for case still get a fixed order: "Apple" comes before "apple", because
    // 'A' is the smaller code unit. Exact repeats therefore end up side by side.
    return order != 0 ? order < 0 : a < b;
}

WideString SuggestedListFileName(const WideString &caption)
{
    WideString name;
    // Control characters are dropped too: "A/B: x" gives "AB x.txt".
    for (char16_t c : caption)
        if (c >= 0x20 && WideString(u"\\/:*?\"<>|").find(c) == WideString::npos)
            name.push_back(c);
    return name + u".txt";
}

StrLstEditModel::StrLstEditModel(std::vector<WideString> list,
                                 std::optional<std::vector<WideString>> predefined,
                                 StringListValidator validate)
    : items_(std::move(list)), predefined_(std::move(predefined)), validate_(std::move(validate))
{
    SortItems();
}

void StrLstEditModel::SortItems()
{
    std::sort(items_.begin(), items_.end(), StringListLess);
}

int32_t StrLstEditModel::RowOf(const WideString &text) const
{
    const auto at = std::find(items_.begin(), items_.end(), text);
    return at == items_.end() ? -1 : static_cast<int32_t>(at - items_.begin());
}

bool StrLstEditModel::CanAdd() const
{
    if (Entry.empty() || RowOf(Entry) >= 0)
        return false;
    // With a predefined list membership alone decides, and the validator is not asked.
    if (predefined_)
        return std::find(predefined_->begin(), predefined_->end(), Entry) != predefined_->end();
    return !validate_ || validate_(Entry);
}

bool StrLstEditModel::CanDelete() const
{
    if (predefined_)
        return Selected >= 0 && Selected < static_cast<int32_t>(items_.size());
    return RowOf(Entry) >= 0;
}

int32_t StrLstEditModel::Add()
{
    if (!CanAdd())
        return -1;
    const auto at = std::upper_bound(items_.begin(), items_.end(), Entry, StringListLess);
    // The row is worked out before the insertion, which invalidates the iterator.
    Selected = static_cast<int32_t>(at - items_.begin());
    items_.insert(at, Entry);
    return Selected;
}

void StrLstEditModel::Delete()
{
    if (!CanDelete())
        return;
    const int32_t row = predefined_ ? Selected : RowOf(Entry);
    items_.erase(items_.begin() + row);
    // Removing row 4 of five leaves four rows, so min(4, 3) selects row 3, the new last one.
    Selected = items_.empty() ? -1 : std::min(row, static_cast<int32_t>(items_.size()) - 1);
}

void StrLstEditModel::DeleteAll()
{
    items_.clear();
    Selected = -1;
}

void StrLstEditModel::ClickRow(int32_t row)
{
    if (row < 0 || row >= static_cast<int32_t>(items_.size()))
        return;
    Selected = row;
    if (!predefined_)
        Entry = items_[row];
}

void StrLstEditModel::LoadLines(std::string_view bytes)
{
    // Left in place, the mark would become part of the first entry.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<WideString> lines;
    for (std::string_view line; TakeTextLine(bytes, line);) {
        WideString text = platform::Utf8ToWide(std::string(line));
        if (!text.empty() && (!validate_ || validate_(text)))
            lines.push_back(std::move(text));
    }
    items_ = std::move(lines);
    SortItems();
    // unique removes only neighbours, so this relies on the sort just before it. Entries that
    // differ in case both stay.
    items_.erase(std::unique(items_.begin(), items_.end()), items_.end());
    Selected = -1;
}

Status StrLstEditModel::LoadFromFile(const WideString &path)
{
    const std::optional<AnsiString> bytes = ReadBoundedFile(path, kMaxStringListFileBytes);
    // A failed read returns before LoadLines, so the list and selection stay as they were.
    if (!bytes)
        return Status::Fail(kTextCannotOpenFile, {path});
    LoadLines(*bytes);
    return Status::Ok();
}

std::string StrLstEditModel::SaveText() const
{
    std::string text;
    for (const WideString &item : items_)
        text += platform::WideToUtf8(item) + "\n";
    return text;
}

Status StrLstEditModel::SaveToFile(const WideString &path) const
{
    return platform::WriteFileAtomically(platform::WideToUtf8(path), SaveText());
}
