/*
 * Builds small DOC files in memory with sections, footnotes, endnotes and headers, loads them and
 * compares the model's text dump with expected fragments. A test fills a DocFileSpec through
 * Stories, whose four texts are the main text, footnotes, headers and endnotes, then adds PLC
 * blocks, runs or sections before calling Load. Character runs count through the stories laid end
 * to end, while the PLCs of note texts and headers count from the start of their own story. The
 * closing tests feed damaged tables and ask only that a usable document comes back.
 */
#include "tests/wordformats/DocStoryFiles.h"

#include <gtest/gtest.h>

namespace {

using DocSectionsTest = DocStoryTest;
using DocNotesTest = DocStoryTest;

// Whether every expected line part is in the dump, reporting the first missing one.
void ExpectInDump(const std::string &dump, const std::vector<std::string> &parts, const char *what)
{
    // The checks are not fatal, so one run reports each absent part along with the whole dump.
    // Parts are searched for independently: their order in the list does not have to match the
    // dump.
    for (const std::string &part : parts)
        EXPECT_NE(dump.find(part), std::string::npos) << what << ": no \"" << part << "\" in\n"
                                                      << dump;
}

// A section's break SPRM says how that section starts, while the model keeps on each section how
// it ends. The value therefore shows up one section earlier: kind 4 on the second section becomes
// break=3 on section 0, and the last section keeps the default 1.
TEST_F(DocSectionsTest, DescriptorsAndPropertyListsGiveTheSections)
{
    // With this on the paragraphs, the \f cannot split the section: the case below expects a
    // single section and "One" closed by an ordinary paragraph mark.
    const std::string inTable = Sprm(0x2416, Byte(1));
    // Several values are shifted or bounded on reading. Columns are stored less one (2 gives 3),
    // and so is the first line number (9 gives 10). A step of 150 and a distance of 40000 both
    // become 0. A left margin of -200 also gives 0, where an unsigned reading would have made it
    // 65336. The numbers before each property list are the sections' end CPs, so "One\fTwo\r" ends
    // its sections at 4 and 8.
    const struct
    {
        const char *what;
        std::string text;
        std::vector<DocSectionSpec> sections;
        std::vector<DocRunSpec> parRuns;
        std::vector<std::string> expected;
    } cases[] = {
        {"a second section on an odd page makes the first end with break kind 3",
         "One\fTwo\r",
         {{4, std::nullopt}, {8, Sprm(0x3009, Byte(4))}},
         {},
         {"  {size=20}One{sectionbreak 1}\n", "sections 2 ", "section 0 break=3 ",
          "section 1 break=1 "}},
        {"continuous and even-page kinds",
         "A\fB\fC\r",
         {{2, std::nullopt}, {4, Sprm(0x3009, Byte(0))}, {6, Sprm(0x3009, Byte(3))}},
         {},
         {"section 0 break=0 ", "section 1 break=2 ", "sections 3 "}},
        {"a section break inside a table ends a paragraph",
         "One\fTwo\r",
         {{4, std::nullopt}, {8, Sprm(0x3009, Byte(4))}},
         {{0, 8, inTable, 0}},
         {"sections 1 ", "One{par}\n"}},
        {"only the page width set keeps the default margins and distances",
         "x\r",
         {{2, Sprm(0xB01F, Le16(11906))}},
         {},
         {"page=11906x15840 margins=1800,1440,1800,1440", "headerfooter=720,720"}},
        {"the last section's list fills the last section",
         "x\r",
         {{2, Sprm(0x301D, Byte(2)) + Sprm(0x500B, Le16(2)) + Sprm(0x3019, Byte(1)) +
                  Sprm(0x300E, Byte(2)) + Sprm(0x3011, Byte(1)) + Sprm(0x501C, Le16(5))}},
         {},
         {"section 0 break=1 columns=3 ", "linebetween=1 landscape=1", "pagenumbers=2/5"}},
        {"a line-numbering step of 150 becomes 0",
         "x\r",
         {{2, Sprm(0x5015, Le16(150)) + Sprm(0x9016, Le16(360)) + Sprm(0x501B, Le16(9)) +
                  Sprm(0x3013, Byte(7))}},
         {},
         {"lines=0/360/10/2 "}},
        {"a usable step and distance are kept",
         "x\r",
         {{2, Sprm(0x5015, Le16(5)) + Sprm(0x9016, Le16(40000)) + Sprm(0x3013, Byte(1))}},
         {},
         {"lines=5/0/1/1 "}},
        {"negative margins stay signed",
         "x\r",
         {{2, Sprm(0xB021, Le16(static_cast<uint16_t>(-200))) + Sprm(0x9023, Le16(2000))}},
         {},
         {"margins=0,2000,1800,1440"}},
    };
    for (const auto &c : cases) {
        DocFileSpec spec = Stories({c.text, "", "", ""});
        spec.sections = c.sections;
        spec.parRuns = c.parRuns;
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok) << c.what;
        ExpectInDump(DumpDocumentModel(*doc), c.expected, c.what);
    }
}

