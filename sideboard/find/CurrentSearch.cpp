/*
 * Copies the program-wide search settings into a TSavedSearch and back, and files the current
 * search in the saved list. Saving reloads the list first, takes a snapshot of the settings and
 * compares it with the entries, then asks for a name. The list is changed and stored only after
 * both dialogs agree, so a Cancel leaves its entries as loaded.
 */
#include "sideboard/find/CurrentSearch.h"

#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "sideboard/find/NamePrompt.h"
#include "sideboard/find/SavedSearchStorage.h"
#include "sideboard/find/SearchSettings.h"

#include <algorithm>

namespace {

constexpr char kAlreadySaved[] = "The current search has already been saved as \"%s\". Save the "
                                 "current search under a new name anyway?";
constexpr char kNameTaken[] = "This name is already used by another saved search. Replace that "
                              "saved search with the current search?";
constexpr char kSaveSearchAs[] = "Save Search As...";

bool Confirm(const char *form, const WideString &name)
{
    return ShowMessageBoxFmtW(form, name, mtConfirmation, mbSetYesNo) == mrYes;
}

} // namespace

TSavedSearch CurrentSearchAsSavedSearch()
{
    const TSearchSettings &settings = SearchSettings();
    TSavedSearch search;
    search.ReplaceIncluded = settings.MoreOptions;
    search.Options = settings.Options & kSavedSearchOptions;
    search.FindText = settings.FindText;
    if (settings.FindFormatOn)
        search.FindFormat = settings.FindFormat;
    // Replace text and format keep their defaults here, so two searches differing just in a hidden
    // replace part yield the same snapshot.
    if (!search.ReplaceIncluded)
        return search;
    search.ReplaceText = settings.ReplaceText;
    if (settings.ReplaceFormatOn)
        search.ReplaceFormat = settings.ReplaceFormat;
    return search;
}

void ApplySavedSearch(const TSavedSearch &search)
{
    TSearchSettings &settings = SearchSettings();
    settings.MoreOptions = search.ReplaceIncluded;
    // The saved bits are ORed in unmasked, so search.Options must hold nothing outside
    // kSavedSearchOptions, as CurrentSearchAsSavedSearch ensures.
    settings.Options = (settings.Options & ~kSavedSearchOptions) | search.Options;
    settings.FindText = search.FindText;
    settings.ReplaceText = search.ReplaceText;
    settings.FindFormat = search.FindFormat;
    settings.ReplaceFormat = search.ReplaceFormat;
    settings.FindFormatOn = !search.FindFormat.IsEmpty();
    settings.ReplaceFormatOn = !search.ReplaceFormat.IsEmpty();
}

bool SaveCurrentSearch()
{
    LoadSavedSearches();
    TSavedSearch search = CurrentSearchAsSavedSearch();
    TSavedSearchList &list = SavedSearches().Entries;
    const auto same = std::find_if(list.begin(), list.end(), [&](const TSavedSearch &entry) {
        return entry.SameSearch(search);
    });
    if (same != list.end() && !Confirm(kAlreadySaved, same->Name))
        return false;
    search.Name = search.FindText;
    const NameCheck check = [&list](const WideString &name) {
        if (!CheckListName(name))
            return false;
        // A taken name passes only after a Yes, which is the consent the erase below relies on.
        return IndexOfSavedSearch(list, name) < 0 ||
               ShowMessageBox(kNameTaken, mtConfirmation, mbSetYesNo) == mrYes;
    };
    if (!NamePromptSlot().Get().AskName(kSaveSearchAs, search.Name, check))
        return false;
    // The check reported just yes or no, so the index is looked up again for the final name.
    // Erasing before the push keeps that name from appearing twice.
    if (const int32_t taken = IndexOfSavedSearch(list, search.Name); taken >= 0)
        list.erase(list.begin() + taken);
    list.push_back(std::move(search));
    SortSavedSearches(list);
    StoreSavedSearches();
    return true;
}
