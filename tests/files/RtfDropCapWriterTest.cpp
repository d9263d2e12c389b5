// Drop caps written as RTF: the framed paragraph's words come from the drop cap's record,
// the rest of the paragraph follows in its own format, and the reader makes the drop cap
// again from what was written.
#include "FontRegistryEnvironment.h"
#include "SaveTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "files/rtf/RtfWriter.h"

#include <cstring>

namespace {

// The constructor registers the RTF writer that Save depends on; the destructor puts a null writer
// in its place, so the registration does not outlast the test.
class RtfDropCapWriterTest : public SaveTest
{
protected:
    RtfDropCapWriterTest()
    {
        FontRegistryEnvironment::Ensure();
        RegisterRtfWriter();
    }
    ~RtfDropCapWriterTest() override { RegisterWriter(weRtf, nullptr); }

    static std::unique_ptr<TDoc> Load(const std::string &rtf)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        EXPECT_TRUE(LoadDocument(*doc, options));
        return doc;
    }

    static std::string Save(TDoc &doc)
    {
        TMemory target;
        TDocSavingOptions options;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        options.Range = MainTextRange(doc);
        options.Flags = static_cast<uint8_t>(SaveFlagCopy | SaveFlagNoInformation);
        EXPECT_TRUE(SaveDocument(doc, options));
        // Copied by size into the string, as target is destroyed on return.
        return {reinterpret_cast<const char *>(target.Data()), static_cast<size_t>(target.Size())};
    }

    // The first letter of paragraph 0 becomes a drop cap with this record.
    static ObjectHandle MakeDropCap(TDoc &doc, uint8_t position, int8_t lines, int16_t distance,
                                    int32_t height)
    {
        auto field = NewTypedField(fkDropCap);
        field->Block = std::make_unique<TMemory>();
        // The record is eight bytes: position at 0, lines at 1, distance at 2 and height at 4. The
        // checks after reloading use the same offsets.
        field->Block->AppendByte(position);
        field->Block->AppendByte(static_cast<uint8_t>(lines));
        field->Block->AppendWord(static_cast<uint16_t>(distance));
        field->Block->AppendInt32(height);
        const ObjectHandle handle = doc.AddField(std::move(field));
        TPar &par = *doc.ParagraphAt(0);
        // The end code goes in first, while nothing yet stands before the letter; the begin code
        // at 0 then moves the letter and the end code along together.
        InsertInlineCode(par.MutableText(), par.ByteOffsetOfChar(1), icFieldEnd, handle);
        InsertInlineCode(par.MutableText(), 0, icFieldBegin, handle);
        par.NormalizeCodes();
        // The codes went straight into the paragraph's text, so field positions worked out earlier
        // no longer hold.
        doc.SetStateFlag(sfFieldPositionsStale, true);
        return handle;
    }

    static bool Has(const std::string &text, const std::string &piece)
    {
        return text.find(piece) != std::string::npos;
    }
};

TEST_F(RtfDropCapWriterTest, FrameWordsComeFromTheRecord)
{
    // The height of -720 becomes \sl-720, and the position becomes the number after \dropcapt. A
    // distance of 0 writes no \dxfrtext, while 144 goes into both \dxfrtext and \dfrmtxtx.
    // Position 2 also brings \phpg, which position 1 must not have.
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
        MakeDropCap(*doc, c.position, c.lines, c.distance, -720);
        const std::string out = Save(*doc);
        EXPECT_TRUE(Has(out, c.frame)) << c.name << "\n" << out;
        for (const std::string &word : c.no)
            EXPECT_FALSE(Has(out, word)) << c.name << ": " << word;
        // The frame holds the letter and the page break; the rest goes on without it.
        const size_t letter = out.find("W\\par\\pard");
        // The offset is used by the searches and the substr below, so the case cannot go on
        // without it: substr at npos throws.
        ASSERT_NE(letter, std::string::npos) << c.name << "\n" << out;
        EXPECT_LT(out.find("\\pagebb"), letter) << c.name;
        EXPECT_EQ(out.find("\\pagebb", letter), std::string::npos) << c.name;
        EXPECT_TRUE(Has(out.substr(letter), "ord here")) << c.name;

        // Reading the output back must give the same record, so a word that writer and reader
        // understand differently shows up here.
        auto again = Load(out);
        const ObjectHandle read = again->DropCapOfPar(0);
        ASSERT_NE(read, kNoHandle) << c.name;
        const TMemory &block = *again->Field(read)->Block;
        EXPECT_EQ(block.Data()[0], c.position) << c.name;
        EXPECT_EQ(static_cast<int8_t>(block.Data()[1]), c.lines) << c.name;
        int16_t distance = 0;
        // memcpy takes the two bytes whatever their alignment in the block.
        std::memcpy(&distance, block.Data() + 2, sizeof distance);
        EXPECT_EQ(distance, c.distance) << c.name;
        // The framed W and the text after it are one paragraph again. Length counts the closing
        // \x02, and the field codes do not appear in the plain text.
        const TPar &first = *again->ParagraphAt(0);
        EXPECT_EQ(std::u16string(first.GetPlainText(), size_t(first.Length())), u"Word here\x02")
            << c.name;
    }
}

} // namespace
