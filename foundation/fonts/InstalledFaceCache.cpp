/*
 * Spares start-up the opening of unchanged font files by keeping what was read from them in a
 * small text file. LoadInstalledFaces stamps the files in the font folders, reads the stored
 * records through Parse and RecordReader, and uses the stored facts when both lists of stamps are
 * equal. Faces without stored facts go to the caller's read function, and the result is stored
 * through Format when something differs. Format and Parse describe one layout from two sides, so a
 * change to one needs the same change in the other.
 */
#include "foundation/fonts/InstalledFaceCache.h"

#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/ProgramFolders.h"
#include "platform/AtomicFile.h"
#include "platform/SystemFolders.h"
#include "platform/Unicode.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <string_view>

namespace {

// The first line; a new layout or a change in how facts are read takes a new one.
constexpr std::string_view kHeader = "Quillmar installed faces 2\n";
constexpr std::string_view kFileRecord = "file";
constexpr std::string_view kFaceRecord = "face";
constexpr std::string_view kEndRecord = "end\n";
// These bits are stored in the file, and ReadFace refuses a number above their union, 3; a further
// flag must join that limit.
constexpr uint32_t kDrawableFlag = 1;
constexpr uint32_t kSymbolFlag = 2;
// Far above any real desktop's; a larger file is damaged.
constexpr std::streamoff kMaxCacheBytes = 64 << 20;

// Reads the records of the file, each "<kind> <number>... <length>:<bytes>\n"; any
// deviation fails the whole file.
class RecordReader
{
public:
    explicit RecordReader(std::string_view text) : rest_(text) {}

    // Consumes text only on a match, so Parse can try one record kind after another at the same
    // place.
    bool Skip(std::string_view expected)
    {
        if (!rest_.starts_with(expected))
            return false;
        rest_.remove_prefix(expected.size());
        return true;
    }

    bool AtEnd() const { return rest_.empty(); }

    // The limit bounds the value from above only. A number too large for its type is already an
    // error of from_chars; a signed one may be negative, as a time before 1970 is.
    template <typename Number> bool ReadNumber(Number &value, Number limit)
    {
        if (!Skip(" "))
            return false;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc() || value > limit)
            return false;
        rest_.remove_prefix(size_t(end - rest_.data()));
        return true;
    }

    // The closing "<length>:<bytes>\n" of a record.
    bool ReadText(std::string_view &text)
    {
        size_t length = 0;
        // The size is checked before rest_[length] is read. In "5:Arial\n" six bytes follow the
        // colon, more than 5, and the sixth is the newline. The length ends the text, not a
        // separator, so a path may hold spaces or newlines.
        if (!ReadNumber(length, rest_.size()) || !Skip(":") || rest_.size() <= length ||
            rest_[length] != '\n')
            return false;
        text = rest_.substr(0, length);
        rest_.remove_prefix(length + 1);
        return true;
    }

private:
    std::string_view rest_;
};

void AppendText(AnsiString &out, std::string_view text)
{
    out += ' ';
    out += std::to_string(text.size());
    out += ':';
    out += text;
    out += '\n';
}

// A drawable symbol face named Symbol with character set 2 and pitch and family 18 becomes "face 3
// 2 18 6:Symbol" and a newline. The length counts UTF-8 bytes, not characters.
AnsiString Format(const InstalledFaceCache &cache)
{
    AnsiString out(kHeader);
    for (const FontFileStamp &file : cache.files) {
        out += kFileRecord;
        out += ' ' + std::to_string(file.size) + ' ' + std::to_string(file.modified);
        AppendText(out, file.path);
    }
    for (const InstalledFaceFacts &face : cache.faces) {
        const uint32_t flags =
            (face.drawable ? kDrawableFlag : 0) | (face.symbol ? kSymbolFlag : 0);
        out += kFaceRecord;
        out += ' ' + std::to_string(flags) + ' ' + std::to_string(face.charSet) + ' ' +
               std::to_string(face.pitchAndFamily);
        AppendText(out, platform::WideToUtf8(face.name));
    }
    out += kEndRecord;
    return out;
}

bool ReadFile(RecordReader &reader, InstalledFaceCache &cache)
{
    FontFileStamp file;
    std::string_view path;
    if (!reader.ReadNumber(file.size, INT64_MAX) || !reader.ReadNumber(file.modified, INT64_MAX) ||
        !reader.ReadText(path))
        return false;
    file.path = AnsiString(path);
    cache.files.push_back(std::move(file));
    return true;
}

bool ReadFace(RecordReader &reader, InstalledFaceCache &cache)
{
    uint32_t flags = 0;
    uint32_t charSet = 0;
    uint32_t pitchAndFamily = 0;
    std::string_view name;
    // Read as 32-bit numbers and limited to 255 so that the casts below lose nothing: 256 fails
    // the file instead of becoming 0.
    if (!reader.ReadNumber(flags, kDrawableFlag | kSymbolFlag) ||
        !reader.ReadNumber(charSet, uint32_t(UINT8_MAX)) ||
        !reader.ReadNumber(pitchAndFamily, uint32_t(UINT8_MAX)) || !reader.ReadText(name))
        return false;
    cache.faces.push_back({platform::Utf8ToWide(name), (flags & kDrawableFlag) != 0,
                           (flags & kSymbolFlag) != 0, uint8_t(charSet), uint8_t(pitchAndFamily)});
    return true;
}

