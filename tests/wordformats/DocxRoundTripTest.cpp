// Round trips through DOCX: every RTF of the corpus and of the test files written as DOCX,
// read back and written as RTF keeps its text and its formatting; every DOCX of the corpus
// read and written keeps its text, and writing what was read from that package again gives
// the same parts byte for byte (the times of core.xml aside).
#include "DocxBodyTestSupport.h"
#include "DocxWriterTestSupport.h"

#include "document/TInlineCode.h"
#include "document/shapes/ShapePictureEffects.h"
#include "document/shapes/TShape.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "files/DocumentDump.h"
#include "files/WriterRegistry.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/pictures/TPNGImage.h"
#include "tests/files/CorpusSupport.h"
#include "tests/support/HexText.h"
#include "wordformats/WordFormatReaders.h"

#include <sstream>

namespace {

// The files in shares, so that no one test runs long under the sanitizers.
constexpr size_t kShares = 8;

class DocxTripTest : public DocxWriteTest
{
protected:
    DocxTripTest()
    {
        RegisterWordFormatReaders();
        RegisterRtfWriter();
    }
    ~DocxTripTest() override
    {
        RegisterWriter(weRtf, nullptr);
        UnregisterWordFormatReaders();
    }

    std::unique_ptr<TDoc> Open(const std::string &path)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.FileName = platform::Utf8ToWide(path);
        options.Format = dfDetect;
        EXPECT_TRUE(LoadDocument(*doc, options).Succeeded) << path;
        doc->Created = doc->Revised = 45000.5;
        return doc;
    }

    // The document written in the format and read back from that file.
    std::unique_ptr<TDoc> Through(TDoc &doc, TDocFormat format, const char *extension)
    {
        const std::string path = PathOf("trip" + std::to_string(++saves) + extension);
        TDocSavingOptions options;
        options.Format = format;
        options.Flags = SaveFlagCopy;
        options.FileName = platform::Utf8ToWide(path);
        options.Range = MainTextRange(doc);
        EXPECT_TRUE(SaveDocument(doc, options).Succeeded) << path;
        return Open(path);
    }

    static std::string Text(TDoc &doc)
    {
        doc.UpdateListLabelsIfStale();
        return DumpDocumentText(doc);
    }
};

class DocxRoundTripTest : public DocxTripTest, public ::testing::WithParamInterface<size_t>
{
};

// The main text's formatting as a reader of the dump sees it: each paragraph's format, then
// its text with each change of the format its characters have; codes that change nothing
// or that no character follows, which differ between writers, are left out. An unset
// attribute counts as the paragraph style's; values are shown against the program's
// defaults, so that two documents whose styles differ compare by what the text shows.
std::vector<std::string> Formatting(TDoc &doc)
{
    std::vector<std::string> lines;
    for (int32_t i = 0; i < doc.MainCount(); ++i) {
        TPar &par = *doc.ParagraphAt(i);
        par.NormalizeCodes(); // as every save leaves the codes
        const TParAttrs &attrs = par.Attrs();
        std::ostringstream line;
        line << "style=" << int{attrs.Style} << " align=" << int{attrs.Alignment}
             << " indents=" << attrs.LeftIndent << ',' << attrs.FirstIndent << ','
             << attrs.RightIndent << " spacing=" << attrs.SpaceBefore << ',' << attrs.SpaceAfter
             << " list=" << (GetParAttr(attrs, pfList) > 0) << " |";
        TCharAttrs shown = DefaultCharAttrs();
        shown[caFont] = DefaultFontHandle();
        TCharAttrs current = shown;
        if (attrs.Style >= 0 && attrs.Style < doc.Styles().Count())
            ResolveStyleFormat(doc.Styles()[attrs.Style], &current, nullptr, 0);
        for (int code = 0; code < kCharAttrCount; ++code)
            if (current[code] == kUnsetCharAttr)
                current[code] = shown[code];
        const TMemory &text = par.Text();
        ParTextItem item;
        for (int32_t pos = 0; NextTextItem(text, pos, item);) {
            if (item.IsCode) {
                if (IsAttrCode(item.Code) && item.Value != static_cast<uint32_t>(kUnsetCharAttr))
                    current[item.Code] = static_cast<int32_t>(item.Value);
                continue;
            }
            for (int code = 0; code < kCharAttrCount; ++code)
                if (current[code] != shown[code])
                    line << '{' << code << '=' << current[code] << '}';
            shown = current;
            for (int32_t at = item.Pos; at + 1 < item.Pos + item.Bytes; at += 2)
                line << platform::WideToUtf8(std::u16string(1, UnitAt(text.Data(), at)));
        }
        lines.push_back(line.str());
    }
    return lines;
}

