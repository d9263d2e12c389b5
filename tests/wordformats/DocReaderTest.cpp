/*
 * Writes small DOC files in both Word formats, loads them and compares the resulting text, or the
 * recorded failure, with what the file should give. A `DocFileSpec` lists the pieces of text, the
 * stream layout and any FIB fields to overwrite, and `BuildDocFile` turns it into bytes. Most
 * tests let the loader detect the format; the memory test names it and passes the bytes without a
 * file. The readers are registered for the lifetime of each test object.
 */
#include "embedded/UITextIds.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/wordformats/DocFileBuilder.h"

#include "files/FileFailures.h"
#include "files/ReaderRegistry.h"
#include "wordformats/WordFormatReaders.h"
#include "wordformats/doc/DocReader.h"

#include <string>

namespace {

// Registration is paired in constructor and destructor, so each test starts with the Word readers
// present and leaves none behind.
class DocReaderTest : public LoadTest
{
protected:
    DocReaderTest() { RegisterWordFormatReaders(); }
    ~DocReaderTest() override { UnregisterWordFormatReaders(); }

    // The text of the file loaded with format detection; "<failed>" when it did not load.
    std::string Read(const DocFileSpec &spec)
    {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(WriteFile(BuildDocFile(spec)), options, &ok);
        // Must come before the format check, which holds only for a file that loaded.
        if (!ok)
            return "<failed>";
        // The loader writes the detected format back into the options.
        EXPECT_EQ(options.Format, dfDoc);
        return DumpDocumentText(*doc);
    }

