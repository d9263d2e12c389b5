/*
 * Turns a list of project entries into the bytes of a project file and back, and repoints the
 * entries of a project that has moved. Writing joins the marked lines as UTF-8 and settles on the
 * byte-order mark last. Reading turns away control bytes first, then picks the encoding, then cuts
 * the lines and strips the marks from both ends. The functions share no state; relocation works on
 * an already decoded list and leaves the file tests to the caller's function.
 */
#include "services/dispatcher/DocProjectText.h"

#include "files/text/TextEncodingGuess.h"
#include "foundation/FolderPaths.h"
#include "foundation/settings/DataPathCoding.h"
#include "platform/CodePage.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::u16string_view kActivateMark = u"*";
constexpr std::u16string_view kReadOnlyMark = u"!r";
constexpr int32_t kAnsiCodePage = 1252;

// Tab and NUL are refused too, so UTF-16 text holding ASCII characters fails on its zero bytes.
bool IsForbiddenControl(unsigned char byte)
{
    return byte < 0x20 && byte != '\n' && byte != '\r';
}

WideString TextOf(std::string_view bytes)
{
    if (bytes.size() > kUtf8Mark.size() && bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        return platform::Utf8ToWide(bytes.substr(kUtf8Mark.size()));
    bool sevenBit = false;
    const std::span<const uint8_t> raw(reinterpret_cast<const uint8_t *>(bytes.data()),
                                       bytes.size());
    if (TextIsUtf8(raw, true, sevenBit))
        return platform::Utf8ToWide(bytes);
    // A failed conversion gives empty text, which decodes to an empty list and not to nullopt.
    return platform::CodePageToWide(kAnsiCodePage, bytes).value_or(WideString());
}

bool HasFolder(const WideString &path)
{
    return !ExtractFilePath(path).empty();
}

} // namespace

std::string EncodeProjectText(const std::vector<ProjectEntry> &entries)
{
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += kLineBreak;
        WideString line = entries[i].Activate ? WideString(kActivateMark) : WideString();
        line += EncodeDataPath(entries[i].Path);
        if (entries[i].ReadOnly)
            line += kReadOnlyMark;
        text += platform::WideToUtf8(line);
    }
    // This waits for the whole text, since a single byte of 0x80 or above in any path marks the
    // file. An empty list gives empty bytes without a mark.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
    return ascii ? text : std::string(kUtf8Mark) + text;
}

std::optional<std::vector<ProjectEntry>> DecodeProjectText(std::string_view bytes,
                                                           const WideString &projectPath)
{
    if (std::any_of(bytes.begin(), bytes.end(),
                    [](char c) { return IsForbiddenControl((unsigned char)c); }))
        return std::nullopt;
    const WideString text = TextOf(bytes);
    const WideString folder = ExtractFilePath(projectPath);
    std::vector<ProjectEntry> entries;
    size_t start = 0;
    // For "a", CR, LF, "b" the size is 4 and start goes 0, 3, 5, which ends the loop. Blank lines
    // are skipped below and do not count towards the limit.
    while (start <= text.size() && entries.size() < kMaxProjectEntries) {
        size_t end = text.find(u'\n', start);
        if (end == WideString::npos)
            end = text.size();
        std::u16string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        ProjectEntry entry;
        if (line.size() >= kReadOnlyMark.size() &&
            line.substr(line.size() - kReadOnlyMark.size()) == kReadOnlyMark) {
            entry.ReadOnly = true;
            line.remove_suffix(kReadOnlyMark.size());
        }
        if (!line.empty() && line.front() == kActivateMark.front()) {
            entry.Activate = true;
            line.remove_prefix(1);
        }
        if (line.empty())
            continue;
        // Decoding comes before the folder test, because only the expanded path shows whether a
        // folder is named.
        entry.Path = DecodeDataPath(WideString(line));
        if (!HasFolder(entry.Path))
            entry.Path = folder + entry.Path;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void RelocateProjectEntries(std::vector<ProjectEntry> &entries, const WideString &projectPath,
                            const std::function<bool(const WideString &)> &exists)
{
    const WideString folder = ExtractFilePath(projectPath);
    const auto beside = [&folder](const ProjectEntry &e) {
        return folder + ExtractFileName(e.Path);
    };
    const bool someMissing = std::any_of(entries.begin(), entries.end(),
                                         [&](const ProjectEntry &e) { return !exists(e.Path); });
    const bool allBeside = std::all_of(entries.begin(), entries.end(),
                                       [&](const ProjectEntry &e) { return exists(beside(e)); });
    // All or nothing: with three entries, one missing and only two found beside the project, no
    // path changes. An empty list stops here as well, having nothing missing.
    if (!someMissing || !allBeside)
        return;
    for (ProjectEntry &entry : entries)
        entry.Path = beside(entry);
}
