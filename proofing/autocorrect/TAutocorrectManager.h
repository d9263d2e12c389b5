#pragma once
// The program's AutoCorrect manager: the options of every primary language used so far,
// loaded on first use from the settings read at start-up, and written back with the other
// settings. Sections of languages not used in this run are copied as they were read.
#include "platform/ServiceSlot.h"
#include "proofing/autocorrect/TAutocorrectLangOptions.h"

#include <functional>
#include <map>
#include <memory>

class TSettingsStorage;

class TAutocorrectManager
{
public:
    // store: gives the settings read at start-up (the program opens them after this
    // object exists); userLocale: the user's locale id.
    TAutocorrectManager(std::function<TSettingsStorage &()> store, int32_t userLocale);

    TAutocorrectLangOptions &GetLangOptions(int32_t languageId);
    void Save(TSettingsStorage &file) const;
    // Forgets the remembered answers of every loaded language (the end of a run).
    void ClearAnswers();

private:
    std::function<TSettingsStorage &()> store_;
    int32_t userLocale_;
    std::map<int32_t, std::unique_ptr<TAutocorrectLangOptions>> languages_;
};

// Required: installed by the program after the settings are read.
ServiceSlot<TAutocorrectManager> &AutocorrectManagerSlot();
TAutocorrectManager &GetAutocorrectManager();

// The program's manager for its lifetime: installed in the slot, and writing the language
// sections when the options holder writes the settings.
class InstalledAutocorrectManager
{
public:
    InstalledAutocorrectManager(std::function<TSettingsStorage &()> store, int32_t userLocale);
    ~InstalledAutocorrectManager();
    InstalledAutocorrectManager(const InstalledAutocorrectManager &) = delete;
    InstalledAutocorrectManager &operator=(const InstalledAutocorrectManager &) = delete;

private:
    TAutocorrectManager manager_;
    ScopedService<TAutocorrectManager> installed_{AutocorrectManagerSlot(), manager_};
};
