// DOC: reading through the real loading driver from memory a generated Word 97 file of
// about 10 MB of 8-bit prose, one character run per sentence; and the prose of the RTF
// benchmarks, about 600 pages, as our own writer saves it.
#include "DocLoading.h"
#include "ProseRtf.h"

#include "document/TDocFormat.h"
#include "files/SavingDriver.h"
#include "platform/LittleEndian.h"
#include "platform/Unicode.h"
#include "platform/compoundfile/CompoundFileWriter.h"
#include "wordformats/WordFormatWriters.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kTextSize = 10 * 1024 * 1024;
constexpr uint32_t kTextStart = 1536;
constexpr size_t kPage = 512;
// 91 positions of 4 bytes and 90 offset bytes take 454 bytes, which stays clear of the property
// lists at 500; up to 99 runs would fit.
constexpr size_t kRunsPerPage = 90;

// Appends the end of each sentence to sentenceEnds, which the caller passes empty; the last end
// equals the text's size. Only the third sentence closes a paragraph.
std::string Prose(std::vector<uint32_t> &sentenceEnds)
{
    static const char *const sentences[] = {
        "The quick brown fox jumps over the lazy dog, and the dog does not mind at all. ",
        "Caf\xE9 and na\xEFve words stand beside plain ones in this paragraph. ",
        "A longer sentence follows here, so that runs and paragraphs differ in length.\r",
    };
    std::string text;
    for (size_t i = 0; text.size() < kTextSize; ++i) {
        text += sentences[i % 3];
        sentenceEnds.push_back(static_cast<uint32_t>(text.size()));
    }
    return text;
}

// Character FKPs whose runs alternate between two property lists.
std::string CharacterPages(const std::vector<uint32_t> &ends, uint32_t firstPage,
                           std::string &binTable)
{
    std::string pages;
    // One more position than pages: the start of the text, then the end of each page's last run.
    std::vector<uint32_t> fcs = {kTextStart};
    std::vector<uint32_t> pageNumbers;
    for (size_t first = 0; first < ends.size(); first += kRunsPerPage) {
        const size_t runs = std::min(kRunsPerPage, ends.size() - first);
        std::string page(kPage, '\0');
        // A page opens where the one before it ended, so no text falls between two pages.
        uint32_t fc = first == 0 ? kTextStart : kTextStart + ends[first - 1];
        platform::WriteLittleEndian32(page.data(), fc);
        for (size_t j = 0; j < runs; ++j) {
            fc = kTextStart + ends[first + j];
            platform::WriteLittleEndian32(page.data() + 4 * (j + 1), fc);
            // Offsets are stored halved: 252 points at byte 504, 250 at byte 500. Even runs are
            // italic and odd ones bold, and as a full page holds 90 runs, the alternation carries
            // on over the page break.
            page[4 * (runs + 1) + j] = static_cast<char>(j % 2 ? 250 : 252);
        }
        page[500] = 3, page[501] = 0x35, page[502] = 0x08, page[503] = 1; // bold
        page[504] = 3, page[505] = 0x36, page[506] = 0x08, page[507] = 1; // italic
        page[kPage - 1] = static_cast<char>(runs);
        pages += page;
        fcs.push_back(fc);
        // The size is taken before the push, so the first page gets firstPage itself.
        pageNumbers.push_back(firstPage + static_cast<uint32_t>(pageNumbers.size()));
    }
    for (uint32_t fc : fcs)
        platform::AppendLittleEndian32(binTable, fc);
    for (uint32_t number : pageNumbers)
        platform::AppendLittleEndian32(binTable, number);
    return pages;
}

std::string MakeDoc()
{
    std::vector<uint32_t> ends;
    const std::string text = Prose(ends);
    std::string document(kTextStart, '\0');
    platform::WriteLittleEndian16(document.data(), 0xA5EC);
    platform::WriteLittleEndian16(document.data() + 2, 193);
    platform::WriteLittleEndian16(document.data() + 0x0A, 1 << 2);
    platform::WriteLittleEndian32(document.data() + 0x4C, static_cast<uint32_t>(text.size()));
    document += text;
    document.resize((document.size() + kPage - 1) / kPage * kPage);
    std::string binTable;
    // document.size() is read before the pages are appended, so it gives the page they will start
    // on; the rounding above makes that division exact.
    document += CharacterPages(ends, static_cast<uint32_t>(document.size() / kPage), binTable);

    std::string table = "\x02";
    platform::AppendLittleEndian32(table, 16);
    platform::AppendLittleEndian32(table, 0);
    platform::AppendLittleEndian32(table, static_cast<uint32_t>(text.size()));
    platform::AppendLittleEndian16(table, 0);
    platform::AppendLittleEndian32(table, kTextStart * 2 | 1u << 30);
    platform::AppendLittleEndian16(table, 0);
    // The piece table sits at offset 0 of the table stream, so only its length is set: 1 + 4 + 16
    // = 21 bytes. The bin table follows it, so 21 is also its offset, and both fields must be
    // written before binTable is appended.
    platform::WriteLittleEndian32(document.data() + 0x1A6, static_cast<uint32_t>(table.size()));
    platform::WriteLittleEndian32(document.data() + 0xFA, static_cast<uint32_t>(table.size()));
    platform::WriteLittleEndian32(document.data() + 0xFE, static_cast<uint32_t>(binTable.size()));
    table += binTable;

    platform::CompoundFileWriter writer;
    writer.CreateStream(u"WordDocument")->Write(document);
    writer.CreateStream(u"0Table")->Write(table);
    return writer.Serialize();
}

void DocRead(benchmark::State &state)
{
    LoadDocRepeatedly(state, MakeDoc());
}
BENCHMARK(DocRead)->Unit(benchmark::kMillisecond);

// About 3,000 characters a page.
constexpr size_t kSixHundredPagesRtf = 2100 * 1024;

// The prose RTF loaded and saved as DOC by our own writer; empty when either fails.
std::string ProseSavedAsDoc()
{
    // The function has a single way out, so the temporary file is removed and the writers and the
    // message box setting are put back also when loading or saving fails.
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    RegisterWordFormatWriters();
    const std::string rtf = MakeProseRtf(kSixHundredPagesRtf);
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions opening;
    opening.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    // The process id keeps runs at the same time from sharing a file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("qm-bench-doc-read-" + std::to_string(::getpid()) + ".doc");
    std::string file;
    if (LoadDocument(*doc, opening)) {
        TDocSavingOptions saving;
        saving.Format = dfDoc;
        saving.FileName = platform::Utf8ToWide(path.string());
        saving.Range = MainTextRange(*doc);
        saving.Flags = SaveFlagCopy;
        if (SaveDocument(*doc, saving)) {
            std::ifstream in(path, std::ios::binary);
            file.assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    // The input stream was closed at the end of its block, and remove() accepts a path that was
    // never created.
    std::filesystem::remove(path);
    UnregisterWordFormatWriters();
    SetMessageBoxQuiet(wasQuiet);
    return file;
}

void DocRead600Pages(benchmark::State &state)
{
    const std::string file = ProseSavedAsDoc();
    // After SkipWithError the loop in LoadDocRepeatedly makes no iteration, so the empty file is
    // not loaded and no page count is reported.
    if (file.empty())
        state.SkipWithError("the DOC file was not written");
    LoadDocRepeatedly(state, file);
}
BENCHMARK(DocRead600Pages)->Unit(benchmark::kMillisecond);

} // namespace
