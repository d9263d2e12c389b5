// Copy, Cut and the paste commands through the real clipboard of the offscreen platform:
// what a copy offers, what a paste of another program's offer gives, and that pasted
// content keeps its formatting and goes in and out in one undo step.
#include "FloatingShapes.h"
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/edit/ClipboardCollection.h"
#include "app/core/EnabledRuleContext.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/wiring/ProgramDocDragDrop.h"
#include "app/wiring/ProgramMenuRules.h"
#include "document/LayoutRebuild.h"
#include "document/TSection.h"
#include "document/shapes/TDocGraphic.h"
#include "document/tables/TableSelection.h"
#include "editing/FormatPictures.h"
#include "forms/MenuBuilder.h"
#include "foundation/settings/TOptionsHolder.h"

#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "editing/CaretPlacement.h"
#include "files/DocumentDump.h"
#include "foundation/pictures/TBitmap.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/ClipboardFormats.h"
#include "services/clipboard/TClipboardManager.h"
#include "tests/support/Corpus.h"

#include "document/shapes/TShape.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace platform;

class ClipboardCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = 1;
        StartSession(dialogs_);
    }

    // An opened document made of the RTF body.
    TDoc &Open(const std::string &body)
    {
        const std::string name = root_ + "/doc" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        return OpenFile(name);
    }
    TDoc &OpenFile(const std::string &name)
    {
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    TDoc &NewDocument()
    {
        ExecuteCommand(kCmdCreateANewDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    // Makes doc the active document, as a click into its window does.
    void Activate(TDoc &doc) { Dispatcher().SetActiveDocument(&doc); }
    // The whole main text but its final mark.
    static void SelectAll(TDoc &doc)
    {
        const int32_t last = doc.MainCount() - 1;
        doc.Selection().SetRange(0, 0, last, doc.ParagraphAt(last)->Length() - 1);
        doc.Caret = doc.Selection().Active()->End;
    }
    static void PutOnClipboard(const std::vector<std::pair<std::string, std::string>> &types)
    {
        auto *data = new QMimeData;
        for (const auto &[mime, bytes] : types)
            data->setData(QString::fromStdString(mime), QByteArray::fromStdString(bytes));
        QGuiApplication::clipboard()->setMimeData(data);
    }
    static std::string Text(const TDoc &doc) { return DumpDocumentText(doc); }
    static std::string TrimmedEnd(std::string text)
    {
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }
    // List labels are numbered when a document is next shown; here at once.
    static std::string TextWithLabels(TDoc &doc)
    {
        doc.SetStateFlag(sfListLabelsStale, true);
        doc.UpdateListLabelsIfStale();
        return Text(doc);
    }

    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(ClipboardCommandsTest, ACopyOffersItsFormatsInOrder)
{
    TDoc &doc = Open("Hello {\\b bold} world\\par");
    doc.Selection().SetRange(0, 6, 0, 10);
    doc.Caret = {0, 10};
    ExecuteCommand(kCmdCopy);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(),
              (QStringList{"text/rtf", "text/html", "text/plain;charset=utf-8", "text/plain",
                           "application/x-qmr-data", "application/x-qmr-locale"}));
    EXPECT_EQ(data->text(), "bold");
    EXPECT_TRUE(data->data("text/rtf").startsWith("{\\rtf1"));
    // A whole word copied alone: no bit but the RTF's.
    EXPECT_EQ(data->data("application/x-qmr-data"), QByteArray("\0\0", 2));
}

TEST_F(ClipboardCommandsTest, CopiedContentPastesWithItsFormatting)
{
    const std::string body = "{\\fonttbl{\\f0 Arial;}}\\f0 Plain {\\b bold} and {\\i italic}\\par "
                             "Second paragraph\\par";
    TDoc &source = Open(body);
    SelectAll(source);
    ExecuteCommand(kCmdCopy);
    TDoc &target = NewDocument();
    Activate(target);
    ExecuteCommand(kCmdPaste);
    EXPECT_EQ(Text(target), Text(source));
    // "Plain bold and italic": each word keeps its own format.
    auto formatAt = [&](int32_t offset, TCharAttr attr) {
        TCharAttrs format{};
        target.ParagraphAt(0)->GetCharFormatAt(offset, format);
        return format[attr];
    };
    EXPECT_EQ(formatAt(1, caBold), 0);
    EXPECT_EQ(formatAt(7, caBold), 1);
    EXPECT_EQ(formatAt(16, caItalic), 1);
    EXPECT_EQ(formatAt(16, caBold), 0);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Text(target), "\n");
}

// A document of formats, a list, a footnote, a table and a picture, copied whole through
// the system clipboard into an empty document of the same fonts, comes out with the same
// model. The clipboard also carries the style sheet, which the opened file had none of,
// and note references carry the note-reference character style: styles are not compared.
TEST_F(ClipboardCommandsTest, AWholeDocumentRoundTripsThroughTheSystemClipboard)
{
    TDoc &source = OpenFile(std::string(QM_TEST_DATA_DIR) + "/clipboard-round-trip.rtf");
    SelectAll(source);
    ExecuteCommand(kCmdCopy);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
    TDoc &target = Open("\\deff0{\\fonttbl{\\f0 Liberation Serif;}}");
    Activate(target);
    ExecuteCommand(kCmdPaste);
    const auto model = [](TDoc &doc) {
        TextWithLabels(doc);
        static const std::regex styles(R"(\{charstyle=-?[0-9]+\}|\nstyles? [^\n]*)");
        return std::regex_replace(DumpDocumentModel(doc), styles, "");
    };
    EXPECT_EQ(model(target), model(source));
}

TEST_F(ClipboardCommandsTest, CutThenUndoRestoresTheSource)
{
    TDoc &doc = Open("One {\\b two} three\\par");
    const std::string before = DumpDocumentModel(doc);
    doc.Selection().SetRange(0, 4, 0, 8);
    doc.Caret = {0, 8};
    ExecuteCommand(kCmdCut);
    EXPECT_EQ(Text(doc), "One three\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "two ");
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(DumpDocumentModel(doc), before);
}

TEST_F(ClipboardCommandsTest, OffersOfOtherProgramsPaste)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<std::string, std::string>> offer;
        std::string text;
    } cases[] = {
        {"plain text with CR LF, a tab and a character beyond the BMP",
         {{"text/plain;charset=utf-8", "a\tb\r\nc \xF0\x9F\x98\x80"}},
         "a\tb\nc \xF0\x9F\x98\x80x\n"},
        {"RTF",
         {{"text/rtf", "{\\rtf1\\ansi {\\b Bold} text}"}, {"text/plain", "wrong"}},
         "Bold textx\n"},
        {"damaged RTF falls back to the text",
         {{"text/rtf", "{\\rtf1"}, {"text/plain", "plain"}},
         "plainx\n"},
        {"HTML pastes its plain text",
         {{"text/html", "<b>web</b>"}, {"text/plain", "web"}},
         "webx\n"},
        {"nothing pasteable", {{"application/x-other", "?"}}, "x\n"},
    };
    for (const Case &c : cases) {
        TDoc &doc = Open("x\\par");
        doc.Caret = {0, 0};
        PutOnClipboard(c.offer);
        ExecuteCommand(kCmdPaste);
        EXPECT_EQ(Text(doc), c.text) << c.name;
    }
}

