/*
 * Edits a list of batches, each held as one string: the batch name, then its search names behind
 * separators. The selected batch is remembered by name, so sorting can move items freely, and each
 * operation looks its index up again. Changes to the searches split the current item into a
 * vector, alter that and join it back through SetSearches, after which the caller sets
 * searchIndex_ to suit.
 */
#include "sideboard/find/BatchEditor.h"

#include "foundation/MessageBox.h"
#include "platform/StringCompare.h"
#include "sideboard/find/NamePrompt.h"
#include "sideboard/find/SavedSearchStorage.h"
#include "sideboard/find/TSavedSearch.h"

#include <algorithm>

namespace {

constexpr char kNameExists[] = "A Batch Find & Replace with this name already exists.";
constexpr char kNoSearches[] = "A batch find & replace must include saved searches.";
constexpr char kNoSavedSearches[] = "No saved searches available. Save searches first.";
constexpr char kNoSearchNamed[] = "No saved search named \"%s\".";
constexpr char kNewTitle[] = "New Batch Find & Replace";
constexpr char kRenameTitle[] = "Rename Batch Find & Replace";
constexpr char kDuplicateTitle[] = "Duplicate Batch Find & Replace As";

// The item's parts after its name, with their "|" in front; empty without searches.
WideString SearchPart(const WideString &item)
{
    const size_t bar = item.find(kBatchSeparator);
    return bar == WideString::npos ? WideString() : item.substr(bar);
}

} // namespace

BatchEditor::BatchEditor(const std::vector<WideString> &batches, const WideString &current,
                         int32_t searchIndex)
    : items_(batches), current_(current), searchIndex_(searchIndex)
{
    // Sorting comes first, so the fallback picks the first batch in sorted order. The given
    // searchIndex survives only if the current name is found; the fallback resets it to 0.
    LoadSavedSearches();
    Sort();
    if (CurrentIndex() < 0)
        SelectBatch(0);
}

void BatchEditor::Sort()
{
    // Only names are compared, and names that differ just in case keep their relative order.
    std::stable_sort(items_.begin(), items_.end(), [](const WideString &a, const WideString &b) {
        return platform::CompareIgnoreCase(BatchName(a), BatchName(b)) < 0;
    });
}

std::vector<WideString> BatchEditor::Names() const
{
    std::vector<WideString> names;
    for (const WideString &item : items_)
        names.push_back(BatchName(item));
    return names;
}

int32_t BatchEditor::CurrentIndex() const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (platform::EqualIgnoreCase(BatchName(items_[i]), current_))
            return static_cast<int32_t>(i);
    return -1;
}

std::vector<WideString> BatchEditor::Searches() const
{
    const int32_t index = CurrentIndex();
    if (index < 0)
        return {};
    std::vector<WideString> parts = SplitBatchItem(items_[size_t(index)]);
    // The first part is the batch name. Without it, searchIndex_ counts searches from 0: "A|x|y"
    // gives x at 0 and y at 1.
    parts.erase(parts.begin());
    return parts;
}

void BatchEditor::SelectBatch(int32_t index)
{
    // An index out of range, such as -1 after the last batch is deleted, clears the name.
    current_ = index >= 0 && index < static_cast<int32_t>(items_.size())
                   ? BatchName(items_[size_t(index)])
                   : WideString();
    searchIndex_ = 0;
}

void BatchEditor::SelectSearch(int32_t index)
{
    searchIndex_ = index;
}

bool BatchEditor::CanMoveDown() const
{
    return searchIndex_ + 1 < static_cast<int32_t>(Searches().size());
}

bool BatchEditor::HasSearchSelected() const
{
    return searchIndex_ >= 0 && searchIndex_ < static_cast<int32_t>(Searches().size());
}

bool BatchEditor::AskName(const char *title, WideString &name, bool renaming) const
{
    const WideString own = current_;
    // A rename may match its own old name, so changing only the case, "abc" to "Abc", is accepted;
    // a new or duplicated batch gets no such exception.
    const NameCheck check = [this, own, renaming](const WideString &typed) {
        if (!CheckListName(typed))
            return false;
        for (const WideString &item : items_) {
            const WideString other = BatchName(item);
            if (platform::EqualIgnoreCase(other, typed) &&
                !(renaming && platform::EqualIgnoreCase(other, own))) {
                ShowWarningMessage(kNameExists);
                return false;
            }
        }
        return true;
    };
    return NamePromptSlot().Get().AskName(title, name, check);
}

