/*
 * Builds a list of family names and a table of font files, joined by index: the file field of a
 * name is a position in files. Each file found in the folders is mapped into memory and its fonts
 * are parsed, and each family name of a font adds one entry to both lists. Sorting without regard
 * to case then brings the entries of one family together, which CompleteStyles relies on when it
 * adds the missing styles and sorts again.
 */
#include "foundation/FindFontFiles.h"

#include "foundation/FolderTrees.h"
#include "platform/CodePage.h"
#include "platform/FontFaces.h"
#include "platform/FontNameTable.h"
#include "platform/FontTables.h"
#include "platform/SfntDirectory.h"
#include "platform/StringCompare.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr uint16_t kMacRomanEncoding = 0;

// Windows encodings 2 to 6 hold double-byte code pages, not UTF-16.
bool IsUtf16Record(const platform::FontNameRecord &r)
{
    return r.platformId == platform::kPlatformUnicode ||
           (r.platformId == platform::kPlatformWindows && (r.encodingId < 2 || r.encodingId > 6));
}

WideString DecodeName(const platform::FontNameRecord &r)
{
    if (IsUtf16Record(r))
        return platform::DecodeUtf16BigEndian(r.bytes);
    if (r.platformId == platform::kPlatformMacintosh && r.encodingId == kMacRomanEncoding)
        return platform::CodePageToWide(platform::kMacRomanCodePage, r.bytes).value_or(u"");
    // Records in other encodings give an empty name, which FamilyNames drops.
    return {};
}

WideString Trimmed(const WideString &text)
{
    const size_t first = text.find_first_not_of(u" \t\r\n");
    if (first == WideString::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1);
}

bool SameName(std::u16string_view a, std::u16string_view b)
{
    return platform::CompareIgnoreCase(a, b) == 0;
}

// The family names of one font, each once; none when the font is damaged.
std::vector<WideString> FamilyNames(const platform::SfntDirectory &font)
{
    const auto table = platform::FontNameTable::Parse(font.Table(platform::FontTag("name")));
    std::vector<WideString> names;
    if (!table)
        return names;
    for (const auto &record : table->Records()) {
        if (record.nameId != platform::kNameFamily)
            continue;
        // The name table may repeat the family name for several platforms and languages. The
        // comparison ignores case, and the spelling met first is kept.
        WideString name = Trimmed(DecodeName(record));
        if (!name.empty() && std::none_of(names.begin(), names.end(),
                                          [&name](const auto &n) { return SameName(n, name); }))
            names.push_back(std::move(name));
    }
    return names;
}

void ReadFontFile(const WideString &path, std::vector<TFontFamilyName> &names,
                  std::vector<TFontFile> &files)
{
    QFile file(QString::fromStdU16String(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return;
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return;
    // This view points into the mapping, which ends when the QFile is destroyed, so nothing that
    // refers to it may outlive this function.
    const std::string_view bytes(reinterpret_cast<const char *>(mapped), size_t(file.size()));
    for (uint32_t offset : platform::SfntFontOffsets(bytes)) {
        const auto font = platform::SfntDirectory::Parse(bytes, offset);
        if (!font)
            continue;
        const auto head = platform::ParseHeadTable(font->Table(platform::FontTag("head")));
        if (!head)
            continue;
        for (WideString &name : FamilyNames(*font)) {
            // The index is taken before the file is added, so it names the entry that the next
            // line appends. The two pushes must stay in this order.
            names.push_back({std::move(name), int32_t(files.size())});
            // The low two bits of macStyle are bold (1) and italic (2), which keeps style within 0
            // to 3, as the array in CompleteStyles needs.
            files.push_back({path, head->macStyle & 3});
        }
    }
}

// The stable sort leaves equal names in the order they were found, so of two files with the same
// lowest style CompleteStyles takes the first.
void SortNames(std::vector<TFontFamilyName> &names)
{
    std::stable_sort(names.begin(), names.end(), [](const auto &a, const auto &b) {
        return platform::CompareIgnoreCase(a.name, b.name) < 0;
    });
}

// Gives every family the styles it lacks, pointing to its lowest-style file.
void CompleteStyles(std::vector<TFontFamilyName> &names, std::vector<TFontFile> &files)
{
    // The count is fixed before the loop because new names are appended behind the sorted part and
    // must not be visited as families of their own.
    const size_t count = names.size();
    for (size_t first = 0, last = 0; first < count; first = last) {
        std::array<bool, 4> present{};
        size_t lowest = first;
        for (last = first; last < count && SameName(names[last].name, names[first].name); ++last) {
            const int32_t style = files[size_t(names[last].file)].style;
            present[size_t(style)] = true;
            if (style < files[size_t(names[lowest].file)].style)
                lowest = last;
        }
        // A family with only styles 0 and 1 gains entries for 2 and 3, both with the path of its
        // style 0 file. Entries are reached by index, since the pushes may move the vectors'
        // storage.
        for (int32_t style = 0; style < 4; ++style) {
            if (present[size_t(style)])
                continue;
            files.push_back({files[size_t(names[lowest].file)].path, style});
            names.push_back({names[first].name, int32_t(files.size() - 1)});
        }
    }
    SortNames(names);
}

} // namespace

void FindFontFilesIn(const std::vector<WideString> &folders, std::vector<TFontFamilyName> &names,
                     std::vector<TFontFile> &files)
{
    names.clear();
    files.clear();
    for (const WideString &folder : folders) {
        std::vector<WideString> paths;
        FindFilesInTree(folder, u"*.*", paths, false);
        for (const WideString &path : paths)
            ReadFontFile(path, names, files);
    }
    SortNames(names);
    CompleteStyles(names, files);
}

void FindFontFiles(std::vector<TFontFamilyName> &names, std::vector<TFontFile> &files)
{
    FindFontFilesIn(platform::FontFolders(), names, files);
}
