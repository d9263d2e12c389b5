#pragma once
// Where a language's thesaurus is, and the program-wide cache of loaded thesauri (a file
// is read once in a run).
//
// Our own file is "<name>.thes" in the spellcheck folder: "English (American)" for every
// English, "Norwegian (Bokmal)" for Norwegian, otherwise the name of the language's
// spell-checker configuration. Without it the system's thesaurus of the language is used
// ("th_en_US_v2.dat" or "th_en_US.dat").
#include "proofing/thesaurus/TThesData.h"

#include <map>
#include <memory>

class TSpellcheckManager;

struct ThesaurusFolders
{
    WideString Spellcheck;
    WideString System;
};

// The primary language is one of those with a thesaurus.
bool HasThesaurusLanguage(int32_t language);
// The path of the language's thesaurus; empty when the language has none or its name
// cannot be formed. The own file's name is given even when it does not exist yet, unless
// a system file exists instead.
WideString GetThesaurusFileName(int32_t language, TSpellcheckManager *spelling,
                                const ThesaurusFolders &folders);

class ThesaurusCache
{
public:
    bool Contains(const WideString &path) const { return loaded_.contains(path); }
    // Loads the file on first use (an unreadable file gives an empty, damaged thesaurus).
    // loaded tells whether this call read it.
    const TThesData &Get(const WideString &path, bool *loaded = nullptr);

private:
    std::map<WideString, std::unique_ptr<TThesData>> loaded_;
};
