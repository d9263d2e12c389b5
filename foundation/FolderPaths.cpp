/*
 * Takes path strings apart, puts them together and cleans them, and wraps a few folder operations
 * of the file system. The latter convert the path with LocalPath and pass an error code, so a file
 * system failure shows in the result or is ignored instead of being thrown. PushCurrentFolder and
 * PopCurrentFolder share one stack for the whole process, so their calls must be paired.
 */
#include "foundation/FolderPaths.h"

#include "platform/Unicode.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<WideString> &FolderStack()
{
    static std::vector<WideString> stack;
    return stack;
}

} // namespace

AnsiString LocalPath(const WideString &path)
{
    return platform::WideToUtf8(path);
}

WideString IncludeTrailingBackslash(const WideString &path)
{
    if (path.empty() || path.back() == kPathDelimiter)
        return path;
    return path + kPathDelimiter;
}

WideString ExcludeTrailingBackslash(const WideString &path)
{
    if (path.empty() || path.back() != kPathDelimiter)
        return path;
    return path.substr(0, path.size() - 1);
}

WideString ExtractFileName(std::u16string_view path)
{
    size_t slash = path.rfind(kPathDelimiter);
    return WideString(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

WideString ExtractFilePath(std::u16string_view path)
{
    size_t slash = path.rfind(kPathDelimiter);
    return slash == std::u16string_view::npos ? WideString()
                                              : WideString(path.substr(0, slash + 1));
}

bool FileExists(const WideString &path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(LocalPath(path), error);
}

bool FolderExists(const WideString &path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(LocalPath(path), error);
}

// The result of create_directories is not used, because it is also false when the folder was there
// already; the check afterwards decides.
bool ForceFolders(const WideString &path)
{
    if (path.empty())
        return false;
    std::error_code error;
    fs::create_directories(LocalPath(path), error);
    return FolderExists(path);
}

// A folder that cannot be opened also yields the end iterator and so counts as empty.
bool IsFolderEmpty(const WideString &path)
{
    std::error_code error;
    return fs::directory_iterator(LocalPath(path), error) == fs::directory_iterator();
}

// The path must end with a separator, because each round first drops the last character.
// "/home/ann/" becomes "/home/ann", gives "ann" and leaves "/home/"; then come "home" and, from
// the remaining "/", the empty root name.
void SplitPathIntoFolders(const WideString &path, std::vector<WideString> &names)
{
    names.clear();
    WideString rest = path;
    while (!rest.empty()) {
        rest.pop_back();
        size_t cut = rest.rfind(kPathDelimiter);
        size_t start = cut == WideString::npos ? 0 : cut + 1;
        names.insert(names.begin(), rest.substr(start));
        rest.resize(start);
    }
}

WideString StripInvalidFileNameChars(const WideString &name)
{
    static constexpr std::u16string_view kInvalid = u"\"*/:<>?\\|";
    WideString out;
    for (WideChar c : name)
        if (c >= 32 && kInvalid.find(c) == std::u16string_view::npos)
            out.push_back(c);
    return out;
}

WideString ExpandToLongPath(const WideString &path)
{
    std::error_code error;
    fs::path full = fs::absolute(LocalPath(path), error);
    if (error || path.empty())
        return path;
    // The cleaning of "." and ".." works on the text alone, so links are not resolved and the path
    // need not exist.
    return platform::Utf8ToWide(full.lexically_normal().string());
}

WideString GetCurrentFolder()
{
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? WideString() : IncludeTrailingBackslash(platform::Utf8ToWide(current.string()));
}

void PushCurrentFolder()
{
    FolderStack().push_back(GetCurrentFolder());
}

void PopCurrentFolder()
{
    if (FolderStack().empty())
        return;
    std::error_code error;
    fs::current_path(LocalPath(FolderStack().back()), error);
    // The entry is removed even when the folder could not be entered, which keeps the stack in
    // step with the pushes.
    FolderStack().pop_back();
}

WideString FileExtension(const WideString &path)
{
    // The folder part is cut off first, so that "/a.b/file" has no extension. A name such as
    // ".profile" is an extension as a whole.
    const WideString name = ExtractFileName(path);
    const size_t dot = name.rfind(u'.');
    return dot == WideString::npos ? WideString() : name.substr(dot);
}

WideString LowerFileExtension(const WideString &path)
{
    WideString extension = FileExtension(path);
    for (WideChar &ch : extension) {
        if (ch >= u'A' && ch <= u'Z')
            ch = static_cast<WideChar>(ch - u'A' + u'a');
    }
    return extension;
}
