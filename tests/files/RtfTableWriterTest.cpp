// RTF tables written: row definitions before the first paragraph of every row, partial
// rows shifted to the left edge, cell paddings and borders, tables that survive being
// read and written twice, and drop caps written as framed paragraphs.
#include "FontRegistryEnvironment.h"
#include "SaveTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/tables/TableQueries.h"
#include "files/DocumentDump.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "files/rtf/RtfWriter.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

// Drives tables and drop caps through the RTF reader and writer and checks the bytes and the model
// that come out. A test loads RTF source from a string into a document without a window, sometimes
// changes the model, saves a range to memory and searches the written string. Several tests then
// load that string again and compare the model, its dump or a second save with the first. The RTF
// writer sits in a registry outside the class, so the constructor must register it before a test
// saves, and the destructor takes it out again.
class RtfTableWriterTest : public SaveTest
{
protected:
    RtfTableWriterTest()
    {
        FontRegistryEnvironment::Ensure();
        RegisterRtfWriter();
    }
    ~RtfTableWriterTest() override { RegisterWriter(weRtf, nullptr); }

    std::unique_ptr<TDoc> Load(const std::string &rtf)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        // The options are given a pointer to the string's bytes, so the string has to live until
        // the load is over. A temporary passed by the caller does, as it lasts for the whole call.
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        // A failed load is recorded but the document is still returned, because a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(LoadDocument(*doc, options));
        return doc;
    }

    static std::string Save(TDoc &doc, const TTextRange &range, uint8_t flags = 0)
    {
        // The options hold a pointer to this buffer, and the text is copied out of it before it
        // goes out of scope.
        TMemory target;
        TDocSavingOptions options;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        options.Range = range;
        // The caller's flags are added to the two that every save here carries. The cast is needed
        // because the operands of | are promoted to int.
        options.Flags = static_cast<uint8_t>(flags | SaveFlagCopy | SaveFlagNoInformation);
        EXPECT_TRUE(SaveDocument(doc, options));
        return {reinterpret_cast<const char *>(target.Data()), static_cast<size_t>(target.Size())};
    }
    static std::string Save(TDoc &doc) { return Save(doc, MainTextRange(doc)); }

    // The row and cell lines of the model dump.
    static std::string RowLines(const TDoc &doc)
    {
        std::istringstream dump(DumpDocumentModel(doc));
        std::string lines;
        // Searching backwards from position 0 can match at the start alone, so this tests for a
        // prefix. The two leading spaces are part of it.
        for (std::string line; std::getline(dump, line);)
            if (line.rfind("  row ", 0) == 0 || line.rfind("  cell ", 0) == 0)
                lines += line + "\n";
        return lines;
    }

    // The first letter of paragraph 0 becomes a drop cap with this record.
    static ObjectHandle MakeDropCap(TDoc &doc, uint8_t position, int8_t lines, int16_t distance,
                                    int32_t height)
    {
        // The record is eight bytes in this order: position, line count, two bytes of distance,
        // four bytes of height. The read-back test below looks at offsets 0, 1 and 2, so a change
        // of order has to be made there too.
        auto field = NewTypedField(fkDropCap);
        field->Block = std::make_unique<TMemory>();
        field->Block->AppendByte(position);
        field->Block->AppendByte(static_cast<uint8_t>(lines));
        field->Block->AppendWord(static_cast<uint16_t>(distance));
        field->Block->AppendInt32(height);
        const ObjectHandle handle = doc.AddField(std::move(field));
        TPar &par = *doc.ParagraphAt(0);
        // The end code goes in before the begin code. With the begin code first, the text would
        // have moved and the place for the end code would have to be worked out anew.
        InsertInlineCode(par.MutableText(), par.ByteOffsetOfChar(1), icFieldEnd, handle);
        InsertInlineCode(par.MutableText(), 0, icFieldBegin, handle);
        par.NormalizeCodes();
        // The codes were put straight into the paragraph's text, so the document has to be told
        // that the field positions it knows are out of date.
        doc.SetStateFlag(sfFieldPositionsStale, true);
        return handle;
    }

    // Counts plain substrings, so a short control word is also found inside longer ones that begin
    // with it.
    static int Count(const std::string &text, const std::string &piece)
    {
        int n = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
            ++n;
        return n;
    }
};

