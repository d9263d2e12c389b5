/*
 * Makes and reads symbolic links, and picks the address out of Internet shortcut text. Link errors
 * are taken as error codes and come back as a failed Status or an empty path.
 */
#include "foundation/Shortcuts.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "platform/Unicode.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr std::streamsize kMaxShortcutFile = 64 << 10;

} // namespace

bool IsShortcutFile(const WideString &path)
{
    WideString name = ExtractFileName(path);
    // Lowering A to Z is enough to compare with the extension; other letters stay as they are.
    for (WideChar &c : name)
        if (c >= u'A' && c <= u'Z')
            c += 32;
    return name.ends_with(u".lnk");
}

Status CreateShortcut(const WideString &linkPath, const WideString &target)
{
    fs::path link = LocalPath(linkPath);
    std::error_code error;
    // This looks at the link itself, so a link whose target is gone is replaced too. An ordinary
    // file stays, and create_symlink then fails on it.
    if (fs::is_symlink(link, error))
        fs::remove(link, error);
    fs::create_symlink(LocalPath(target), link, error);
    if (error)
        return Status::Fail(kTextCannotCreateFile, {linkPath});
    return Status::Ok();
}

WideString ResolveShortcut(const WideString &linkPath)
{
    fs::path link = LocalPath(linkPath);
    std::error_code error;
    fs::path target = fs::read_symlink(link, error);
    if (error)
        return {};
    if (target.is_relative())
        target = link.parent_path() / target;
    // Dots are folded by text alone, so the target need not exist: /a/b/x.lnk pointing at ../c
    // gives /a/c.
    return platform::Utf8ToWide(target.lexically_normal().string());
}

AnsiString ReadInternetShortcutUrl(const WideString &fileOrText)
{
    AnsiString text = platform::WideToUtf8(fileOrText);
    if (FileExists(fileOrText)) {
        std::ifstream in(LocalPath(fileOrText), std::ios::binary);
        text.assign(static_cast<size_t>(kMaxShortcutFile), '\0');
        in.read(text.data(), kMaxShortcutFile);
        // Cuts the buffer to the bytes read, as most files are shorter than the limit.
        text.resize(static_cast<size_t>(in.gcount()));
    }
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == AnsiString::npos)
            end = text.size();
        if (text.compare(pos, 4, "URL=") == 0)
            return text.substr(pos + 4, end - pos - 4);
        pos = end + 1;
    }
    return {};
}
