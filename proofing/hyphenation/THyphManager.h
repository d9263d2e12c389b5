#pragma once
// The program-wide hyphenation data, one TLangHyphData per language (as the spell checker
// normalises it, so English US and UK differ), loaded on first use and kept until exit.
// Patterns come from the ".hyph" file beside the language's spell-checker configuration,
// else from the system's pattern file of the language; the user's hyphenated words come
// from the settings section "Hyphenation" (key: the decimal language id, value: the forms
// joined with "||").
#include "proofing/hyphenation/TLangHyphData.h"

#include <functional>
#include <map>
#include <memory>

class TSettingsStorage;
class TSpellcheckManager;

class THyphManager
{
public:
    // store: the settings read at start-up; spelling: finds the configurations (may be
    // null); systemFolder: where "hyph_<language tag>.dic" files are looked for.
    THyphManager(std::function<TSettingsStorage &()> store, TSpellcheckManager *spelling,
                 WideString systemFolder);

    // Never null: a language without patterns hyphenates only its user words.
    TLangHyphData &GetLangData(int32_t language);
    // Writes the section "Hyphenation": the loaded languages with user words, and the
    // stored lists of languages not used in this run as they were read.
    void Save(TSettingsStorage &file) const;
    // The pattern file the language reads; empty when there is none.
    WideString PatternFileOf(int32_t language) const;

    // Told once per language loaded that no dictionary package exists for.
    std::function<void(int32_t language)> OnUnsupportedLanguage;
    // Told once per language loaded that has a dictionary package but no patterns here:
    // the program queues the package's download offer.
    std::function<void(int32_t language)> OnMissingPatterns;

private:
    // A stored key naming a language loaded in this run.
    bool IsLoadedKey(std::string_view key) const;

    std::function<TSettingsStorage &()> store_;
    TSpellcheckManager *spelling_;
    WideString systemFolder_;
    std::map<int32_t, std::unique_ptr<TLangHyphData>> languages_;
};
