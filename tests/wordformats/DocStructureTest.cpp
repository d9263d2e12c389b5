#include "platform/compoundfile/CompoundFileWriter.h"
#include "wordformats/doc/DocFileDamaged.h"
#include "wordformats/doc/DocPieceTable.h"
#include "wordformats/doc/DocPropertyRuns.h"
#include "wordformats/doc/DocSprmSize.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

TEST(DocSprmSize, SizesOfBothVersions)
{
    const struct
    {
        const char *what;
        std::string list;
        bool word97;
        size_t size;
    } cases[] = {
        {"spra 0 (toggle)", Bytes({0x35, 0x08, 1}), true, 3},
        {"spra 1 (byte)", Bytes({0x0A, 0x24, 1}), true, 3},
        {"spra 2 (word)", Bytes({0x43, 0x4A, 24, 0}), true, 4},
        {"spra 3 (long)", Bytes({0x14, 0x68, 0, 0, 0, 0}), true, 6},
        {"spra 7 (three bytes)", Bytes({0x02, 0xE0, 0, 0, 0}), true, 5},
        {"spra 6 with a count byte", Bytes({0x6A, 0xCA, 4, 1, 2, 3, 4}), true, 7},
        {"table definition, 16-bit count", Bytes({0x08, 0xD6, 10, 0}), true, 13},
        {"tab change, short form", Bytes({0x15, 0xC6, 5, 0, 0, 0, 0, 0}), true, 8},
        // Long form: 2 deleted positions with close ranges, then 1 added tab.
        {"tab change, long form", Bytes({0x15, 0xC6, 255, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1}), true, 16},
        {"Word 6 fixed operand", Bytes({20, 0, 0, 0, 0}), false, 5},
        {"Word 6 no operand", Bytes({52}), false, 1},
        {"Word 6 variable", Bytes({3, 2, 0, 0}), false, 4},
        {"Word 6 tab change", Bytes({23, 3, 0, 0, 0}), false, 5},
        {"Word 6 table definition", Bytes({188, 6, 0}), false, 8},
        {"Word 6 191 is variable", Bytes({191, 2}), false, 4},
        {"Word 6 187 has 12 bytes", Bytes({187}), false, 13},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DocSprmSize(c.list, 0, c.word97), c.size) << c.what;
}

TEST(DocSprmSize, WalkStopsAtTheListsEndAndIgnoresAStrayTrailingByte)
{
    std::vector<size_t> starts;
    const auto record = [&](size_t at, size_t) { starts.push_back(at); };
    // Two Word 97 SPRMs and one byte too many.
    DocForEachSprm(Bytes({0x35, 0x08, 1, 0x43, 0x4A, 24, 0, 0x35}), 0, true, record);
    EXPECT_EQ(starts, (std::vector<size_t>{0, 3}));
    // A SPRM cut off by the list's end is not visited.
    starts.clear();
    DocForEachSprm(Bytes({0x35, 0x08, 1, 0x14, 0x68, 0, 0}), 0, true, record);
    EXPECT_EQ(starts, (std::vector<size_t>{0}));
    starts.clear();
    DocForEachSprm(Bytes({0, 0, 52, 20, 1, 2, 3, 4}), 2, false, record);
    EXPECT_EQ(starts, (std::vector<size_t>{2, 3}));
}

// A Clx of the given Prc entries and pieces (cp limits, raw fc, prm).
std::string Clx(const std::vector<std::string> &prcs,
                const std::vector<std::tuple<uint32_t, uint32_t, uint16_t>> &pieces)
{
    std::string clx;
    for (const std::string &prc : prcs)
        clx += Bytes({1, static_cast<int>(prc.size()), 0}) + prc;
    std::string plc(4, '\0');
    for (const auto &[cpLim, fc, prm] : pieces)
        plc += std::string(reinterpret_cast<const char *>(&cpLim), 4);
    for (const auto &[cpLim, fc, prm] : pieces)
        plc += std::string(2, '\0') + std::string(reinterpret_cast<const char *>(&fc), 4) +
               std::string(reinterpret_cast<const char *>(&prm), 2);
    const auto size = static_cast<uint32_t>(plc.size());
    return clx + '\x02' + std::string(reinterpret_cast<const char *>(&size), 4) + plc;
}