// Paragraphs whose formatting differs, as "source => back".
std::vector<std::string> DifferingFormatting(TDoc &source, TDoc &back)
{
    const std::vector<std::string> a = Formatting(source), b = Formatting(back);
    std::vector<std::string> differing;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "(none)";
        const std::string right = i < b.size() ? b[i] : "(none)";
        if (left != right)
            differing.push_back(left + " => " + right);
    }
    return differing;
}

const std::string kSoftHyphenCharacter =
    "a U+00AD character comes back as an optional hyphen, which the text shows the same";

// Files whose formatting the trip changes, with the reason.
const std::map<std::string, std::string> kFormattingChanged = {
    {"rtfparserkit-testJapaneseUtf8Encoding.rtf", kSoftHyphenCharacter},
    {"rtfparserkit-test10001Encoding.rtf", kSoftHyphenCharacter},
};

std::vector<std::filesystem::path> RtfFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path corpus = CorpusFolder("rtf");
    if (std::filesystem::is_directory(corpus))
        files = CorpusFiles(corpus, ".rtf");
    for (const auto &entry : std::filesystem::recursive_directory_iterator(QM_TEST_DATA_DIR))
        if (entry.path().extension() == ".rtf")
            files.push_back(entry.path());
    return files;
}

TEST_P(DocxRoundTripTest, RtfThroughDocxAndBackKeepsItsTextAndFormatting)
{
    if (!CorpusPresent(CorpusFolder("rtf")))
        return;
    const std::vector<std::filesystem::path> files = RtfFiles();
    ASSERT_GT(files.size(), kShares);
    for (size_t i = GetParam(); i < files.size(); i += kShares) {
        SCOPED_TRACE(files[i].filename().string());
        auto source = Open(files[i].string());
        const std::string text = Text(*source);
        auto docx = Through(*source, dfDocx, ".docx");
        EXPECT_EQ(Text(*docx), text);
        auto rtf = Through(*docx, dfRtf, ".rtf");
        EXPECT_EQ(Text(*rtf), text);
        if (!kFormattingChanged.count(files[i].filename().string())) {
            EXPECT_EQ(DifferingFormatting(*source, *rtf), std::vector<std::string>{});
        }
    }
}

// Parts that differ between two writes of the same document, core.xml's times aside.
std::vector<std::string> DifferingParts(DocxParts first, DocxParts second)
{
    static const std::regex times("<dcterms:(created|modified)[^<]*</dcterms:[a-z]+>");
    for (DocxParts *parts : {&first, &second})
        if (parts->count("docProps/core.xml"))
            (*parts)["docProps/core.xml"] =
                std::regex_replace((*parts)["docProps/core.xml"], times, "");
    std::vector<std::string> differing;
    for (const auto &[name, bytes] : first)
        if (!second.count(name) || second[name] != bytes)
            differing.push_back(name);
    for (const auto &[name, bytes] : second)
        if (!first.count(name))
            differing.push_back(name);
    return differing;
}