// The modifier wins over the section's own list: the second section asks for kind 4, which alone
// would give section 0 break=3, but the piece's 0 makes it break=0.
TEST_F(DocSectionsTest, SectionSprmsOfAPieceModifierApplyOverTheSection)
{
    DocFileSpec spec = Stories({"One\fTwo\r", "", "", ""});
    spec.sections = {{4, std::nullopt}, {8, Sprm(0x3009, Byte(4))}};
    // The piece's Prc sets the page width and a continuous break over both sections.
    spec.modifiers = {Sprm(0xB01F, Le16(11906)) + Sprm(0x3009, Byte(0))};
    // The low bit marks the value as an index into the modifiers and the bits above it hold that
    // index, so 1 selects modifier 0.
    spec.pieces.front().prm = 1;
    bool ok = false;
    auto doc = Load(spec, &ok);
    ASSERT_TRUE(ok);
    ExpectInDump(DumpDocumentModel(*doc),
                 {"section 0 break=0 columns=1 page=11906x15840",
                  "section 1 break=1 columns=1 page=11906x15840"},
                 "a piece modifier");
}

TEST_F(DocSectionsTest, PropertyListsOutsideTheStreamLeaveDefaults)
{
    DocFileSpec spec = Stories({"x\r", "", "", ""});
    // This width is here to be lost. If the list were still reached, the dump would show 11906
    // instead of the default 12240.
    spec.sections = {{2, Sprm(0xB01F, Le16(11906))}};
    // The descriptor's fcSepx pointed past the document stream; a PLC of one section
    // whose fc is 0x7FFFFFF0 replaces it.
    spec.blocks = {Block97(
        0xCA, Plc({0, 2}, {std::string(2, '\0') + Le32(0x7FFFFFF0) + std::string(6, '\0')}))};
    bool ok = false;
    auto doc = Load(spec, &ok);
    ASSERT_TRUE(ok);
    ExpectInDump(DumpDocumentModel(*doc), {"page=12240x15840"}, "SEPX outside");
}

// Three footnotes: references at 1, 3 and 5 of the main text, texts of 6, 6 and 8
// characters and the story's closing mark.
DocFileSpec ThreeFootnotes(std::vector<std::string> refSprms)
{
    // Seven characters, with the references at the odd positions. The literals are split because
    // "b" and "c" are hex digits that would otherwise run into the escape.
    const std::string main = "a\x02"
                             "b\x02"
                             "c\x02\r";
    const std::string notes = "\x02 one\r\x02 two\r\x02 three\r\r";
    DocFileSpec spec = DocStoryTest::Stories({main, notes, "", ""});
    // The runs at 7, 13 and 19 are the marks that open the note texts: the main text's length 7
    // plus the text starts 0, 6 and 12. refSprms must hold three entries, one for each reference.
    spec.charRuns = DocStoryTest::CharRuns(static_cast<uint32_t>((main + notes).size()),
                                           {{1, refSprms[0]},
                                            {3, refSprms[1]},
                                            {5, refSprms[2]},
                                            {7, DocStoryTest::Special()},
                                            {13, DocStoryTest::Special()},
                                            {19, DocStoryTest::Special()}});
    // The reference PLC has to stay first, since a later test replaces blocks[0]. The value 1 with
    // each reference asks for automatic numbering. The texts end at 20, leaving out the story's
    // closing mark.
    spec.blocks = {
        DocStoryTest::Block97(DocStoryTest::kFcPlcffndRef,
                              DocStoryTest::Plc({1, 3, 5, 7}, {Le16(1), Le16(1), Le16(1)})),
        DocStoryTest::Block97(DocStoryTest::kFcPlcffndTxt, DocStoryTest::Plc({0, 6, 12, 20}))};
    return spec;
}

