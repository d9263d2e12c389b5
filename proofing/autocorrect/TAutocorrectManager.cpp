/*
 * Keeps one options object per primary language, loads it on first request and writes all language
 * sections back together. Saving takes loaded languages from their objects and copies the stored
 * lines of the others, so settings of unused languages survive. The installed wrapper ties a
 * manager to the service slot and to the options holder, whose write of the settings calls the
 * manager's Save.
 */
#include "proofing/autocorrect/TAutocorrectManager.h"

#include "foundation/settings/TOptionsHolder.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/ServiceSlotListing.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kLastPrimaryLanguage = 146;

} // namespace

TAutocorrectManager::TAutocorrectManager(std::function<TSettingsStorage &()> store,
                                         int32_t userLocale)
    : store_(std::move(store)), userLocale_(userLocale)
{
}

TAutocorrectLangOptions &TAutocorrectManager::GetLangOptions(int32_t languageId)
{
    // Regional variants share one entry: 1033 and 2057 both give 9, so an edit made under one
    // shows under the other.
    const int32_t language = languageId & kPrimaryLanguageMask;
    std::unique_ptr<TAutocorrectLangOptions> &options = languages_[language];
    if (!options) {
        options = std::make_unique<TAutocorrectLangOptions>();
        // The store is asked for here and in Save, not in the constructor, because it may not be
        // open yet at construction.
        options->Load(language, store_(), userLocale_);
    }
    return *options;
}

void TAutocorrectManager::Save(TSettingsStorage &file) const
{
    TSettingsStorage &store = store_();
    const std::vector<AnsiString> stored = store.SectionNames();
    for (int32_t language = 0; language <= kLastPrimaryLanguage; ++language) {
        // The object in memory wins over the stored section, which may be out of date.
        if (auto loaded = languages_.find(language); loaded != languages_.end()) {
            loaded->second->Save(file);
            continue;
        }
        const AnsiString name = "Autocorrect\\" + std::to_string(language);
        if (std::find(stored.begin(), stored.end(), name) == stored.end())
            continue;
        file.SelectSection(name);
        for (const auto &[key, value] : store.SectionLines(name))
            file.WriteString(key, value);
    }
}

void TAutocorrectManager::ClearAnswers()
{
    for (auto &[language, options] : languages_)
        options->Answers.clear();
}

ServiceSlot<TAutocorrectManager> &AutocorrectManagerSlot()
{
    // A local static is built on the first call, so the slot can be used during the start-up of
    // other translation units.
    static ServiceSlot<TAutocorrectManager> slot =
        ServiceSlot<TAutocorrectManager>::Required("AutocorrectManager");
    return slot;
}
QM_LIST_SLOT(AutocorrectManagerSlot)

TAutocorrectManager &GetAutocorrectManager()
{
    return AutocorrectManagerSlot().Get();
}

InstalledAutocorrectManager::InstalledAutocorrectManager(std::function<TSettingsStorage &()> store,
                                                         int32_t userLocale)
    : manager_(std::move(store), userLocale)
{
    // The callback holds this, so the object must not move and the registration must end before
    // manager_ is destroyed. The destructor body does that, as it runs before the members go.
    GetOptionsHolder().RegisterOwner(TOptionOwner::AutocorrectLanguages,
                                     {{}, [this](TSettingsStorage &file) { manager_.Save(file); }});
}

InstalledAutocorrectManager::~InstalledAutocorrectManager()
{
    GetOptionsHolder().RemoveOwner(TOptionOwner::AutocorrectLanguages);
}
