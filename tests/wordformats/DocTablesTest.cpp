// Tables of DOC files: cell and row marks, the row SPRMs and their bounds, and tables
// where the target takes none.
#include "tests/wordformats/DocTestFiles.h"

#include "document/tables/TTableRow.h"
#include "files/LoadStateFlags.h"

#include <algorithm>
#include <cctype>

namespace {

// Helpers nest: Cell gives one descriptor, Cells wraps descriptors into a table definition, and
// Row puts that definition on the row mark of a one-row document. Tests append further SPRMs after
// the definition, since those edit the cells it has set up.
class DocTablesTest : public DocFileTest
{
protected:
    static std::string InTable(bool word97 = true)
    {
        return Sprm(word97 ? 0x2416 : 24, Byte(1), word97);
    }

    // A Word 97 cell descriptor: flags, then four BRC80 of ico 6 and the given width.
    static std::string Cell(uint16_t flags, uint8_t width = 8)
    {
        std::string tc = Le16(flags) + Le16(0);
        // Width sits in the low byte in eighths of a point, the line type in the next and the
        // colour index in the third. The default 8 is one point, which loads as 20 twips. With the
        // 4 bytes above, a descriptor is 20 bytes long.
        for (int side = 0; side < 4; ++side)
            tc += Le32(width | 1u << 8 | 6u << 16);
        return tc;
    }

    // Cell definitions: n cells 1000 twips wide from 0, then the descriptors given.
    static std::string Cells(int n, const std::string &descriptors, bool word97 = true)
    {
        std::string data = Byte(n);
        // n cells need n + 1 boundaries, so the loop runs to n inclusive: three cells give 0,
        // 1000, 2000, 3000.
        for (int i = 0; i <= n; ++i)
            data += Le16(static_cast<uint16_t>(1000 * i));
        return DefTable(word97 ? 0xD608 : 190, data + descriptors, word97);
    }

    // One row of cells "a", "b", ... and the row mark whose paragraph has rowSprms.
    static DocFileSpec Row(int cells, const std::string &rowSprms, bool word97 = true)
    {
        std::string text;
        DocFileSpec spec;
        for (int i = 0; i < cells; ++i) {
            // A cell is two characters, its letter and the cell mark, so cell i covers positions
            // 2i up to 2i + 2.
            spec.parRuns.push_back(
                {static_cast<uint32_t>(2 * i), static_cast<uint32_t>(2 * i + 2), InTable(word97)});
            text += std::string(1, static_cast<char>('a' + i % 26)) + '\x07';
        }
        const auto end = static_cast<uint32_t>(text.size());
        // The row mark is the same character as a cell mark; the row-end SPRM on its one-character
        // run tells them apart. The row's own properties must be in this run.
        spec.parRuns.push_back(
            {end, end + 1,
             InTable(word97) + Sprm(word97 ? 0x2417 : 25, Byte(1), word97) + rowSprms});
        // Six characters, "after" and its paragraph mark, without the in-table SPRM, so the table
        // ends before them.
        spec.parRuns.push_back({end + 1, end + 7, {}});
        // The literal is split because a hex escape takes as many hex digits as follow, and "af"
        // would become part of it.
        text += "\x07"
                "after\r";
        spec.word97 = word97;
        spec.styles = {NormalStyle(word97)};
        spec.pieces = {{text, false, 0, {}}};
        return spec;
    }