bool BatchEditor::New()
{
    WideString name;
    if (!AskName(kNewTitle, name, false))
        return false;
    items_.push_back(name);
    Sort();
    current_ = name;
    searchIndex_ = 0;
    return true;
}

bool BatchEditor::RenameCurrent()
{
    const int32_t index = CurrentIndex();
    if (index < 0)
        return false;
    WideString name = current_;
    if (!AskName(kRenameTitle, name, true))
        return false;
    // The reference names a slot, not a batch: after Sort it may hold another item, so it is not
    // used again. The search part is copied before the assignment replaces the string.
    WideString &item = items_[size_t(index)];
    item = name + SearchPart(item);
    Sort();
    current_ = name;
    return true;
}

bool BatchEditor::DuplicateCurrent()
{
    const int32_t index = CurrentIndex();
    if (index < 0)
        return false;
    WideString name;
    if (!AskName(kDuplicateTitle, name, false))
        return false;
    // The copy has the same searches, so searchIndex_ stays valid for it.
    items_.push_back(name + SearchPart(items_[size_t(index)]));
    Sort();
    current_ = name;
    return true;
}

void BatchEditor::DeleteCurrent()
{
    const int32_t index = CurrentIndex();
    if (index < 0)
        return;
    items_.erase(items_.begin() + index);
    // The batch after the deleted one moves into its index. Deleting index 2 of three selects 1;
    // deleting the only batch passes -1.
    SelectBatch(std::min(index, static_cast<int32_t>(items_.size()) - 1));
}

void BatchEditor::SetSearches(const std::vector<WideString> &searches)
{
    const int32_t index = CurrentIndex();
    if (index < 0)
        return;
    // The name is written from current_, so the item takes on its spelling where the two differ in
    // case.
    std::vector<WideString> parts{current_};
    parts.insert(parts.end(), searches.begin(), searches.end());
    items_[size_t(index)] = JoinBatchItem(parts);
}

bool BatchEditor::AddSearch(const std::function<bool(WideString &name)> &choose)
{
    if (!HasBatch())
        return false;
    // Checked before choose is called, so the chooser is not run with nothing to offer.
    if (SavedSearches().Entries.empty()) {
        ShowInfoMessage(kNoSavedSearches);
        return false;
    }
    WideString name;
    if (!choose(name))
        return false;
    std::vector<WideString> searches = Searches();
    searches.push_back(name);
    SetSearches(searches);
    searchIndex_ = static_cast<int32_t>(searches.size()) - 1;
    return true;
}

void BatchEditor::MoveSearch(int32_t step)
{
    std::vector<WideString> searches = Searches();
    const int32_t to = searchIndex_ + step;
    // Both ends are tested before the swap: with three searches, moving index 0 by -1 or index 2
    // by 1 changes nothing.
    if (!HasSearchSelected() || to < 0 || to >= static_cast<int32_t>(searches.size()))
        return;
    std::swap(searches[size_t(searchIndex_)], searches[size_t(to)]);
    SetSearches(searches);
    searchIndex_ = to;
}

void BatchEditor::DeleteSearch()
{
    std::vector<WideString> searches = Searches();
    if (!HasSearchSelected())
        return;
    searches.erase(searches.begin() + searchIndex_);
    SetSearches(searches);
    // The following search takes over the selection, or the previous one if the last was deleted.
    // An emptied batch leaves -1, which HasSearchSelected reports as none.
    searchIndex_ = std::min(searchIndex_, static_cast<int32_t>(searches.size()) - 1);
}

bool BatchEditor::CheckAll()
{
    for (size_t i = 0; i < items_.size(); ++i) {
        // Searches() reads the current batch, so the check moves the selection as it goes. A
        // failure leaves the batch at fault selected, with the missing search if there is one;
        // success leaves the last batch selected.
        SelectBatch(static_cast<int32_t>(i));
        const std::vector<WideString> searches = Searches();
        if (searches.empty()) {
            ShowWarningMessage(kNoSearches);
            return false;
        }
        for (size_t k = 0; k < searches.size(); ++k) {
            if (FindSavedSearch(searches[k]))
                continue;
            ShowWarningMessageFmtW(kNoSearchNamed, searches[k]);
            searchIndex_ = static_cast<int32_t>(k);
            return false;
        }
    }
    return true;
}
