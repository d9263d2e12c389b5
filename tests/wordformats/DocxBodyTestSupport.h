#pragma once
// DOCX packages made in the tests and opened through the real loading driver, and the
// text of a story in a compact notation: text as is, "¶" a paragraph mark, "|" a cell end,
// "#" a row end, "§" a section break, "@" an inline picture, "<line>", "<page>",
// "<tab>", "<note#>" special characters, "{" + kind and "}" field begin and end (kinds:
// "f" and the type of a field proper, "b" bookmark, "n" note text, "r" note reference,
// "h" header or footer, "s" shape anchor, "d" drop cap). Character format codes are left
// out.
#include "DocxTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/TField.h"
#include "files/ReaderRegistry.h"
#include "platform/Unicode.h"
#include "wordformats/WordFormatReaders.h"

#include <QBuffer>
#include <QImage>
#include <cstring>

constexpr const char *kDocxNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:w10=\"urn:schemas-microsoft-com:office:word\"";

// Paragraphs, runs and text of a body.
inline std::string WPar(const std::string &runs, const std::string &pPr = "")
{
    return "<w:p>" + (pPr.empty() ? "" : "<w:pPr>" + pPr + "</w:pPr>") + runs + "</w:p>";
}

inline std::string WRun(const std::string &content)
{
    return "<w:r>" + content + "</w:r>";
}

inline std::string WText(const std::string &text)
{
    return WRun("<w:t xml:space=\"preserve\">" + text + "</w:t>");
}

inline std::string DocxRoot(const std::string &name, const std::string &content)
{
    return "<w:" + name + " " + kDocxNamespaces + ">" + content + "</w:" + name + ">";
}

// "<Relationship Id=... Target=...>" entries; a target mode after a "|" in the target.
inline std::string DocxRelationships(const std::vector<std::pair<std::string, std::string>> &rels)
{
    std::string xml = "<Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const auto &[id, target] : rels) {
        const size_t bar = target.find('|');
        xml += "<Relationship Id=\"" + id + "\" Type=\"t\" Target=\"" + target.substr(0, bar) +
               "\"" +
               (bar == std::string::npos ? "" : " TargetMode=\"" + target.substr(bar + 1) + "\"") +
               "/>";
    }
    return xml + "</Relationships>";
}

// A PNG of the size in pixels (15 twips each).
inline std::string DocxTestPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

struct DocxTestPackage
{
    std::string Body;        // the children of "w:body"
    ZipPackageEntries Parts; // more entries, such as "word/media/a.png"
    std::vector<std::pair<std::string, std::string>> DocumentRels;
    std::string Footnotes; // the children of "w:footnotes"; none when empty
    std::string Styles;    // the children of "w:styles"; none when empty
    std::string Numbering; // the children of "w:numbering"; none when empty

    ZipPackageEntries Entries() const
    {
        std::vector<std::pair<std::string, std::string>> types = {
            {"/word/document.xml", WordType("document.main")}};
        ZipPackageEntries entries = {
            {"word/document.xml", DocxRoot("document", "<w:body>" + Body + "</w:body>")},
            {"word/_rels/document.xml.rels", DocxRelationships(DocumentRels)}};
        const std::pair<const std::string *, const char *> optional[] = {
            {&Footnotes, "footnotes"}, {&Styles, "styles"}, {&Numbering, "numbering"}};
        for (const auto &[content, name] : optional) {
            if (content->empty())
                continue;
            const std::string part = std::string("word/") + name + ".xml";
            types.push_back({"/" + part, WordType(name)});
            entries.push_back({part, DocxRoot(name, *content)});
        }
        entries.insert(entries.end(), Parts.begin(), Parts.end());
        entries.push_back({"[Content_Types].xml", DocxContentTypes(types)});
        return entries;
    }
};

class DocxLoadTest : public LoadTest
{
protected:
    DocxLoadTest() { RegisterWordFormatReaders(); }
    ~DocxLoadTest() override { UnregisterWordFormatReaders(); }

    std::unique_ptr<TDoc> Open(const DocxTestPackage &package, bool *ok = nullptr)
    {
        const std::string path = WriteFile("");
        EXPECT_TRUE(WriteZipPackage(path, package.Entries()));
        TDocOpeningOptions options;
        options.Format = dfDetect;
        return LoadFile(path, options, ok);
    }

    std::unique_ptr<TDoc> OpenBody(const std::string &body, bool *ok = nullptr)
    {
        DocxTestPackage package;
        package.Body = body;
        return Open(package, ok);
    }

    static std::string FieldMark(const TDoc &doc, uint32_t handle)
    {
        const TField *field = doc.Field(static_cast<ObjectHandle>(handle));
        if (!field)
            return "{?";
        static const char *const kinds[] = {"f", "b", "n", "r", "m", "h", "l", "s", "d"};
        std::string mark = std::string("{") + kinds[field->Kind];
        if (field->Kind == fkCode)
            mark += std::to_string(field->Type);
        return mark;
    }

    static std::string CodeMark(const TDoc &doc, uint8_t code, uint32_t value)
    {
        switch (code) {
        case icSpecialChar:
            switch (value & 0xFF) {
            case scParMark:
                return "¶";
            case scLineBreak:
                return "<line>";
            case scPageBreak:
                return "<page>";
            case scColumnBreak:
                return "<column>";
            case scTab:
                return "<tab>";
            case scNoteNumber:
                return "<note#>";
            default:
                return "<" + std::to_string(value & 0xFF) + ">";
            }
        case icSectionBreak:
            return "§";
        case icCellEnd:
            return "|";
        case icRowEnd:
            return "#";
        case icObject:
            return "@";
        case icFieldBegin:
            return FieldMark(doc, value);
        case icFieldEnd:
            return "}";
        default:
            return "";
        }
    }

    static std::string ParText(const TDoc &doc, const TPar &par)
    {
        std::string out;
        ParTextItem item;
        const TMemory &text = par.Text();
        for (int32_t pos = 0; NextTextItem(text, pos, item);) {
            if (item.IsCode)
                out += CodeMark(doc, item.Code, item.Value);
            else {
                std::u16string units(item.Bytes / 2, u' ');
                std::memcpy(units.data(), text.Data() + item.Pos, item.Bytes);
                out += platform::WideToUtf8(units);
            }
        }
        return out;
    }

    // The paragraphs of a story one after the other.
    static std::string StoryText(const TDoc &doc, TStoryPart story)
    {
        std::string out;
        if (doc.StoryCount(story) == 0)
            return out;
        for (int32_t i = doc.StoryFirstPar(story); i <= doc.StoryLastPar(story); ++i)
            out += ParText(doc, *doc.ParagraphAt(i));
        return out;
    }

    static std::string MainText(const TDoc &doc) { return StoryText(doc, spMain); }
};
