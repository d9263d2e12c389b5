// The DOC writer's fields, bookmarks, notes, header story and private bookmarks: the
// written tables read back with the compound-file reader, and the files read back with
// the DOC reader.
#include "tests/wordformats/DocWriterTestSupport.h"

#include "document/DocumentSettings.h"
#include "document/TInlineCode.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/tables/TableQueries.h"
#include "files/SaveStateFlags.h"
#include "foundation/settings/TOptionsHolder.h"
#include "tests/platform/ScopedFileSizeLimit.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocStringTable.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Byte offsets in the main stream of the 32-bit character counts for the main text, footnotes,
// headers and endnotes.
constexpr size_t kCcpText = 76;
constexpr size_t kCcpFtn = 80;
constexpr size_t kCcpHdd = 84;
constexpr size_t kCcpEdn = 96;

// Tests call this as ::Rtf, because inside a fixture the plain name finds the member that loads a
// document. A test that needs a second font builds the whole RTF string itself.
std::string Rtf(const std::string &body)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + body + "}";
}

std::string FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The CPs of a PLC whose data elements have dataSize bytes.
std::vector<uint32_t> Cps(const std::string &plc, size_t dataSize)
{
    std::vector<uint32_t> cps;
    // A PLC holds one more CP than data elements: 22 bytes with 2-byte elements give (22 - 4) / 6
    // + 1 = 4 CPs. A block shorter than one CP gives an empty list, which the header-story cases
    // rely on.
    const size_t n = plc.size() < 4 ? 0 : (plc.size() - 4) / (4 + dataSize) + 1;
    for (size_t i = 0; i < n; ++i)
        cps.push_back(U32At(plc, 4 * i));
    return cps;
}

// The data elements of a PLC, 16-bit each.
std::vector<uint32_t> Words(const std::string &plc, size_t dataSize)
{
    // All n + 1 CPs come before the first element. Only the first two bytes of an element are
    // read; in the 4-byte elements of the bookmark starts they are the index of the matching end.
    const size_t n = (plc.size() - 4) / (4 + dataSize);
    std::vector<uint32_t> words;
    for (size_t i = 0; i < n; ++i)
        words.push_back(U16At(plc, 4 * (n + 1) + dataSize * i));
    return words;
}

// The 8-bit text of the whole CP space.
std::string Text(const DocWritten &w)
{
    // Text begins at byte 1536, and the value at offset 28 is where it ends. With one byte per
    // character an index into this string is the CP, and 1536 plus the index is the FC.
    return w.main.substr(1536, U32At(w.main, 28) - 1536);
}

// The dump's lines about fields, bookmarks, notes and headers, without field handles.
std::string Markers(const TDoc &doc)
{
    std::istringstream dump(DumpDocumentModel(doc));
    std::string out;
    // Handles are cut out because reading back may number fields and headers differently: "  field
    // 3 kind=0" becomes "  field kind=0".
    const std::regex handle("^(  field|headerfooter) \\d+ ");
    for (std::string line; std::getline(dump, line);)
        if (line.starts_with("  field") || line.starts_with("  bookmark") ||
            line.starts_with("  note") || line.starts_with("headerfooter") ||
            line.starts_with("notes"))
            out += std::regex_replace(line, handle, "$1 ") + "\n";
    return out;
}

// The CHPX of the run holding the FC.
std::string ChpxAt(const DocWritten &w, uint32_t fc)
{
    for (const DocWrittenRun &run : w.Runs(false))
        if (run.start <= fc && fc < run.end)
            return run.block;
    return "none";
}

// Adds a round-trip check to the shared fixture. ReadBack takes no path and reads the file saved
// last, so a save has to come before it.
class DocStoriesWriteTest : public DocWriteTest
{
protected:
    // Saves and reads back; the markers of the two documents.
    void ExpectMarkersKept(TDoc &doc, const char *what)
    {
        Save(doc);
        auto back = ReadBack();
        // The saved document is dumped after the save, which may bring its codes into canonical
        // form; an earlier dump could differ for that reason alone.
        EXPECT_EQ(Markers(*back), Markers(doc)) << what;
        EXPECT_EQ(DumpDocumentText(*back), DumpDocumentText(doc)) << what;
    }
};

} // namespace