TEST_P(DocxRoundTripTest, ADocxReadAndWrittenKeepsItsTextAndWritesTheSameAgain)
{
    const std::filesystem::path folder = CorpusFolder("docx");
    if (!CorpusPresent(folder))
        return;
    const std::vector<std::filesystem::path> files = CorpusFiles(folder, ".docx");
    ASSERT_GT(files.size(), kShares);
    for (size_t i = GetParam(); i < files.size(); i += kShares) {
        SCOPED_TRACE(files[i].filename().string());
        auto source = Open(files[i].string());
        const std::string path = PathOf("first" + std::to_string(i) + ".docx");
        ASSERT_TRUE(SaveTo(*source, path).Succeeded);
        ++saves; // a folder of its own to unpack into
        const DocxParts first = ReadPackage(path);
        auto read = Open(path);
        EXPECT_EQ(Text(*read), Text(*source));
        const DocxParts second = Save(*read);
        EXPECT_EQ(DifferingParts(first, second), std::vector<std::string>{});
    }
}

// What a reader of the package would move is written where it would move it: a bookmark
// end that no character of its paragraph comes before goes to the last paragraph with a
// character, an end standing after a table row goes with the next paragraph, and a list
// paragraph keeps the indents the list level would give it. The written document read
// back writes the same main part.
TEST_F(DocxTripTest, WhatAReaderWouldMoveIsWrittenWhereItGoes)
{
    const std::string head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}"
                             "{\\stylesheet{\\fs20 Normal;}}\\fs20 ";
    struct Case
    {
        const char *name;
        std::string rtf;
        std::string written;
    };
    const Case cases[] = {
        {"an end before an empty paragraph's mark",
         head + "{\\*\\bkmkstart b}abc\\par\\par {\\*\\bkmkend b}\\par x\\par}",
         "<w:t>abc</w:t></w:r><w:bookmarkEnd w:id="},
        {"an end at the start of a paragraph",
         head + "{\\*\\bkmkstart b}abc\\par {\\*\\bkmkend b}def\\par}",
         "<w:t>abc</w:t></w:r><w:bookmarkEnd w:id="},
        {"an end after a table row",
         head + "{\\*\\bkmkstart b}abc\\par\\trowd\\cellx2000\\intbl x\\cell\\row"
                "{\\*\\bkmkend b}\\pard\\par y\\par}",
         "<w:t>x</w:t></w:r><w:bookmarkEnd w:id="},
        {"a document without styles, written against what a reader gives it",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\fs20 a\\par}", "<w:sz w:val=\"20\"/>"},
        {"a document without styles whose notes bring their reference style",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\fs20 a\\chftn{\\footnote\\pard\\plain"
         "\\fs20 {\\up6\\chftn} n}\\par}",
         "<w:sz w:val=\"20\"/>"},
        {"a list paragraph without indents",
         head + "{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0\\leveltext"
                "\\'02\\'00.;\\levelnumbers\\'01;\\li720\\fi-360}}}{\\*\\listoverridetable"
                "{\\listoverride\\listid1\\ls1}}\\ls1\\li0\\fi0 a\\par}",
         "<w:ind w:left=\"0\" w:firstLine=\"0\"/>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto source = Rtf(c.rtf);
        const std::string path = PathOf("rewrite" + std::to_string(++saves) + ".docx");
        ASSERT_TRUE(SaveTo(*source, path).Succeeded);
        ++saves;
        const DocxParts first = ReadPackage(path);
        EXPECT_NE(first.at("word/document.xml").find(c.written), std::string::npos)
            << first.at("word/document.xml");
        auto read = Open(path);
        EXPECT_EQ(Save(*read).at("word/document.xml"), first.at("word/document.xml"));
    }
}

