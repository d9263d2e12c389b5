/*
 * Reads an INI file into sorted sections, or builds a new one in memory. In read mode the
 * constructor loads the file, converts it to UTF-8 and splits it into groups; SelectSection then
 * picks the group that the Read methods search. In write mode SelectSection and the Write methods
 * append headers and lines to the buffer, and nothing reaches the disk until Save. The modes do
 * not mix: a store opened for writing has no groups, so its reads give defaults, and writes to one
 * opened for reading are ignored.
 */
#include "foundation/settings/TIniFile.h"

#include "foundation/FolderPaths.h"
#include "foundation/text/DecimalText.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::streamoff kMaxFileSize = 64 << 20;
// Files without a byte-order mark that are not UTF-8 come from the Windows ANSI code page.
constexpr int32_t kAnsiCodePage = 1252;

// Compares the keys alone, so the stable sort in Build leaves equal keys in file order.
bool LessByKey(const std::pair<AnsiString, size_t> &a, const std::pair<AnsiString, size_t> &b)
{
    return a.first < b.first;
}

// Accepts leading spaces and then one plus sign, so "  +12" reads as 12. On failure value is left
// as it was.
bool ParseInt32(std::string_view text, int32_t &value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const std::optional<int32_t> read = ReadSignedDecimal(text);
    if (read)
        value = *read;
    return read.has_value();
}

AnsiString ToUtf8Text(std::string_view bytes)
{
    // The mark has to go, or the first line would not begin with "[" and its section would be
    // lost.
    if (bytes.starts_with(kUtf8Bom))
        return AnsiString(bytes.substr(kUtf8Bom.size()));
    // Bytes that are not valid UTF-8 do not survive the way to wide text and back unchanged, so a
    // difference means the file is in the ANSI code page.
    if (platform::WideToUtf8(platform::Utf8ToWide(bytes)) == bytes)
        return AnsiString(bytes);
    return platform::WideToUtf8(platform::CodePageToWide(kAnsiCodePage, bytes).value_or(u""));
}

} // namespace

void TIniFileGroup::Build()
{
    for (AnsiString &line : lines_) {
        size_t equals = line.find('=');
        if (equals == AnsiString::npos)
            continue;
        // The value is copied before the line is cut down to its key. Only the first "=" splits:
        // "a=b=c" gives the key "a" and the value "b=c". Spaces around it are kept as part of
        // either side.
        values_.push_back(line.substr(equals + 1));
        line.resize(equals);
        keys_.emplace_back(std::move(line), values_.size() - 1);
    }
    lines_.clear();
    std::stable_sort(keys_.begin(), keys_.end(), LessByKey);
}

const AnsiString *TIniFileGroup::Find(std::string_view key) const
{
    // Finds the first of several equal keys, which after the stable sort is the first in the file.
    // Build has to have run, since the keys are empty until then.
    auto it =
        std::lower_bound(keys_.begin(), keys_.end(), key,
                         [](const auto &entry, std::string_view k) { return entry.first < k; });
    if (it == keys_.end() || it->first != key)
        return nullptr;
    return &values_[it->second];
}

std::vector<std::pair<AnsiString, AnsiString>> TIniFileGroup::Lines() const
{
    // Build adds one key per value, so each index occurs once and every slot gets filled.
    std::vector<std::pair<AnsiString, AnsiString>> lines(values_.size());
    for (const auto &[key, index] : keys_)
        lines[index] = {key, values_[index]};
    return lines;
}

TIniFile::TIniFile(WideString path, bool writeMode) : path_(std::move(path)), writeMode_(writeMode)
{
    if (!writeMode_)
        Load();
}

void TIniFile::Load()
{
    // Opened at its end so that tellg gives the size; a file that does not open counts as -1 and
    // is refused below.
    std::ifstream in(LocalPath(path_), std::ios::binary | std::ios::ate);
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0 || size > kMaxFileSize)
        return;
    AnsiString bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (in.read(bytes.data(), size))
        Parse(ToUtf8Text(bytes));
}

