// The Windows Write reader on files laid out page by page by WriteFileBuilder: text and
// code pages, character and paragraph formatting, dropped paragraphs, and damaged files.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"
#include "WriteFileBuilder.h"
#include "embedded/UITextIds.h"

#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "files/FileFailures.h"
#include "files/TLoadContext.h"
#include "files/write/WritePicture.h"
#include "files/write/WriteReader.h"
#include "foundation/TTabManager.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/Unicode.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

using TextRun = WriteFileBuilder::Run;

// A CHP FPROP: byte 1 holds bold, italic and the low font bits, byte 4 the high ones.
std::string Chp(uint32_t font, uint8_t flags, uint8_t halfPoints, uint8_t underline = 0,
                int8_t position = 0)
{
    return {char(1),          char((font & 0x3F) << 2 | flags),
            char(halfPoints), char(underline),
            char(font >> 6),  char(position)};
}

// A PAP FPROP up to the tab stops given as (position, kind).
std::string Pap(uint8_t alignment, uint16_t lineSpacing,
                std::vector<std::pair<uint16_t, uint8_t>> tabs = {})
{
    std::string pap(22 + 4 * tabs.size(), '\0');
    pap[0] = 0x3D;
    pap[1] = char(alignment);
    pap.replace(2, 2, WriteFileBuilder::Word(0x1E));
    pap.replace(10, 2, WriteFileBuilder::Word(lineSpacing));
    for (size_t i = 0; i < tabs.size(); ++i) {
        pap.replace(22 + 4 * i, 2, WriteFileBuilder::Word(tabs[i].first));
        pap[22 + 4 * i + 2] = char(tabs[i].second);
    }
    return pap;
}

constexpr int32_t kEnglishLcid = 0x0409;
constexpr uint8_t kBold = 1;
constexpr uint8_t kItalic = 2;
constexpr uint8_t kHeaderCode = 0x02;
constexpr uint8_t kPictureCode = 0x10;
constexpr size_t kRunningHeadOffset = 16;

// A 40-byte picture header with mm, the natural size and scales, and cbSize bytes after.
std::string Picture(uint16_t mm, uint32_t cbSize, uint16_t mx, uint16_t my)
{
    std::string header(40, '\0');
    header.replace(0, 2, WriteFileBuilder::Word(mm));
    header.replace(10, 2, WriteFileBuilder::Word(1440));
    header.replace(12, 2, WriteFileBuilder::Word(720));
    header.replace(32, 2, WriteFileBuilder::Word(cbSize & 0xFFFF));
    header.replace(34, 2, WriteFileBuilder::Word(cbSize >> 16));
    header.replace(36, 2, WriteFileBuilder::Word(mx));
    header.replace(38, 2, WriteFileBuilder::Word(my));
    return header + std::string(std::min<uint32_t>(cbSize, 64), 'M');
}

