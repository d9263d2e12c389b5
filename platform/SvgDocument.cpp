/*
 * Reads an SVG into a form that can be drawn at any image size. Parse first has Clean rewrite the
 * XML without its DTD and without href links that lead out of it, noting the root's size on the
 * way, then loads the rewritten bytes into a QSvgRenderer; Render later draws through that
 * renderer. Malformed XML or a failed load yields nothing, while a missing or unusable size falls
 * back to kSvgDefaultSize. DrawSvgNotice needs no document: it writes text on a white image.
 */
#include "platform/SvgDocument.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform {

namespace {

// The rewritten XML and what the root element said of its size; an unset length was absent or not
// in pixels.
struct Cleaned
{
    QByteArray bytes;
    std::optional<float> width;
    std::optional<float> height;
    bool hasViewBox = false;
};

bool LinkStaysInside(QStringView value)
{
    // A fragment such as "#a" and a "data:" value pass; a relative path or a web address does not.
    const QStringView trimmed = value.trimmed();
    return trimmed.startsWith(u'#') || trimmed.startsWith(u"data:", Qt::CaseInsensitive);
}

// A length such as "120.9" or "120.9px"; other units and percentages are not a number of
// pixels.
std::optional<float> PixelLength(QStringView value)
{
    QStringView text = value.trimmed();
    if (text.endsWith(u"px"))
        text.chop(2);
    bool ok = false;
    const float number = text.toFloat(&ok);
    return ok ? std::optional<float>(number) : std::nullopt;
}

// The element as written, prefixes and all, with its outside links left out.
void CopyStartElement(const QXmlStreamReader &reader, QXmlStreamWriter &writer)
{
    writer.writeStartElement(reader.qualifiedName().toString());
    // The reader reports namespace declarations apart from the attributes, so they are written
    // back here; without them the copied prefixes would be undeclared.
    for (const QXmlStreamNamespaceDeclaration &ns : reader.namespaceDeclarations())
        writer.writeAttribute(ns.prefix().isEmpty()
                                  ? QStringLiteral("xmlns")
                                  : QStringLiteral("xmlns:") + ns.prefix().toString(),
                              ns.namespaceUri().toString());
    // name() is the local name, so xlink:href is tested as well as plain href. The element itself
    // stays when its link is dropped.
    for (const QXmlStreamAttribute &a : reader.attributes())
        if (a.name() != u"href" || LinkStaysInside(a.value()))
            writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

// The document copied event by event without its DTD and outside links; nothing when
// it is not well-formed XML.
std::optional<Cleaned> Clean(std::string_view bytes)
{
    Cleaned out;
    QXmlStreamReader reader(QByteArray(bytes.data(), qsizetype(bytes.size())));
    QXmlStreamWriter writer(&out.bytes);
    bool root = true;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The size comes from the outermost element alone; a nested svg element must not
            // change it.
            if (root) {
                const QXmlStreamAttributes a = reader.attributes();
                if (a.hasAttribute(QStringLiteral("width")))
                    out.width = PixelLength(a.value(QStringLiteral("width")));
                if (a.hasAttribute(QStringLiteral("height")))
                    out.height = PixelLength(a.value(QStringLiteral("height")));
                out.hasViewBox = a.hasAttribute(QStringLiteral("viewBox"));
                root = false;
            }
            CopyStartElement(reader, writer);
            break;
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            reader.isCDATA() ? writer.writeCDATA(reader.text().toString())
                             : writer.writeCharacters(reader.text().toString());
            break;
        default:
            break; // declarations, DTDs, comments and processing instructions are not kept
        }
    }
    // atEnd() also turns true on an error, so the end of the loop does not tell a complete
    // document from a broken one.
    if (reader.hasError() || root)
        return std::nullopt;
    return out;
}

int32_t WholePixels(std::optional<float> length)
{
    // Written as a negation so that NaN fails too; a fraction is cut, 120.9 becoming 120.
    if (!length || !(*length > 0) || *length > float(INT32_MAX))
        return kSvgDefaultSize;
    return int32_t(*length);
}

} // namespace

SvgDocument::SvgDocument() = default;
SvgDocument::~SvgDocument() = default;
SvgDocument::SvgDocument(SvgDocument &&) noexcept = default;
SvgDocument &SvgDocument::operator=(SvgDocument &&) noexcept = default;

std::optional<SvgDocument> SvgDocument::Parse(std::string_view bytes)
{
    const auto cleaned = Clean(bytes);
    if (!cleaned)
        return std::nullopt;
    SvgDocument document;
    document.renderer_ = std::make_unique<QSvgRenderer>();
    if (!document.renderer_->load(cleaned->bytes) || !document.renderer_->isValid())
        return std::nullopt;
    document.width_ = WholePixels(cleaned->width);
    document.height_ = WholePixels(cleaned->height);
    // Without a viewBox the drawing's coordinates are taken as width by height pixels, so a 200 by
    // 100 document fills a 400 by 200 image at double scale.
    if (!cleaned->hasViewBox)
        document.renderer_->setViewBox(QRectF(0, 0, document.width_, document.height_));
    return document;
}

void SvgDocument::Render(QImage &image) const
{
    // Parts that the drawing leaves uncovered stay white.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_->render(&painter, QRectF(0, 0, image.width(), image.height()));
}

void DrawSvgNotice(QImage &image, const QString &lines)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, lines);
}

} // namespace platform