    const TTableRow *FirstRow(const TDoc &doc)
    {
        // Row handles start at 1, and one may have no row. The pointer returned belongs to the
        // document and must not outlive it.
        for (ObjectHandle h = 1; h <= doc.TableRowHandleCount(); ++h)
            if (const TTableRow *row = doc.TableRow(h))
                return row;
        return nullptr;
    }
};

TEST_F(DocTablesTest, CellsAndRowEndsOfBothVersions)
{
    for (bool word97 : {true, false}) {
        // Word 6 descriptors are 10 bytes each, so 30 zero bytes describe three cells without
        // borders.
        auto doc = Load(
            Row(3, Cells(3, word97 ? Cell(0) + Cell(0) + Cell(0) : std::string(30, '\0'), word97),
                word97));
        EXPECT_EQ(DumpDocumentText(*doc), "a\tb\tc\nafter\n") << word97;
        const TTableRow *row = FirstRow(*doc);
        ASSERT_TRUE(row) << word97;
        EXPECT_EQ(row->CellCount, 3);
        EXPECT_EQ(row->Cells[2].RightEdge, 3000);
        EXPECT_TRUE(doc->StateFlag(sfHoldsTables));
        EXPECT_EQ(doc->ParagraphAt(0)->Attrs().InTable, 1);
        EXPECT_EQ(FirstPar(*doc), "a{cell}");
    }
}

TEST_F(DocTablesTest, RowProperties)
{
    // Returns a copy, because the document holding the row is gone when the lambda ends.
    const auto row = [&](const std::string &sprms) {
        auto doc = Load(Row(3, sprms));
        const TTableRow *found = FirstRow(*doc);
        return found ? *found : TTableRow{};
    };
    const std::string three = Cells(3, Cell(0) + Cell(1 << 14 | 1 << 7) + Cell(3 << 5));
    // The left edge lies half the cell gap outside the first boundary: 500 - 108 = 392.
    const TTableRow left = row(three + Sprm(0x9602, Le16(108)) + Sprm(0x9601, Le16(500)));
    EXPECT_EQ(left.LeftEdge, 392);
    EXPECT_EQ(left.Cells[0].RightEdge, 1500); // every boundary moved by 500
    EXPECT_EQ(left.CellMargins[csLeft], 108);
    EXPECT_EQ(left.Cells[1].RelativeWidth, 1); // bit 14 set, bit 15 clear
    EXPECT_EQ(left.Cells[1].VerticalAlignment, 1);
    EXPECT_EQ(left.Cells[2].Merged, 1);
    EXPECT_EQ(left.Cells[2].MergeStart, 1);
    EXPECT_EQ(left.Cells[0].Borders[csTop].Width, 20);
    EXPECT_EQ(left.Cells[0].Borders[csTop].Color, 0x0000FF);

    // A descriptor cut short by the SPRM's count is not read: its borders stay 0.
    const TTableRow cut = row(Cells(3, Cell(0) + Cell(0) + Cell(0).substr(0, 12)));
    // The last descriptor has 12 of its 20 bytes: the flags and two whole borders. Even those
    // borders must not be taken over, so a partial descriptor counts as absent.
    EXPECT_EQ(cut.Cells[1].Borders[csLeft].Width, 20);
    EXPECT_EQ(cut.Cells[2].Borders[csLeft].Width, 0);
    EXPECT_NE(cut.Cells[2].Borders[csLeft].Type, kSingleBorderLine);

    // One shading entry colours the first cell and leaves the second without background. The
    // alignment range 1 to 9 runs past the three cells and is cut to the row, so cell 2 still gets
    // 2. The height is stored as 16 bits and must come back signed.
    const TTableRow shaded = row(
        three + Var(0xD612, Le32(0) + Le32(0x00FF00) + Le16(0)) +
        Var(0xD62C, Byte(1) + Byte(9) + Byte(2)) + Sprm(0x9407, Le16(static_cast<uint16_t>(-400))) +
        Sprm(0x3404, Byte(1)) + Var(0xD634, Byte(0) + Byte(3) + Byte(1) + Byte(3) + Le16(50)));
    EXPECT_EQ(shaded.Cells[0].Background, 0x00FF00);
    EXPECT_EQ(shaded.Cells[1].Background, kNoCellBackground);
    EXPECT_EQ(shaded.Cells[2].VerticalAlignment, 2);
    EXPECT_EQ(shaded.Height, -400);
    EXPECT_EQ(shaded.HeaderRow, 1);
    EXPECT_EQ(shaded.CellMargins[csTop], 50);
}

TEST_F(DocTablesTest, CellEditsAtAndPastTheRowsEnds)
{
    // The definition has no descriptors, so the boundaries alone must be enough to make cells. A
    // missing row gives an empty list, which matches no case.
    const auto edges = [&](const std::string &sprms) {
        auto doc = Load(Row(3, Cells(3, {}) + sprms));
        const TTableRow *found = FirstRow(*doc);
        std::vector<int32_t> rights;
        if (found)
            for (int32_t i = 0; i < found->CellCount; ++i)
                rights.push_back(found->Cells[i].RightEdge);
        return rights;
    };
    using E = std::vector<int32_t>;
    // The second byte is a count for inserting but an exclusive limit for deleting and for widths:
    // 1 and 2 with 1500 widen cell 1 alone, and the cell after it keeps its 1000 and moves to
    // 3500. A start past the end changes nothing, while a limit past the end is cut to the row.
    const struct
    {
        const char *what;
        std::string sprms;
        E rights;
    } cases[] = {
        {"insert at the end", Sprm(0x7621, Byte(3) + Byte(2) + Le16(500)),
         E{1000, 2000, 3000, 3500, 4000}},
        {"insert past the end", Sprm(0x7621, Byte(9) + Byte(2) + Le16(500)), E{1000, 2000, 3000}},
        {"insert beyond 63 cells", Sprm(0x7621, Byte(3) + Byte(200) + Le16(10)), E(63)},
        {"delete the first", Sprm(0x5622, Byte(0) + Byte(1)), E{1000, 2000}},
        {"delete past the end", Sprm(0x5622, Byte(2) + Byte(40)), E{1000, 2000}},
        {"widths of the middle", Sprm(0x7623, Byte(1) + Byte(2) + Le16(1500)), E{1000, 2500, 3500}},
        {"widths past the end", Sprm(0x7623, Byte(5) + Byte(9) + Le16(1500)), E{1000, 2000, 3000}},
    };
    for (const auto &c : cases) {
        const E rights = edges(c.sprms);
        // The 63 zeros of this case stand for a cell count; the edges themselves are not compared.
        if (c.rights.size() == 63) {
            EXPECT_EQ(rights.size(), 63u) << c.what;
            continue;
        }
        EXPECT_EQ(rights, c.rights) << c.what;
    }
}

TEST_F(DocTablesTest, WideRowsAndTablesWhereNoneMayGo)
{
    // 70 cell marks and a definition of 70 cells: the row keeps 63, the text all 70.
    auto doc = Load(Row(70, Cells(70, {})));
    const TTableRow *row = FirstRow(*doc);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->CellCount, 63);
    const std::string text = DumpDocumentText(*doc);
    // 70 cell letters and the five of "after" make 75; marks and separators are not counted.
    EXPECT_EQ(std::count_if(text.begin(), text.end(), [](char c) { return std::isalpha(c); }), 75);