// Texts are paired with references by index, even when one is dropped. Without the deleted second
// reference the third moves from 0:5 to 0:4, but its text is still paragraph 3, not paragraph 2.
TEST_F(DocNotesTest, ReferencesAndTextsArePairedInOrder)
{
    const std::string special = Special();
    const std::string deleted = Special() + Deleted();
    const struct
    {
        const char *what;
        std::vector<std::string> refs;
        std::vector<std::string> expected;
    } cases[] = {
        {"three footnotes",
         {special, special, special},
         {"notes 3\n", "reference=0:1-0:2 \"#\" auto text=1:0-1:6 \"# one\"",
          "reference=0:3-0:4 \"#\" auto text=2:0-2:6 \"# two\"",
          "reference=0:5-0:6 \"#\" auto text=3:0-3:8 \"# three\"", "story footnotes 3\n"}},
        {"a deleted reference gives no field; the later notes keep theirs",
         {special, deleted, special},
         {"notes 2\n", "reference=0:1-0:2 \"#\" auto text=1:0-1:6 \"# one\"",
          "reference=0:4-0:5 \"#\" auto text=3:0-3:8 \"# three\"",
          "  {size=20}a{field 1}{notenumber}{fieldend 1}bc{field 2}"}},
    };
    for (const auto &c : cases) {
        bool ok = false;
        auto doc = Load(ThreeFootnotes(c.refs), &ok);
        ASSERT_TRUE(ok) << c.what;
        ExpectInDump(DumpDocumentModel(*doc), c.expected, c.what);
    }
}

TEST_F(DocNotesTest, MoreNoteTextsThanReferencesFailTheRead)
{
    // One reference is left against the three texts that ThreeFootnotes set up. Reading on would
    // leave two texts without a partner, so the load has to report failure.
    DocFileSpec spec = ThreeFootnotes({Special(), Special(), Special()});
    spec.blocks[0] = Block97(kFcPlcffndRef, Plc({1, 3}, {Le16(1)}));
    // Starts as true so that the check passes only if Load itself clears it.
    bool ok = true;
    Load(spec, &ok);
    EXPECT_FALSE(ok);
}

TEST_F(DocNotesTest, EndnotesAreMarkedAsEndnotes)
{
    const std::string main = "x\x02\r";
    const std::string notes = "\x02 end\r\r";
    DocFileSpec spec = Stories({main, "", "", notes});
    // The main text is three characters long, so the mark that opens the endnote text is at CP 3
    // of the joined text, though the text PLC counts it as 0.
    spec.charRuns =
        CharRuns(static_cast<uint32_t>((main + notes).size()), {{1, Special()}, {3, Special()}});
    spec.blocks = {Block97(kFcPlcfendRef, Plc({1, 3}, {Le16(1)})),
                   Block97(kFcPlcfendTxt, Plc({0, 6}))};
    bool ok = false;
    auto doc = Load(spec, &ok);
    ASSERT_TRUE(ok);
    ExpectInDump(DumpDocumentModel(*doc),
                 {"note endnote reference=0:1-0:2 \"#\" auto text=1:0-1:6 \"# end\""}, "endnote");
}