TEST_F(DocStoriesWriteTest, AFieldIsWrittenAsItsCharactersWithItsTableEntries)
{
    auto doc = Rtf(::Rtf("\\pard a{\\field{\\*\\fldinst PAGE }{\\fldrslt 7}}b\\par"));
    const DocWritten w = Save(*doc);
    // The literals are split because a hex escape takes every hex digit after it, so "\x147" would
    // be one escape. The CPs are a 0, begin 1, code 2 to 7, separator 8, result 9, end 10, b 11
    // and mark 12.
    EXPECT_EQ(Text(w), "a\x13 PAGE \x14"
                       "7\x15"
                       "b\r");
    const std::string plc = w.Block(fbPlcfFldMom);
    EXPECT_EQ(Cps(plc, 2), (std::vector<uint32_t>{1, 8, 10, 13}))
        << "begin, separator, end, ccpText";
    ASSERT_EQ(plc.size(), 6u * 3 + 4);
    const std::string flds = plc.substr(16);
    EXPECT_EQ(static_cast<uint8_t>(flds[0]), 0x13);
    EXPECT_EQ(static_cast<uint8_t>(flds[1]), doc->Field(1)->Type);
    // The separator and end entries follow. Their low five bits are the characters 0x14 and 0x15;
    // the final 0x80 is the end entry's flag for a field that has a separator.
    EXPECT_EQ(Hex(flds.substr(2)), "94 FF 95 80 ");
    for (uint32_t fc : {1537u, 1544u, 1546u})
        EXPECT_EQ(SprmOperand(ChpxAt(w, fc), kSprmCFSpec), std::string(1, '\1')) << fc;
    EXPECT_FALSE(SprmOperand(ChpxAt(w, 1538), kSprmCFSpec)) << "the code text is ordinary text";
    ExpectMarkersKept(*doc, "a PAGE field");
}

TEST_F(DocStoriesWriteTest, AnIndexEntryIsHiddenWithoutSeparatorOrTableEntry)
{
    auto doc = Rtf(::Rtf("\\pard a{\\xe {\\v entry}}b\\par"));
    const DocWritten w = Save(*doc);
    const std::string text = Text(w);
    EXPECT_EQ(text.find('\x14'), std::string::npos);
    ASSERT_EQ(text.substr(0, 2), "a\x13");
    const size_t end = text.find('\x15');
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(U32At(w.main, DocFibBlockOffset(fbPlcfFldMom) + 4), 0u) << "no field table";
    // Samples the begin code, the first character of the field code and the end code, so both the
    // marks and the text between them are known to be hidden.
    for (uint32_t at : {1u, 2u, static_cast<uint32_t>(end)})
        EXPECT_EQ(SprmOperand(ChpxAt(w, 1536 + at), kSprmCFFldVanish), std::string(1, '\1')) << at;
    EXPECT_EQ(SprmOperand(ChpxAt(w, 1536 + 1), kSprmCFSpec), std::string(1, '\1'));
    EXPECT_FALSE(SprmOperand(ChpxAt(w, 1536 + 2), kSprmCFSpec)) << "the code is hidden text";
    ExpectMarkersKept(*doc, "an index entry");
}

// Moves the end code of the paragraph's only field behind its paragraph mark.
void MoveFieldEndBehindMark(TPar &par)
{
    TMemory &text = par.MutableText();
    for (int32_t pos = 0; pos + kInlineCodeSize <= text.Size(); pos += 2)
        if (IsCodeAt(text, pos) && CodeAt(text, pos) == icFieldEnd) {
            // The handle is read before the delete, which removes it together with the code.
            // Appending then puts the code behind the mark, and the scan stops because the
            // positions have shifted.
            const uint32_t field = CodeValueAt(text, pos);
            text.Delete(pos, kInlineCodeSize);
            par.AppendCode(icFieldEnd, field);
            return;
        }
}