TEST_F(RtfTableWriterTest, WholeTableWritesADefinitionBeforeEveryRow)
{
    auto doc = Load("{\\rtf1 \\trowd\\cellx2000\\cellx4000\\intbl A\\cell B\\cell\\row"
                    "\\trowd\\cellx2000\\cellx4000\\intbl C\\cell D\\cell\\row\\pard after\\par}");
    const std::string out = Save(*doc);
    EXPECT_EQ(Count(out, "\\trowd"), 2);
    EXPECT_EQ(Count(out, "\\cellx2000"), 2);
    EXPECT_EQ(Count(out, "\\cellx4000"), 2);
    // The search for \cell also hits \cellx. Two rows with two cells give 8 hits, of which 4 are
    // edges, and that leaves the 4 cell ends.
    EXPECT_EQ(Count(out, "\\cell") - Count(out, "\\cellx"), 4) << out;
    EXPECT_EQ(Count(out, "\\row"), 2);
    // Each definition stands before its row's first cell text.
    const size_t second = out.find("\\trowd", out.find("\\trowd") + 1);
    EXPECT_LT(out.find("\\cellx4000"), out.find("A\\cell"));
    EXPECT_LT(out.find("A\\cell"), out.find("B\\cell"));
    EXPECT_LT(out.find("\\row"), second);
    EXPECT_LT(second, out.find("C\\cell"));
}

// Saving only the second cell of a three-cell row (edges e0, e1, e2, left edge L) gives a
// one-cell row at e1 - e0 + L, closed at once; the paragraph mark after it only when
// asked for.
TEST_F(RtfTableWriterTest, PartialRowIsShiftedAndClosed)
{
    auto doc = Load("{\\rtf1 \\trowd\\trleft100\\cellx2000\\cellx5000\\cellx9000"
                    "\\intbl A\\cell B\\cell C\\cell\\row\\pard after\\par}");
    ASSERT_TRUE(EndsCell(*doc, 1));
    TTextRange second;
    // The range runs from the first character of cell B to the paragraph's full length, which
    // takes in the mark that ends the cell.
    MakeRange(1, 0, 1, doc->ParagraphAt(1)->Length(), second);
    struct Case
    {
        uint8_t flags;
        const char *ending;
    };
    const Case cases[] = {
        {0, "B\\cell\\row\\pard\\par"},
        {SaveFlagNoParAfterRow, "B\\cell\\row\\pard"},
        {SaveFlagRowOpen, "B\\cell"},
    };
    for (const Case &c : cases) {
        const std::string out = Save(*doc, second, c.flags);
        EXPECT_EQ(Count(out, "\\cellx"), 1) << out;
        EXPECT_NE(out.find("\\trleft100"), std::string::npos);
        // With edges at 2000 and 5000 and the left edge at 100, the cell is 3000 wide and its edge
        // lands at 5000 - 2000 + 100 = 3100.
        EXPECT_NE(out.find("\\cellx3100"), std::string::npos) << out;
        std::string tail = out.substr(out.find("B\\cell"));
        // Line breaks and the spaces after control words are dropped, so the comparison depends on
        // the order of words and not on layout.
        tail.erase(std::remove_if(tail.begin(), tail.end(),
                                  [](char ch) { return ch == '\r' || ch == '\n' || ch == ' '; }),
                   tail.end());
        // The tail reaches to the end of the output and the added brace closes the outermost
        // group, so a stray word after the row would fail the case.
        EXPECT_EQ(tail, std::string(c.ending) + "}") << int{c.flags};
    }
}