// The footnote reference at CP 1 has a mark of its own (not numbered automatically).
TEST_F(DocNotesTest, AMarkThatIsAFieldStaysWholeInItsReference)
{
    // When the mark is a field, the reference has to run to that field's own end. In the nested
    // case the first \x15 closes only the inner PAGE field, so stopping there would cut the outer
    // one. In the last case markCp 9 is the "*" just after the separator at 8.
    const struct
    {
        const char *what;
        std::string main;
        int32_t markCp;
        std::string firstPar;
    } cases[] = {
        {"a SYMBOL field as the mark",
         "a\x13 SYMBOL 42 \x14*\x15"
         "b\r",
         1, "{size=20}a{field 1}{field 2}*{fieldend 2}{fieldend 1}b{par}"},
        {"a field nested in the mark field's code",
         "a\x13 IF \x13 PAGE \x14"
         "1\x15 = 1 \"*\" \x14*\x15"
         "b\r",
         1, "{size=20}a{field 1}{field 2}*{fieldend 2}{fieldend 1}b{par}"},
        {"a plain mark before a field",
         "a*\x13 PAGE \x14"
         "7\x15"
         "b\r",
         1, "{size=20}a{field 1}*{fieldend 1}{field 2}7{fieldend 2}b{par}"},
        // The field is open before the reference begins: the reference ends after its
        // mark all the same (the dump's reference range), not with the field.
        {"a mark inside a field's result",
         "a\x13 PAGE \x14*x\x15"
         "b\r",
         9, ""},
    };
    for (const auto &c : cases) {
        const std::string notes = "* one\r\r";
        DocFileSpec spec = Stories({c.main, notes, "", ""});
        // The 0 tells the reader that the note brings its own mark, so the dump below has no
        // "auto". The PLC's closing CP 99 lies well past these short texts.
        spec.blocks = {Block97(kFcPlcffndRef, Plc({c.markCp, 99}, {Le16(0)})),
                       Block97(kFcPlcffndTxt, Plc({0, 6}))};
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok) << c.what;
        // An empty firstPar leaves the paragraph unchecked; that case relies on the reference
        // range in the dump alone.
        if (!c.firstPar.empty())
            EXPECT_EQ(FirstPar(*doc), c.firstPar) << c.what;
        ExpectInDump(DumpDocumentModel(*doc), {"reference=0:1-0:2 \"*\" text=1:0-1:6 \"* one\""},
                     c.what);
    }
}

// In the Word 97 form the PLC begins with six separator entries, followed by six for each section:
// even and odd header, even and odd footer, first-page header and footer. Two equal CPs make an
// empty entry. In the first case entry 7 runs from 0 to 7 and is the odd header "Header\r", and
// entry 9 runs from 7 to 14 and is the odd footer.
TEST_F(DocNotesTest, HeaderEntriesFillTheSectionSlots)
{
    const struct
    {
        const char *what;
        bool word97;
        std::string headers;
        std::string plc;
        // Zero means that no DOP block is written. Any other value goes into the block's second
        // byte, where the Word 6 case needs it to tell which separators are listed.
        int32_t dopHeaderBits;
        std::string sectionSprms;
        std::vector<std::string> expected;
    } cases[] = {
        {"odd header and footer; empty entries take none",
         true,
         "Header\rFooter\r\r",
         Plc({0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 14, 14, 14}),
         0,
         "",
         {"slots evenheader=- header=", "evenfooter=- footer=", "firstheader=- firstfooter=-",
          "\"Header\"\n", "\"Footer\"\n", "story headers-footers 2\n"}},
        {"a two-character footnote separator clears its bit",
         true,
         "\x03\r\x04\rHead\r\r",
         Plc({0, 2, 4, 4, 4, 4, 4, 4, 9, 9, 9, 9, 9}),
         0,
         "",
         {"sections 1 separators=2", "\"Head\"\n", "story headers-footers 1\n"}},
        {"Word 6: the missing entries come from the presence bits",
         false,
         "First\rOdd\r\r",
         // Separators: bits 0-4 always inserted, bit 5 (from the DOP's 0x20) present;
         // the section lists its odd header (bit 1) and first-page header (bit 4).
         Plc({0, 0, 6, 10}),
         0x20,
         Sprm(153, Byte(0x12), false),
         {"header=", "firstheader=", "\"First\"", "\"Odd\""}},
    };
    for (const auto &c : cases) {
        DocFileSpec spec = Stories({"Body\r", "", c.headers, ""}, c.word97);
        spec.blocks = {{kFcPlcfHdd, kWord6FcPlcfHdd, c.plc}};
        if (c.dopHeaderBits != 0)
            spec.blocks.push_back(
                {kFcDop, kWord6FcDop, Byte(0) + Byte(c.dopHeaderBits) + std::string(86, '\0')});
        // The end CP 5 is the length of "Body\r", so the one section covers the whole main text.
        if (!c.sectionSprms.empty())
            spec.sections = {{5, c.sectionSprms}};
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok) << c.what;
        ExpectInDump(DumpDocumentModel(*doc), c.expected, c.what);
    }
}

} // namespace