// In the first case the mark is CP 9, so the first paragraph's run ends at 10 and the end code
// belongs to the second paragraph. In the second case the end code takes CP 9 and the mark CP 10,
// so the run ends at 11.
TEST_F(DocStoriesWriteTest, AFieldEndingAfterItsParagraphMarkIsWrittenAfterTheMark)
{
    const struct
    {
        const char *what;
        std::string body;
        std::string text;
        uint32_t firstParEnd; // where the first paragraph's run ends
    } cases[] = {
        {"a paragraph follows",
         "\\pard x{\\field{\\*\\fldinst TOC }{\\fldrslt a}}\\par\\pard c\\par",
         "x\x13 TOC \x14"
         "a\r\x15"
         "c\r",
         10},
        {"at the end of the text the end goes before the last mark, which nothing may follow",
         "\\pard x{\\field{\\*\\fldinst TOC }{\\fldrslt a}}\\par",
         "x\x13 TOC \x14"
         "a\x15\r",
         11},
    };
    for (const auto &c : cases) {
        auto doc = Rtf(::Rtf(c.body));
        MoveFieldEndBehindMark(*doc->ParagraphAt(0));
        // The code was moved directly in the paragraph's text, so field positions worked out
        // before no longer hold. The flag has to be set before the save.
        doc->SetStateFlag(sfFieldPositionsStale, true);
        const DocWritten w = Save(*doc);
        EXPECT_EQ(Text(w), c.text) << c.what;
        // Every character lies in a paragraph run.
        const std::vector<DocWrittenRun> pars = w.Runs(true);
        ASSERT_FALSE(pars.empty()) << c.what;
        EXPECT_EQ(pars.front().end, 1536u + c.firstParEnd) << c.what;
        EXPECT_EQ(pars.back().end, U32At(w.main, 28)) << c.what;
        // The reader puts the end before the mark it follows, and adds no paragraph.
        auto back = ReadBack();
        // Both cases give one marker, a field from offset 1 to 2 of paragraph 0, which is the
        // single result character. It is spelled out because the saved document had its end code
        // put behind the mark.
        EXPECT_EQ(Markers(*back), "  field kind=0 type=13 0:1-0:2 \"TOC\"\n") << c.what;
        EXPECT_EQ(DumpDocumentText(*back), DumpDocumentText(*doc)) << c.what;
    }
}

// Takes the text out of the paragraph's first field result.
void EmptyFieldResult(TPar &par)
{
    // Begin and end codes enclose the result. The first code met opens the search and the next one
    // closes it, so a result that is already empty is left alone; otherwise the first stretch of
    // text in between goes.
    TMemory &text = par.MutableText();
    bool inField = false;
    ParTextItem item;
    for (int32_t pos = 0; NextTextItem(text, pos, item);) {
        if (item.IsCode && (item.Code == icFieldBegin || item.Code == icFieldEnd)) {
            if (inField)
                return;
            inField = true;
        } else if (inField && !item.IsCode) {
            text.Delete(item.Pos, item.Bytes);
            // The text was cut directly, so the paragraph's length is corrected by hand. A
            // character has two bytes: four bytes of "xy" make the length 2 smaller.
            par.SetLength(par.Length() - item.Bytes / 2);
            return;
        }
    }
}

TEST_F(DocStoriesWriteTest, AFieldWithAnEmptyResultKeepsItEmpty)
{
    auto doc = Rtf(::Rtf("\\pard a{\\field{\\*\\fldinst REF here }{\\fldrslt xy}}b\\par"));
    EmptyFieldResult(*doc->ParagraphAt(0));
    doc->SetStateFlag(sfFieldPositionsStale, true);
    ASSERT_EQ(DumpDocumentText(*doc), "ab\n");
    ExpectMarkersKept(*doc, "an empty result");
}

