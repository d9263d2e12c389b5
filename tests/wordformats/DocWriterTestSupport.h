/*
 * Lets DOC writer tests check a saved file in two ways: by its raw bytes and by loading it again.
 * The fixture loads RTF from memory, and Save writes it into the fixture's own temporary folder
 * and returns the streams as a DocWritten. Block follows an offset and length pair from the main
 * stream into the table stream, and Runs builds on it to walk the formatting pages. The property
 * lists found in the runs can then be searched with the SPRM helpers. Save also remembers its
 * path, and ReadBack loads that path, so Save has to come first.
 */
#pragma once
// DOC writer tests: documents read from RTF, saved as DOC files through the saving driver
// with the real writer, and the written bytes read back with the compound-file reader
// (FIB fields, table-stream blocks, FKP runs, SPRMs) and with the DOC reader.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

#include "document/TPar.h"
#include "files/SavingDriver.h"
#include "files/TDocSavingOptions.h"
#include "platform/LittleEndian.h"
#include "platform/Unicode.h"
#include "platform/compoundfile/CompoundFile.h"
#include "wordformats/WordFormatReaders.h"
#include "wordformats/WordFormatWriters.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocSprmSize.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <filesystem>
#include <optional>

// Does no bounds check, so the caller must make sure that two bytes exist at the position.
inline uint32_t U16At(const std::string &bytes, size_t at)
{
    return platform::ReadLittleEndian16(bytes.data() + at);
}

inline uint32_t U32At(const std::string &bytes, size_t at)
{
    return platform::ReadLittleEndian32(bytes.data() + at);
}

// One run of an FKP page: its FCs and its property block (without length bytes).
struct DocWrittenRun
{
    uint32_t start;
    uint32_t end;
    size_t offset;     // the block's word offset in its page, 0 for none
    std::string block; // a paragraph run's without its istd, with any padding byte
    // Stays 0 for character runs and for paragraph runs without a block.
    uint32_t istd = 0;
};

// The streams of a written file.
struct DocWritten
{
    std::string main;
    std::string table;
    // Stays nullopt if the file has no such stream, whereas a missing main or table stream just
    // leaves an empty string.
    std::optional<std::string> data;
    std::vector<std::u16string> names;

    std::string Fib() const { return main.substr(0, DocFib::kSize); }
    // The main stream holds the block's offset at fibOffset and its length four bytes later. With
    // 100 and 20 stored there, the result is bytes 100 to 119 of the table stream.
    std::string Block(size_t fibOffset) const
    {
        return table.substr(U32At(main, fibOffset), U32At(main, fibOffset + 4));
    }
    std::string Block(TDocFibBlock block) const { return Block(DocFibBlockOffset(block)); }

    // The runs of the CHPX (paragraphs false) or PAPX pages.
    std::vector<DocWrittenRun> Runs(bool paragraphs) const
    {
        // This local hides the member of the same name; from here on, table is only the list of
        // pages.
        const std::string table = Block(paragraphs ? fbPlcfBtePapx : fbPlcfBteChpx);
        // The list holds one more FC than it has pages, then one page number for each page, so n
        // pages take 8n + 4 bytes. A 20-byte list has 2 pages, with their numbers at bytes 12 and
        // 16.
        const size_t pages = (table.size() - 4) / 8;
        std::vector<DocWrittenRun> runs;
        for (size_t p = 0; p < pages; ++p) {
            const std::string page = main.substr(U32At(table, 4 * (pages + 1 + p)) * 512, 512);
            // The last byte of a page holds its run count.
            const size_t count = static_cast<uint8_t>(page[511]);
            for (size_t r = 0; r < count; ++r) {
                // The run entries follow the count + 1 FCs and take 13 bytes for paragraphs or 1
                // for characters. With 2 runs, the entry of run 1 is at 12 + 13 = 25 or at 12 + 1
                // = 13.
                const size_t entry = 4 * (count + 1) + (paragraphs ? 13 : 1) * r;
                const size_t offset = static_cast<uint8_t>(page[entry]);
                std::string block;
                // Offsets count 2-byte words. A paragraph block has its length in its second byte,
                // also in words, so 5 there means 10 bytes; a character block has a byte count in
                // its first byte.
                if (offset != 0 && paragraphs)
                    block = page.substr(offset * 2 + 2,
                                        static_cast<uint8_t>(page[offset * 2 + 1]) * 2u);
                else if (offset != 0)
                    block = page.substr(offset * 2 + 1, static_cast<uint8_t>(page[offset * 2]));
                uint32_t istd = 0;
                if (paragraphs && block.size() >= 2) {
                    istd = U16At(block, 0);
                    block.erase(0, 2);
                }
                runs.push_back({U32At(page, 4 * r), U32At(page, 4 * (r + 1)), offset, block, istd});
            }
        }
        return runs;
    }
};