namespace {

using DocHostileStoriesTest = DocStoryTest;

// Damaged PLCs load without crash or hang: the read either fails or degrades quietly.
TEST_F(DocHostileStoriesTest, DamagedPlcsDegradeQuietly)
{
    // The three stories are 7, 6 and 4 characters long, and each has a \x07. As the paragraph run
    // below puts all 17 in a table, the damaged PLCs meet table handling in every story.
    const std::string main = "a\x02"
                             "b\x07"
                             "c\f\r";
    const std::string notes = "\x02 n\x07\r\r";
    const std::string headers = "H\x07\r\r";
    // The damage aims at the reader's arithmetic and bounds. For the separators, 1145980233 -
    // (-2107620690) is 3253600923, more than a signed 32-bit value holds. The PLC cut short has 6
    // bytes where a single reference needs 10, two CPs and a 2-byte value. The bookmark table
    // claims 500 names and supplies none.
    const struct
    {
        const char *what;
        std::vector<DocBlockSpec> blocks;
        std::vector<DocSectionSpec> sections;
    } cases[] = {
        {"references past the text and out of order",
         {Block97(kFcPlcffndRef, Plc({900, 1, -5, 7}, {Le16(1), Le16(0), Le16(1)})),
          Block97(kFcPlcffndTxt, Plc({0, 3, 5, 6}))},
         {}},
        {"note texts before references, a PLC cut short",
         {Block97(kFcPlcffndTxt, Plc({0, 3, 6})), Block97(kFcPlcffndRef, Le32(1) + Le16(1))},
         {}},
        {"header entries descending and negative",
         {Block97(kFcPlcfHdd, Plc({4, 3, 2, 1, 0, -1, -7, 3, 2, 1, 0, 100, 4}))},
         {}},
        {"header separator CPs whose distance overflows 32 bits",
         {Block97(kFcPlcfHdd, Plc({1145980233, -2107620690, 0, 0, 0, 0, 0}))},
         {}},
        {"bookmarks with end indexes past their table and CPs outside",
         {Block97(kFcSttbfBkmk, Le16(0xFFFF) + Le16(500) + Le16(9)),
          Block97(kFcPlcfBkf, Plc({0, -3, 100}, {Le16(77) + Le16(0), Le16(1) + Le16(0)})),
          Block97(kFcPlcfBkl, Plc({-1, 2000, 3}))},
         {}},
        {"sections unsorted, a SEPX of a huge count at the stream's end",
         {},
         {{6, std::nullopt}, {2, std::string(3, '\xFF')}, {0, Sprm(0xF203, Byte(200) + Le16(5))}}},
        {"a field table whose count overruns it",
         {Block97(kFcPlcfFldMom, std::string(7, '\x13'))},
         {}},
    };
    for (const auto &c : cases) {
        DocFileSpec spec = Stories({main, notes, headers, ""});
        // CP 1 is the note reference in the main text, and CP 7, right after the main text, is the
        // mark that opens the note.
        spec.charRuns = CharRuns(static_cast<uint32_t>((main + notes + headers).size()),
                                 {{1, Special()}, {7, Special()}});
        spec.parRuns = {
            {0, static_cast<uint32_t>((main + notes + headers).size()), Sprm(0x2416, Byte(1)), 0}};
        spec.blocks = c.blocks;
        spec.sections = c.sections;
        bool ok = false;
        auto doc = Load(spec, &ok);
        // The value of ok is deliberately not checked, as a case may fail or succeed. Either way
        // Load must return a document with at least one main paragraph.
        ASSERT_TRUE(doc) << c.what;
        EXPECT_GE(doc->MainCount(), 1) << c.what;
    }
}

} // namespace