// The font and size of every paragraph's first character, with its story.
std::string FirstCharFormats(const TDoc &doc)
{
    std::string out;
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        TCharAttrs attrs;
        doc.ParagraphAt(i)->GetCharFormatAt(0, attrs);
        out += std::to_string(doc.StoryOfPar(i)) + ": font " + std::to_string(attrs[caFont]) +
               " size " + std::to_string(attrs[caSize]) + "\n";
    }
    return out;
}

TEST_F(DocStoriesWriteTest, EveryStoryStartsInItsOwnFont)
{
    // Each story begins in the font and size the story before it ends in, so a story
    // that took the formatting left behind by the one before would come back plain.
    const std::string body =
        "{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        "{\\header \\pard\\plain\\f1\\fs18 Head\\par}"
        "{\\footer \\pard\\plain\\f1\\fs18 Foot\\par}"
        "\\pard\\plain\\f1\\fs18 a{\\super\\chftn}{\\footnote\\pard\\plain\\f1\\fs18 "
        "note\\par}b{\\super\\chftn}{\\footnote\\ftnalt\\pard\\plain\\f1\\fs18 end\\par}\\par";
    auto doc = Rtf("{\\rtf1\\ansi" + body + "}");
    Save(*doc);
    auto back = ReadBack();
    EXPECT_EQ(FirstCharFormats(*back), FirstCharFormats(*doc));
}

// Which paragraphs of the notes, headers and footers are cells and which end rows.
std::string OtherStoryTables(const TDoc &doc)
{
    std::string out;
    for (int32_t i = doc.StoryFirstPar(spFootnotes); i < doc.ParagraphCount(); ++i)
        out += std::to_string(doc.StoryOfPar(i)) +
               (doc.ParagraphAt(i)->Attrs().InTable == 1 ? " cell" : " text") +
               (IsRowEndPar(doc, i) ? " row\n" : "\n");
    return out;
}

TEST_F(DocStoriesWriteTest, TablesInNotesAndHeadersStayTables)
{
    // The closing \pard ends the table formatting, so the h and n that follow are ordinary
    // paragraphs and both stories hold cell lines as well as text lines.
    const std::string row = "\\trowd\\cellx2000\\cellx4000\\intbl a\\cell b\\cell\\row\\pard ";
    auto doc = Rtf("{\\rtf1\\ansi{\\header " + row +
                   "h\\par}\\pard x{\\super\\chftn}"
                   "{\\footnote\\pard " +
                   row + "n\\par}\\par}");
    Save(*doc);
    auto back = ReadBack();
    EXPECT_EQ(OtherStoryTables(*back), OtherStoryTables(*doc));
}

TEST_F(DocStoriesWriteTest, BookmarksWriteTheirNamesAndCpsUnlessHidden)
{
    const std::string body =
        "\\pard a{\\*\\bkmkstart one}bc{\\*\\bkmkstart two}d{\\*\\bkmkend one}e"
        "{\\*\\bkmkend two}\\par";
    auto doc = Rtf(::Rtf(body));
    // The letters a to e take CPs 0 to 4 and the mark 5. "one" runs from 1 to 4 and "two" from 3
    // to 5, and each of the PLCs closes with ccpText, 6.
    const DocWritten w = Save(*doc);
    const std::vector<WideString> names = DocReadStringTable(w.Block(fbSttbfBkmk), true, 2);
    EXPECT_EQ(names, (std::vector<WideString>{u"one", u"two"}));
    const uint32_t last = U32At(w.main, kCcpText);
    EXPECT_EQ(Cps(w.Block(fbPlcfBkf), 4), (std::vector<uint32_t>{1, 3, last}));
    EXPECT_EQ(Words(w.Block(fbPlcfBkf), 4), (std::vector<uint32_t>{0, 1})) << "end indexes";
    EXPECT_EQ(Cps(w.Block(fbPlcfBkl), 0), (std::vector<uint32_t>{4, 5, last}));
    ExpectMarkersKept(*doc, "two overlapping bookmarks");
    auto empty = Rtf(::Rtf("\\pard a\\par\\pard {\\*\\bkmkstart here}{\\*\\bkmkend here}b\\par"));
    ExpectMarkersKept(*empty, "an empty bookmark at a paragraph's start");
    auto first = Rtf(::Rtf("\\pard {\\*\\bkmkstart top}{\\*\\bkmkend top}a\\par"));
    ExpectMarkersKept(*first, "an empty bookmark at the text's first character");

    // Bookmarks are kept among the fields, with handles from 1 up. Once all are hidden the three
    // blocks must have length 0, not hold a table with just a closing CP.
    for (ObjectHandle h = 1; h <= doc->FieldHandleCount(); ++h)
        doc->Field(h)->Flags |= kBookmarkHidden;
    const DocWritten hidden = Save(*doc);
    for (TDocFibBlock block : {fbSttbfBkmk, fbPlcfBkf, fbPlcfBkl})
        EXPECT_EQ(U32At(hidden.main, DocFibBlockOffset(block) + 4), 0u) << "a bookmark not saved";
}

