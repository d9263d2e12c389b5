/*
 * Opens a pack file and wraps its descriptor in a reader that extracts single members by name. The
 * descriptor stays open as long as the reader lives.
 */
#include "foundation/languages/LanguagePackArchive.h"

#include "foundation/FolderPaths.h"
#include "foundation/archives/TUnpackedZip.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Entries are looked up by this prefix + their name; nothing is extracted under it, as
// every extraction names its own target.
constexpr char16_t kEntryRoot[] = u"/pack/";

// Takes over the descriptor it is given and closes it on destruction, so the caller must not close
// it as well.
class ZipLanguagePack : public TLanguagePackArchive
{
public:
    explicit ZipLanguagePack(int fd) : fd_(fd), zip_(fd, kEntryRoot) {}
    ~ZipLanguagePack() override { ::close(fd_); }

    bool ExtractEntry(const AnsiString &member, const WideString &target) override
    {
        WideString name = platform::Utf8ToWide(member);
        // Members may be named with backslashes, while the lookup uses slashes: "Menus\Main.txt"
        // is looked up as "/pack/Menus/Main.txt".
        std::replace(name.begin(), name.end(), u'\\', u'/');
        const WideString entry = kEntryRoot + name;
        // The lookup comes first, so an unknown member returns false without an extraction being
        // tried.
        return zip_.Find(entry) != nullptr && zip_.ExtractEntry(entry, target);
    }

private:
    int fd_;
    TUnpackedZip zip_;
};

} // namespace

std::unique_ptr<TLanguagePackArchive> OpenZipLanguagePack(const WideString &pack)
{
    // O_CLOEXEC keeps the descriptor from being inherited by programs started with exec.
    const int fd = ::open(LocalPath(pack).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_unique<ZipLanguagePack>(fd);
}
