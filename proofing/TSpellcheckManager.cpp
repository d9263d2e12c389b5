/*
 * Keeps the list of spell checkers and hands out the one that fits a language. ScanConfigs fills
 * the list, system dictionaries first and the spellcheck folder's configurations after them;
 * GetSpellchecker searches it from the back, so the folder's own configurations win.
 * Configurations not yet read and engines not yet loaded are handled on request, and a checker
 * that fails then is removed. The list owns the checkers, while forced_ only points at one and has
 * to be reset before that one is destroyed.
 */
#include "proofing/TSpellcheckManager.h"

#include "document/TPar.h"
#include "foundation/languages/LanguageTags.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"
#include "proofing/SpellQuestions.h"
#include "proofing/SpellWordCase.h"
#include "proofing/dictionaries/DictionaryPackages.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

TSpellcheckManager *installed = nullptr;

std::vector<std::filesystem::path> FilesWithExtension(const WideString &folder,
                                                      std::string_view extension)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code given, a folder that is missing or cannot be opened yields no files
    // instead of an exception.
    for (const auto &entry : std::filesystem::directory_iterator(
             std::filesystem::path(platform::WideToUtf8(folder)), ec))
        if (entry.path().extension() == extension && entry.is_regular_file(ec))
            files.push_back(entry.path());
    // The order of a directory listing is unspecified. Sorting makes the order of the checkers,
    // and so the choice between them, the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

WideString PathText(const std::filesystem::path &p)
{
    return platform::Utf8ToWide(p.string());
}

} // namespace

TSpellcheckManager *GetSpellcheckManager()
{
    return installed;
}

void SetSpellcheckManager(TSpellcheckManager *manager)
{
    // Only the pointer is kept; ownership stays with the caller.
    installed = manager;
}

int32_t LanguageOfDictionaryName(const WideString &baseName)
{
    AnsiString tag = platform::WideToUtf8(baseName);
    // "en_US" becomes "en-US" to match the culture tags. A name without a separator, such as
    // "english", gives 0.
    std::replace(tag.begin(), tag.end(), '_', '-');
    if (tag.find('-') == AnsiString::npos || tag.empty() ||
        !std::isalpha(static_cast<unsigned char>(tag[0])))
        return 0;
    for (const CultureTag &entry : CultureTagTable())
        if (platform::EqualIgnoreCase(platform::Utf8ToWide(entry.tag), platform::Utf8ToWide(tag)))
            return entry.lcid;
    return 0;
}

TSpellcheckManager::TSpellcheckManager(WideString spellcheckFolder,
                                       std::vector<WideString> systemFolders)
    : folder_(std::move(spellcheckFolder)), systemFolders_(std::move(systemFolders)),
      options_(kScDefaultFlags | kScCaseSensitive)
{
}

TSpellcheckManager::~TSpellcheckManager()
{
    // Destroying a manager that is not the installed one must leave the installed one in place.
    if (installed == this)
        installed = nullptr;
    // The checkers were built with registry_, so they go while it is still alive.
    checkers_.clear();
}

void TSpellcheckManager::SetOptions(uint32_t options)
{
    // Case sensitivity stays on whatever the caller passes. The stored value also reaches the
    // checkers that a later ScanConfigs creates.
    options_ = options | kScCaseSensitive;
    for (auto &checker : checkers_)
        checker->SetOptions(options_);
}

void TSpellcheckManager::ScanConfigs()
{
    checkers_.clear();
    std::set<std::filesystem::path> taken;
    for (const WideString &system : systemFolders_) {
        for (const std::filesystem::path &dic : FilesWithExtension(system, ".dic")) {
            std::error_code ec;
            // Resolves links, so several names for one dictionary file can be recognised as the
            // same file.
            const std::filesystem::path real = std::filesystem::canonical(dic, ec);
            const int32_t language =
                LanguageOfDictionaryName(platform::Utf8ToWide(dic.stem().string()));
            // The insertion comes last on purpose: a name without a known language must not claim
            // the file. If "default.dic" and "en_US.dic" lead to the same file, the first is
            // skipped and the second still gets its checker.
            if (language == 0 || ec || !taken.insert(real).second)
                continue;
            SpellConfig config;
            config.Language = language;
            config.Hunspell = true;
            config.FixedLexicons = {platform::Utf8ToWide(dic.filename().string())};
            // The configuration path lies in the spellcheck folder although the dictionary does
            // not: "en_US.dic" gets "en_US.asc" there. The fallback folder set next names the
            // place where the dictionary really is.
            auto checker = std::make_unique<TSpellchecker>(
                InFolder(folder_, platform::Utf8ToWide(dic.stem().string()) + u".asc"), registry_);
            checker->SetFallbackFolders({PathText(dic.parent_path())});
            checker->SetOptions(options_);
            checker->UseConfig(std::move(config));
            checkers_.push_back(std::move(checker));
        }
    }
    for (const std::filesystem::path &file : FilesWithExtension(folder_, ".asc")) {
        const WideString path = PathText(file);
        // A file that gives no language could never be matched to a request.
        if (ReadSpellConfigLanguage(path) == 0)
            continue;
        auto checker = std::make_unique<TSpellchecker>(path, registry_);
        checker->SetFallbackFolders(systemFolders_);
        checker->SetOptions(options_);
        checkers_.push_back(std::move(checker));
    }
}

