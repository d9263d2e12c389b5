/*
 * Edits the program's saved-search list in place while keeping a copy to go back to. The
 * constructor loads the list and takes the copy, renaming and deleting then change the live
 * entries, and Close decides which of the two survives. The selection is an index into the live
 * list, so each change that moves entries also sets it again.
 */
#include "sideboard/find/SavedSearchEditor.h"

#include "foundation/MessageBox.h"
#include "platform/StringCompare.h"
#include "sideboard/find/DescribeSavedSearch.h"
#include "sideboard/find/NamePrompt.h"
#include "sideboard/find/SavedSearchStorage.h"

#include <algorithm>

namespace {

constexpr char kNameUsed[] = "This name is already used by another saved search.";
constexpr char kRenameSearch[] = "Rename Search";

} // namespace

SavedSearchEditor::SavedSearchEditor(uint8_t mode) : mode_(mode)
{
    LoadSavedSearches();
    kept_ = SavedSearches().Entries;
}

const TSavedSearchList &SavedSearchEditor::Entries() const
{
    return SavedSearches().Entries;
}

std::vector<WideString> SavedSearchEditor::Names() const
{
    std::vector<WideString> names;
    for (const TSavedSearch &search : Entries())
        names.push_back(search.Name);
    return names;
}

void SavedSearchEditor::Select(int32_t index)
{
    const int32_t count = static_cast<int32_t>(Entries().size());
    // The inner max keeps the upper bound at 0 for an empty list. With 3 entries an index of 5
    // becomes 2, and -1 becomes 0.
    selected_ = std::clamp(index, 0, std::max(count - 1, 0));
}

WideString SavedSearchEditor::Description() const
{
    return Entries().empty() ? WideString() : DescribeSavedSearch(Entries()[size_t(selected_)]);
}

bool SavedSearchEditor::NameTakenByOther(const WideString &name) const
{
    const int32_t index = IndexOfSavedSearch(Entries(), name);
    // A match on the selected entry itself is no conflict, so the prompt can be confirmed with the
    // name unchanged.
    return index >= 0 && index != selected_;
}

bool SavedSearchEditor::RenameSelected()
{
    if (Entries().empty())
        return false;
    WideString name = Entries()[size_t(selected_)].Name;
    const NameCheck check = [this](const WideString &typed) {
        if (!CheckListName(typed))
            return false;
        if (!NameTakenByOther(typed))
            return true;
        ShowWarningMessage(kNameUsed);
        return false;
    };
    if (!NamePromptSlot().Get().AskName(kRenameSearch, name, check))
        return false;
    TSavedSearchList &list = SavedSearches().Entries;
    list[size_t(selected_)].Name = name;
    SortSavedSearches(list);
    // Sorting may have moved the renamed entry, so the selection follows it by name.
    selected_ = IndexOfSavedSearch(list, name);
    return true;
}

void SavedSearchEditor::DeleteSelected()
{
    TSavedSearchList &list = SavedSearches().Entries;
    if (list.empty())
        return;
    list.erase(list.begin() + selected_);
    // The same index now means the following entry. After deleting index 3 of 4 entries, the clamp
    // in Select turns 3 into 2.
    Select(selected_);
}

void SavedSearchEditor::Close(bool ok)
{
    if (ok && mode_ == seEdit) {
        StoreSavedSearches();
        return;
    }
    SavedSearches().Entries = kept_;
}