TEST_F(DocStoriesWriteTest, NotesWriteOneReferenceCpPerNoteAndTheirStories)
{
    const std::string body =
        "\\pard a{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} one\\par}"
        "b{\\super *}{\\footnote\\pard{\\super *} two\\par}"
        "c{\\super\\chftn}{\\footnote\\ftnalt\\pard{\\super\\chftn} three\\par}d\\par";
    auto doc = Rtf(::Rtf(body));
    const DocWritten w = Save(*doc);
    const uint32_t ccpText = U32At(w.main, kCcpText);
    const uint32_t ccpFtn = U32At(w.main, kCcpFtn);
    const uint32_t ccpEdn = U32At(w.main, kCcpEdn);
    EXPECT_EQ(U32At(w.main, kCcpHdd), 0u);
    const uint32_t last = ccpText + ccpFtn + 1;
    const std::string footRefs = w.Block(fbPlcffndRef);
    // The footnote references are CPs 1 and 3, the endnote's is 5. The custom star stays in the
    // text as typed and has the flag word 0, while an auto-numbered note is the character 0x02.
    EXPECT_EQ(Cps(footRefs, 2), (std::vector<uint32_t>{1, 3, last}));
    EXPECT_EQ(Words(footRefs, 2), (std::vector<uint32_t>{1, 0})) << "auto-numbered, custom mark";
    const std::vector<uint32_t> footTexts = Cps(w.Block(fbPlcffndTxt), 0);
    ASSERT_EQ(footTexts.size(), 4u) << "one per note, the end, and the one past the closing mark";
    EXPECT_EQ(footTexts[0], 0u);
    // These CPs count from the start of the footnote story. The end of the last note is one short
    // of ccpFtn because a closing paragraph mark follows the notes. The endnote table below has
    // the same pattern.
    EXPECT_EQ(footTexts[2] + 1, ccpFtn);
    EXPECT_EQ(footTexts[3], footTexts[2] + 3);
    EXPECT_EQ(Cps(w.Block(fbPlcfendRef), 2), (std::vector<uint32_t>{5, last}));
    EXPECT_EQ(Cps(w.Block(fbPlcfendTxt), 0), (std::vector<uint32_t>{0, ccpEdn - 1, ccpEdn + 2}));
    const std::string text = Text(w);
    EXPECT_EQ(text.substr(0, ccpText), "a\x02"
                                       "b*c\x02"
                                       "d\r");
    EXPECT_EQ(text.size(), ccpText + ccpFtn + ccpEdn + 1) << "one mark after all stories";
    // The reference styles have fixed indexes, 11 and 12, stored low byte first. CPs 1 and 5 are
    // FCs 1537 and 1541.
    EXPECT_EQ(SprmOperand(ChpxAt(w, 1537), kSprmCIstd), Bytes({11, 0})) << "footnote reference";
    EXPECT_EQ(SprmOperand(ChpxAt(w, 1541), kSprmCIstd), Bytes({12, 0})) << "endnote reference";
    ExpectMarkersKept(*doc, "two footnotes and an endnote");
}

