/*
 * Builds the list of font families and the files that hold them. Each font read adds one
 * FoundStyle per family name; duplicates are then reduced to the newest, and the rest is split
 * into names and files. Names refer to files by index, so the names can be sorted freely, while
 * the files may only be appended to. CompleteStyles runs last and needs the names grouped by
 * family, which the sort in KeepNewestOfEachStyle provides.
 */
#include "foundation/fonts/FindFontFiles.h"

#include "foundation/FolderTrees.h"
#include "platform/CodePage.h"
#include "platform/StringCompare.h"
#include "platform/fonts/FontFaces.h"
#include "platform/fonts/FontNameTable.h"
#include "platform/fonts/FontTables.h"
#include "platform/fonts/SfntDirectory.h"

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
    // Other encodings give an empty name, which FamilyNames drops.
    return {};
}

WideString Trimmed(const WideString &text)
{
    const size_t first = text.find_first_not_of(u" \t\r\n");
    if (first == WideString::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1);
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
        WideString name = Trimmed(DecodeName(record));
        // A name table commonly repeats the family for several platforms and languages; spellings
        // that differ only in case count as one, and the first is kept.
        if (!name.empty() && std::none_of(names.begin(), names.end(), [&name](const auto &n) {
                return platform::EqualIgnoreCase(n, name);
            }))
            names.push_back(std::move(name));
    }
    return names;
}

// One style of a family as one font file holds it.
struct FoundStyle
{
    WideString family;
    TFontFile file;
    int32_t revision = 0; // the 'head' table's fontRevision
};

void ReadFontFile(const WideString &path, std::vector<FoundStyle> &found)
{
    QFile file(QString::fromStdU16String(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return;
    // The mapping lasts no longer than the QFile, so what goes into found must own its data and
    // not point into these bytes.
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return;
    const std::string_view bytes(reinterpret_cast<const char *>(mapped), size_t(file.size()));
    // A collection has several fonts in one file. A damaged one is skipped on its own, and the
    // others are still read.
    for (uint32_t offset : platform::SfntFontOffsets(bytes)) {
        const auto font = platform::SfntDirectory::Parse(bytes, offset);
        if (!font)
            continue;
        const auto head = platform::ParseHeadTable(font->Table(platform::FontTag("head")));
        if (!head)
            continue;
        // The mask keeps the bold bit (1) and the italic bit (2), so 0x21 gives 1. CompleteStyles
        // relies on the resulting range 0 to 3 when it indexes its array. A font with two family
        // names is entered under both, with the same path.
        for (WideString &name : FamilyNames(*font))
            found.push_back({std::move(name), {path, head->macStyle & 3}, head->fontRevision});
    }
}

// Two packages may install one family (an older and a newer version side by side): each
// style of a family keeps the file of the highest revision, the first found among equals.
void KeepNewestOfEachStyle(std::vector<FoundStyle> &found)
{
    // std::unique below keeps the first entry of each run, so equal family and style must be
    // adjacent with the highest revision in front. The stable sort leaves equal revisions in the
    // order they were found.
    std::stable_sort(found.begin(), found.end(), [](const FoundStyle &a, const FoundStyle &b) {
        if (const int order = platform::CompareIgnoreCase(a.family, b.family))
            return order < 0;
        if (a.file.style != b.file.style)
            return a.file.style < b.file.style;
        return a.revision > b.revision;
    });
    const auto sameStyle = [](const FoundStyle &a, const FoundStyle &b) {
        return a.file.style == b.file.style && platform::EqualIgnoreCase(a.family, b.family);
    };
    found.erase(std::unique(found.begin(), found.end(), sameStyle), found.end());
}

void SortNames(std::vector<TFontFamilyName> &names)
{
    std::stable_sort(names.begin(), names.end(), [](const auto &a, const auto &b) {
        return platform::CompareIgnoreCase(a.name, b.name) < 0;
    });
}

// Gives every family the styles it lacks, pointing to its lowest-style file.
void CompleteStyles(std::vector<TFontFamilyName> &names, std::vector<TFontFile> &files)
{
    // The loop appends to names, so the count is taken beforehand and just the original entries
    // are walked.
    const size_t count = names.size();
    for (size_t first = 0, last = 0; first < count; first = last) {
        std::array<bool, 4> present{};
        size_t lowest = first;
        // Advances last to the end of the family's run; this finds the whole family only because
        // the names arrive sorted.
        for (last = first;
             last < count && platform::EqualIgnoreCase(names[last].name, names[first].name);
             ++last) {
            const int32_t style = files[size_t(names[last].file)].style;
            present[size_t(style)] = true;
            if (style < files[size_t(names[lowest].file)].style)
                lowest = last;
        }
        // A family with regular and italic (0 and 2) gets entries for 1 and 3, both with the path
        // of the regular file. The style stored there is the one asked for, not the one the file
        // holds.
        for (int32_t style = 0; style < 4; ++style) {
            if (present[size_t(style)])
                continue;
            // The new element copies the path before the vector grows, so reading from the same
            // vector here is valid.
            files.push_back({files[size_t(names[lowest].file)].path, style});
            names.push_back({names[first].name, int32_t(files.size() - 1)});
        }
    }
    // The added entries stand behind all families; the stable sort brings them back to their own,
    // after the styles it already had.
    SortNames(names);
}

} // namespace

void FindFontFilesIn(const std::vector<WideString> &folders, std::vector<TFontFamilyName> &names,
                     std::vector<TFontFile> &files)
{
    std::vector<FoundStyle> found;
    for (const WideString &folder : folders) {
        std::vector<WideString> paths;
        FindFilesInTree(folder, u"*.*", paths, false);
        for (const WideString &path : paths)
            ReadFontFile(path, found);
    }
    KeepNewestOfEachStyle(found);
    names.clear();
    files.clear();
    for (FoundStyle &style : found) {
        // The size before the next line's push_back is the index that file will get, so these two
        // lines must keep their order.
        names.push_back({std::move(style.family), int32_t(files.size())});
        files.push_back(std::move(style.file));
    }
    CompleteStyles(names, files);
}

void FindFontFiles(std::vector<TFontFamilyName> &names, std::vector<TFontFile> &files)
{
    FindFontFilesIn(platform::FontFolders(), names, files);
}