std::string Fixture()
{
    std::ifstream file(QM_TEST_DATA_DIR "/write/letter.wri", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The reader over a block of exactly the bytes, so that the sanitizer sees any read past
// them.
bool ReadExactBlock(const std::string &bytes)
{
    const auto block = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Source = 1;
    TLoadContext context(*doc, options);
    context.ReadPos = block.get();
    context.End = context.RefillMark = block.get() + bytes.size();
    context.SourceExhausted = true;
    context.Par = doc->ParagraphAt(0);
    return ReadWriFile(context);
}

class WriteReaderTest : public LoadTest
{
protected:
    // Text starts in the default format with the program's default font, as at start-up.
    static void SetUpTestSuite()
    {
        FontRegistryEnvironment::Ensure();
        InitDefaultCharFormats(kEnglishLcid, FontManager().DefaultFont());
    }
    // Later suites in the same process expect the formats of a program not yet started.
    static void TearDownTestSuite() { InitDefaultCharFormats(kEnglishLcid, kNoHandle); }

    std::unique_ptr<TDoc> Read(const std::string &bytes, bool *ok = nullptr)
    {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        auto doc = LoadFile(WriteFile(bytes), options, ok);
        EXPECT_TRUE(!lastLoad.Succeeded || options.Format == dfWrite);
        return doc;
    }

    static std::string FontName(int32_t handle)
    {
        const TRegFont *font = FontManager().Font(static_cast<ObjectHandle>(handle));
        return font ? platform::WideToUtf8(font->name) : std::string();
    }
};

// Text in the code page of its font, and the attributes of each character run.
TEST_F(WriteReaderTest, CharacterRunsGiveTextAndAttributes)
{
    const int32_t defaultFont = static_cast<int32_t>(FontManager().DefaultFont());
    const struct
    {
        const char *name;
        std::vector<std::string> fonts;
        std::optional<std::string> chp; // none: bfprop 0xFFFF
        std::string bytes;
        std::u16string text;
        std::string font;           // empty: the default font
        std::array<int32_t, 5> set; // size, bold, italic, underline, vertical position
    } cases[] = {
        // clang-format off
        {"no font table", {}, Chp(0, 0, 20), "caf\xE9", u"café", "", {20, 0, 0, 0, 0}},
        {"default properties", {"Courier New"}, std::nullopt, "x", u"x", "Courier New", {24, 0, 0, 0, 0}},
        {"Cyr font", {"Arial", "Arial Cyr"}, Chp(1, 0, 24), "\xCF\xF0\xE8", u"При", "Arial", {24, 0, 0, 0, 0}},
        {"CE font", {"Times New Roman CE"}, Chp(0, 0, 24), "\x8A", u"Š", "Times New Roman", {24, 0, 0, 0, 0}},
        {"Greek font in capitals", {"ARIAL GREEK"}, Chp(0, 0, 24), "\xC1", u"Α", "Arial", {24, 0, 0, 0, 0}},
        {"bold italic underlined", {"Arial"}, Chp(0, kBold | kItalic, 28, 1), "b", u"b", "Arial", {28, 1, 1, 1, 0}},
        {"superscript", {"Arial"}, Chp(0, 0, 24, 0, 12), "s", u"s", "Arial", {24, 0, 0, 0, 1}},
        {"subscript", {"Arial"}, Chp(0, 0, 24, 0, -12), "s", u"s", "Arial", {24, 0, 0, 0, 2}},
        {"font number past the table", {"Arial"}, Chp(300, 0, 24), "\xE9", u"é", "", {24, 0, 0, 0, 0}},
        {"font number in the high bits", std::vector<std::string>(65, "Arial"), Chp(64, 0, 24), "x", u"x", "Arial", {24, 0, 0, 0, 0}},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBuilder file;
        for (const std::string &face : c.fonts)
            file.AddFont(face);
        file.AddParagraph({{c.bytes, c.chp}});
        bool ok = false;
        auto doc = Read(file.Build(), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(DumpDocumentText(*doc), platform::WideToUtf8(c.text) + "\n");
        TCharAttrs attrs{};
        doc->ParagraphAt(0)->GetCharFormatAt(1, attrs);
        EXPECT_EQ(attrs[caFont],
                  c.font.empty() ? defaultFont
                                 : int32_t(FontManager().FindFont(platform::Utf8ToWide(c.font))));
        EXPECT_EQ(FontName(attrs[caFont]), c.font.empty() ? FontName(defaultFont) : c.font);
        const std::array<int32_t, 5> set = {attrs[caSize], attrs[caBold], attrs[caItalic],
                                            attrs[caUnderline], attrs[caVerticalPos]};
        EXPECT_EQ(set, c.set);
    }
}

// Runs change inside a paragraph, and the code page follows the font of each run.
TEST_F(WriteReaderTest, RunsChangeWithinAParagraph)
{
    WriteFileBuilder file;
    file.AddFont("Arial");
    file.AddFont("Arial Cyr");
    file.AddParagraph({{"a\xE9", Chp(0, kBold, 24)}, {"\xE9", Chp(1, 0, 20)}, {"z", std::nullopt}});
    bool ok = false;
    auto doc = Read(file.Build(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(DumpDocumentText(*doc), "aéй"
                                      "z\n");
    TPar &par = *doc->ParagraphAt(0);
    const struct
    {
        int32_t offset; // of the character after it
        int32_t bold, size;
    } expected[] = {{1, 1, 24}, {2, 1, 24}, {3, 0, 20}, {4, 0, 24}};
    for (const auto &e : expected) {
        TCharAttrs attrs{};
        par.GetCharFormatAt(e.offset, attrs);
        EXPECT_EQ(attrs[caBold], e.bold) << e.offset;
        EXPECT_EQ(attrs[caSize], e.size) << e.offset;
    }
}

// Paragraph properties: alignment, indents, line spacing and tab stops.
TEST_F(WriteReaderTest, ParagraphPropertiesGiveAttributes)
{
    std::string indents = Pap(0, 240);
    indents.replace(4, 2, WriteFileBuilder::Word(720));
    indents.replace(6, 2, WriteFileBuilder::Word(1440));
    indents.replace(8, 2, WriteFileBuilder::Word(static_cast<uint16_t>(-360)));
    const struct
    {
        const char *name;
        std::optional<std::string> pap;
        int32_t alignment, left, first, right, spacing;
        TTabTable tabs;
    } cases[] = {
        {"default properties", std::nullopt, 0, 0, 0, 0, 240, {}},
        {"justified, double spacing", Pap(3, 480), 3, 0, 0, 0, 480, {}},
        {"centred", Pap(1, 240), 1, 0, 0, 0, 240, {}},
        {"indents", indents, 0, 1440, -360, 720, 240, {}},
        {"left and decimal tabs",
         Pap(0, 240, {{2880, 3}, {1440, 0}}),
         0,
         0,
         0,
         0,
         240,
         {MakeTabWord(1440, ttLeft, tlNone), MakeTabWord(2880, ttDecimal, tlNone)}},
        {"tabs end at position 0",
         Pap(0, 240, {{1440, 0}, {0, 0}, {2880, 0}}),
         0,
         0,
         0,
         0,
         240,
         {MakeTabWord(1440, ttLeft, tlNone)}},
        {"short FPROP keeps the default", std::string(1, '\x3D'), 0, 0, 0, 0, 240, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBuilder file;
        file.AddParagraph({{"text", std::nullopt}}, c.pap);
        file.AddParagraph({{"next", std::nullopt}}, Pap(2, 240));
        bool ok = false;
        auto doc = Read(file.Build(), &ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(DumpDocumentText(*doc), "text\nnext\n");
        const TParAttrs &attrs = doc->ParagraphAt(0)->Attrs();
        EXPECT_EQ(attrs.Alignment, c.alignment);
        EXPECT_EQ(attrs.LeftIndent, c.left);
        EXPECT_EQ(attrs.FirstIndent, c.first);
        EXPECT_EQ(attrs.RightIndent, c.right);
        EXPECT_EQ(attrs.LineSpacing, c.spacing);
        EXPECT_EQ(attrs.LineMultiple, 1);
        EXPECT_EQ(TabManager().Table(attrs.TabTable), c.tabs);
        EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Alignment, 2);
    }
}

// Header and footer paragraphs and pictures are left out, wherever they stand; tabs, page
// breaks and stray control bytes in the text.
TEST_F(WriteReaderTest, DroppedParagraphsAndSpecialBytes)
{
    const std::string header = WriteFileBuilder::PapByte(kRunningHeadOffset, kHeaderCode);
    const std::string footer = WriteFileBuilder::PapByte(kRunningHeadOffset, 0x04);
    const std::string picture = WriteFileBuilder::PapByte(kRunningHeadOffset, kPictureCode);
    const struct
    {
        const char *name;
        std::vector<std::pair<std::string, std::optional<std::string>>> pars; // text, PAP
        std::string text;
        std::string firstPar; // text of the first paragraph in the model dump's notation
    } cases[] = {
        {"header first", {{"Head", header}, {"Body", Pap(0, 240)}}, "Body\n"},
        {"footer between",
         {{"One", Pap(0, 240)}, {"Foot", footer}, {"Two", Pap(0, 240)}},
         "One\nTwo\n"},
        {"only a header", {{"Head", header}}, "\n"},
        {"metafile picture, scaled",
         {{Picture(8, 64, 500, 2000), picture}, {"After", Pap(0, 240)}},
         "After\n"},
        {"bitmap", {{Picture(0xE3, 64, 1000, 1000), picture}, {"After", Pap(0, 240)}}, "After\n"},
        {"object", {{Picture(0xE4, 64, 1000, 1000), picture}, {"After", Pap(0, 240)}}, "After\n"},
        {"metafile longer than its paragraph",
         {{Picture(8, 100000, 1000, 1000), picture}, {"After", Pap(0, 240)}},
         "After\n"},
        {"picture shorter than its header", {{"tiny", picture}, {"After", Pap(0, 240)}}, "After\n"},
        // The text dump shows a page break as a space.
        {"tab, page break, lone LF and controls",
         {{"a\tb\x0C"
           "c\nd\x01"
           "e",
           Pap(0, 240)}},
         "a\tb cde\n",
         "a{tab}b{page}cde{par}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBuilder file;
        for (const auto &[text, pap] : c.pars)
            file.AddParagraph({{text, std::nullopt}}, pap);
        bool ok = false;
        auto doc = Read(file.Build(), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(DumpDocumentText(*doc), c.text);
        EXPECT_NE(FirstPar(*doc).find(c.firstPar), std::string::npos) << FirstPar(*doc);
    }
}

// A metafile picture paragraph becomes a picture shape anchored at the start of the
// paragraph after it, with the header's size, scales, mapping mode and extents.
TEST_F(WriteReaderTest, AMetafilePictureIsAShapeAtTheStartOfTheNextParagraph)
{
    const std::string picture = WriteFileBuilder::PapByte(kRunningHeadOffset, kPictureCode);
    WriteFileBuilder file;
    file.AddParagraph({{"Before", std::nullopt}}, Pap(0, 240));
    file.AddParagraph({{Picture(8, 64, 500, 2000), std::nullopt}}, picture);
    file.AddParagraph({{"After", std::nullopt}}, Pap(0, 240));
    bool ok = false;
    auto doc = Read(file.Build(), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(doc->ShapeHandleCount(), 1);
    const TShape &shape = *doc->Shape(1);
    EXPECT_EQ(shape.Picture().ImageKind, gkMetafile);
    EXPECT_TRUE(shape.Picture().FromWindowsMetafile);
    EXPECT_EQ(shape.Picture().MappingMode, 8);
    EXPECT_EQ(shape.Picture().ReadSourceBytes(), std::string(64, 'M'));
    EXPECT_EQ(std::pair(shape.Props.NaturalWidth, shape.Props.NaturalHeight), std::pair(1440, 720));
    EXPECT_EQ(std::pair(shape.Props.ScaleX, shape.Props.ScaleY), std::pair(50, 200));
    const std::string second = DumpDocumentModel(*doc);
    const size_t after = second.find("After");
    ASSERT_NE(after, std::string::npos);
    EXPECT_NE(second.rfind("{object 1}", after), std::string::npos);
    EXPECT_EQ(second.find("{object 1}"), second.rfind("{object 1}", after)) << "one anchor";
    EXPECT_GT(second.find("{object 1}"), second.find("Before"));
}

// The picture header of a picture paragraph: a metafile with its mapping mode, size and
// scales, and nothing for bitmaps, objects and headers or metafiles that do not fit.
TEST(WritePictureTest, HeaderGivesTheMetafile)
{
    const struct
    {
        const char *name;
        std::string paragraph;
        bool metafile;
        int32_t mappingMode, scaleX, scaleY;
    } cases[] = {
        {"metafile", Picture(8, 64, 500, 2000), true, 8, 50, 200},
        {"mapping mode in the low bits", Picture(0x18, 64, 1000, 1000), true, 8, 100, 100},
        {"bitmap", Picture(0xE3, 64, 1000, 1000), false},
        {"object", Picture(0xE4, 64, 1000, 1000), false},
        {"metafile past the paragraph", Picture(8, 65, 1000, 1000).substr(0, 104), false},
        {"shorter than the header", Picture(8, 64, 1000, 1000).substr(0, 39), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = "xx" + c.paragraph + "yy";
        const WriteFileImage image(bytes);
        const auto picture =
            ReadWritePicture(image, 2, static_cast<uint32_t>(2 + c.paragraph.size()));
        ASSERT_EQ(picture.has_value(), c.metafile);
        if (!picture)
            continue;
        EXPECT_EQ(picture->MappingMode, c.mappingMode);
        EXPECT_EQ(picture->Width, 1440);
        EXPECT_EQ(picture->Height, 720);
        EXPECT_EQ(picture->ScaleX, c.scaleX);
        EXPECT_EQ(picture->ScaleY, c.scaleY);
        EXPECT_EQ(picture->Metafile, std::string(64, 'M'));
    }
}

// One paragraph run may cover several paragraphs: every one of them takes its attributes.
TEST_F(WriteReaderTest, OneParagraphRunCoversSeveralParagraphs)
{
    WriteFileBuilder file;
    file.AddParagraph({{"one\r\ntwo\r\nthree", std::nullopt}}, Pap(1, 480));
    file.AddParagraph({{"four", std::nullopt}}, Pap(2, 240));
    bool ok = false;
    auto doc = Read(file.Build(), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(DumpDocumentText(*doc), "one\ntwo\nthree\nfour\n");
    const int32_t alignments[] = {1, 1, 1, 2};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(doc->ParagraphAt(i)->Attrs().Alignment, alignments[i]) << i;
}

// The fixture: a header, runs of two fonts (one Cyrillic), justified double-spaced text
// with tabs, a metafile picture and a page break.
TEST_F(WriteReaderTest, FixtureOpensFromItsFile)
{
    bool ok = false;
    auto doc = Read(Fixture(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(DumpDocumentText(*doc), "Dear reader,\nPrice\t12.50\tcafé При\nYours end\n");
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Alignment, 3);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().LineSpacing, 480);
}

// Damage the reader meets: the open error where a structure leaves the file or its
// page, and the text read so far where the runs stop advancing.
TEST_F(WriteReaderTest, DamagedFiles)
{
    WriteFileBuilder plain;
    plain.AddFont("Arial");
    // More character runs than one page holds.
    std::vector<TextRun> letters;
    for (char c = 'a'; c <= 'v'; ++c)
        letters.push_back({std::string(1, c), std::nullopt});
    plain.AddParagraph(letters, Pap(0, 240));
    plain.AddParagraph({{"two", Chp(0, 0, 24)}}, Pap(0, 240));
    const std::string good = plain.Build();
    const auto pageOf = [&good](size_t field) { return size_t(uint8_t(good[field])) * 128; };
    const size_t charPage = 2 * 128, paraPage = pageOf(18), fontPage = pageOf(28);
    const size_t secondFod = 4 + 6;
    const size_t firstPapFprop = 127 - 23;
    using Patches = std::vector<std::pair<size_t, std::string>>;
    const auto word = WriteFileBuilder::Word;
    const std::string zeroLong(4, '\0');
    const std::string text = "abcdefghijklmnopqrstuv\ntwo\n";
    const struct
    {
        const char *name;
        Patches patches;
        bool ok;
        std::string text;
    } cases[] = {
        {"intact", {}, true, text},
        {"fcMac past the file", {{14, word(4096)}}, false, ""},
        {"fcMac before the text", {{14, word(100)}}, true, "\n"},
        {"font table past the file", {{28, word(40)}, {96, word(50)}}, false, ""},
        {"no font table: pnFfntb equals pnMac", {{28, good.substr(96, 2)}}, true, text},
        {"paragraph pages past the file", {{18, word(900)}}, true, text},
        {"FOD count beyond the page", {{charPage + 127, "\x15"}}, false, ""},
        {"FPROP length beyond the page", {{paraPage + firstPapFprop, "\x7F"}}, false, ""},
        {"font entry past the file", {{fontPage + 2, word(0x7FFF)}}, false, ""},
        {"first paragraph run ends at the text start",
         {{paraPage + 4, std::string("\x80\0", 2)}},
         true,
         "\n"},
        {"character run going back", {{charPage + secondFod, zeroLong}}, true, "a\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        for (const auto &[at, patch] : c.patches)
            bytes.replace(at, patch.size(), patch);
        bool ok = !c.ok;
        auto doc = Read(bytes, &ok);
        EXPECT_EQ(ok, c.ok);
        if (ok)
            EXPECT_EQ(DumpDocumentText(*doc), c.text);
        else {
            ASSERT_TRUE(lastLoad.Failure);
            EXPECT_EQ(lastLoad.Failure->textId, kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged);
        }
    }
}

// A run that ends where the one before it ends would make no progress: the read ends
// there with what it has.
TEST_F(WriteReaderTest, ARunThatDoesNotAdvanceEndsTheRead)
{
    WriteFileBuilder file;
    file.AddParagraph({{"kept", std::nullopt}}, Pap(0, 240));
    file.AddParagraph({{"Head", std::nullopt}},
                      WriteFileBuilder::PapByte(kRunningHeadOffset, kHeaderCode));
    file.AddParagraph({{"lost", std::nullopt}}, Pap(0, 240));
    std::string bytes = file.Build();
    const size_t secondParaFod = 3 * 128 + 4 + 6;
    bytes.replace(secondParaFod, 4, std::string("\x86\0\0\0", 4)); // where "Head" starts
    bool ok = false;
    auto doc = Read(bytes, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(DumpDocumentText(*doc), "kept\n");
}

// A file above 64 MiB is refused before it is read.
TEST_F(WriteReaderTest, AFileAboveTheLimitIsRefused)
{
    WriteFileBuilder file;
    file.AddParagraph({{"text", std::nullopt}}, Pap(0, 240));
    const std::string path = WriteFile(file.Build());
    std::filesystem::resize_file(path, (int64_t{64} << 20) + 128);
    TDocOpeningOptions options;
    options.Format = dfDetect;
    bool ok = true;
    LoadFile(path, options, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(options.Format, dfWrite);
    ASSERT_TRUE(lastLoad.Failure);
    EXPECT_EQ(lastLoad.Failure->textId, kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged);
}

// Every truncation of the fixture, and fixtures with random page numbers, FOD counts,
// FPROP lengths and fcMac, end with a result: never a read outside the bytes (under the
// sanitizer) and never a hang.
TEST_F(WriteReaderTest, TruncatedAndScrambledFilesEndWithAResult)
{
    const std::string fixture = Fixture();
    ASSERT_EQ(fixture.size() % 128, 0u);
    int readWhole = 0;
    for (size_t length = 0; length <= fixture.size(); ++length)
        readWhole += ReadExactBlock(fixture.substr(0, length));
    EXPECT_GT(readWhole, 0);

    const size_t pages = fixture.size() / 128;
    // Header fields, and byte 127 and the FPROP length bytes of the property pages.
    std::vector<std::pair<size_t, size_t>> fields = {{14, 4}, {18, 2}, {28, 2}, {96, 2}};
    for (size_t page = 2; page < pages - 1; ++page) {
        fields.push_back({page * 128 + 127, 1});
        for (size_t fod = 0; fod < 20; ++fod)
            fields.push_back({page * 128 + 4 + fod * 6, 6});
    }
    std::mt19937 random(44);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = fixture;
        const int changes = 1 + round % 4;
        for (int i = 0; i < changes; ++i) {
            const auto [at, size] = fields[random() % fields.size()];
            for (size_t k = 0; k < size; ++k)
                bytes[at + k] = char(random() % 3 == 0 ? 0xFF : random());
        }
        ReadExactBlock(bytes);
    }
}

} // namespace