    // An 8-bit piece without a modifier; leaving the offset empty lets the builder place the text.
    static DocPieceSpec Ansi(const std::string &text) { return {text, false, 0, {}}; }
    static DocPieceSpec Wide(std::u16string_view text) { return {Utf16Bytes(text), true, 0, {}}; }
};

TEST_F(DocReaderTest, VersionsStreamsAndPieces)
{
    DocFileSpec table1;
    table1.table1 = true;
    table1.pieces = {Ansi("One\rTwo\x07Three")};
    DocFileSpec noData;
    noData.dataStream = false;
    noData.pieces = {Ansi("Plain")};
    DocFileSpec mixed;
    // The byte 0xE9 is "é" in the 8-bit code page and two bytes in the UTF-8 dump. The encoding is
    // chosen for each piece, so the three must join without a seam.
    mixed.pieces = {Ansi("Caf\xE9 "), Wide(u"\u0416\u0438\u0437\u043D\u044C"), Ansi(" end")};
    DocFileSpec word6;
    word6.word97 = false;
    word6.pieces = {Ansi("Word six"), Ansi(" complex")};
    DocFileSpec word6Simple;
    word6Simple.word97 = false;
    word6Simple.complex = false;
    word6Simple.pieces = {Ansi("Simple\rtext")};
    DocFileSpec reordered; // pieces need not follow the order of the stored text
    // "first" lies at offset 0 and "second" at 5, right behind it, but the piece table lists
    // "second" first, so the text reads "secondfirst".
    reordered.pieces = {{"second", false, 0, 5}, {"first", false, 0, 0}};
    DocFileSpec modifiers; // Prm0 and Prc modifiers are read and change no text
    modifiers.modifiers = {std::string("\x35\x08\x01", 3)};
    // Bit 0 of a `prm` selects its form. Clear, as in the first piece, it packs a SPRM number into
    // bits 1 to 7 and its operand into the high byte. Set, as in the value 1, it gives the index
    // of a stored modifier, here 0.
    modifiers.pieces = {{"bold", false, (1 << 8) | (4 << 1), {}}, {" prc", false, 1, {}}};
    DocFileSpec shortMain; // the main story ends before the pieces do
    shortMain.pieces = {Ansi("MainNotes")};
    // Four characters keep "Main" and leave "Notes" to the stories behind it.
    shortMain.ccpText = 4;

    const struct
    {
        const char *what;
        const DocFileSpec &spec;
        std::string text;
    } cases[] = {
        {"Word 97 from 1Table, a cell mark outside a table dropped", table1, "One\nTwoThree\n"},
        {"Word 97 without Data", noData, "Plain\n"},
        {"8-bit and Unicode pieces", mixed,
         "Caf\xC3\xA9 \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C end\n"},
        {"Word 6 pieces", word6, "Word six complex\n"},
        {"Word 6 one piece at fcMin", word6Simple, "Simple\ntext\n"},
        {"pieces in CP order", reordered, "secondfirst\n"},
        {"modifiers", modifiers, "bold prc\n"},
        {"main story only", shortMain, "Main\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Read(c.spec), c.text) << c.what;
}

TEST_F(DocReaderTest, WordControlCharactersMapToTheModel)
{
    // U+0013 opens a field, U+0014 ends its code and U+0015 closes it. In the last case the inner
    // field lies within the outer one's code, so its result "1" is hidden too and only "yes"
    // remains.
    const struct
    {
        const char *what;
        std::u16string text;
        std::string dump;
    } cases[] = {
        {"dashes", u"a\u0096b\u0097c",
         "a\xE2\x80\x93"
         "b\xE2\x80\x94"
         "c"},
        {"line, page and column breaks",
         u"a\vb\fc\x0E"
         "d",
         "a{line}b{page}c{column}d"},
        {"hyphens and hard space",
         u"a\x1E"
         "b\x1F"
         "c\u00A0d",
         "a{nbhyphen}b{opthyphen}c{nbsp}d"},
        {"tab, other controls dropped",
         u"a\tb\x01\x02\x05"
         "c",
         "a{tab}bc"},
        {"field code hidden, result kept",
         u"x\x13 PAGE \x14"
         "7\x15y",
         "x{field 1}7{fieldend 1}y"},
        {"nested field codes hidden",
         u"a\x13 IF \x13 PAGE \x14"
         "1\x15 = 1 \x14"
         "yes\x15!",
         "a{field 1}yes{fieldend 1}!"},
    };
    for (const auto &c : cases) {
        DocFileSpec spec;
        // Each text goes in as Unicode, so the control characters are tested apart from any code
        // page.
        spec.pieces = {Wide(c.text)};
        TDocOpeningOptions options;
        options.Format = dfDetect;
        auto doc = LoadFile(WriteFile(BuildDocFile(spec)), options);
        // Without a style sheet text is 10 points.
        EXPECT_EQ(FirstPar(*doc), "{size=20}" + c.dump) << c.what;
    }
}

TEST_F(DocReaderTest, EncryptedFileIsRefusedWithItsOwnMessage)
{
    DocFileSpec spec;
    spec.encrypted = true;
    spec.pieces = {Ansi("secret")};
    TDocOpeningOptions options;
    options.Format = dfDetect;
    const std::string path = WriteFile(BuildDocFile(spec));
    auto doc = LoadFile(path, options);
    EXPECT_FALSE(lastLoad.Succeeded);
    ASSERT_TRUE(lastLoad.Failure);
    EXPECT_EQ(lastLoad.Failure->textId, kTextDocumentCannotBeOpenedBecauseQuillmar);
    EXPECT_EQ(lastLoad.Failure->args, std::vector<WideString>{options.FileName});
    // The refused file leaves a document with one empty paragraph.
    EXPECT_EQ(DumpDocumentText(*doc), "\n");
}

TEST_F(DocReaderTest, DamagedStructuresFailTheRead)
{
    // The pieces claim 2,000,000 characters from 1,000 stored bytes. Each piece is valid alone;
    // only their sum shows the damage.
    DocFileSpec repeated; // 2,000 pieces that all name the same 1,000 bytes
    for (int i = 0; i < 2000; ++i)
        repeated.pieces.push_back({std::string(1000, 'x'), false, 0, 0});
    DocFileSpec clxOutside;
    clxOutside.pieces = {Ansi("text")};
    // Moves the start of the piece table to 0x10000, past the end of the table stream.
    clxOutside.fibPatch = {{0x1A2, 0x10000}};
    DocFileSpec hugeLcb;
    hugeLcb.pieces = {Ansi("text")};
    hugeLcb.fibPatch = {{0x106, 0x7FFFFFFF}}; // the paragraph bin table
    DocFileSpec word6Beyond;
    word6Beyond.word97 = false;
    word6Beyond.complex = false;
    word6Beyond.pieces = {Ansi("short")};
    // The text is said to have 100,000 characters but holds 5.
    word6Beyond.ccpText = 100000;
    DocFileSpec noTable;
    noTable.table1 = true;
    noTable.pieces = {Ansi("text")};
    // The overwritten flags have bit 9 clear, which selects "0Table", although the builder filled
    // "1Table".
    noTable.fibPatch = {{0x0A, 1 << 2}}; // asks for "0Table", which is empty
    for (const DocFileSpec *spec : {&repeated, &clxOutside, &hugeLcb, &word6Beyond}) {
        EXPECT_EQ(Read(*spec), "<failed>");
        ASSERT_TRUE(lastLoad.Failure);
        EXPECT_EQ(lastLoad.Failure->textId, kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged);
    }
    EXPECT_EQ(Read(noTable), "\n"); // an empty piece table gives no text
}

TEST_F(DocReaderTest, MemoryBlocksAndFilesAlike)
{
    DocFileSpec spec;
    spec.pieces = {Ansi("From memory")};
    const std::string bytes = BuildDocFile(spec);
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    // The options take a plain pointer and a length, so `bytes` has to outlive the load.
    options.Init(reinterpret_cast<const uint8_t *>(bytes.data()),
                 static_cast<int32_t>(bytes.size()));
    options.Format = dfDoc;
    ASSERT_TRUE(LoadDocument(*doc, options));
    EXPECT_EQ(DumpDocumentText(*doc), "From memory\n");
}

} // namespace

namespace {

// Files our own builder wrote, kept as fixtures (and fuzzing seeds).
TEST_F(DocReaderTest, StoredFixturesReadTheirMainText)
{
    // Unlike the files built during a test, these do not change with the builder, so a mistake
    // shared by builder and reader would show up here.
    const struct
    {
        const char *name;
        std::string text;
    } cases[] = {
        {"word97-pieces.doc",
         "Word 97 text in an 8-bit piece.\nA Unicode piece: "
         "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C \xE2\x80\x93 and a field 1.\n"},
        {"word6-simple.doc", "A Word 6 file without piece table.\nSecond paragraph.\n"},
        {"word6-complex.doc", "Word 6 complex, two pieces.\n"},
    };
    for (const auto &c : cases) {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(std::string(QM_TEST_DATA_DIR "/doc/") + c.name, options, &ok);
        ASSERT_TRUE(ok) << c.name;
        EXPECT_EQ(options.Format, dfDoc);
        EXPECT_EQ(DumpDocumentText(*doc), c.text) << c.name;
    }
}

} // namespace
