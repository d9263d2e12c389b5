// DOC files our own builder wrote, kept under tests/data/doc (and seeding the DOC fuzz
// target), each with the model dump it must give. QM_WRITE_DOC_FIXTURES=1 writes both
// again from the file descriptions below.
#include "tests/wordformats/DocDrawingFiles.h"

#include "editing/lists/ListLabels.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Gives the test its two sides: DumpOf loads a DOC file and returns its model as text, ReadAll
// fetches the stored text to compare with. Path finds both in the same folder.
class DocFixturesTest : public DocFileTest
{
protected:
    // QM_TEST_DATA_DIR must be a string literal, since the compiler joins it to the one after it.
    static std::string Path(const std::string &name) { return QM_TEST_DATA_DIR "/doc/" + name; }

    static std::string ReadAll(const std::string &path)
    {
        // A file that can't be opened gives an empty string, so a missing dump shows up as a
        // failed comparison. Binary mode keeps line ends as they are stored.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::string DumpOf(const std::string &path)
    {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(path, options, &ok);
        // A failed load becomes text as well, so it is reported as a difference from the stored
        // dump. When the fixtures are written anew, this text would be stored like any other dump.
        if (!ok)
            return "<failed>";
        // Has to run before the dump, which is taken from the document with its labels brought up
        // to date.
        UpdateListLabels(*doc);
        return DumpDocumentModel(*doc);
    }
};

// Styles, fonts, character runs, tabs, borders and shading.
DocFileSpec Formatting()
{
    DocFileSpec spec;
    spec.pieces = {{"Heading text\rBody with bold and red words.\rTabbed\tline\r", false, 0, {}}};
    spec.fonts = {{"Liberation Serif", 0, {}}, {"Liberation Sans", 0, {}}};
    // A style's place in this list is its number: Normal is 0, "Titre 1" is 1 and is based on 0,
    // Emphasis is 2. The last is of kind 2, so StyleSheet writes a single property list for it.
    spec.styles = {{0, 1, 4095, 0, u"Normal", {}, Sprm(0x4A43, Le16(24))},
                   {1, 1, 0, 0, u"Titre 1", Sprm(0x2406, Byte(1)) + Sprm(0xA414, Le16(120)),
                    Sprm(0x0835, Byte(1)) + Sprm(0x4A4F, Le16(1)) + Sprm(0x4A43, Le16(32))},
                   {4094, 2, 4095, 0, u"Emphasis,E", {}, Sprm(0x0836, Byte(1))}};
    // The first run uses the style numbered 1, given by its last field. In the second, the operand
    // of 0xC64D starts with its own count, 10 for the 4 + 4 + 2 bytes behind it, since Sprm adds
    // none.
    spec.parRuns = {
        {0, 13, {}, 1},
        {13, 42,
         Sprm(0x2403, Byte(3)) + Sprm(0x6424, Le32(12 | 1 << 8 | 1 << 16)) +
             Sprm(0x6426, Le32(12 | 1 << 8 | 1 << 16)) + Sprm(0x6425, Le32(4 | 1 << 8)) +
             Sprm(0x6427, Le32(4 | 1 << 8)) +
             Sprm(0xC64D, std::string(1, 10) + Le32(0xFF000000) + Le32(0xCCCCCC) + Le16(0)),
         0},
        {42, 54,
         Sprm(0xC60D,
              Byte(6) + Byte(0) + Byte(2) + Le16(1440) + Le16(4320) + Byte(1 << 3) + Byte(2)),
         0}};
    // Runs without properties fill the space between the formatted words, because a page stores
    // just the starts of its runs. The word "bold" begins at 23, after 13 bytes of heading and the
    // 10 of "Body with ", and "red" at 32.
    spec.charRuns = {{0, 23, {}},
                     {23, 27, Sprm(0x0835, Byte(1))},
                     {27, 32, {}},
                     {32, 35, Sprm(0x2A42, Byte(6)) + Sprm(0x4A30, Le16(2))},
                     {35, 54, {}}};
    return spec;
}

// A list of two levels, a bullet list and an override restarting at 5.
DocFileSpec Lists()
{
    DocFileSpec spec;
    spec.pieces = {{"First\rSecond\rNested\rBullet\rRestarted\r", false, 0, {}}};
    spec.styles = {{0, 1, 4095, 0, u"Normal", {}, Sprm(0x4A43, Le16(24))}};
    DocListSpec numbered{11, false, {}};
    // A list that is not simple needs nine levels. Even ones count in decimals, odd ones in
    // letters, and each is indented 720 further, from 720 to 6480. The -360 is stored as 0xFE98.
    // The first character of a level's text is its own index, followed by a full stop.
    for (int i = 0; i < 9; ++i)
        numbered.levels.push_back({1,
                                   static_cast<uint8_t>(i % 2 ? nfLowerLetter : nfDecimal),
                                   0,
                                   Sprm(0x840F, Le16(static_cast<uint16_t>(720 * (i + 1)))) +
                                       Sprm(0x8411, Le16(static_cast<uint16_t>(-360))),
                                   {},
                                   std::u16string(1, static_cast<char16_t>(i)) + u"."});
    // The one level of a simple list. Its text is a single character from the private use area.
    const DocLevelSpec bullet{
        1,  nfFirstBullet,
        0,  Sprm(0x840F, Le16(720)) + Sprm(0x8411, Le16(static_cast<uint16_t>(-360))),
        {}, u"\uF0B7"};
    spec.lists = {numbered, {12, true, {bullet}}};
    // Paragraphs refer to these by position, counting from 1. The third points to list 11 again
    // and restarts level 0 at 5, which Overrides writes with the flag 0x10.
    spec.overrides = {{11, {}}, {12, {}}, {11, {{0, true, 5, {}}}}};
    const std::string one = Sprm(0x460B, Le16(1));
    // The limits follow the text: "First" and its paragraph mark end at 6, the next three
    // paragraphs take 7 bytes each, and the last takes 10, up to 37. The third run also carries a
    // 1 for the nested level.
    spec.parRuns = {{0, 6, one},
                    {6, 13, one},
                    {13, 20, Sprm(0x260A, Byte(1)) + one},
                    {20, 27, Sprm(0x460B, Le16(2))},
                    {27, 37, Sprm(0x460B, Le16(3))}};
    return spec;
}

// A table of two rows under a heading line, with borders, shading and a merged cell.
DocFileSpec Table()
{
    DocFileSpec spec;
    std::string text = "Before\r";
    spec.styles = {{0, 1, 4095, 0, u"Normal", {}, Sprm(0x4A43, Le16(24))}};
    spec.parRuns = {{0, 7, {}}};
    // Builds a row's cell description: the number of cells, one more edge than cells, then 20
    // bytes for each cell, made up of flags, a spare word and four borders. The merge flags go to
    // the first cell alone.
    const auto cells = [](uint16_t mergeFlags) {
        std::string data = Byte(3) + Le16(0) + Le16(2000) + Le16(4000) + Le16(6000);
        for (int i = 0; i < 3; ++i) {
            data += Le16(i == 0 ? mergeFlags : 0) + Le16(0);
            for (int side = 0; side < 4; ++side)
                data += Le32(4 | 1 << 8 | 1 << 16);
        }
        // The 16-bit count in front is one more than the size of the data. Here the data takes 1 +
        // 8 + 60 = 69 bytes and the count is 70.
        return Sprm(0xD608, Le16(static_cast<uint16_t>(data.size() + 1)) + data);
    };
    for (int row = 0; row < 2; ++row) {
        for (const char *cell : {"One\x07", "Two\x07", "Three\x07"}) {
            // The run's bounds are the sizes of the text before and after the cell is added, so
            // they stay right if a cell's text changes. In the first row they are 7, 11, 15 and
            // 21.
            const auto first = static_cast<uint32_t>(text.size());
            text += cell;
            spec.parRuns.push_back(
                {first, static_cast<uint32_t>(text.size()), Sprm(0x2416, Byte(1))});
        }
        const auto end = static_cast<uint32_t>(text.size());
        // A row ends with a cell mark of its own, which forms a one-byte paragraph carrying the
        // row's properties.
        text += '\x07';
        // The first row sets bits 5 and 6 in its first cell, 96, and the second just bit 5, 32.
        // Together they make the cell merged across both rows.
        spec.parRuns.push_back({end, end + 1,
                                Sprm(0x2416, Byte(1)) + Sprm(0x2417, Byte(1)) +
                                    cells(row == 0 ? 3 << 5 : 1 << 5) + Sprm(0x9602, Le16(108)) +
                                    Sprm(0x9601, Le16(0)) +
                                    Sprm(0xD612, Byte(10) + Le32(0) + Le32(0xEEEEEE) + Le16(0))});
    }
    const auto after = static_cast<uint32_t>(text.size());
    text += "After\r";
    // The 6 is the length of "After" with its paragraph mark and has to change with that text.
    spec.parRuns.push_back({after, after + 6, {}});
    // Set at the end because the loop above was still adding to the text.
    spec.pieces = {{text, false, 0, {}}};
    return spec;
}

// Word 6: numbering from ANLDs, a table and a style.
DocFileSpec Word6()
{
    DocFileSpec spec;
    // Word 6 codes are one byte, so each Sprm call here passes false; the default would write two.
    // The complex flag keeps its default, so this file gets a piece table too.
    spec.word97 = false;
    std::string anld(20, '\0');
    anld[2] = 1;
    anld[10] = 1;
    anld += ".";
    // The operand's count byte covers the 20 fixed bytes and the one character of text, 21 in all.
    const std::string numbered =
        Sprm(13, Byte(1), false) + Sprm(12, Byte(static_cast<int>(anld.size())) + anld, false);
    // The literal is split after "\x07" because a B right behind it would be read as another hex
    // digit of the escape.
    std::string text = "Title\rItem one\rItem two\rA\x07"
                       "B\x07\x07";
    spec.fonts = {{"Arial", 0, {}}};
    // Place and sti differ here: "heading 2" has the sti 2 but is style number 1, and that is the
    // number the first paragraph run uses.
    spec.styles = {{0, 1, 4095, 0, u"Normal", {}, Sprm(99, Le16(24), false)},
                   {2, 1, 0, 0, u"heading 2", Sprm(5, Byte(1), false), Sprm(85, Byte(1), false)}};
    // Two cells with three edges and 10 zero bytes for each cell, 27 bytes in all. As in the Word
    // 97 table, the count stored in front is one more, 28.
    std::string cells = Byte(2) + Le16(0) + Le16(3000) + Le16(6000) + std::string(20, '\0');
    spec.parRuns = {{0, 6, {}, 1},
                    {6, 15, numbered},
                    {15, 24, numbered},
                    {24, 26, Sprm(24, Byte(1), false)},
                    {26, 28, Sprm(24, Byte(1), false)},
                    {28, 29,
                     Sprm(24, Byte(1), false) + Sprm(25, Byte(1), false) +
                         Sprm(190, Le16(static_cast<uint16_t>(cells.size() + 1)) + cells, false)}};
    text += "End\r";
    // Starts at 29, right behind the one-byte row end, and covers "End" with its paragraph mark.
    spec.parRuns.push_back({29, 33, {}});
    spec.pieces = {{text, false, 0, {}}};
    return spec;
}

// Two sections, a header and a footer, two footnotes, a page number and a hyperlink
// field, a bookmark; the tail's special characters (tailMarks, counted from the tail's
// start) end the main text.
DocFileSpec Stories(const std::string &tail = {},
                    const std::vector<std::pair<uint32_t, std::string>> &tailMarks = {})
{
    using T = DocStoryTest;
    // The tail goes in before the last paragraph mark, so the positions of what precedes it don't
    // depend on it. The literal breaks after "\x14" to keep the digit 1 out of the escape.
    const std::string main = "Title\rSee note\x02 on page \x13 PAGE \x14"
                             "1\x15.\f"
                             "A \x13 HYPERLINK \"http://example.com/\" \x14link\x15 and\x02 more." +
                             tail + "\r";
    // Both notes begin with their own mark. The additional paragraph mark at the end closes the
    // story and is left out of the positions computed below.
    const std::string notes = "\x02 First note.\r\x02 Second note.\r\r";
    const std::string headers = "Running head\rPage footer\r\r";
    DocFileSpec spec = T::Stories({main, notes, headers, ""});
    // Returns -1 if the text is not found, so a searched string must stay in its story when that
    // is edited.
    const auto at = [&](const std::string &text, const std::string &what, size_t from = 0) {
        return static_cast<int32_t>(text.find(what, from));
    };
    // Searching on from ref1 + 1 finds the second mark. The first is at 14, after "Title", its
    // paragraph mark and "See note".
    const int32_t ref1 = at(main, "\x02"), ref2 = at(main, "\x02", ref1 + 1);
    // The search starts at 1 to pass over the first note's mark. The second note begins at 14 and
    // the notes end at 29, before the closing mark.
    const int32_t note2 = at(notes, "\x02", 1), notesEnd = static_cast<int32_t>(notes.size()) - 1;
    const auto base = static_cast<uint32_t>(main.size());
    std::vector<std::pair<uint32_t, std::string>> marks = {
        {static_cast<uint32_t>(ref1), T::Special()}, {static_cast<uint32_t>(ref2), T::Special()}};
    // One byte less than the difference of the sizes, for the final paragraph mark behind the
    // tail.
    const auto tailStart = static_cast<uint32_t>(main.size() - tail.size() - 1);
    // Added between the main text's marks and the notes' marks, which keeps the list in ascending
    // order as long as tailMarks is.
    for (const auto &[position, sprms] : tailMarks)
        marks.emplace_back(tailStart + position, sprms);
    // The stories lie one after the other, so marks inside the notes are moved up by the length of
    // the main text.
    marks.emplace_back(base, T::Special());
    marks.emplace_back(base + static_cast<uint32_t>(note2), T::Special());
    spec.charRuns = T::CharRuns(static_cast<uint32_t>((main + notes + headers).size()), marks);
    const int32_t footer = at(headers, "Page"),
                  headersEnd = static_cast<int32_t>(headers.size()) - 1;
    const int32_t pageBreak = at(main, "\f");
    // The first section ends behind the page break character, which belongs to it. It has no
    // property list, so its offset is stored as 0xFFFFFFFF.
    spec.sections = {
        {static_cast<uint32_t>(pageBreak + 1), std::nullopt},
        {static_cast<uint32_t>(main.size()), Sprm(0x3009, Byte(0)) + Sprm(0xB01F, Le16(11906))}};
    // Position tables hold one more position than entries, and two equal neighbours mean an empty
    // entry. Of the 18 header entries the eighth runs from 0 to 13, the running head, and the
    // tenth from 13 to 25, the page footer. The bookmark goes from "See" to just behind the first
    // note mark, 6 to 15.
    spec.blocks = {
        T::Block97(T::kFcPlcffndRef, T::Plc({ref1, ref2, ref2 + 1}, {Le16(1), Le16(1)})),
        T::Block97(T::kFcPlcffndTxt, T::Plc({0, note2, notesEnd})),
        T::Block97(T::kFcPlcfHdd, T::Plc({0, 0, 0, 0, 0, 0, 0, 0, footer, footer, headersEnd,
                                          headersEnd, headersEnd, headersEnd, headersEnd,
                                          headersEnd, headersEnd, headersEnd, headersEnd})),
        T::Block97(T::kFcSttbfBkmk,
                   Le16(0xFFFF) + Le16(1) + Le16(0) + Le16(4) + Utf16Bytes(u"Note")),
        T::Block97(T::kFcPlcfBkf, T::Plc({at(main, "See"), 99}, {Le16(0) + Le16(0)})),
        T::Block97(T::kFcPlcfBkl, T::Plc({ref1 + 1, 99})),
    };
    return spec;
}

// The stories above with an inline picture, a floating picture and a text box.
DocFileSpec Drawings()
{
    using T = DocDrawingTest;
    const std::string tail = " Pictures \x01 and \x08, a box \x08.";
    const auto inlineAt = static_cast<uint32_t>(tail.find('\x01'));
    const auto floatAt = static_cast<uint32_t>(tail.find('\x08'));
    // The box uses the same character as the floating picture, so the search goes on behind that
    // one. The three places are 10, 16 and 25.
    const auto boxAt = static_cast<uint32_t>(tail.find('\x08', floatAt + 1));
    DocFileSpec spec = Stories(tail, {{inlineAt, T::Special() + T::PictureAt(0)},
                                      {floatAt, T::Special()},
                                      {boxAt, T::Special()}});
    const std::string png = T::SmallPng();
    // The inline picture lies at the start of the data stream, the offset that PictureAt(0) gives
    // in the mark above.
    spec.data = T::Picf(100, 720, 480, 1000, 1000,
                        T::ShapeContainer(T::Fsp(75, 1) + T::Opt({{127, 0x80}})) +
                            T::Bse(T::Blip(T::kPng, png)));
    const std::string boxes = "Boxed text\r\r";
    // The text box story comes after the stories already in the piece. Its length is stored
    // separately, 12 with both paragraph marks.
    spec.pieces.front().text += boxes;
    spec.fibValues.push_back({0x64, static_cast<uint32_t>(boxes.size())});
    // The same sum as in Stories, but starting from ccpText, so it holds while that is the length
    // of the main text.
    const auto tailStart =
        static_cast<int32_t>(spec.ccpText) - static_cast<int32_t>(tail.size()) - 1;
    const int32_t floatCp = tailStart + static_cast<int32_t>(floatAt),
                  boxCp = tailStart + static_cast<int32_t>(boxAt);
    // The shape numbers 1025 and 1026 link these containers to the anchors below, so they have to
    // be changed in both places.
    const std::string shapes =
        T::ShapeContainer(T::Fsp(75, 1025) + T::Opt({{0x4000 | 260, 1}, {901, 635}})) +
        T::ShapeContainer(T::Fsp(202, 1026) + T::Opt({{128, 1 << 16}}));
    spec.blocks.push_back(
        T::Block97(T::kFcPlcSpaMom,
                   T::Plc({floatCp, boxCp, boxCp + 1}, {T::Fspa(1025, 0, 0, 1440, 960, 2 << 5),
                                                        T::Fspa(1026, 0, 0, 2880, 720, 2 << 5)})));
    spec.blocks.push_back(
        T::Block97(T::kFcDggInfo, T::DrawingGroup({T::Bse(T::Blip(T::kPng, png))}, shapes)));
    // The box's text with its paragraph mark runs from 0 to 11, and the closing mark takes the
    // last position. Both numbers depend on the string in boxes.
    spec.blocks.push_back(T::Block97(
        T::kFcPlcftxbxTxt, T::Plc({0, 11, 12}, {std::string(22, '\0'), std::string(22, '\0')})));
    return spec;
}

// A footnote whose own mark is a SYMBOL field, and a picture in a piece whose modifier
// halves it (sprmPicScale: 500 by 500 tenths of a percent).
DocFileSpec NoteMarkAndPictureScale()
{
    using T = DocDrawingTest;
    const std::string main =
        "Custom mark\x13 SYMBOL 42 \\f \"Symbol\" \x14*\x15 and a half-size picture \x01.\r";
    const std::string notes = "* The note.\r\r";
    DocFileSpec spec = T::Stories({main, notes, "", ""});
    const auto picture = static_cast<uint32_t>(main.find('\x01'));
    // The text is cut right before the picture so that the modifier applies from there on. The prm
    // 1 has its lowest bit set and the index 0 above it, which selects the first modifier.
    spec.pieces = {{main.substr(0, picture), false, 0, {}},
                   {main.substr(picture) + notes, false, 1, {}}};
    // The count byte 4 covers the two 16-bit scales. Half of the picture's 1440 by 960 is 720 by
    // 480.
    spec.modifiers = {Sprm(0xCE01, Byte(4) + Le16(500) + Le16(500))};
    spec.charRuns = T::CharRuns(static_cast<uint32_t>((main + notes).size()),
                                {{picture, T::Special() + T::PictureAt(0)}});
    spec.data = T::Picf(100, 1440, 960, 1000, 1000, T::Bse(T::Blip(T::kPng, T::SmallPng())));
    // The note's reference is the opening character of the field, where Stories has "\x02". Its
    // data word is 0 and not the 1 used there, as the mark is the document's own.
    const auto mark = static_cast<int32_t>(main.find('\x13'));
    spec.blocks = {
        T::Block97(T::kFcPlcffndRef, T::Plc({mark, mark + 1}, {Le16(0)})),
        T::Block97(T::kFcPlcffndTxt, T::Plc({0, static_cast<int32_t>(notes.size()) - 1}))};
    return spec;
}

TEST_F(DocFixturesTest, StoredFilesGiveTheirDumps)
{
    const struct
    {
        const char *name;
        DocFileSpec spec;
    } fixtures[] = {
        {"formatting", Formatting()},
        {"lists", Lists()},
        {"table", Table()},
        {"word6-formatting", Word6()},
        {"stories", Stories()},
        {"drawings", Drawings()},
        {"notemark-picscale", NoteMarkAndPictureScale()},
    };
    // Any value of the variable turns writing on, even an empty one or 0, since just its presence
    // is tested.
    const bool write = std::getenv("QM_WRITE_DOC_FIXTURES") != nullptr;
    for (const auto &f : fixtures) {
        const std::string doc = Path(std::string(f.name) + ".doc");
        const std::string dump = Path(std::string(f.name) + ".dump");
        if (write) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // when DumpOf reads it on the next line.
            std::ofstream(doc, std::ios::binary) << BuildDocFile(f.spec);
            std::ofstream(dump, std::ios::binary) << DumpOf(doc);
        }
        // Without writing, the stored DOC file is loaded and the builder's result is not used, so
        // a change in the builder shows after the fixtures are written again. Right after writing,
        // the dump is compared with one just made from the same file.
        EXPECT_EQ(DumpOf(doc), ReadAll(dump)) << f.name;
    }
}

} // namespace