TEST_F(ClipboardCommandsTest, PasteAsEnvironmentTypesPlainTextInTheCaretsFormat)
{
    TDoc &doc = Open("{\\i ab}\\par");
    doc.Caret = {0, 1};
    PutOnClipboard({{"text/rtf", "{\\rtf1\\ansi {\\b\\fs48 Big}}"}, {"text/plain", "Big"}});
    ExecuteCommand(kCmdPasteAsEnvironment);
    EXPECT_EQ(Text(doc), "aBigb\n");
    const std::string model = DumpDocumentModel(doc);
    EXPECT_EQ(model.find("\\b"), std::string::npos) << model;
}

TEST_F(ClipboardCommandsTest, EveryCorpusRtfPastesAsItOpens)
{
    const std::filesystem::path corpus = CorpusFolder("rtf");
    if (!CorpusPresent(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    int pasted = 0;
    for (const auto &entry : std::filesystem::directory_iterator(corpus)) {
        // The one file without an RTF header opens as plain text.
        if (entry.path().extension() != ".rtf" ||
            entry.path().filename() == "pandoc-test-tables.rtf")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        TDoc &opened = OpenFile(entry.path().string());
        std::string expected = TrimmedEnd(TextWithLabels(opened));
        TDoc &target = NewDocument();
        Activate(target);
        PutOnClipboard({{"text/rtf", bytes.str()}});
        ExecuteCommand(kCmdPaste);
        // A complete last paragraph goes in before the paragraph that was at the caret,
        // which stays after it: empty paragraphs at the end are not compared.
        std::string text = TrimmedEnd(TextWithLabels(target));
        // This file's one paragraph has no mark: it joins the paragraph at the caret and
        // takes its format, list label and all.
        if (entry.path().filename() == "rtfparserkit-test10001Encoding.rtf")
            expected = expected.substr(expected.find(' ') + 1);
        EXPECT_EQ(text, expected) << entry.path();
        ++pasted;
    }
    EXPECT_GT(pasted, 0);
}

// HTML made once from the DOCX corpus by a converter packaged by Debian (kept as fixtures)
// pastes through the clipboard into text. Every eighth file is pasted to keep the test
// quick; with QM_HTML_TEXT_OUT set, every file is, and the text of each paste, list labels
// as shown, is written there to be compared with the corpus reference texts.
TEST_F(ClipboardCommandsTest, CorpusHtmlPastesIntoText)
{
    const std::filesystem::path folder =
        std::filesystem::path(QM_TEST_DATA_DIR) / "html" / "corpus";
    const char *out = std::getenv("QM_HTML_TEXT_OUT");
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int withText = 0;
    for (size_t i = 0; i < files.size(); i += out ? 1 : 8) {
        std::ifstream in(files[i], std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        ExecuteCommand(kCmdCreateANewDocument);
        TDoc &target = *Dispatcher().ActiveDocument();
        PutOnClipboard({{"text/html", bytes.str()}});
        ExecuteCommand(kCmdPaste);
        const std::string text = TextWithLabels(target);
        Dispatcher().CloseDocument(target, true);
        withText += !TrimmedEnd(text).empty();
        if (out)
            std::ofstream(std::filesystem::path(out) / (files[i].stem().string() + ".txt")) << text;
    }
    // Two files of the corpus hold nothing but a shape or a metafile.
    EXPECT_GE(withText, int(files.size() / (out ? 1 : 8)) - 2);
}

TEST_F(ClipboardCommandsTest, DuplicateSelectionCopiesBehindInOneStep)
{
    TDoc &doc = Open("ab {\\b cd} ef\\par");
    doc.Selection().SetRange(0, 3, 0, 5);
    doc.Caret = {0, 5};
    ExecuteCommand(kCmdDuplicateSelection);
    EXPECT_EQ(Text(doc), "ab cdcd ef\n");
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Text(doc), "ab cd ef\n");
}

} // namespace

// A selected floating picture copied and pasted elsewhere stays floating: the copy is a
// new selected shape anchored at the caret, no text is added, and one Undo takes it away.
TEST_F(ClipboardCommandsTest, ACopiedFloatingShapePastesAsAFloatingShape)
{
    TDoc &doc = OpenFile(std::string(QM_TEST_DATA_DIR) + "/shapes/floating-pictures.rtf");
    const std::vector<ObjectHandle> before = FloatingShapes(doc);
    ASSERT_GE(before.size(), 2u);
    const std::string text = Text(doc);
    doc.SelectedShapes = {before.back()};
    ResetFragment(doc.Selection());
    ExecuteCommand(kCmdCopy);
    PlaceCaret(doc, {1, 2}, nullptr);
    doc.SelectedShapes.clear();
    ExecuteCommand(kCmdPaste);
    const std::vector<ObjectHandle> after = FloatingShapes(doc);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(doc.SelectedShapes, std::vector<ObjectHandle>{after.back()});
    EXPECT_EQ(doc.Shape(after.back())->AnchorPar, doc.ParagraphAt(1));
    EXPECT_EQ(Text(doc), text);
    ExecuteCommand(kCmdUndo);
    EXPECT_EQ(FloatingShapes(doc).size(), before.size());
}

TEST_F(ClipboardCommandsTest, HtmlOfOtherProgramsPastesWithItsStructure)
{
    TDoc &doc = Open("x\\par");
    doc.Caret = {0, 0};
    PutOnClipboard({{"text/html", "<ul><li><b>one</b><li>two</ul><table><tr><td>a<td>b</table>"},
                    {"text/plain", "flat"}});
    ExecuteCommand(kCmdPaste);
    const std::string text = Text(doc);
    EXPECT_EQ(text.find("flat"), std::string::npos) << text;
    EXPECT_NE(text.find("one\n"), std::string::npos) << text;
    EXPECT_NE(text.find("a\tb"), std::string::npos) << text;
    int32_t listPars = 0;
    bool bold = false;
    for (int32_t i = 0; i < doc.MainCount(); ++i)
        listPars += doc.ParagraphAt(i)->Attrs().List != 0;
    TCharAttrs format{};
    doc.ParagraphAt(0)->GetCharFormatAt(1, format);
    bold = format[caBold] == 1;
    EXPECT_EQ(listPars, 2);
    EXPECT_TRUE(bold);
}

TEST_F(ClipboardCommandsTest, HtmlTakesTheFontAndRoomOfThePlaceItGoesTo)
{
    TDoc &doc = Open("{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}"
                     "\\paperw4000\\margl1000\\margr1000 x{\\f1 yz}\\par");
    PlaceCaret(doc, {0, 2}, nullptr);
    // 400 by 10 pixels: 6000 twips wide, three times the page's 2000 twips of text width.
    const std::string png = TPNGImage(TBitmap(400, 10, TPixelFormat::Bits24)).SaveToBytes();
    const std::string data = QByteArray(png.data(), qsizetype(png.size())).toBase64().toStdString();
    PutOnClipboard(
        {{"text/html", "<span>web</span><img src=\"data:image/png;base64," + data + "\">"}});
    ExecuteCommand(kCmdPaste);
    ASSERT_EQ(Text(doc).substr(0, 5), "xyweb") << Text(doc);
    TCharAttrs caret{}, pasted{};
    doc.ParagraphAt(0)->GetCharFormatAt(2, caret);
    doc.ParagraphAt(0)->GetCharFormatAt(3, pasted);
    EXPECT_EQ(pasted[caFont], caret[caFont]);
    const TShape *picture = doc.Shape(doc.ShapeHandleCount());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Props.ScaleX, 33);
}