TEST_F(DocxTripTest, PictureAdjustmentsSurviveDocxAndDoc)
{
    const std::string png = HexText(TPNGImage(TBitmap(4, 2, TPixelFormat::Bits24)).SaveToBytes());
    const auto sp = [](const std::string &name, int32_t value) {
        return "{\\sp{\\sn " + name + "}{\\sv " + std::to_string(value) + "}}";
    };
    // A washed-out greyscale picture inline, a darker black-and-white one floating.
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}a{\\pict{\\*\\picprop" +
        sp("pictureContrast", kWashoutContrast) + sp("pictureBrightness", kWashoutBrightness) +
        sp("pictureGray", 1) + "}\\pngblip\\picwgoal1440\\pichgoal720 " + png +
        "}{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom720\\shpwr3" +
        sp("shapeType", 75) + sp("pictureBrightness", -16384) + sp("pictureContrast", 98304) +
        sp("pictureBiLevel", 1) +
        "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picwgoal1440"
        "\\pichgoal720 " +
        png + "}}}}}b\\par}";
    const PictureEffects inlined{kWashoutBrightness, kWashoutContrast, true, false};
    const PictureEffects floating{-16384, 98304, false, true};
    auto source = Rtf(rtf);
    ASSERT_EQ(source->ShapeHandleCount(), 2);
    ASSERT_EQ(PictureEffectsOf(source->Shape(1)->Props), inlined);
    ASSERT_EQ(PictureEffectsOf(source->Shape(2)->Props), floating);
    const struct
    {
        TDocFormat format;
        const char *extension;
    } formats[] = {{dfDocx, ".docx"}, {dfDoc, ".doc"}};
    for (const auto &f : formats) {
        SCOPED_TRACE(f.extension);
        auto read = Through(*source, f.format, f.extension);
        ASSERT_EQ(read->ShapeHandleCount(), 2);
        EXPECT_EQ(PictureEffectsOf(read->Shape(1)->Props), inlined);
        EXPECT_EQ(PictureEffectsOf(read->Shape(2)->Props), floating);
    }
}

// The placement of the document's one picture, as a line to compare.
std::string PicturePlacement(const TDoc &doc)
{
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
        if (const TShape *shape = doc.Shape(h)) {
            const TShapeProps &p = shape->Props;
            const ShapeRect &r = p.Rect;
            std::ostringstream line;
            line << "wrap " << p.WrapKind << '/' << p.WrapSide << " behind "
                 << p.GetProp(kSpBehindDocument) << " h " << p.GetProp(kSpPosH) << '/'
                 << p.GetProp(kSpPosRelH) << " v " << p.GetProp(kSpPosV) << '/'
                 << p.GetProp(kSpPosRelV) << " rect " << r.Left << ',' << r.Top << ',' << r.Right
                 << ',' << r.Bottom;
            return line.str();
        }
    return "no picture";
}

// A floating VML picture is written as a DrawingML anchor: through DOCX, and through RTF on
// to DOCX, it keeps its wrap, its place behind the text, its position and references.
TEST_F(DocxTripTest, AFloatingVmlPictureKeepsItsPlacement)
{
    DocxTestPackage package;
    package.Body =
        WPar(WText("a") +
             WRun("<w:pict><v:shape style=\"position:absolute;margin-left:9pt;margin-top:-2pt;"
                  "width:72pt;height:36pt;z-index:-3;mso-position-horizontal-relative:page;"
                  "mso-position-vertical:center;mso-position-vertical-relative:margin\">"
                  "<v:imagedata r:id=\"rPng\"/><w10:wrap type=\"none\"/>"
                  "</v:shape></w:pict>"));
    package.Parts = {{"word/media/a.png", DocxTestPng(96, 96)}};
    package.DocumentRels = {{"rPng", "media/a.png"}};
    const std::string path = PathOf("floating.docx");
    ASSERT_TRUE(WriteZipPackage(path, package.Entries()));
    auto source = Open(path);
    const std::string placement = "wrap 3/0 behind 1 h 0/1 v 2/0 rect 180,0,1620,720";
    ASSERT_EQ(PicturePlacement(*source), placement);
    EXPECT_EQ(PicturePlacement(*Through(*source, dfDocx, ".docx")), placement);
    auto rtf = Through(*source, dfRtf, ".rtf");
    EXPECT_EQ(PicturePlacement(*Through(*rtf, dfDocx, ".docx")), placement);
}

INSTANTIATE_TEST_SUITE_P(Shares, DocxRoundTripTest, ::testing::Range<size_t>(0, kShares));

} // namespace