// For one section the table has 14 CPs: the starts of six separator stories and six header and
// footer stories, the end of the last, and one past the final mark. An empty story has the same CP
// as the next. A written separator takes 2 characters; the header takes 3, its letter, its mark
// and one more mark, so the CPs step from 0 to 3 after index 7.
TEST_F(DocStoriesWriteTest, TheHeaderStoryIsWrittenOnlyWhenSomethingNeedsIt)
{
    const struct
    {
        const char *what;
        std::string body;
        // The value 1 stands for default footnote separators and 2 for default endnote separators.
        // With only 1 set, the three endnote stories at indexes 3 to 5 are written.
        uint8_t separators;
        std::vector<uint32_t> hdd; // empty: no header story
    } cases[] = {
        {"no headers, default separators", "\\pard a\\par", 3, {}},
        {"separators of the program's own",
         "\\pard a\\par",
         0,
         {0, 2, 4, 6, 8, 10, 12, 12, 12, 12, 12, 12, 12, 13}},
        {"only the endnote separators",
         "\\pard a\\par",
         1,
         {0, 0, 0, 0, 2, 4, 6, 6, 6, 6, 6, 6, 6, 7}},
        {"an odd header",
         "{\\header \\pard H\\par}\\pard a\\par",
         3,
         {0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 4}},
    };
    for (const auto &c : cases) {
        auto doc = Rtf(::Rtf(c.body));
        doc->NoteSeparators = c.separators;
        const DocWritten w = Save(*doc);
        EXPECT_EQ(Cps(w.Block(fbPlcfHdd), 0), c.hdd) << c.what;
        EXPECT_EQ(U32At(w.main, kCcpHdd), c.hdd.empty() ? 0u : c.hdd.back()) << c.what;
        auto back = ReadBack();
        EXPECT_EQ(back->NoteSeparators, c.separators) << c.what;
        EXPECT_EQ(Markers(*back), Markers(*doc)) << c.what;
    }
}

TEST_F(DocStoriesWriteTest, HeadersAndFootersStayWithTheirSections)
{
    const std::string body =
        "{\\header \\pard H1\\par}{\\footer \\pard F1\\par}\\pard one\\sect\\sectd"
        "\\titlepg{\\header \\pard H2\\par}{\\headerf \\pard First\\par}\\pard two\\par";
    auto doc = Rtf(::Rtf(body));
    ASSERT_EQ(doc->Sections().size(), 2u);
    ExpectMarkersKept(*doc, "two sections");
    auto back = ReadBack();
    ASSERT_EQ(back->Sections().size(), 2u);
    // Handles may differ after reading, so only their presence is compared. The second section has
    // no footer of its own and must not gain the first one's.
    for (size_t s = 0; s < 2; ++s)
        for (int slot = 0; slot < kHeaderFooterSlotCount; ++slot)
            EXPECT_EQ(back->Sections()[s]->HeaderFooter[slot] != kNoHandle,
                      doc->Sections()[s]->HeaderFooter[slot] != kNoHandle)
                << "section " << s << " slot " << slot;
}

