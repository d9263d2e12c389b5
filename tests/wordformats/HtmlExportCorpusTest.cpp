// Every RTF and DOCX of the corpus written as a web page, and each page checked three
// ways: its structure, our HTML reader reading back the source's text (notes included),
// and an independent parser (QTextDocument) finding the same text, the source's links as
// anchors, its table cells in order and every picture as a file beside the page. With
// QM_HTML_EXPORT_REPORT set, one line per file with both scores is appended there.
#include "tests/files/CorpusSupport.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/HtmlPageChecks.h"
#include "tests/files/HtmlTestSupport.h"
#include "tests/wordformats/CorpusWordScore.h"

#include "document/TPar.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/TField.h"
#include "document/tables/TableQueries.h"
#include "editing/fields/FieldEvaluation.h"
#include "files/WriterRegistry.h"
#include "files/html/HtmlWriter.h"
#include "files/html/HtmlWriterCss.h"
#include "files/html/WebPageExport.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"
#include "wordformats/WordFormatReaders.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The font registry closes after the last test, while Qt's statics still exist.
[[maybe_unused]] ::testing::Environment *const fontRegistry =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

// The corpus is split into this many test instances, so that a test runner can spread them over
// processes.
constexpr size_t kCorpusShares = 8;
// Both scores of a page have to reach this, the one from our reader and the one from Qt's parser.
constexpr double kLeastScore = 0.9;

QString ParagraphText(TPar &par)
{
    QString text;
    for (int32_t i = 0; i < par.Length(); ++i) {
        const char16_t c = par.CharAt(i);
        // Control characters such as tabs and line breaks become spaces, so the words on either
        // side stay apart.
        text += c < 0x20 ? QChar(u' ') : QChar(c);
    }
    return text;
}

// The main text (automatic note numbers counted through it) and the notes, one paragraph
// a line.
QString SourceText(TDoc &doc)
{
    const AnsiString main = DumpDocumentText(doc);
    QString text = QString::fromUtf8(main.data(), static_cast<qsizetype>(main.size())) + u'\n';
    // Runs over the paragraph numbers from the first footnote paragraph to the last endnote
    // paragraph in one pass.
    for (int32_t i = doc.StoryFirstPar(spFootnotes); i <= doc.StoryLastPar(spEndnotes); ++i) {
        TPar &par = *doc.ParagraphAt(i);
        // The label is not part of the paragraph's own text, so it is put in front here.
        if (par.HasListLabel() && par.LabelPar())
            text += ParagraphText(*par.LabelPar());
        text += ParagraphText(par) + u'\n';
    }
    return text;
}

// Applied to both sides of the cell comparison, so that differences in spacing do not count: a
// no-break space becomes a plain one, runs shrink to one space and the ends are trimmed.
QString CellText(QString text)
{
    return text.replace(QChar(0xA0), u' ').simplified();
}

// The texts of the cells of the main text's tables, in order, empty ones left out.
std::vector<QString> SourceCells(TDoc &doc)
{
    std::vector<QString> cells;
    for (int32_t i = 0; i < doc.MainCount();) {
        // Paragraphs outside tables and those that end a row hold no cell text, so they are
        // stepped over one at a time.
        if (!IsParInTable(doc, i) || IsRowEndPar(doc, i)) {
            ++i;
            continue;
        }
        TTextRange cell;
        GetCellRange(doc, i, cell);
        QString text;
        // Paragraphs of a cell are joined by a space, as PageCells joins its blocks; the two must
        // stay alike for the lists to compare equal.
        for (int32_t k = cell.Start.Par; k <= cell.End.Par; ++k)
            text += ParagraphText(*doc.ParagraphAt(k)) + u' ';
        if (!CellText(text).isEmpty())
            cells.push_back(CellText(text));
        // Continues behind the cell: one that ends at paragraph 7 leads on to 8. The second
        // operand guarantees progress whatever range comes back.
        i = std::max(cell.End.Par + 1, i + 1);
    }
    return cells;
}

