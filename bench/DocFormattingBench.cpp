// DOC: reading a generated Word 97 file full of formatting through the real loading
// driver from memory: a character run every five words, a styled paragraph every line,
// a table row of three cells every 20 paragraphs.
#include "DocLoading.h"

#include "platform/LittleEndian.h"
#include "platform/compoundfile/CompoundFileWriter.h"

#include <string>
#include <vector>

namespace {

constexpr size_t kTextSize = 8 * 1024 * 1024;
constexpr uint32_t kTextStart = 1536;
constexpr size_t kPage = 512;
constexpr int kParagraphsPerRow = 20;

std::string Le16(uint16_t v)
{
    std::string s;
    platform::AppendLittleEndian16(s, v);
    return s;
}

std::string Le32(uint32_t v)
{
    std::string s;
    platform::AppendLittleEndian32(s, v);
    return s;
}

struct Run
{
    uint32_t limit; // the first run starts at the text's start
    size_t list;    // index of its property list
};

// Both run lists cover the whole text without gaps: a row or paragraph closes its runs before the
// next begins, so the last limit in each equals bytes.size().
struct Text
{
    std::string bytes;
    std::vector<Run> chars;
    std::vector<Run> pars;
};

// Property lists: character ones are CHPXs, paragraph ones PAPXs (style number first).
const std::vector<std::string> &CharLists()
{
    // Run::list is an index into this order; table rows use the empty list at 0. The list with a
    // zero byte is given its length, as a plain literal would stop there.
    static const std::vector<std::string> lists = {
        "", "\x35\x08\x01", "\x36\x08\x01", std::string("\x43\x4A\x18\x00", 4),
        std::string("\x42\x2A\x06", 3) + std::string("\x35\x08\x01", 3)};
    return lists;
}

const std::vector<std::string> &ParLists()
{
    // MakeText relies on this order: 0 to 2 are for prose, 3 for cells and 4 for the end of a row.
    static const std::vector<std::string> lists = [] {
        const std::string inTable = std::string("\x16\x24\x01", 3);
        std::string defTable = Le16(0xD608);
        std::string cells(1, '\x03');
        cells += Le16(0) + Le16(2000) + Le16(4000) + Le16(6000);
        for (int i = 0; i < 3; ++i)
            cells += Le16(0) + Le16(0) + Le32(0x00060108) + Le32(0x00060108) + Le32(0x00060108) +
                     Le32(0x00060108);
        // The stored length is one more than the bytes after it: 1 count byte, 4 edges of 2 bytes
        // and 3 cells of 20 bytes make 69, written as 70.
        defTable += Le16(static_cast<uint16_t>(cells.size() + 1)) + cells;
        return std::vector<std::string>{
            Le16(1) + "\x03\x24\x03" + Le16(0xA413) + Le16(120),
            Le16(2) + Le16(0x840F) + Le16(720) + Le16(0x8411) + Le16(static_cast<uint16_t>(-360)),
            Le16(1) + "\x03\x24\x01" + "\x06\x24\x01",
            Le16(0) + inTable,
            Le16(0) + inTable + "\x17\x24\x01" + defTable + Le16(0x9602) + Le16(108),
        };
    }();
    return lists;
}

Text MakeText()
{
    static const char *const words[] = {"quick", "brown", "fox", "jumps",   "over",   "the",
                                        "lazy",  "dog",   "and", "caf\xE9", "stands", "there"};
    Text text;
    for (int paragraph = 0; text.bytes.size() < kTextSize; ++paragraph) {
        if (paragraph % kParagraphsPerRow == kParagraphsPerRow - 1) {
            for (const char *cell : {"one\x07", "two\x07", "three\x07"}) {
                text.bytes += cell;
                text.pars.push_back({static_cast<uint32_t>(text.bytes.size()), 3});
            }
            // A further cell mark forms the row's own end paragraph, whose list holds the table
            // definition.
            text.bytes += '\x07';
            text.pars.push_back({static_cast<uint32_t>(text.bytes.size()), 4});
            text.chars.push_back({static_cast<uint32_t>(text.bytes.size()), 0});
            continue;
        }
        for (int word = 0; word < 15; ++word) {
            text.bytes += words[(paragraph + word) % 12];
            text.bytes += word == 14 ? '\r' : ' ';
            // Runs close after words 4, 9 and 14, the last one taking in the paragraph mark. Those
            // numbers are five apart and there are five lists, so the three runs of a paragraph
            // share one list: paragraph 0 takes list 4, paragraph 1 takes list 0.
            if (word % 5 == 4)
                text.chars.push_back(
                    {static_cast<uint32_t>(text.bytes.size()),
                     static_cast<size_t>((paragraph + word) % CharLists().size())});
        }
        text.pars.push_back(
            {static_cast<uint32_t>(text.bytes.size()), static_cast<size_t>(paragraph % 3)});
    }
    return text;
}

// Runs packed into FKP pages; each page holds the property lists its runs use once.
std::string Pages(const std::vector<Run> &runs, const std::vector<std::string> &lists,
                  bool paragraph, uint32_t firstPage, std::string &binTable)
{
    // Bytes per run after the positions: one offset byte, and for paragraphs 12 more that stay
    // zero.
    const size_t entry = paragraph ? 13 : 1;
    std::string layout(kPage, '\0'); // the lists every page keeps at its end
    std::vector<uint8_t> offsets;
    size_t top = kPage - 1;
    for (std::string list : lists) {
        // Paragraph lists give their length in 16-bit words, so an odd one is padded first.
        if (paragraph && list.size() % 2)
            list += '\0';
        const std::string bytes =
            std::string(1, static_cast<char>(paragraph ? list.size() / 2 : list.size())) + list;
        // Lists are stacked downwards from the count byte at 511 and start at even addresses,
        // since the page stores half the address in one byte. The empty character list lands at
        // 510, stored as 255.
        top = (top - bytes.size()) & ~size_t{1};
        layout.replace(top, bytes.size(), bytes);
        offsets.push_back(static_cast<uint8_t>(top / 2));
    }
    // n runs need n + 1 positions of 4 bytes and n entries, all below the lowest list. The
    // character lists reach down to 488, giving (488 - 4) / 5 = 96 runs; the paragraph lists reach
    // 382, giving 378 / 17 = 22.
    const size_t perPage = (top - 4) / (4 + entry);
    std::string pages;
    uint32_t fc = kTextStart;
    binTable = Le32(fc);
    std::string numbers;
    for (size_t first = 0; first < runs.size(); first += perPage) {
        const size_t n = std::min(perPage, runs.size() - first);
        std::string page = layout;
        platform::WriteLittleEndian32(page.data(), fc);
        for (size_t j = 0; j < n; ++j) {
            fc = kTextStart + runs[first + j].limit;
            platform::WriteLittleEndian32(page.data() + 4 * (j + 1), fc);
            // The entries follow n + 1 positions, so on a short last page they start earlier than
            // on a full one.
            page[4 * (n + 1) + j * entry] = static_cast<char>(offsets[runs[first + j].list]);
        }
        page[kPage - 1] = static_cast<char>(n);
        pages += page;
        binTable += Le32(fc);
        // The page is already appended, hence the - 1. Numbers are gathered apart because the bin
        // table holds all positions before them.
        numbers += Le32(firstPage + static_cast<uint32_t>(pages.size() / kPage) - 1);
    }
    binTable += numbers;
    return pages;
}

std::string StyleSheet()
{
    // 18 is the size of the header after this field, 2 + 2 + 14. 10 is the size of the fixed part
    // that each style puts before its name.
    std::string stsh = Le16(18) + Le16(3) + Le16(10) + std::string(14, '\0');
    const auto style = [&](uint16_t sti, const std::u16string &name, const std::string &papx,
                           const std::string &chpx) {
        // The shift binds tighter than the or: Normal gets 4095 in the upper 12 bits, which means
        // no base style, and the others get 0, which bases them on Normal.
        std::string std =
            Le16(sti) + Le16(1 | (sti == 0 ? 4095 : 0) << 4) + Le16(0) + std::string(4, '\0');
        std += Le16(static_cast<uint16_t>(name.size()));
        for (char16_t c : name)
            std += Le16(c);
        std += Le16(0);
        // The length counts the two-byte number written before papx. The padding byte below is
        // left out of it but counts in the style's total size.
        std += Le16(static_cast<uint16_t>(papx.size() + 2)) + Le16(0) + papx;
        if (std.size() % 2)
            std += '\0';
        std += Le16(static_cast<uint16_t>(chpx.size())) + chpx;
        stsh += Le16(static_cast<uint16_t>(std.size())) + std;
    };
    // The order of these calls gives the style numbers 0, 1 and 2 that begin the lists of
    // ParLists.
    style(0, u"Normal", "", "");
    style(1, u"Heading 1", "\x06\x24\x01", "\x35\x08\x01");
    style(4094, u"Body", Le16(0xA414) + Le16(120), std::string("\x43\x4A\x16\x00", 4));
    return stsh;
}

std::string MakeDoc()
{
    const Text text = MakeText();
    std::string document(kTextStart, '\0');
    platform::WriteLittleEndian16(document.data(), 0xA5EC);
    platform::WriteLittleEndian16(document.data() + 2, 193);
    platform::WriteLittleEndian16(document.data() + 0x0A, 1 << 2);
    platform::WriteLittleEndian32(document.data() + 0x4C, static_cast<uint32_t>(text.bytes.size()));
    document += text.bytes;
    document.resize((document.size() + kPage - 1) / kPage * kPage);
    std::string charBins;
    std::string parBins;
    document += Pages(text.chars, CharLists(), false,
                      static_cast<uint32_t>(document.size() / kPage), charBins);
    document +=
        Pages(text.pars, ParLists(), true, static_cast<uint32_t>(document.size() / kPage), parBins);

    std::string table;
    // Writes a block's offset and length into the header, then appends it. The offset is the
    // table's size before appending, and the document goes to its stream only after the last call,
    // or the header would lack these fields.
    const auto block = [&](uint16_t at, const std::string &bytes) {
        platform::WriteLittleEndian32(document.data() + at, static_cast<uint32_t>(table.size()));
        platform::WriteLittleEndian32(document.data() + at + 4,
                                      static_cast<uint32_t>(bytes.size()));
        table += bytes;
    };
    std::string clx(1, '\x02');
    // The length 16 covers two positions of 4 bytes and one piece of 8. Bit 30 marks 8-bit text,
    // whose offset is stored doubled: 1536 becomes 3072.
    clx += Le32(16) + Le32(0) + Le32(static_cast<uint32_t>(text.bytes.size())) + Le16(0) +
           Le32(kTextStart * 2 | 1u << 30) + Le16(0);
    block(0x1A2, clx);
    block(0xFA, charBins);
    block(0x102, parBins);
    block(0xA2, StyleSheet());

    platform::CompoundFileWriter writer;
    writer.CreateStream(u"WordDocument")->Write(document);
    writer.CreateStream(u"0Table")->Write(table);
    return writer.Serialize();
}

void DocReadFormatted(benchmark::State &state)
{
    // The file is built before the timed loop starts, so its making is not measured.
    LoadDocRepeatedly(state, MakeDoc());
}
BENCHMARK(DocReadFormatted)->Unit(benchmark::kMillisecond);

} // namespace
