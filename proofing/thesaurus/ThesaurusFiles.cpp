/*
 * Finds the thesaurus file for a language and loads it at most once per path. The path comes from
 * our own file if it exists, then from a system file, and otherwise is our own file's name even
 * though nothing is there. The cache takes any such path and hands out references to the parsed
 * data it owns.
 */
#include "proofing/thesaurus/ThesaurusFiles.h"

#include "foundation/FolderPaths.h"
#include "foundation/languages/LanguageTags.h"
#include "platform/Unicode.h"
#include "proofing/BoundedFileRead.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellcheckManager.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kNorwegian = 20;
// Primary language numbers, compared after the regional part of the language is masked off.
constexpr std::array kThesaurusLanguages = {2,  5,  6,  7,  8,  9,  10, 12, 14, 16,
                                            19, 20, 21, 22, 25, 27, 29, 34, 36, 60};
constexpr std::u16string_view kThesaurusExtension = u".thes";

// The own file's name without its extension; empty when it cannot be formed.
WideString OwnName(int32_t language, TSpellcheckManager *spelling)
{
    const int32_t primary = language & kLanguagePrimaryMask;
    if (primary == kLanguageEnglish)
        return u"English (American)";
    if (primary == kNorwegian)
        return u"Norwegian (Bokmal)";
    // Other languages borrow the name of their spell-checker configuration, so without a manager
    // or a checker there is no name.
    TSpellchecker *checker =
        spelling != nullptr ? spelling->GetSpellchecker(language, false) : nullptr;
    if (checker == nullptr)
        return {};
    const WideString file = ExtractFileName(checker->ConfigPath());
    // A name without a dot is kept whole, as rfind then gives npos.
    return file.substr(0, file.rfind(u'.'));
}

WideString SystemFile(int32_t language, const WideString &folder)
{
    if (folder.empty())
        return {};
    // Every English reads the American file, as our own files do.
    const int32_t primary = language & kLanguagePrimaryMask;
    AnsiString tag =
        LanguageTagFromId(primary == kLanguageEnglish ? kEnglishUnitedStates : language);
    // Language tags use "-", the system's file names "_": "en-US" leads to "th_en_US_v2.dat",
    // which is tried before "th_en_US.dat".
    std::replace(tag.begin(), tag.end(), '-', '_');
    for (const char *suffix : {"_v2.dat", ".dat"}) {
        const WideString path =
            IncludeTrailingBackslash(folder) + u"th_" + platform::Utf8ToWide(tag + suffix);
        if (FileExists(path))
            return path;
    }
    return {};
}

} // namespace

bool HasThesaurusLanguage(int32_t language)
{
    const int32_t primary = language & kLanguagePrimaryMask;
    return std::find(kThesaurusLanguages.begin(), kThesaurusLanguages.end(), primary) !=
           kThesaurusLanguages.end();
}

WideString GetThesaurusFileName(int32_t language, TSpellcheckManager *spelling,
                                const ThesaurusFolders &folders)
{
    if (!HasThesaurusLanguage(language))
        return {};
    const WideString name = OwnName(language, spelling);
    const WideString own = name.empty() ? WideString()
                                        : IncludeTrailingBackslash(folders.Spellcheck) + name +
                                              WideString(kThesaurusExtension);
    if (!own.empty() && FileExists(own))
        return own;
    const WideString system = SystemFile(language, folders.System);
    // With neither file present the own path is returned, which may itself be empty.
    return system.empty() ? own : system;
}

// The entry is created empty by the lookup, and a null pointer means not loaded yet. A failed read
// stores an empty thesaurus, so that path is not read again. Entries are never erased, so the
// returned reference stays valid as long as the cache does.
const TThesData &ThesaurusCache::Get(const WideString &path, bool *loaded)
{
    std::unique_ptr<TThesData> &data = loaded_[path];
    if (loaded != nullptr)
        *loaded = !data;
    if (!data) {
        const std::optional<AnsiString> bytes = ReadBoundedFile(path, kMaxThesaurusBytes);
        data = std::make_unique<TThesData>(bytes ? TThesData::Parse(*bytes) : TThesData());
    }
    return *data;
}