TEST_F(RtfTableWriterTest, CellWords)
{
    struct Case
    {
        const char *cellWords; // read
        const char *written;
    };
    // A cell read without words of its own is still written with a \brdrnone for its four sides,
    // in the order top, left, bottom, right. The other cases expect their words back as they were
    // read.
    const Case cases[] = {
        {"\\clpadl100\\clpadt50", "\\clpadl100\\clpadt50"},
        {"", "\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrnone"},
        {"\\clbrdrb\\brdrs\\brdrw20", "\\clbrdrb\\brdrs\\brdrw20"},
        {"\\clvmgf", "\\clvmgf"},
        {"\\clvertalc", "\\clvertalc"},
        {"\\clrltvwdth", "\\clrltvwdth"},
    };
    for (const Case &c : cases) {
        auto doc = Load(std::string("{\\rtf1 \\trowd") + c.cellWords +
                        "\\cellx2000\\intbl A\\cell\\row\\pard}");
        const std::string out = Save(*doc);
        EXPECT_NE(out.find(c.written), std::string::npos) << c.cellWords << "\n" << out;
    }
}

// RTF read, written, read and written: rows, edges, borders, shading, merges and header
// rows survive, and the second write is the first byte for byte.
TEST_F(RtfTableWriterTest, TablesSurviveReadWriteReadWrite)
{
    const std::string source =
        "{\\rtf1 {\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
        "{\\stylesheet{\\snext0 Normal;}}"
        "\\trowd\\trhdr\\trkeep\\trqc\\trgaph108\\trleft-108\\trrh400\\trcbpat2"
        "\\trftsWidth2\\trwWidth2500"
        "\\clvmgf\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrdb\\brdrw30\\brdrcf1\\cellx3000"
        "\\clcbpat1\\clpadl60\\clpadt40\\clpadr20\\clpadb10\\clvertalb\\cellx6000"
        "\\pard\\intbl Head one\\par more\\cell Head two\\cell\\row"
        "\\trowd\\trgaph108\\trleft-108\\clvmrg\\cellx3000\\cellx6000"
        "\\pard\\intbl\\cell Body\\cell\\row\\pard after\\par}";
    auto first = Load(source);
    const std::string once = Save(*first);
    auto second = Load(once);
    const std::string twice = Save(*second);
    EXPECT_EQ(twice, once);
    const std::string dump = RowLines(*second);
    EXPECT_EQ(dump, RowLines(*first));
    EXPECT_NE(dump.find("row align=1 left=-108 height=400 width=2500"), std::string::npos) << dump;
    // \trhdr gives the header flag and \trkeep the nosplit flag.
    EXPECT_NE(dump.find("flags=header,nosplit"), std::string::npos);
    // The first row starts the vertical merge with \clvmgf and dumps 1,1. The second goes on with
    // it through \clvmrg and dumps 0,1.
    EXPECT_NE(dump.find("cell 0 right=3000 merge=1,1"), std::string::npos);
    EXPECT_NE(dump.find("cell 0 right=3000 merge=0,1"), std::string::npos);
    EXPECT_NE(dump.find("shade=#ff0000"), std::string::npos);
    // The dump lists the paddings as top, left, right, bottom, which is not the order of the words
    // in the source.
    EXPECT_NE(dump.find("pad=40,60,20,10"), std::string::npos) << dump;
    // In the text dump a space joins the two paragraphs of one cell, a tab parts the cells and a
    // line feed ends the row. The empty merged cell leaves just its tab.
    EXPECT_NE(DumpDocumentText(*second).find("Head one more\tHead two\n\tBody\n"),
              std::string::npos)
        << DumpDocumentText(*second);
}

