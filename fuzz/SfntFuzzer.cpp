// Any bytes read as a TrueType or OpenType font file or collection: the tables of its
// first font through every table reader, as font handles read them, and every font of
// the file as the search for font files reads them.
#include "foundation/fonts/FindFontFiles.h"
#include "foundation/fonts/FontCodePoints.h"
#include "platform/fonts/FontCmap.h"
#include "platform/fonts/FontKerning.h"
#include "platform/fonts/FontNameTable.h"
#include "platform/fonts/FontTables.h"
#include "platform/fonts/SfntDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using platform::FontTag;

// The one folder that the initializer sets and each input writes into. The string is built on the
// first call.
std::string &FontFolder()
{
    static std::string folder;
    return folder;
}

void ReadCmap(std::string_view table)
{
    const auto cmap = platform::FontCmap::Parse(table);
    if (!cmap)
        return;
    // Both ends of each range are looked up, since an index computed from a range is most likely
    // to leave the table there.
    for (const platform::CmapSubtable &subtable : cmap->Subtables())
        for (const platform::CodeRange &range : cmap->Ranges(subtable)) {
            cmap->GlyphIndex(subtable, range.first);
            cmap->GlyphIndex(subtable, range.last);
        }
    cmap->IsSymbol();
    // 0x1F600 lies above 0xFFFF, so the lookup also gets a code that does not fit in 16 bits.
    for (uint32_t code : {0x20u, 0x41u, 0xE9u, 0xF041u, 0x4E00u, 0xFFFFu, 0x1F600u})
        cmap->GlyphForCharacter(code);
    bool found = false;
    FontCodePoints(&*cmap, found);
}

void ReadTables(const platform::SfntDirectory &font)
{
    platform::ParseHeadTable(font.Table(FontTag("head")));
    platform::ParseHheaTable(font.Table(FontTag("hhea")));
    platform::ParseOs2Table(font.Table(FontTag("OS/2")));
    platform::ParsePostTable(font.Table(FontTag("post")));
    platform::ParseMaxpGlyphCount(font.Table(FontTag("maxp")));
    platform::ParseKernTable(font.Table(FontTag("kern")));
    if (const auto names = platform::FontNameTable::Parse(font.Table(FontTag("name"))))
        for (uint16_t id : {platform::kNameFamily, platform::kNameSubfamily,
                            platform::kNameFullName, platform::kNameTypographicFamily})
            names->Find(id);
    ReadCmap(font.Table(FontTag("cmap")));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal.
    char folder[] = "/tmp/qm-fuzz-fonts-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    FontFolder() = folder;
    // Registered after the first FontFolder() call: exit work runs in reverse order, so the folder
    // is removed while the string still exists.
    std::atexit([] { std::filesystem::remove_all(FontFolder()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    const auto offsets = platform::SfntFontOffsets(file);
    if (!offsets.empty())
        if (const auto font = platform::SfntDirectory::Parse(file, offsets.front()))
            ReadTables(*font);

    // Each input reuses this name, and "wb" truncates, so a short input keeps no tail of a longer
    // one before it.
    const std::string path = FontFolder() + "/font.ttf";
    if (std::FILE *out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        // Closing flushes the buffered bytes, so the search below finds the whole input on disk.
        std::fclose(out);
    }
    std::vector<TFontFamilyName> names;
    std::vector<TFontFile> files;
    // Widening char by char holds because the folder's path is plain ASCII.
    FindFontFilesIn({WideString(FontFolder().begin(), FontFolder().end())}, names, files);
    return 0;
}