std::optional<InstalledFaceCache> Parse(std::string_view text)
{
    RecordReader reader(text);
    if (!reader.Skip(kHeader))
        return std::nullopt;
    InstalledFaceCache cache;
    // Text cut short before the end record matches no record kind and fails, as do bytes after
    // that record.
    while (!reader.Skip(kEndRecord)) {
        const bool read = reader.Skip(kFileRecord)   ? ReadFile(reader, cache)
                          : reader.Skip(kFaceRecord) ? ReadFace(reader, cache)
                                                     : false;
        if (!read)
            return std::nullopt;
    }
    if (!reader.AtEnd())
        return std::nullopt;
    return cache;
}

// A file that vanished after it was listed gives std::nullopt, and FontFileStamps leaves it out.
// The time is joined into one number: 2 s and 5 ns give 2000000005.
std::optional<FontFileStamp> StampOf(const WideString &path)
{
    FontFileStamp stamp{platform::WideToUtf8(path)};
    struct stat facts = {};
    if (::stat(stamp.path.c_str(), &facts) != 0)
        return std::nullopt;
    constexpr int64_t kNanosecondsPerSecond = 1000000000;
    stamp.size = facts.st_size;
    stamp.modified = int64_t(facts.st_mtim.tv_sec) * kNanosecondsPerSecond + facts.st_mtim.tv_nsec;
    return stamp;
}

} // namespace

std::vector<FontFileStamp> FontFileStamps(const std::vector<WideString> &folders)
{
    std::vector<WideString> paths;
    for (const WideString &folder : folders)
        FindFilesInTree(folder, u"*.*", paths, false);
    std::vector<FontFileStamp> stamps;
    stamps.reserve(paths.size());
    for (const WideString &path : paths) {
        if (auto stamp = StampOf(path))
            stamps.push_back(std::move(*stamp));
    }
    // LoadInstalledFaces compares the lists element by element, so the order of listing must not
    // matter; std::unique also needs equal stamps side by side.
    std::sort(stamps.begin(), stamps.end(),
              [](const FontFileStamp &a, const FontFileStamp &b) { return a.path < b.path; });
    // Folders may lie inside one another.
    stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
    return stamps;
}

std::optional<InstalledFaceCache> ReadInstalledFaceCache(const WideString &path)
{
    // Opened at its end so that tellg gives the size, and an oversized file is refused before
    // memory is taken for it. A failed open counts as size -1.
    std::ifstream in(platform::WideToUtf8(path), std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size < 0 || size > kMaxCacheBytes || !in.seekg(0))
        return std::nullopt;
    AnsiString text(size_t(size), '\0');
    if (!in.read(text.data(), size))
        return std::nullopt;
    return Parse(text);
}

bool WriteInstalledFaceCache(const WideString &path, const InstalledFaceCache &cache)
{
    ForceFolders(ExtractFilePath(path));
    return platform::WriteFileAtomically(platform::WideToUtf8(path), Format(cache)).ok();
}

std::vector<InstalledFaceFacts> LoadInstalledFaces(const WideString &cacheFile,
                                                   const std::vector<WideString> &fontFolders,
                                                   const std::vector<WideString> &faces,
                                                   const ReadFaceFacts &read)
{
    // Stamped before any face is read: a font file changed meanwhile then differs from its stored
    // stamp at the next start, and the facts are read again.
    InstalledFaceCache fresh{FontFileStamps(fontFolders), {}};
    std::map<WideString, InstalledFaceFacts> known;
    const std::optional<InstalledFaceCache> cached = ReadInstalledFaceCache(cacheFile);
    // One differing stamp discards all stored facts, since a face record does not tell which file
    // it came from.
    if (cached && cached->files == fresh.files) {
        for (const InstalledFaceFacts &face : cached->faces)
            known.emplace(face.name, face);
    }
    // The loop notices new faces, the counts notice lost ones: with A, B and C stored but only A
    // and B installed, both are found, yet 3 differs from 2 and the file is rewritten.
    bool changed = !cached || cached->faces.size() != faces.size();
    std::vector<InstalledFaceFacts> drawable;
    for (const WideString &name : faces) {
        const auto found = known.find(name);
        changed = changed || found == known.end();
        fresh.faces.push_back(found != known.end() ? found->second : read(name));
        // The next run looks the face up by the name asked for, whatever name read gave back.
        // Faces that are not drawable are stored too, which saves reading them again.
        fresh.faces.back().name = name;
        if (fresh.faces.back().drawable)
            drawable.push_back(fresh.faces.back());
    }
    // A failed write costs only another reading at the next start; the faces are already in hand.
    if (changed)
        (void)WriteInstalledFaceCache(cacheFile, fresh);
    return drawable;
}

WideString InstalledFaceCacheFile()
{
    const WideString folder =
        GetProgramLocation().portableMode
            ? GetProgramFolder(kHiddenDataFolder)
            : platform::Utf8ToWide(platform::UserCacheFolder()) + u"/Quillmar/";
    // Nothing is put between the two parts, so either folder above must end with a separator.
    return folder + u"font-faces";
}