void TSpellcheckManager::DropSpellcheckers()
{
    // Reset first, since the checker it points at is about to be destroyed.
    forced_ = nullptr;
    checkers_.clear();
    RestartChecking();
}

void TSpellcheckManager::ForgetSpellchecker(const TSpellchecker *checker)
{
    // The pointer is compared before the erase, after which it may no longer be valid.
    if (forced_ == checker)
        forced_ = nullptr;
    std::erase_if(checkers_, [checker](const auto &c) { return c.get() == checker; });
    RestartChecking();
}

int32_t TSpellcheckManager::LoadedCount() const
{
    return static_cast<int32_t>(std::count_if(checkers_.begin(), checkers_.end(),
                                              [](const auto &c) { return c->EngineLoaded(); }));
}

bool TSpellcheckManager::HasSpellchecker(int32_t language)
{
    // Asks without loading, so no engine is started and no failing checker is removed; a
    // configuration not yet read is still read.
    return GetSpellchecker(language, false) != nullptr;
}

void TSpellcheckManager::Remove(TSpellchecker *checker)
{
    const WideString path = checker->ConfigPath();
    GetSpellQuestions().ShowError(kErrorInitializingSpellchecker, path);
    // Only a file of the spellcheck folder is put aside; a system dictionary is dropped
    // for this run.
    if (FileExists(path) && path.starts_with(folder_)) {
        std::error_code ec;
        std::filesystem::path target(platform::WideToUtf8(path));
        // ScanConfigs looks only for ".asc", so a renamed file is not picked up by the next scan.
        // If the rename fails, the error is ignored and the file keeps its name.
        target.replace_extension("._sc");
        std::filesystem::rename(std::filesystem::path(platform::WideToUtf8(path)), target, ec);
    }
    if (forced_ == checker)
        forced_ = nullptr;
    // This destroys the checker, so callers must not use their pointer afterwards. The checker has
    // to be in the list, as erasing the end iterator is undefined.
    checkers_.erase(std::find_if(checkers_.begin(), checkers_.end(),
                                 [checker](const auto &c) { return c.get() == checker; }));
}

TSpellchecker *TSpellcheckManager::GetSpellchecker(int32_t language, bool load)
{
    const int32_t wanted = NormalizeSpellLanguage(language);
    // Counting down also allows Remove inside the loop. If index 1 of three is erased, only the
    // entry at index 2 moves, and that one has already been looked at.
    for (size_t i = checkers_.size(); i-- > 0;) {
        TSpellchecker *checker = checkers_[i].get();
        if (!checker->ConfigRead() && !checker->ReadConfig()) {
            // Without load, a checker whose configuration cannot be read is passed over but stays
            // in the list.
            if (load) {
                Remove(checker);
            }
            continue;
        }
        if (NormalizeSpellLanguage(checker->Language()) != wanted)
            continue;
        // A caller that passed load as false may get a checker whose engine is not loaded.
        if (!load || checker->EngineLoaded())
            return checker;
        if (checker->LoadEngine())
            return checker;
        // The search ends here even if an earlier checker has the same language; the next request
        // can reach that one, as this one is gone by then.
        Remove(checker);
        return nullptr;
    }
    // No spell checker: a language with a dictionary package waits for the offer.
    if (OnMissingLanguage && wanted != NormalizeSpellLanguage(kNeutralLanguage) &&
        FindDictionaryPackage(wanted) >= 0)
        OnMissingLanguage(wanted);
    return nullptr;
}

TSpellchecker *TSpellcheckManager::CheckerFor(int32_t language)
{
    // Tested before the language, so a forced checker also serves text marked as having no
    // language.
    if (forced_ != nullptr)
        return forced_;
    if (language == kNeutralLanguage)
        return nullptr;
    return GetSpellchecker(language, true);
}

void TSpellcheckManager::RestartChecking()
{
    ++generation_;
    for (auto &checker : checkers_)
        checker->ClearCaches();
}

void TSpellcheckManager::SaveChanged()
{
    // A failed write is reported and the loop goes on, so the other checkers still get saved.
    for (auto &checker : checkers_)
        if (!checker->WriteConfig().ok())
            GetSpellQuestions().ShowError(kErrorWritingLexicon, checker->ConfigPath());
}
