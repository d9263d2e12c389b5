#pragma once
// The models of the two language dialogs: the general language chooser (the Language
// command, and the spell check when no text names a language) and the document's default
// language. Both list the recent languages first, then every language, each marked when a
// spell checker exists for it.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;
class TLangManager;
class TSpellcheckManager;

// Option bits of the chooser: offer the default-language entry; report OK even when the
// language did not change.
constexpr uint32_t kChooseLangOfferDefault = 1;
constexpr uint32_t kChooseLangReportUnchanged = 2;
// The language an OK without a selection gives.
constexpr int32_t kLanguageUnset = static_cast<int32_t>(0x80000000);

struct LanguageListItem
{
    WideString Name;
    int32_t Language = 0;
    bool HasSpellchecker = false;
    bool EndsHistory = false; // the last recent language: a separator line below it
};

class LanguageList
{
public:
    // spelling may be null (no item is marked).
    LanguageList(const TLangManager &languages, TSpellcheckManager *spelling, bool withDefault,
                 int32_t current);

    const std::vector<LanguageListItem> &Items() const { return items_; }
    // The first item of the language; -1 when none.
    int32_t IndexOf(int32_t language) const;
    int32_t Selected() const { return selected_; }
    void Select(int32_t index);
    // The selected item's language; kLanguageUnset without a selection.
    int32_t SelectedLanguage() const;

private:
    std::vector<LanguageListItem> items_;
    int32_t selected_ = -1;
};

// The selection (or the text typed next) takes the language, one undo step named
// "change language".
void ApplyLanguageToSelection(TDoc &doc, int32_t language);

class ChooseLanguageModel
{
public:
    ChooseLanguageModel(const TLangManager &languages, TSpellcheckManager *spelling,
                        int32_t language, uint32_t options);

    LanguageList &List() { return list_; }
    // OK: the chosen language goes to the front of the history. True when it differs from
    // the one given, or the options ask for OK to be reported; language is then set.
    bool Accept(TLangManager &languages, int32_t &language) const;

private:
    LanguageList list_;
    int32_t original_;
    uint32_t options_;
};

// ocChangeDefaultLanguage on the document with the language (0: no default language), recorded only
// when it differs.
void PerformChangeDefaultLanguage(TDoc &doc, int32_t language);

class DefaultLanguageModel
{
public:
    // The list selects the document's default language, or the program's when it has none.
    DefaultLanguageModel(const TLangManager &languages, TSpellcheckManager *spelling,
                         int32_t documentDefault, int32_t programDefault);

    LanguageList &List() { return list_; }
    // The check box "Associate all new text with the following language"; the list is
    // enabled only while it is checked.
    bool Associate = false;
    // The list's language while associating, else 0 (no default language).
    int32_t Chosen() const;
    // OK: ocChangeDefaultLanguage on the document with the chosen language (recorded only when it
    // differs); a language goes to the front of the history.
    void Apply(TDoc &doc, TLangManager &languages) const;

private:
    LanguageList list_;
};
