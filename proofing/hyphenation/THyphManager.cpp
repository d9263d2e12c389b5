/*
 * Loads each language's hyphenation data on demand and writes the user's words back to the
 * settings. GetLangData normalizes the id, finds and decodes the pattern file, then adds the
 * stored words; later calls return the same object. Save combines the words of loaded languages
 * with stored lines that were never loaded, so words of unused languages are not lost.
 */
#include "proofing/hyphenation/THyphManager.h"

#include "foundation/FolderPaths.h"
#include "foundation/languages/LanguageTags.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/Unicode.h"
#include "proofing/BoundedFileRead.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellcheckManager.h"
#include "proofing/dictionaries/DictionaryPackages.h"
#include "proofing/hyphenation/HyphPatternFile.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

constexpr std::string_view kSection = "Hyphenation";
constexpr std::u16string_view kFormSeparator = u"||";

std::vector<WideString> SplitForms(std::u16string_view value)
{
    std::vector<WideString> forms;
    while (!value.empty()) {
        const size_t end = std::min(value.find(kFormSeparator), value.size());
        // Empty pieces are dropped, so "a-b||||c-d" gives two forms.
        if (end > 0)
            forms.emplace_back(value.substr(0, end));
        value.remove_prefix(std::min(end + kFormSeparator.size(), value.size()));
    }
    return forms;
}

WideString JoinForms(const std::vector<WideString> &forms)
{
    WideString value;
    for (const WideString &form : forms) {
        if (!value.empty())
            value += kFormSeparator;
        value += form;
    }
    return value;
}

WideString WithExtension(const WideString &path, std::u16string_view extension)
{
    const size_t slash = path.rfind(kPathDelimiter);
    const size_t dot = path.rfind(u'.');
    // A dot counts only after the last path delimiter; otherwise a dot in a folder name would cut
    // the path short.
    const bool hasExtension = dot != WideString::npos && (slash == WideString::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + WideString(extension);
}

} // namespace

THyphManager::THyphManager(std::function<TSettingsStorage &()> store, TSpellcheckManager *spelling,
                           WideString systemFolder)
    : store_(std::move(store)), spelling_(spelling), systemFolder_(std::move(systemFolder))
{
}

WideString THyphManager::PatternFileOf(int32_t language) const
{
    if (spelling_ != nullptr) {
        if (TSpellchecker *checker = spelling_->GetSpellchecker(language, false)) {
            // The file beside the spell checker's configuration wins over the system's files,
            // which are tried only when it does not exist.
            const WideString own = WithExtension(checker->ConfigPath(), u".hyph");
            if (FileExists(own))
                return own;
        }
    }
    // The system's files are named by the language tag ("hyph_en_US.dic"), or by the
    // language alone ("hyph_de.dic").
    AnsiString tag = LanguageTagFromId(language);
    std::replace(tag.begin(), tag.end(), '-', '_');
    const WideString folder = IncludeTrailingBackslash(systemFolder_);
    // The full tag comes first, so "en_US" tries "hyph_en_US.dic" and then "hyph_en.dic". For a
    // tag without "_" both names are the same.
    for (const AnsiString &name : {tag, tag.substr(0, tag.find('_'))}) {
        const WideString path = folder + u"hyph_" + platform::Utf8ToWide(name) + u".dic";
        if (!name.empty() && !systemFolder_.empty() && FileExists(path))
            return path;
    }
    return {};
}

TLangHyphData &THyphManager::GetLangData(int32_t language)
{
    const int32_t normalized = NormalizeSpellLanguage(language);
    // Map entries do not move when others are added, so a reference returned earlier stays valid
    // while further languages load.
    std::unique_ptr<TLangHyphData> &data = languages_[normalized];
    if (data)
        return *data;
    // The entry is filled before the callbacks run, so a callback that asks for the same language
    // gets this object, still without patterns or words, rather than starting a second load. The
    // early return above is also what limits each callback to one call per language.
    data = std::make_unique<TLangHyphData>(normalized);
    const bool packaged = FindDictionaryPackage(normalized) >= 0;
    if (OnUnsupportedLanguage && !packaged)
        OnUnsupportedLanguage(normalized);
    const WideString path = PatternFileOf(normalized);
    if (!path.empty())
        if (std::optional<AnsiString> bytes = ReadBoundedFile(path, kMaxPatternFileBytes))
            data->ReadPatterns(DecodePatternFile(*bytes));
    // This depends on whether a file was found, not on its contents: a file that exists but yields
    // no patterns does not report the language as missing.
    if (OnMissingPatterns && packaged && path.empty())
        OnMissingPatterns(normalized);
    TSettingsStorage &store = store_();
    store.SelectSection(kSection);
    data->SetUserForms(SplitForms(store.ReadWideStr(std::to_string(normalized))));
    return *data;
}

void THyphManager::Save(TSettingsStorage &file) const
{
    std::vector<std::pair<AnsiString, AnsiString>> kept;
    // Lines of loaded languages are left out because their current words are written from memory
    // below; keeping them too would bring back the old list. The rest are copied as raw strings,
    // without splitting the forms.
    for (auto &[key, value] : store_().SectionLines(kSection))
        if (!IsLoadedKey(key))
            kept.emplace_back(key, value);
    const bool anyWords = std::any_of(languages_.begin(), languages_.end(), [](const auto &entry) {
        return !entry.second->UserWords().empty();
    });
    if (kept.empty() && !anyWords)
        return;
    file.SelectSection(kSection);
    for (const auto &[key, value] : kept)
        file.WriteString(key, value);
    for (const auto &[language, data] : languages_)
        if (!data->UserWords().empty())
            file.WriteWideStr(std::to_string(language), JoinForms(data->UserForms()));
}

bool THyphManager::IsLoadedKey(std::string_view key) const
{
    int32_t language = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), language);
    // The whole key must be a number, so a key such as "1033x" is never taken for a loaded
    // language and is carried over.
    return error == std::errc() && end == key.data() + key.size() && languages_.contains(language);
}