void TIniFile::Parse(std::string_view text)
{
    TIniFileGroup *group = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        // CR LF and LF CR are one line break.
        if (pos < text.size() && text[pos] != text[pos - 1] &&
            (text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
        // Nothing this short is kept, not even "a=", whose key therefore reads as its default.
        // "[]" is no header either, and the section before it goes on.
        if (line.size() <= 2)
            continue;
        // A header without its closing bracket names no section: the lines up to the next
        // header belong to none and are dropped, as those before the first header are.
        if (line.front() == '[')
            group = line.back() == ']' ? &sections_[AnsiString(line.substr(1, line.size() - 2))]
                                       : nullptr;
        else if (group != nullptr)
            group->AddLine(AnsiString(line));
    }
    // Sorted only after the whole text is read, because a later header may still add lines to an
    // earlier group.
    for (auto &[name, section] : sections_)
        section.Build();
}

void TIniFile::SelectSection(std::string_view name)
{
    AnsiString fullName = Prefix() + AnsiString(name);
    if (!writeMode_) {
        auto it = sections_.find(fullName);
        current_ = it == sections_.end() ? nullptr : &it->second;
        return;
    }
    // Selecting the section being written goes on with it: owners of some of its keys
    // select it themselves.
    if (buffer_.Size() > 0 && fullName == writingSection_)
        return;
    writingSection_ = fullName;
    // A header without keys is cut off again: selecting A and then B with no write between leaves
    // only "[B]". Otherwise a blank line separates the sections. A section selected again after
    // another one gets a second header, which Parse merges with the first.
    if (buffer_.Size() > 2) {
        if (lastHeaderStart_ >= 0)
            buffer_.SetSize(lastHeaderStart_); // the section before received no keys
        else
            buffer_.AppendAnsiString("\r\n");
    }
    lastHeaderStart_ = buffer_.Size();
    buffer_.AppendAnsiString("[" + fullName + "]\r\n");
}

bool TIniFile::ReadBool(std::string_view name, bool def)
{
    // The range turns any larger number into 1, which is true, while a negative one becomes 0 and
    // so false.
    return ReadInteger(name, 0, 1, def ? 1 : 0) != 0;
}

int32_t TIniFile::ReadInteger(std::string_view name, int32_t min, int32_t max, int32_t def)
{
    const AnsiString *text = current_ ? current_->Find(name) : nullptr;
    int32_t value = def;
    // The default is returned without being limited, so it may lie outside the range. With the
    // range 1 to 500 and the default 15, "0" gives 1, "900" gives 500 and "abc" gives 15.
    if (text == nullptr || !ParseInt32(*text, value) || value == def)
        return def;
    // std::clamp is undefined when the maximum is below the minimum, so the minimum then serves as
    // both.
    return std::clamp(value, min, std::max(min, max));
}

AnsiString TIniFile::ReadString(std::string_view name, std::string_view def)
{
    const AnsiString *text = current_ ? current_->Find(name) : nullptr;
    return text ? *text : AnsiString(def);
}

std::vector<AnsiString> TIniFile::SectionNames() const
{
    // The names come in byte order from the map, not in file order.
    std::vector<AnsiString> names;
    for (const auto &[name, section] : sections_)
        names.push_back(name);
    return names;
}

std::vector<std::pair<AnsiString, AnsiString>> TIniFile::SectionLines(std::string_view name) const
{
    auto it = sections_.find(name);
    return it == sections_.end() ? std::vector<std::pair<AnsiString, AnsiString>>{}
                                 : it->second.Lines();
}

void TIniFile::AppendLine(std::string_view a, std::string_view b, std::string_view c)
{
    if (!writeMode_)
        return;
    buffer_.Append(a.data(), static_cast<int32_t>(a.size()));
    buffer_.Append(b.data(), static_cast<int32_t>(b.size()));
    buffer_.Append(c.data(), static_cast<int32_t>(c.size()));
    buffer_.AppendAnsiString("\r\n");
    // The section now has a line of its own, so neither SelectSection nor Save may cut its header
    // off.
    lastHeaderStart_ = -1;
}

void TIniFile::WriteBool(std::string_view name, bool value)
{
    AppendLine(name, "=", value ? "1" : "0");
}

void TIniFile::WriteInteger(std::string_view name, int32_t value)
{
    AppendLine(name, "=", std::to_string(value));
}

void TIniFile::WriteString(std::string_view name, std::string_view value)
{
    AppendLine(name, "=", value);
}

// Only for a store opened for writing: with an empty buffer the file would be replaced by an empty
// one.
Status TIniFile::Save()
{
    // A last section that received no keys is left out like the others.
    int32_t end = lastHeaderStart_ >= 0 ? lastHeaderStart_ : buffer_.Size();
    std::string_view text(reinterpret_cast<const char *>(buffer_.Data()), static_cast<size_t>(end));
    // The file ends with its last line's text, without the break or the blank line left before a
    // header that was cut off.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    bool ascii = std::all_of(text.begin(), text.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    AnsiString file = ascii ? AnsiString() : AnsiString(kUtf8Bom);
    file += text;
    return platform::WriteFileAtomically(LocalPath(path_), file);
}