// A list paragraph in a cell is written with its label ("1." or a bullet picture) as
// text; the model keeps labels apart from the paragraph's text.
QString WithoutListLabel(const QString &text)
{
    // U+FFFC is the character Qt puts in the text for a picture. White space must follow the
    // label, so "1. Item" becomes "Item" while "1.5 m" stays as it is.
    static const QRegularExpression label(QStringLiteral("^(\\x{FFFC}|\\d+[.)])[\\s\\x{A0}]+"));
    return QString(text).remove(label);
}

// Walks the blocks of the page and gathers a cell's text when it meets the cell's first block,
// which keeps the cells in document order.
std::vector<QString> PageCells(const QTextDocument &page)
{
    std::vector<QString> cells;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        // A block outside tables lies in a frame of another kind, for which the cast gives null.
        QTextTable *table = qobject_cast<QTextTable *>(page.frameAt(block.position()));
        if (!table)
            continue;
        const QTextTableCell cell = table->cellAt(block.position());
        // Later blocks of the same cell are skipped, so a cell with three paragraphs adds one
        // entry.
        if (cell.firstCursorPosition().block() != block)
            continue;
        QString text;
        // For a nested frame the iterator's block is invalid and its text empty, so an inner table
        // adds its text through its own cells and not here.
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
            text += WithoutListLabel(it.currentBlock().text()) + u' ';
        if (!CellText(text).isEmpty())
            cells.push_back(CellText(text));
    }
    return cells;
}

// Builds the addresses the page is expected to carry, in the form the anchors take. Being a set,
// it expects a link used twice once.
std::set<QString> SourceLinks(TDoc &doc)
{
    std::set<QString> links;
    // Handles start at 1, and a handle may have no field behind it.
    for (ObjectHandle h = 1; h <= doc.FieldHandleCount(); ++h) {
        const TField *field = doc.Field(h);
        if (!field || field->Kind != fkCode || field->Type != ftHyperlink)
            continue;
        WideString address;
        WideString bookmark;
        ParseHyperlinkCode(field->CodeText, address, bookmark, nullptr);
        // A link with a bookmark alone points into the document itself and is not looked for among
        // the anchors.
        if (address.empty())
            continue;
        if (address.starts_with(u"www."))
            address = u"http://" + address;
        // The bookmark is joined on before the address is put into its URL form, so both go
        // through the same conversion.
        AppendLinkAnchor(address, bookmark);
        links.insert(QString::fromStdU16String(HtmlUrlPath(address)));
    }
    return links;
}

// What Qt's parser found in a page. Cells are compared in order, and Images holds the picture
// names as the page refers to them.
struct PageFacts
{
    QString Text;
    std::set<QString> Anchors;
    std::vector<QString> Cells;
    std::vector<QString> Images;
};

PageFacts ParseIndependently(const std::string &html)
{
    QTextDocument page;
    page.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    PageFacts facts{page.toPlainText(), {}, PageCells(page), {}};
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of text in one format, so a link with a bold word in it gives
            // several fragments, which the set merges.
            const QTextCharFormat format = it.fragment().charFormat();
            // An anchor without an address is a named place in the page, not a link.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                facts.Anchors.insert(format.anchorHref());
            if (format.isImageFormat())
                facts.Images.push_back(format.toImageFormat().name());
        }
    return facts;
}

// The parameter is the number of the share that the instance checks.
class HtmlExportCorpusTest : public HtmlLoadTest, public ::testing::WithParamInterface<size_t>
{
protected:
    HtmlExportCorpusTest()
    {
        services_.emplace();
        RegisterHtmlWriter();
        RegisterWordFormatReaders();
        // Test processes running at once each write to a folder of their own.
        folder_ = fs::temp_directory_path() / ("qm-html-corpus-" + std::to_string(::getpid()));
    }
    ~HtmlExportCorpusTest() override
    {
        UnregisterWordFormatReaders();
        // Registering null takes the HTML writer out again.
        RegisterWriter(weHtml, nullptr);
        fs::remove_all(folder_);
    }