TEST(DocPieceTable, PositionsKindsAndModifiers)
{
    const std::string clx = Clx(
        {Bytes({0x35, 0x08, 1})},
        {{5, 0x40000000 | 3000, 0}, {8, 2000, (12 << 8) | (4 << 1)}, {10, 0x40000000 | 3100, 1}});
    const TDocPieceTable table = DocReadPieceTable(clx, true, 4096);
    ASSERT_EQ(table.pieces.size(), 3u);
    EXPECT_EQ(table.pieces[0].fc, 1500u); // 8-bit text at fc / 2
    EXPECT_FALSE(table.pieces[0].unicode);
    EXPECT_EQ(table.pieces[1].fc, 2000u);
    EXPECT_TRUE(table.pieces[1].unicode);
    EXPECT_EQ(table.pieces[1].cp, 5u);
    EXPECT_EQ(table.pieces[1].cpLim, 8u);
    // Prm0 isprm 4 is the Word 97 SPRM 0x2602 with the value byte; odd prm a Prc entry.
    EXPECT_EQ(DocPieceModifier(table, table.pieces[1].prm, true), Bytes({0x02, 0x26, 12}));
    EXPECT_EQ(DocPieceModifier(table, table.pieces[1].prm, false), Bytes({4, 12}));
    EXPECT_EQ(DocPieceModifier(table, (7 << 8) | (3 << 1), true), Bytes({0, 0, 7}));
    EXPECT_EQ(DocPieceModifier(table, 1, true), Bytes({0x35, 0x08, 1}));
    EXPECT_EQ(DocPieceModifier(table, 3, true), "");
    EXPECT_EQ(DocPieceModifier(table, 0, true), "");

    // In a Word 6 file every piece is 8-bit at its fc.
    const TDocPieceTable word6 = DocReadPieceTable(Clx({}, {{4, 2000, 0}}), false, 4096);
    EXPECT_EQ(word6.pieces[0].fc, 2000u);
    EXPECT_FALSE(word6.pieces[0].unicode);
}

TEST(DocPieceTable, DamagedTablesFailAndAMissingOneGivesNoText)
{
    EXPECT_THROW(DocReadPieceTable(Clx({}, {{5, 2000, 0}, {5, 2100, 0}}), true, 4096),
                 DocFileDamaged);
    EXPECT_THROW(DocReadPieceTable(Clx({}, {{5, 2000, 0}, {3, 2100, 0}}), true, 4096),
                 DocFileDamaged);
    EXPECT_THROW(DocReadPieceTable(Clx({}, {{100, 4000, 0}}), true, 4096), DocFileDamaged);
    EXPECT_THROW(DocReadPieceTable(Clx({}, {{0x7FFFFFFF, 0x40000000, 0}}), true, 4096),
                 DocFileDamaged);
    EXPECT_TRUE(DocReadPieceTable(Bytes({3, 0, 0, 0, 0}), true, 4096).pieces.empty());
    EXPECT_TRUE(DocReadPieceTable("", true, 4096).pieces.empty());
}

// A document stream with character FKP pages at pages 1 and 2, each run given as
// (first fc, limit fc, offset byte); a CHPX of 2 bytes stands at word offset 200.
class DocFkp : public ::testing::Test
{
protected:
    using Runs = std::vector<std::tuple<uint32_t, uint32_t, uint8_t>>;

    static std::string Page(const Runs &runs, bool paragraph = false)
    {
        std::string page(DocPropertyRuns::kPageSize, '\0');
        const size_t n = runs.size();
        for (size_t j = 0; j < n; ++j) {
            const auto [first, limit, offset] = runs[j];
            std::memcpy(page.data() + 4 * j, &first, 4);
            std::memcpy(page.data() + 4 * (j + 1), &limit, 4);
            page[4 * (n + 1) + j * (paragraph ? 13 : 1)] = static_cast<char>(offset);
        }
        page[400] = 2; // the CHPX at offset 200: two bytes
        page[401] = 'a';
        page[402] = 'b';
        page[510] = 9; // a count that would leave the page, at offset 255
        page[511] = static_cast<char>(n);
        return page;
    }