namespace {

std::string PngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The inline pictures of the main text, in order.
std::vector<const TShape *> InlinePictures(const TDoc &doc)
{
    std::vector<const TShape *> shapes;
    for (int32_t i = 0; i < doc.MainCount(); ++i)
        for (int32_t k = 0; k < doc.ParagraphAt(i)->Length(); ++k)
            if (const ObjectHandle shape = doc.ShapeAtPos({i, k, 0, 0}))
                shapes.push_back(doc.Shape(shape));
    return shapes;
}

} // namespace

TEST_F(ClipboardCommandsTest, PicturesAndFilesOfOtherProgramsPaste)
{
    const std::string first = root_ + "/first.rtf", second = root_ + "/second.rtf";
    WriteFile(first, "{\\rtf1\\ansi One\\par}");
    WriteFile(second, "{\\rtf1\\ansi Two\\par}");
    const std::string wide = PngBytes(2000, 100), small = PngBytes(20, 10);
    const std::string uris = "file://" + first + "\r\nfile://" + second + "\r\n";
    struct Case
    {
        const char *name;
        std::vector<std::pair<std::string, std::string>> offer;
        std::string text; // of the document after the paste
        int pictures;     // inline pictures after the paste
        bool scaledDown;  // the picture is shown below its natural size
    } cases[] = {
        {"a picture wider than the column is scaled to fit", {{"image/png", wide}}, "x\n", 1, true},
        {"a small picture keeps its size", {{"image/png", small}}, "x\n", 1, false},
        {"two files go in one after the other",
         {{"text/uri-list", uris}},
         "One\nTwo\nx\n",
         0,
         false},
        {"files that cannot be read give way to the picture beside them",
         {{"text/uri-list", "file://" + root_ + "/missing.rtf\r\n"}, {"image/png", small}},
         "x\n",
         1,
         false},
        {"a truncated picture pastes nothing",
         {{"image/png", wide.substr(0, 60)}},
         "x\n",
         0,
         false},
    };
    for (const Case &c : cases) {
        TDoc &doc = Open("x\\par");
        doc.Caret = {0, 0};
        PutOnClipboard(c.offer);
        ExecuteCommand(kCmdPaste);
        EXPECT_EQ(Text(doc), c.text) << c.name;
        const std::vector<const TShape *> pictures = InlinePictures(doc);
        ASSERT_EQ(static_cast<int>(pictures.size()), c.pictures) << c.name;
        if (!pictures.empty()) {
            EXPECT_EQ(pictures[0]->Props.ScaleX < 100, c.scaledDown) << c.name;
        }
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Text(doc), "x\n") << c.name;
    }
}

