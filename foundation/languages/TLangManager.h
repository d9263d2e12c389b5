#pragma once
// The languages the program can name, sorted by name, and the short history of languages
// the user chose last, offered first in language lists. Kept in section "LangHistory":
// "Count" and one id per entry under "A", "B", ... ("A" the newest).
#include "platform/StringTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class TSettingsStorage;

// Stands for the default language in language lists.
constexpr int32_t kDefaultLanguageEntry = 1024;

class TLangManager
{
public:
    static constexpr size_t kHistorySize = 8;

    // Every language of the culture table with its English name. The history is read from
    // the store; without one it starts with the default language.
    TLangManager(TSettingsStorage &store, int32_t defaultLanguage);

    const std::vector<std::pair<WideString, int32_t>> &Languages() const { return languages_; }
    const std::vector<int32_t> &History() const { return history_; }
    const WideString *NameOf(int32_t lcid) const;

    // The language goes first, once; the default-language entry is only taken out.
    void AddToHistory(int32_t lcid);
    void ClearHistory() { history_.clear(); }
    void SaveHistory(TSettingsStorage &store) const;
    // The history, the default-language entry when asked, every language, and the extra
    // language when it is a language and not listed yet; each name with its id.
    std::vector<std::pair<WideString, int32_t>> FillLanguageList(bool withDefault,
                                                                 int32_t extra) const;

private:
    std::vector<std::pair<WideString, int32_t>> languages_;
    std::vector<int32_t> history_;
};

// The program's language manager, made on first use from the settings read at start-up.
// From then on the options holder writes its history.
TLangManager &GetLangManager();

// "<none>" for no language and the default-language entry, the name of a known language,
// else "<Unknown language (%d)>".
WideString GetLanguageName(int32_t lcid);