    void Store(const std::vector<std::string> &pages)
    {
        platform::CompoundFileWriter writer;
        std::string bytes(DocPropertyRuns::kPageSize, '\0');
        for (const std::string &page : pages)
            bytes += page;
        writer.CreateStream(u"WordDocument")->Write(bytes);
        file_.emplace(*platform::CompoundFile::Open(writer.Serialize()).value);
        stream_.emplace(*file_->OpenStream(u"WordDocument").value);
    }

    // A Word 97 bin table: the fcs, then the page numbers.
    static std::string BinTable(const std::vector<uint32_t> &fcs,
                                const std::vector<uint32_t> &pages)
    {
        std::string table;
        for (uint32_t fc : fcs)
            table += std::string(reinterpret_cast<const char *>(&fc), 4);
        for (uint32_t page : pages)
            table += std::string(reinterpret_cast<const char *>(&page), 4);
        return table;
    }

    std::optional<platform::CompoundFile> file_;
    std::optional<platform::CompoundStream> stream_;
};

TEST_F(DocFkp, RunsApplyOncePerOffsetAndPage)
{
    Store({Page({{1000, 1010, 200}, {1010, 1020, 200}, {1020, 1030, 0}, {1030, 1040, 255}})});
    DocPropertyRuns runs(*stream_, BinTable({1000, 1040}, {1}), TDocRunKind::Character, true, true);
    const struct
    {
        uint32_t fc;
        bool changed;
        std::string properties;
    } steps[] = {
        {1000, true, "ab"},  {1005, false, "ab"}, // inside the run applied
        {1010, false, "ab"},                      // the next run, same offset: not again
        {1020, true, ""},                         // offset 0: no properties
        {1030, true, ""},                         // a list that would leave the page: none
        {1000, true, "ab"},  {2000, false, "ab"}, // outside every run of a complex file
    };
    for (const auto &step : steps) {
        EXPECT_EQ(runs.PropsAtFc(step.fc), step.changed) << step.fc;
        EXPECT_EQ(runs.Properties(), step.properties) << step.fc;
    }
}

TEST_F(DocFkp, ANonComplexFileGoesOnWithTheFollowingPages)
{
    // The bin table lists only page 1; the text goes on in page 2.
    Store({Page({{1000, 1100, 200}}), Page({{1100, 1200, 0}})});
    DocPropertyRuns runs(*stream_, BinTable({1000, 1100}, {1}), TDocRunKind::Character, true,
                         false);
    EXPECT_TRUE(runs.PropsAtFc(1000));
    EXPECT_TRUE(runs.PropsAtFc(1150));
    EXPECT_EQ(runs.RunLimit(), 1200u);
    EXPECT_FALSE(runs.PropsAtFc(5000)); // past the last page: nothing changes

    DocPropertyRuns complex(*stream_, BinTable({1000, 1100}, {1}), TDocRunKind::Character, true,
                            true);
    EXPECT_TRUE(complex.PropsAtFc(1000));
    EXPECT_FALSE(complex.PropsAtFc(1150));
}

TEST_F(DocFkp, ParagraphRunsReadTheirPapxAndPagesOutsideTheStreamFail)
{
    std::string page = Page({{1000, 1100, 100}}, true);
    page[200] = 0; // Word 97: a zero count byte, the count follows
    page[201] = 2;
    page.replace(202, 4, Bytes({5, 0, 0x35, 0x08}));
    Store({page});
    DocPropertyRuns runs(*stream_, BinTable({1000, 1100}, {1}), TDocRunKind::Paragraph, true, true);
    EXPECT_TRUE(runs.PropsAtFc(1000));
    EXPECT_EQ(runs.Properties(), Bytes({5, 0, 0x35, 0x08}));

    DocPropertyRuns outside(*stream_, BinTable({1000, 1100}, {40}), TDocRunKind::Paragraph, true,
                            true);
    EXPECT_THROW(outside.PropsAtFc(1000), DocFileDamaged);
}

} // namespace