TEST_F(ClipboardCommandsTest, ACopyOfTableCellsCarriesItsExtent)
{
    const std::string row = "\\trowd\\cellx1440\\cellx2880\\intbl a\\cell b\\cell\\row ";
    TDoc &doc = Open(row + row + "after\\par");
    struct Case
    {
        const char *name;
        TTextRange selected;
        const char *word;
    } cases[] = {
        {"one whole row of two", {{0, 0, 0, 0}, {2, 1, 0, 0}}, "\\tblseltype2"},
        {"text outside the table", {{6, 0, 0, 0}, {6, 5, 0, 0}}, "\\tblseltype255"},
    };
    for (const Case &c : cases) {
        doc.Selection().SetRange(c.selected.Start.Par, c.selected.Start.Offset, c.selected.End.Par,
                                 c.selected.End.Offset);
        doc.Caret = c.selected.End;
        ExecuteCommand(kCmdCopy);
        const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data("text/rtf");
        EXPECT_TRUE(rtf.contains(c.word)) << c.name << ": " << rtf.toStdString();
    }
}

namespace {

// A picture of width x height pixels in as many colours as it has pixels (up to 2^24).
std::string ColorfulPngBytes(int width, int height)
{
    TBitmap bitmap(width, height, TPixelFormat::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixelColor(x, y, uint32_t(y * width + x) * 97);
    return TPNGImage(std::move(bitmap)).SaveToBytes();
}

TEST_F(ClipboardCommandsTest, PastedContentAndThePlaceItGoesTo)
{
    const std::string table =
        "{\\rtf1\\ansi\\trowd\\cellx1440\\cellx2880\\intbl x\\cell y\\cell\\row }";
    struct Case
    {
        const char *name;
        std::string body;
        TTextPos caret;
        std::vector<std::pair<std::string, std::string>> offer;
        std::string text;
        int32_t leftMargin; // of the first section after the paste; 0: as before
        int32_t language;   // at the start of the first paragraph; 0: not checked
    } cases[] = {
        {"a table inside a paragraph starts a new one",
         "abcd\\par",
         {0, 2, 0, 0},
         {{"text/rtf", table}},
         "ab\nx\ty\ncd\n",
         0,
         0},
        {"a table at a paragraph's start goes in before it",
         "abcd\\par",
         {0, 0, 0, 0},
         {{"text/rtf", table}},
         "x\ty\nabcd\n",
         0,
         0},
        {"a document into an empty one brings its page settings",
         "",
         {0, 0, 0, 0},
         {{"text/rtf", "{\\rtf1\\ansi\\margl2000 words\\par}"}},
         "words\n\n",
         2000,
         0},
        {"a document into text keeps this one's",
         "ab\\par",
         {0, 0, 0, 0},
         {{"text/rtf", "{\\rtf1\\ansi\\margl2000 words\\par}"}},
         "words\nab\n",
         0,
         0},
        {"plain text takes the clipboard's locale",
         "ab\\par",
         {0, 0, 0, 0},
         {{"text/plain", "Wort"}, {"application/x-qmr-locale", std::string("\x07\x00\x00\x00", 4)}},
         "Wortab\n",
         0,
         0x407},
    };
    for (const Case &c : cases) {
        TDoc &doc = Open(c.body);
        const std::string before = DumpDocumentModel(doc);
        const int32_t margin = doc.Sections().front()->PageSetup.LeftMargin;
        doc.Caret = c.caret;
        PutOnClipboard(c.offer);
        ExecuteCommand(kCmdPaste);
        EXPECT_EQ(Text(doc), c.text) << c.name;
        EXPECT_EQ(doc.Sections().front()->PageSetup.LeftMargin,
                  c.leftMargin ? c.leftMargin : margin)
            << c.name;
        // The paragraph the content went into keeps its format.
        EXPECT_EQ(doc.ParagraphAt(0)->Attrs().InTable != 0, c.text.starts_with("x\t")) << c.name;
        if (c.language) {
            TCharAttrs format{};
            doc.ParagraphAt(0)->GetCharFormatAt(1, format);
            EXPECT_EQ(format[caLanguage], c.language) << c.name;
        }
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(DumpDocumentModel(doc), before) << c.name;
    }
}

TEST_F(ClipboardCommandsTest, HistoryItemsPasteInPlaceOfTheClipboard)
{
    TOptionsHolder &options = GetOptionsHolder();
    options.Edit.Flags |= kEditFlagClipboardHistory;
    options.General.Histories = 2;
    TClipboardManager &clipboard = GetClipboardManager();
    for (const char *text : {"first", "second", "third"}) {
        PutOnClipboard({{"text/plain", text}});
        ASSERT_TRUE(clipboard.Open(0));
        ASSERT_TRUE(clipboard.CaptureToHistory());
        clipboard.AddHistoryItem(ClipboardHistoryMaximum());
        clipboard.Close();
    }
    ASSERT_EQ(clipboard.History().size(), 2u);
    EXPECT_EQ(clipboard.History()[1]->Caption, u"\"second\"");
    TDoc &doc = Open("x\\par");
    doc.Caret = {0, 0};
    PutOnClipboard({{"text/plain", "now"}});
    PasteClipboardHistoryItem(1);
    EXPECT_EQ(Text(doc), "secondx\n");
    EXPECT_EQ(clipboard.History()[0]->Caption, u"\"second\"");
    ExecuteCommand(kCmdPaste);
    EXPECT_EQ(Text(doc), "secondnowx\n");
    ExecuteCommand(kCmdEmptyClipboardHistory);
    EXPECT_TRUE(clipboard.History().empty());
}

TEST_F(ClipboardCommandsTest, ReduceQualityKeepsFewColours)
{
    struct Case
    {
        const char *name;
        std::string png;
        TCommandId command;
        int32_t colors; // of the picture after the command
    } cases[] = {
        {"a colourful picture to 16 colours", ColorfulPngBytes(40, 20), kCmdFirstColorReduction + 3,
         16},
        {"a picture of one colour is left alone", PngBytes(20, 10), kCmdFirstColorReduction + 3, 1},
    };
    for (const Case &c : cases) {
        TDoc &doc = Open("x\\par");
        doc.Caret = {0, 0};
        PutOnClipboard({{"image/png", c.png}});
        ExecuteCommand(kCmdPaste);
        ASSERT_EQ(InlinePictures(doc).size(), 1u) << c.name;
        TShape &shape = *const_cast<TShape *>(InlinePictures(doc)[0]);
        const int32_t before = CountColors(shape.Picture().RenderToBitmap());
        const TDocGraphic *original = &shape.Picture();
        doc.Selection().SetRange(0, 0, 0, 1);
        doc.Caret = {0, 1};
        ExecuteCommand(c.command);
        EXPECT_LE(CountColors(shape.Picture().RenderToBitmap()), c.colors) << c.name;
        EXPECT_EQ(&shape.Picture() == original, before <= c.colors) << c.name;
        if (before <= c.colors)
            continue;
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(CountColors(shape.Picture().RenderToBitmap()), before) << c.name;
    }
}

// A note's whole text, its number first, copied and pasted into the body: the number
// comes as the text it showed, for there it numbers no note.
TEST_F(ClipboardCommandsTest, ANotesNumberPastedOutsideItsNoteComesAsItsText)
{
    TDoc &doc = Open("Body text.{\\super\\chftn}"
                     "{\\footnote\\pard\\plain{\\super\\chftn} Note words.}\\par");
    GetLayoutRebuild().PaginateAll(doc); // numbers the notes, as showing the document does
    const int32_t note = doc.MainCount();
    const int32_t end = doc.ParagraphAt(note)->Length() - 1;
    doc.Selection().SetRange(note, 0, note, end);
    doc.Caret = {note, end};
    ExecuteCommand(kCmdCopy);
    doc.Selection().SetRange(0, 4, 0, 4);
    doc.Caret = {0, 4};
    ExecuteCommand(kCmdPaste);
    const std::string text = FirstParagraphText(doc);
    EXPECT_EQ(text.substr(0, text.size() - 1), "Body1 Note words. text.");
    TCharAttrs format{};
    doc.ParagraphAt(0)->GetCharFormatAt(5, format); // the number's
    EXPECT_EQ(format[caVerticalPos], 1) << "the number keeps its raised place";
}

} // namespace

// A drag offers the program's own data first, then text, or a single picture as PNG.
TEST_F(ClipboardCommandsTest, ADragOffersOwnDataThenTextOrThePicture)
{
    ProgramDocDragDrop dragDrop;
    TDoc &doc = Open("x\\par");
    doc.Caret = {0, 0};
    PutOnClipboard({{"image/png", PngBytes(20, 10)}});
    ExecuteCommand(kCmdPaste);
    ASSERT_EQ(InlinePictures(doc).size(), 1u);
    struct Case
    {
        int32_t start, end;
        QStringList formats;
    } cases[] = {
        {0, 1, {"application/x-qmr-data", "image/png"}},
        {0, 2, {"application/x-qmr-data", "text/plain;charset=utf-8", "text/plain"}},
    };
    for (const Case &c : cases) {
        doc.Selection().SetRange(0, c.start, 0, c.end);
        EXPECT_EQ(dragDrop.RenderSelection(doc)->formats(), c.formats) << c.end;
    }
}

// The program's menu item rules, the captions without hot keys.
class ProgramRulesWithoutKeys final : public MenuBindingSource
{
public:
    MenuItemRuleSource &Rules() override { return rules_; }
    QString CaptionWithKey(TCommandId, const QString &caption) override { return caption; }

private:
    ProgramMenuRules rules_;
};

// Over a table, with cells on the clipboard, the menus' Paste item names the table paste
// it stands for, and only the table pastes that fit show, the chosen one in bold.
TEST_F(ClipboardCommandsTest, ThePasteItemNamesTheTablePasteTheCopiedCellsCallFor)
{
    TDoc &doc = Open("\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
                     "\\trowd\\cellx2000\\cellx4000\\pard\\intbl c\\cell d\\cell\\row"
                     "\\pard after\\par");
    constexpr int32_t kAfterTable = 6;
    ProgramRulesWithoutKeys binding;
    const ScopedService<MenuBindingSource> installed(MenuBindingSourceSlot(), binding);
    QMenu menu;
    BuildMenuFromItems(menu, {{"&Paste", kCmdPaste, {}},
                              {"Rows", kCmdPasteAsNewRows, {}},
                              {"Columns", kCmdPasteAsNewColumns, {}},
                              {"Cells", kCmdPasteCells, {}},
                              {"Contents", kCmdPasteAsCellContents, {}}});
    const auto shown = [&menu] {
        std::string items;
        for (QAction *item : menu.actions())
            if (item->isVisible())
                items += (item->font().bold() ? "*" : "") + item->text().toStdString() + "|";
        return items;
    };
    const auto copy = [&doc](int32_t endPar, int32_t endOffset) {
        doc.Selection().SetRange(0, 0, endPar, endOffset);
        doc.Caret = doc.Selection().Active()->End;
        ExecuteCommand(kCmdCopy);
    };
    const auto caretAt = [&doc](int32_t par) {
        doc.Selection().SetRange(par, 0, par, 0);
        doc.Caret = {par, 0};
    };
    struct Case
    {
        const char *name;
        int32_t caret;
        const char *items;
    };

    copy(kAfterTable, 5); // the table and the text after it: no cells
    caretAt(3);
    UpdateCommandMenu(menu, false);
    EXPECT_EQ(shown(), "&Paste|") << "text on the clipboard";

    copy(3, 0); // the whole first row
    ASSERT_EQ(GetCommandFacts().ClipboardTableShape(), tseSomeRows);
    for (const Case &c : {Case{"in a cell", 4, "Paste As New Rows|*Rows|Columns|Cells|Contents|"},
                          Case{"after the table", kAfterTable, "&Paste|"}}) {
        SCOPED_TRACE(c.name);
        caretAt(c.caret);
        UpdateCommandMenu(menu, false);
        EXPECT_EQ(shown(), c.items);
    }
}