    // Runs one file through the whole chain: load, export, structure check, read back by our
    // reader, parse by Qt, and comparison with the source.
    void Check(const fs::path &file)
    {
        SCOPED_TRACE(file.filename().string());
        // Emptied for each file, since pictures left from an earlier page could satisfy the check
        // for this one's.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        auto source = NewDocumentWithoutWindow();
        TDocOpeningOptions opening;
        opening.FileName = platform::Utf8ToWide(file.string());
        opening.Format = dfDetect;
        if (!LoadDocument(*source, opening))
            return; // not this test's concern: the readers' tests cover their files
        const fs::path page = folder_ / (file.stem().string() + ".htm");
        // A failed export ends the check of this file; CheckShare still goes on to the next.
        ASSERT_TRUE(
            WriteWebPage(*source, platform::Utf8ToWide(page.string()), TSaveAsWebOptions()));
        std::ifstream in(page, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string html = bytes.str();
        EXPECT_EQ(CheckHtmlStructure(html), "");

        const QString text = SourceText(*source);
        auto back = LoadBytes(CfHtml(html));
        EXPECT_TRUE(lastLoad.Succeeded);
        const AnsiString backText = DumpDocumentText(*back);
        // Both scores are taken against the same source text, which shows whether the page or the
        // reading of it lost words.
        const double ours = CorpusWordScore(
            text, QString::fromUtf8(backText.data(), static_cast<qsizetype>(backText.size())));
        const PageFacts facts = ParseIndependently(html);
        const double independent = CorpusWordScore(text, facts.Text);
        EXPECT_GE(ours, kLeastScore);
        EXPECT_GE(independent, kLeastScore);
        for (const QString &link : SourceLinks(*source))
            EXPECT_TRUE(facts.Anchors.count(link)) << link.toStdString();
        EXPECT_EQ(facts.Cells, SourceCells(*source));
        // Names in the page are percent-encoded, so they are decoded before the file is looked
        // for: my%20picture.png is my picture.png on disk.
        for (const QString &image : facts.Images)
            EXPECT_TRUE(
                fs::exists(folder_ / QUrl::fromPercentEncoding(image.toUtf8()).toStdString()))
                << image.toStdString();
        // Opened for appending, so that the shares add their lines to one report.
        if (const char *report = std::getenv("QM_HTML_EXPORT_REPORT"))
            std::ofstream(report, std::ios::app)
                << file.filename().string() << ' ' << ours << ' ' << independent << '\n';
    }

    // Checks this share's files of one format; without that corpus folder the test passes with
    // nothing checked.
    void CheckShare(const char *format, const char *extension)
    {
        const fs::path folder = CorpusFolder(format);
        if (!CorpusPresent(folder))
            return;
        const std::vector<fs::path> files = CorpusFiles(folder, extension);
        // Starts at the share's number and steps by the number of shares: share 2 takes files 2,
        // 10, 18 and so on, and together the shares cover each file once.
        for (size_t i = GetParam(); i < files.size(); i += kCorpusShares)
            Check(files[i]);
    }

    std::optional<HeadlessDocumentServices> services_;
    fs::path folder_;
};

TEST_P(HtmlExportCorpusTest, RtfPagesReadBack)
{
    CheckShare("rtf", ".rtf");
}

TEST_P(HtmlExportCorpusTest, DocxPagesReadBack)
{
    CheckShare("docx", ".docx");
}

// The upper end of the range is excluded, giving shares 0 to 7.
INSTANTIATE_TEST_SUITE_P(Shares, HtmlExportCorpusTest, ::testing::Range<size_t>(0, kCorpusShares));

} // namespace