    auto noTables = NewDocumentWithoutWindow();
    // The flag must be set before loading, as it decides whether cell marks become cells or plain
    // paragraph ends. The row mark then adds no empty paragraph.
    noTables->SetStateFlag(sfNoTables, true);
    TDocOpeningOptions options;
    options.Format = dfDetect;
    options.FileName = [&] {
        const std::string path = WriteFile(BuildDocFile(Row(2, Cells(2, {}))));
        return std::u16string(path.begin(), path.end());
    }();
    ASSERT_TRUE(LoadDocument(*noTables, options, questions).Succeeded);
    EXPECT_EQ(DumpDocumentText(*noTables), "a\nb\nafter\n");
    EXPECT_EQ(FirstRow(*noTables), nullptr);
    EXPECT_EQ(noTables->ParagraphAt(0)->Attrs().InTable, 0);
}

TEST_F(DocTablesTest, HugePropertyListsAndOneThatNamesItself)
{
    // The huge list at offset 8 of "Data" defines the cells; the one at 40 names itself.
    const std::string cells = Cells(2, {});
    DocFileSpec spec = Row(2, Sprm(0x6646, Le32(8)));
    // A huge list is a 16-bit byte count followed by its SPRMs; the row mark carries just the
    // offset of that count.
    spec.data = std::string(8, '\0') + Le16(static_cast<uint16_t>(cells.size())) + cells;
    // Pads up to offset 40. The first list must end before it, or this would cut it off.
    spec.data.resize(40, '\0');
    // The count 6 covers one SPRM, a 2-byte code and a 4-byte offset, which leads back to this
    // same list.
    spec.data += Le16(6) + Sprm(0x6646, Le32(40)) + std::string(2, '\0');
    auto doc = Load(spec);
    const TTableRow *row = FirstRow(*doc);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->CellCount, 2);

    DocFileSpec recursive = Row(2, Sprm(0x6646, Le32(40)));
    recursive.data = spec.data;
    bool ok = false;
    auto read = Load(recursive, &ok);
    // Following the list must come to an end, and the text still loads; the row's cells are not
    // checked here.
    EXPECT_TRUE(ok);
    EXPECT_NE(DumpDocumentText(*read).find("after"), std::string::npos);

    // Unlike the loop, an offset beyond the data makes the whole load fail.
    DocFileSpec outside = Row(2, Sprm(0x6646, Le32(100000)));
    Load(outside, &ok);
    EXPECT_FALSE(ok);
}

} // namespace