// Rows whose cells have no edges yet get them spaced over the text width when saved.
TEST_F(RtfTableWriterTest, UnsetEdgesAreSpacedOverTheTextWidth)
{
    auto doc = Load("{\\rtf1 \\trowd\\cellx2000\\cellx4000\\cellx6000"
                    "\\intbl A\\cell B\\cell C\\cell\\row\\pard after\\par}");
    TTableRow *row = GetTableRow(*doc, 0);
    ASSERT_NE(row, nullptr);
    // RTF cannot bring in a cell without an edge here, so the edges are read normally and then
    // cleared in the model.
    for (int32_t c = 0; c < row->CellCount; ++c)
        row->Cells[c].RightEdge = kUnsetTableValue;
    const int32_t width = doc->Sections()[0]->PageSetup.TextWidth;
    const std::string out = Save(*doc);
    // Multiplying before dividing keeps the rounding from adding up. A width of 10000 would give
    // 3333, 6666 and 10000, so the last edge meets the text width exactly.
    for (int32_t c = 1; c <= 3; ++c)
        EXPECT_NE(out.find("\\cellx" + std::to_string(width * c / 3)), std::string::npos) << out;
}

TEST_F(RtfTableWriterTest, DropCapFrameWordsComeFromTheRecordAndReadBack)
{
    struct Case
    {
        const char *name;
        uint8_t position;
        int8_t lines;
        int16_t distance;
        std::string frame;           // written in this order
        std::vector<std::string> no; // never written
    } cases[] = {
        {"three lines dropped, distance 0",
         1,
         3,
         0,
         "\\sl-720\\slmult0\\li0\\pagebb\\keepn\\pvpara\\dropcapli3\\dropcapt1",
         {"\\dxfrtext", "\\phpg"}},
        {"two lines in the margin, distance 144",
         2,
         2,
         144,
         "\\keepn\\pvpara\\dropcapli2\\dropcapt2\\phpg\\dxfrtext144\\dfrmtxtx144\\dfrmtxty0",
         {}},
    };
    for (const Case &c : cases) {
        auto doc = Load("{\\rtf1\\ansi\\pard\\pagebb Word here\\par}");
        // The height of -720 in the record is what comes out as \sl-720 in the first case.
        MakeDropCap(*doc, c.position, c.lines, c.distance, -720);
        const std::string out = Save(*doc);
        EXPECT_TRUE((out.find(c.frame) != std::string::npos)) << c.name << "\n" << out;
        for (const std::string &word : c.no)
            EXPECT_FALSE((out.find(word) != std::string::npos)) << c.name << ": " << word;
        // The frame holds the letter and the page break; the rest goes on without it.
        const size_t letter = out.find("W\\par\\pard");
        // The letter must be closed by its own \par, with a \pard after it to drop the frame's
        // settings. The checks below split the output at this place.
        ASSERT_NE(letter, std::string::npos) << c.name << "\n" << out;
        EXPECT_LT(out.find("\\pagebb"), letter) << c.name;
        EXPECT_EQ(out.find("\\pagebb", letter), std::string::npos) << c.name;
        EXPECT_TRUE((out.find("ord here", letter) != std::string::npos)) << c.name;

        auto again = Load(out);
        const ObjectHandle read = again->DropCapOfPar(0);
        ASSERT_NE(read, kNoHandle) << c.name;
        const TMemory &block = *again->Field(read)->Block;
        EXPECT_EQ(block.Data()[0], c.position) << c.name;
        EXPECT_EQ(static_cast<int8_t>(block.Data()[1]), c.lines) << c.name;
        int16_t distance = 0;
        // The distance is copied bytewise, since a pointer into a byte block may not be aligned
        // for a 16-bit read.
        std::memcpy(&distance, block.Data() + 2, sizeof distance);
        EXPECT_EQ(distance, c.distance) << c.name;
        const TPar &first = *again->ParagraphAt(0);
        // Reading joins the frame and the paragraph after it into one again. The length counts the
        // paragraph mark, which is the final \x02.
        EXPECT_EQ(std::u16string(first.GetPlainText(), size_t(first.Length())), u"Word here\x02")
            << c.name;
    }
}

} // namespace
