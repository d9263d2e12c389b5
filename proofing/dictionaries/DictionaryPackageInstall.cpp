/*
 * Installs a dictionary archive into a folder in three stages: check the whole listing, extract
 * the new files under temporary names, then link them to their final names. A refusal or a failed
 * extraction returns before the linking stage, so no target file has appeared by then. The result
 * lists the files that were put in place, and Installed tells whether all stages succeeded.
 */
#include "proofing/dictionaries/DictionaryPackageInstall.h"

#include "foundation/FolderPaths.h"
#include "foundation/archives/TUnpackedZip.h"
#include "foundation/archives/ZipFormat.h"
#include "platform/LittleEndianView.h"
#include "platform/StringCompare.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The kinds of file a dictionary package may hold.
constexpr std::array<std::u16string_view, 8> kDataExtensions = {
    u".asc", u".dic", u".aff", u".tlx", u".zlx", u".txt", u".hyph", u".thes"};
constexpr std::u16string_view kPartExtension = u".part";

// Owns the descriptor for the length of the installation; copying is disabled so that it is closed
// only once.
class OpenFile
{
public:
    explicit OpenFile(const WideString &path)
        : fd_(::open(LocalPath(path).c_str(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// The number of entries the archive's end record declares; the reader lists only those
// it accepts, so a difference means an entry was refused.
std::optional<uint32_t> DeclaredEntries(int fd)
{
    struct stat facts
    {
    };
    if (::fstat(fd, &facts) != 0 || facts.st_size < off_t(kZipEndRecordSize))
        return std::nullopt;
    // The end record is looked for in the very last bytes of the file, so an archive with a
    // trailing comment fails the signature test and is refused.
    std::array<char, kZipEndRecordSize> end{};
    if (::pread(fd, end.data(), end.size(), facts.st_size - off_t(end.size())) !=
        ssize_t(end.size()))
        return std::nullopt;
    const platform::LittleEndianView view(std::string_view(end.data(), end.size()));
    if (view.U32(0) != kZipEndSignature)
        return std::nullopt;
    return view.U16(10);
}

bool IsDataFileName(std::u16string_view name)
{
    // Refusing both separators keeps every entry directly in the target folder, with no
    // subfolders.
    if (name.empty() || name.find(u'/') != std::u16string_view::npos ||
        name.find(u'\\') != std::u16string_view::npos)
        return false;
    return std::any_of(kDataExtensions.begin(), kDataExtensions.end(),
                       [name](std::u16string_view extension) {
                           // The name must be longer than its extension: "en.dic" passes with 6
                           // characters against 4, while a bare ".dic" does not.
                           return name.size() > extension.size() &&
                                  platform::EqualIgnoreCase(
                                      name.substr(name.size() - extension.size()), extension);
                       });
}

// Every entry a data file of the folder, and the total unpacked size bounded.
bool PackageIsSound(const TUnpackedZip &zip, uint32_t declared, const WideString &folder)
{
    if (declared == 0 || uint32_t(zip.Count()) != declared)
        return false;
    uint64_t total = 0;
    for (int32_t i = 0; i < zip.Count(); ++i) {
        const WideString &path = zip.Path(i);
        if (!path.starts_with(folder) ||
            !IsDataFileName(std::u16string_view(path).substr(folder.size())))
            return false;
        // The sum uses the unpacked sizes listed in the archive, so an oversized package is
        // refused before anything is extracted. The limit itself is still allowed.
        total += zip.Find(path)->UncompressedSize;
        if (total > kMaxDictionaryPackageBytes)
            return false;
    }
    return true;
}

void RemoveFiles(const std::vector<WideString> &paths)
{
    // Failures are ignored, so a part that was never created does no harm.
    for (const WideString &path : paths)
        ::unlink(LocalPath(path).c_str());
}

} // namespace

DictionaryInstallResult InstallDictionaryPackage(const WideString &archive,
                                                 const WideString &folder)
{
    DictionaryInstallResult result;
    OpenFile file(archive);
    if (file.Fd() < 0)
        return result;
    const std::optional<uint32_t> declared = DeclaredEntries(file.Fd());
    // The reader shares the descriptor with the count above; it is declared after the file object
    // and is therefore destroyed before the descriptor closes.
    TUnpackedZip zip(file.Fd(), folder);
    if (!declared || !PackageIsSound(zip, *declared, folder))
        return result;
    // Each new file is extracted whole (its CRC checked) before any is put in place.
    std::vector<std::pair<WideString, WideString>> pending;
    std::vector<WideString> parts;
    for (int32_t i = 0; i < zip.Count(); ++i) {
        const WideString &target = zip.Path(i);
        // Files already present are kept as they are. If that holds for every entry, nothing is
        // pending and the package counts as installed with an empty Written list.
        if (FileExists(target))
            continue;
        const WideString part = target + WideString(kPartExtension);
        // Noted before the extraction, so that a half-written part is also deleted when it fails.
        parts.push_back(part);
        if (!zip.ExtractEntry(target, part)) {
            RemoveFiles(parts);
            return result;
        }
        pending.emplace_back(part, target);
    }
    // A hard link never replaces a file that appeared meanwhile.
    bool complete = true;
    for (const auto &[part, target] : pending) {
        // The link gives "en.dic.part" the second name "en.dic"; when the part name is removed
        // below, the data stays under the target name.
        if (::link(LocalPath(part).c_str(), LocalPath(target).c_str()) == 0)
            result.Written.push_back(target);
        else
            complete = complete && errno == EEXIST;
    }
    RemoveFiles(parts);
    // A target that already exists does not spoil the result, but any other link error does. The
    // loop still tries the remaining files, and those already linked stay in place and in Written.
    result.Installed = complete;
    return result;
}
