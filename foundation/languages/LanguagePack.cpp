#include "foundation/languages/LanguagePack.h"

#include "foundation/FileFacts.h"
#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TempFiles.h"
#include "foundation/text/DecimalText.h"
#include "foundation/text/GeneralTextParser.h"
#include "foundation/text/PackedTextTable.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr char16_t kTranslatorFolder[] = u"Lang/Test/";
constexpr int64_t kMaxMemberSize = 16 * 1024 * 1024;
constexpr char kLinkNumbersStart = 2;
constexpr char kLinkNumbersEnd = 3;

struct Pack
{
    TLanguagePackState state;
    std::unique_ptr<TLanguagePackArchive> archive;
    WideString tempFolder; // with its trailing separator
    // The translated texts; catalogue slots point into it until the process ends.
    std::string texts;
};

Pack &ThePack()
{
    static Pack pack;
    return pack;
}

bool IsSafeLanguageCode(const AnsiString &code)
{
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-';
    });
}

// The code of the pack to use: "en" and codes unfit for a path mean English.
AnsiString PackCode(const AnsiString &code)
{
    return code == "en" || !IsSafeLanguageCode(code) ? AnsiString() : code;
}

WideString PackPath(const AnsiString &code)
{
    return GetLanguagePackPath(platform::Utf8ToWide(code));
}

// A member name such as "Menus\Main.txt" as a relative path; nullopt for one that would
// leave its folder.
std::optional<WideString> MemberPath(const AnsiString &member)
{
    WideString path = platform::Utf8ToWide(member);
    std::replace(path.begin(), path.end(), u'\\', kPathDelimiter);
    if (path.empty() || path.front() == kPathDelimiter)
        return std::nullopt;
    for (size_t start = 0; start <= path.size();) {
        size_t end = std::min(path.find(kPathDelimiter, start), path.size());
        if (std::u16string_view(path).substr(start, end - start) == u"..")
            return std::nullopt;
        start = end + 1;
    }
    return path;
}

std::optional<AnsiString> ReadWholeFile(const WideString &path)
{
    int64_t size = GetFileSizeByName(path);
    if (size > kMaxMemberSize)
        return std::nullopt;
    std::ifstream in(LocalPath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    return AnsiString(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "Version.txt" holds one decimal number and nothing else; anything else is version 0.
int32_t ParseVersion(const AnsiString &text)
{
    std::optional<uint32_t> version = ReadUnsignedDecimal(text);
    return version && *version <= INT32_MAX ? static_cast<int32_t>(*version) : 0;
}

// The link numbers a text carries (between the bytes 2 and 3), sorted.
std::vector<std::string_view> LinkNumbers(std::string_view text)
{
    std::vector<std::string_view> numbers;
    for (size_t start = text.find(kLinkNumbersStart); start != std::string_view::npos;
         start = text.find(kLinkNumbersStart, start + 1)) {
        size_t end = text.find(kLinkNumbersEnd, start);
        numbers.push_back(text.substr(start + 1, end - start - 1));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Binds the translated texts. A translation may reword a text but not change what its
// links do, so one whose link numbers differ from the built-in text's is not used.
void BindTranslatedTexts(TGeneralTexts parsed)
{
    TUITextCatalogue &catalogue = UITextCatalogue();
    Pack &pack = ThePack();
    pack.texts = std::move(parsed.buffer);
    for (const auto &[id, offset] : parsed.offsets) {
        const char *text = pack.texts.data() + offset;
        if (LinkNumbers(text) == LinkNumbers(catalogue.BuiltInText(id)))
            catalogue.Bind(id, text);
    }
}

void LoadGeneralTexts()
{
    // Nothing may point into the texts of a pack loaded before.
    UITextCatalogue().BindBuiltInTexts();
    std::optional<AnsiString> file = ReadLanguagePackFile("General.txt");
    if (!file)
        return;
    const TUITextCatalogue &catalogue = UITextCatalogue();
    BindTranslatedTexts(
        ParseGeneralText(*file, [&catalogue](int32_t id) { return catalogue.Contains(id); }));
}

// The switch "uilp" or an outdated pack asks for a download before the pack is opened.
void DownloadRequestedPack(TLanguagePackStartup &startup, AnsiString &code)
{
    if (startup.uilpGiven)
        code = PackCode(startup.uilpValue);
    if (!code.empty() && (startup.packOutdated || !FileExists(PackPath(code)))) {
        ForceFolders(ExtractFilePath(PackPath(code)));
        if (!startup.download || !startup.download("lang/" + code + ".zip", PackPath(code)))
            code.clear();
    }
    startup.uilpGiven = false;
    startup.uilpValue.clear();
    startup.packOutdated = false;
}

void OpenPack(const TLanguagePackStartup &startup, AnsiString &code)
{
    Pack &pack = ThePack();
    if (FileExists(PackPath(code)) && startup.openArchive) {
        pack.tempFolder = CreateUniqueTempFolder();
        pack.archive = startup.openArchive(PackPath(code));
    }
    if (!pack.archive) {
        code.clear();
        return;
    }
    std::optional<AnsiString> version = ReadLanguagePackFile("Version.txt");
    pack.state.version = version ? ParseVersion(*version) : 0;
    pack.state.frenchUI = code == "fr";
}

} // namespace

const TLanguagePackState &LanguagePackState()
{
    return ThePack().state;
}

void LoadUILanguagePack(TLanguagePackStartup &startup)
{
    Pack &pack = ThePack();
    pack.state = {};
    AnsiString code = PackCode(startup.languageCode);
    if (startup.uilpGiven || startup.packOutdated)
        DownloadRequestedPack(startup, code);
    pack.state.translatorMode = FolderExists(GetProgramFolder(kUserDataFolder) + kTranslatorFolder);
    if (pack.state.translatorMode)
        code.clear();
    if (!code.empty())
        OpenPack(startup, code);
    pack.state.languageCode = code;
    pack.state.savedLanguage = code;
    LoadGeneralTexts();
}

std::optional<WideString> FindLanguagePackFile(const AnsiString &member)
{
    Pack &pack = ThePack();
    std::optional<WideString> name = MemberPath(member);
    if (!name)
        return std::nullopt;
    WideString path;
    if (pack.state.translatorMode) {
        path = GetProgramFolder(kUserDataFolder) + kTranslatorFolder + *name;
    } else {
        if (!pack.archive)
            return std::nullopt;
        path = pack.tempFolder + *name;
        if (!FileExists(path)) {
            ForceFolders(ExtractFilePath(path));
            if (!pack.archive->ExtractEntry(member, path))
                return std::nullopt;
        }
    }
    if (!FileExists(path))
        return std::nullopt;
    return path;
}

std::optional<AnsiString> ReadLanguagePackFile(const AnsiString &member)
{
    std::optional<WideString> path = FindLanguagePackFile(member);
    return path ? ReadWholeFile(*path) : std::nullopt;
}

void UnloadUILanguagePack()
{
    Pack &pack = ThePack();
    FreeLocalizedTextTables();
    pack.archive.reset();
    if (!pack.tempFolder.empty()) {
        DeleteFolderTree(pack.tempFolder, false);
        pack.tempFolder.clear();
    }
}
