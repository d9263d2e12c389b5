// Writing trees: escapes in both modes, comments, spaces, line breaks, raw text, and
// characters outside the plane and outside XML.
#include "XmlTreeDump.h"

#include "files/xml/TXmlPass.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

class XmlWriterTest : public ::testing::Test
{
protected:
    XmlWriterTest() { InitXmlUnit(); }
    TXmlPass pass;

    TXML *Root(const char *name)
    {
        TXML *root = TXML::AddElement(pass.ReleaseList(), name);
        return root;
    }
};

TEST_F(XmlWriterTest, TreesToBytes)
{
    const struct
    {
        const char *name;
        void (*build)(TXML *root);
        bool lineBreaks;
        const char *xml;
    } cases[] = {
        {"empty element", [](TXML *) {}, false, "<r/>"},
        {"escapes in attributes and text",
         [](TXML *r) {
             TXML::AddAttributeWide(r, "v", u"\"<'&>");
             r->Text = u"\"<'&>";
         },
         false, "<r v=\"&quot;&lt;&apos;&amp;&gt;\">\"&lt;'&amp;&gt;</r>"},
        {"own property comment",
         [](TXML *r) {
             TXML *hotKey = TXML::AddElement(r, "qmr:hotKey");
             hotKey->Text = u"5";
             hotKey->Tag = 1;
             TXML::AddElement(r, "qmr:tcRelativeWidth")->Tag = 0x101;
         },
         false, "<r><!-- qmr:hotKey=5 --><!-- qmr:tcRelativeWidth= --></r>"},
        {"helpers",
         [](TXML *r) {
             TXML *p = TXML::AddWordElement(r, "p");
             TXML::AddWordVal(p, "x");
             TXML::AddWordAttributeInt(p, "sz", -24);
             TXML::AddSchemaAttribute(p, "xmlns:r", "/officeDocument");
             TXML::SetTextInt(TXML::AddElement(r, "n"), 7);
         },
         false,
         "<r><w:p w:val=\"x\" w:sz=\"-24\" xmlns:r=\"http://schemas.openxmlformats.org/"
         "officeDocument\"/><n>7</n></r>"},
        {"preserved spaces marked",
         [](TXML *r) {
             r->SpacePreserving = 1;
             TXML::AddElement(r, "t")->Text = u" a";
             TXML::AddElement(r, "t")->Text = u"b";
         },
         false, "<r><t xml:space=\"preserve\"> a</t><t>b</t></r>"},
        {"line breaks",
         [](TXML *r) { TXML::AddElement(TXML::AddElement(r, "a"), "b")->Text = u"x"; }, true,
         "\r\n<r>\r\n<a>\r\n<b>x</b>\r\n</a>\r\n</r>"},
        {"raw markup",
         [](TXML *r) {
             TXML::AddElement(r, "a")->Text = std::u16string(1, u'\0') + u"<b/>";
             TXML::AddElement(r, "c")->Text = std::u16string(1, u'\0') + u"<d/>\n";
         },
         false, "<r><a><b/>\r\n</a><c><d/>\n</c></r>"},
        {"outside the plane and outside XML",
         [](TXML *r) {
             r->Text = u"\U0001F600|\xD83D|\xDE00|\x0001\x001F\xFFFE\xFFFF|\t\n\r|\x00E9\x20AC";
         },
         false, "<r>\xF0\x9F\x98\x80|\xEF\xBF\xBD|\xEF\xBF\xBD||\t\n\r|\xC3\xA9\xE2\x82\xAC</r>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TXML *root = Root("r");
        c.build(root);
        EXPECT_EQ(TXML::WriteToString(root, "", {.WriteLineBreaks = c.lineBreaks}), c.xml);
    }
}

// What the writer makes reads back the same, here and in an independent parser.
TEST_F(XmlWriterTest, EverySpecialCharacterSurvives)
{
    std::u16string all;
    for (char16_t u = 0x20; u < 0x80; ++u)
        all += u;
    all += u"\t\x00E9\x20AC\U0001F600\U0010FFFF";
    TXML *root = Root("r");
    TXML::AddAttributeWide(root, "a", all);
    TXML::AddElement(root, "t")->Text = all;
    const AnsiString xml = TXML::WriteToString(root, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

    EXPECT_EQ(XmlDump(TXML::LoadFromBytes(xml, pass.ReleaseList())), XmlDump(root));

    QXmlStreamReader reader(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
    QString attribute, text;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"r")
            attribute = reader.attributes().value("a").toString();
        else
            text = reader.readElementText();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // A TAB in an attribute value is normalised to a space by every XML reader.
    std::u16string inAttribute = all;
    inAttribute[all.find(u'\t')] = u' ';
    EXPECT_EQ(attribute.toStdU16String(), inAttribute);
    EXPECT_EQ(text.toStdU16String(), all);
}

} // namespace
