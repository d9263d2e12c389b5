#pragma once
// The rules of the Overused Words window's list editors: the texts each list is edited
// with, which entries the editor accepts, and how the entries are stored on OK. The comma
// lists (word pairs to ignore, inflected-form groups, homophone groups) keep each entry
// trimmed, without blanks around its commas, its words sorted; an entry of too few words
// is dropped, and the language's word maps are built again.
#include "foundation/languages/TOverusedWordsLangData.h"

#include <vector>

enum class OverusedWordList
{
    IgnoredPairs,
    InflectedForms,
    Homophones,
    Unwanted
};

class OverusedWordListEditing
{
public:
    OverusedWordListEditing(TOverusedWords_LangData &data, OverusedWordList list);

    // The editor's label (with its accelerator), title and hint shown beside the list
    // (empty for the unwanted words).
    const char *Label() const;
    WideString Title(const WideString &languageName) const;
    WideString Hint() const;

    // The list as the editor starts with it.
    std::vector<WideString> Items() const;
    // Whether the typed entry may be added.
    bool Accepts(const WideString &entry) const;
    // OK: the edited entries, normalised, replace the list.
    void Store(const std::vector<WideString> &entries);

    // The entry trimmed, without blanks around its commas, its words sorted and joined
    // with ","; pairs to ignore in lower case, as the search compares them.
    WideString Normalized(const WideString &entry) const;

private:
    // Entries of too few words are dropped.
    bool Kept(const WideString &normalized) const;

    TOverusedWords_LangData &data_;
    OverusedWordList list_;
};