TEST_F(DocStoriesWriteTest, PrivateBookmarksAreWrittenOnceAndTheLastParagraphIsKept)
{
    auto doc = Rtf(::Rtf("\\pard first\\par\\pard last\\par"));
    TLoadSaveOptions &loadSave = GetOptionsHolder().LoadSave;
    const int32_t flags = loadSave.Flags;
    loadSave.Flags |= kLoadSaveCaretPosition;
    // Paragraph 1, offset 3 gives the name _CursorPos_1_3; the target 500 of type 1 gives
    // _WritingTarget_1_500_0.
    doc->Caret = {1, 3};
    doc->WritingTarget = 500;
    doc->WritingTargetType = 1;
    Save(*doc); // the first save brings the codes into their canonical form
    const std::string before = DumpDocumentModel(*doc);
    std::vector<std::vector<WideString>> names;
    // The private bookmarks must not stay in the document. One left behind by the first save would
    // show in the dump or turn up twice among the second file's names.
    for (int i = 0; i < 2; ++i) {
        lastPath = PathOf("own" + std::to_string(i) + ".doc");
        ASSERT_TRUE(SaveTo(*doc, lastPath, nullptr, 0).Succeeded);
        const DocWritten w = ReadWritten(lastPath);
        names.push_back(DocReadStringTable(w.Block(fbSttbfBkmk), true, 2));
        EXPECT_EQ(DumpDocumentModel(*doc), before) << "save " << i;
    }
    EXPECT_EQ(names[0], (std::vector<WideString>{u"_CursorPos_1_3", u"_WritingTarget_1_500_0"}));
    EXPECT_EQ(names[1], names[0]);
    EXPECT_EQ(Markers(*ReadBack()), "") << "the reader takes the private bookmarks out";

    // A bookmark of the document with that name already stands for the caret.
    auto named = Rtf(::Rtf("\\pard first\\par\\pard l{\\*\\bkmkstart _CursorPos_1_3}a{\\*\\bkmkend "
                           "_CursorPos_1_3}st\\par"));
    named->Caret = {1, 3};
    lastPath = PathOf("named.doc");
    ASSERT_TRUE(SaveTo(*named, lastPath, nullptr, 0).Succeeded);
    EXPECT_EQ(DocReadStringTable(ReadWritten(lastPath).Block(fbSttbfBkmk), true, 2),
              (std::vector<WideString>{u"_CursorPos_1_3"}));

    // A failed save puts the paragraph back too.
    {
        ScopedFileSizeLimit limit(4096);
        EXPECT_FALSE(SaveTo(*doc, PathOf("failed.doc"), nullptr, 0).Succeeded);
    }
    EXPECT_EQ(DumpDocumentModel(*doc), before);
    loadSave.Flags = flags;
}

TEST_F(DocStoriesWriteTest, ACollapsedHeadingCarriesItsBookmark)
{
    auto doc = Rtf(
        ::Rtf("{\\stylesheet{\\s1\\outlinelevel0 heading 1;}}\\pard\\s1\\outlinelevel0 Head\\par"
              "\\pard body\\par"));
    // Set directly, since the RTF above does not carry it. The writer expresses it as a bookmark
    // at the heading's first CP, 0, and the reader turns that back into the attribute on this
    // paragraph alone.
    doc->ParagraphAt(0)->Attrs().Collapsed = 1;
    const DocWritten w = Save(*doc);
    EXPECT_EQ(DocReadStringTable(w.Block(fbSttbfBkmk), true, 1),
              (std::vector<WideString>{u"_collapsedh_1"}));
    EXPECT_EQ(Cps(w.Block(fbPlcfBkf), 4).front(), 0u);
    auto back = ReadBack();
    EXPECT_EQ(back->ParagraphAt(0)->Attrs().Collapsed, 1);
    EXPECT_EQ(back->ParagraphAt(1)->Attrs().Collapsed, 0);
    EXPECT_EQ(Markers(*back), Markers(*doc)) << "the private bookmark is consumed";
}

TEST_F(DocStoriesWriteTest, SavingTwiceGivesTheSameBytes)
{
    const std::string body =
        "{\\header \\pard H {\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}\\par}"
        "\\pard a{\\*\\bkmkstart b}x{\\*\\bkmkend "
        "b}{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} n\\par}"
        "{\\field{\\*\\fldinst HYPERLINK \"http://e.org\" }{\\fldrslt link}}\\par";
    auto doc = Rtf(::Rtf(body));
    doc->Created = doc->Revised = doc->Printed = 45000.5;
    const std::string first = PathOf("first.doc");
    const std::string second = PathOf("second.doc");
    ASSERT_TRUE(SaveTo(*doc, first).Succeeded);
    ASSERT_TRUE(SaveTo(*doc, second).Succeeded);
    // Equal bytes also show that the first save leaves nothing in the document, such as a moved
    // code or an extra bookmark, that would change the second.
    EXPECT_EQ(FileBytes(first), FileBytes(second));
}