// The operand of the first SPRM with this code in a property list (from start on),
// or nullopt.
inline std::optional<std::string> SprmOperand(const std::string &list, uint16_t code,
                                              size_t start = 0)
{
    // The walk visits the whole list, so the check on found is what keeps the first match from
    // being overwritten by a later one. The two code bytes are cut off the result.
    std::optional<std::string> found;
    DocForEachSprm(list, start, true, [&](size_t at, size_t size) {
        if (!found && U16At(list, at) == code)
            found = list.substr(at + 2, size - 2);
    });
    return found;
}

inline size_t SprmCount(const std::string &list, uint16_t code, size_t start = 0)
{
    // Shows duplicates, which SprmOperand hides by returning the first match.
    size_t n = 0;
    DocForEachSprm(list, start, true, [&](size_t at, size_t) { n += U16At(list, at) == code; });
    return n;
}

inline std::string Hex(const std::string &bytes)
{
    std::string out;
    // Room for two digits, the space and the closing zero. The loop variable is unsigned because a
    // negative char would print as eight digits.
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

class DocWriteTest : public LoadTest
{
protected:
    DocWriteTest()
    {
        FontRegistryEnvironment::Ensure();
        InitWordFormatDefaults();
        RegisterWordFormatReaders();
        RegisterWordFormatWriters();
        // The process id keeps test processes running side by side apart, and the counter
        // separates fixtures within one process.
        folder = std::filesystem::temp_directory_path() /
                 ("qm-doc-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(folder);
    }
    ~DocWriteTest() override
    {
        UnregisterWordFormatWriters();
        UnregisterWordFormatReaders();
        std::filesystem::remove_all(folder);
    }

    std::unique_ptr<TDoc> Rtf(const std::string &body)
    {
        bool ok = false;
        auto doc = LoadMemory(body, &ok);
        EXPECT_TRUE(ok);
        return doc;
    }

    std::string PathOf(const std::string &name) const { return (folder / name).string(); }

    // Returns the result unchecked, so a test can also examine a save that fails. It leaves
    // lastPath alone, so ReadBack does not see this file.
    FileResult SaveTo(TDoc &doc, const std::string &path, const TTextRange *range = nullptr,
                      uint8_t flags = SaveFlagCopy)
    {
        TDocSavingOptions options;
        options.Format = dfDoc;
        options.Flags = flags;
        options.FileName = platform::Utf8ToWide(path);
        options.Range = range ? *range : MainTextRange(doc);
        return SaveDocument(doc, options);
    }

    // The document saved in the format (any the writers know) and opened again.
    std::unique_ptr<TDoc> Through(TDoc &doc, TDocFormat format, const char *extension)
    {
        const std::string path = PathOf("trip" + std::to_string(++saves) + extension);
        TDocSavingOptions options;
        options.Format = format;
        options.Flags = SaveFlagCopy;
        options.FileName = platform::Utf8ToWide(path);
        options.Range = MainTextRange(doc);
        EXPECT_TRUE(SaveDocument(doc, options).Succeeded) << path;
        TDocOpeningOptions opening;
        // The reader has to recognise the format from the file itself, as it is not told which one
        // was written.
        opening.Format = dfDetect;
        bool ok = false;
        auto read = LoadFile(path, opening, &ok);
        EXPECT_TRUE(ok) << path;
        return read;
    }

    DocWritten Save(TDoc &doc, const TTextRange *range = nullptr)
    {
        lastPath = PathOf("out" + std::to_string(++saves) + ".doc");
        EXPECT_TRUE(SaveTo(doc, lastPath, range).Succeeded);
        return ReadWritten(lastPath);
    }

    static DocWritten ReadWritten(const std::string &path)
    {
        DocWritten written;
        auto file = platform::CompoundFile::OpenFile(path);
        EXPECT_TRUE(file) << path;
        // The failure is already recorded; returning empty streams lets the test go on without
        // using a null file.
        if (!file)
            return written;
        written.names = file->ChildNames();
        written.main = StreamBytes(*file, u"WordDocument");
        written.table = StreamBytes(*file, u"1Table");
        if (file->OpenStream(u"Data"))
            written.data = StreamBytes(*file, u"Data");
        return written;
    }

    // A missing stream gives the same empty string as a stream of no length.
    static std::string StreamBytes(const platform::CompoundFile &file, std::u16string_view name)
    {
        auto stream = file.OpenStream(name);
        std::string bytes;
        if (!stream)
            return bytes;
        bytes.resize(stream->Size());
        EXPECT_TRUE(stream->ReadAt(0, bytes.data(), bytes.size()));
        return bytes;
    }

    // The last written file read back with the DOC reader.
    std::unique_ptr<TDoc> ReadBack()
    {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(lastPath, options, &ok);
        EXPECT_TRUE(ok) << lastPath;
        return doc;
    }

    std::filesystem::path folder;
    std::string lastPath;
    int saves = 0;
    inline static int counter = 0;
};
