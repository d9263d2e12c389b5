// The clipboard's MIME mapping, the CF_HTML header pair and what an offer of another
// program reads as.
#include "platform/ClipboardFormats.h"
#include "platform/CfHtml.h"
#include "platform/SystemClipboard.h"
#include "tests/support/GuiApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

using Types = std::vector<std::pair<std::string, std::string>>;

// Builds an offer as another program would make it. The types are added in the given order, which
// the tests rely on when they compare the order of formats.
std::unique_ptr<QMimeData> MimeOf(const Types &types)
{
    auto data = std::make_unique<QMimeData>();
    for (const auto &[mime, bytes] : types)
        data->setData(QString::fromStdString(mime), QByteArray::fromStdString(bytes));
    return data;
}

TEST(ClipboardOfferTest, FormatsInOfferedOrder)
{
    const std::string rtf = "{\\rtf1 x}";
    // The dropped flag matters for links: one dropped link reads as a file descriptor, while the
    // same link on the clipboard gives nothing. text/richtext is also the name of an older markup
    // that is not RTF, so the bytes decide there.
    struct Case
    {
        const char *name;
        Types types;
        bool dropped;
        std::vector<int32_t> formats;
    } cases[] = {
        {"rtf and html keep their order",
         {{"text/html", "<b>x</b>"}, {"text/rtf", rtf}},
         false,
         {cfHtml, cfRichText}},
        {"application/rtf is RTF", {{"application/rtf", rtf}}, false, {cfRichText}},
        {"text/richtext only with the signature",
         {{"text/richtext", "<bold>x</bold>"}, {"text/plain", "x"}},
         false,
         {cfUnicodeText}},
        {"text/richtext holding RTF", {{"text/richtext", rtf}}, false, {cfRichText}},
        {"every text/plain is one format",
         {{"text/plain;charset=utf-8", "x"}, {"text/plain", "x"}},
         false,
         {cfUnicodeText}},
        {"a picture offers a bitmap and a DIB",
         {{"image/jpeg", "\xFF\xD8"}},
         false,
         {cfBitmap, cfDib}},
        {"files", {{"text/uri-list", "file:///a.txt\r\nfile:///b.txt\r\n"}}, false, {cfHDrop}},
        {"one dropped link",
         {{"text/uri-list", "https://example.org/\r\n"}},
         true,
         {cfFileGroupDescriptor}},
        {"a link on the clipboard is nothing",
         {{"text/uri-list", "https://example.org/"}},
         false,
         {}},
        {"two dropped links are nothing",
         {{"text/uri-list", "https://a.org/\r\nhttps://b.org/\r\n"}},
         true,
         {}},
        {"own data and locale",
         {{"application/x-qmr-data", std::string("\x04\x00", 2)},
          {"application/x-qmr-locale", std::string("\x07\x00\x00\x00", 4)}},
         false,
         {cfOwnData, cfLocale}},
        {"unknown types are left out", {{"application/x-other", "x"}}, false, {}},
    };
    EnsureGuiApp();
    for (const Case &c : cases) {
        const auto data = MimeOf(c.types);
        EXPECT_EQ(ClipboardOffer(data.get(), c.dropped).Formats(), c.formats) << c.name;
    }
}

TEST(ClipboardOfferTest, BytesInTheLayoutOfTheFormat)
{
    EnsureGuiApp();
    // CR LF, a tab and a character outside the Basic Multilingual Plane.
    const std::string utf8 = "a\tb\r\nc \xF0\x9F\x98\x80";
    const auto data = MimeOf({{"text/plain;charset=utf-8", utf8}, {"text/rtf", "{\\rtf1 x}"}});
    const ClipboardOffer offer(data.get(), false);
    const std::u16string expected = u"a\tb\r\nc \U0001F600";
    // The format holds UTF-16 in the machine's byte order. The last character takes two units, so
    // the text is 9 units or 18 bytes, and 20 with the terminator.
    std::string utf16(reinterpret_cast<const char *>(expected.data()), expected.size() * 2);
    utf16.append(2, '\0');
    EXPECT_EQ(offer.Bytes(cfUnicodeText), utf16);
    EXPECT_EQ(offer.Bytes(cfRichText), "{\\rtf1 x}");
    // A format that was not offered gives no value, which differs from an empty string.
    EXPECT_FALSE(offer.Bytes(cfHtml).has_value());
}

TEST(CfHtmlTest, HeaderBuiltAndParsedBack)
{
    const std::string html = "<html><body>\r\n<!--StartFragment-->\r\n<b>bold</b>\r\n"
                             "<!--EndFragment-->\r\n</body></html>";
    const std::string block = BuildCfHtml(html);
    ASSERT_EQ(block.substr(0, 11), "Version:0.9");
    // The header has a fixed length, so the HTML must start exactly there.
    EXPECT_EQ(block.find("<html>"), static_cast<size_t>(kCfHtmlHeaderLength));
    for (const char *key : {"StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"}) {
        const size_t at = block.find(key) + std::string(key).size();
        // Every offset takes ten characters whatever its value, which keeps the header's length
        // independent of the numbers in it.
        EXPECT_EQ(block.find("\r\n", at) - at, 10u) << key;
    }
    const auto offsets = ParseCfHtml(block);
    ASSERT_TRUE(offsets.has_value());
    EXPECT_EQ(offsets->StartHtml, kCfHtmlHeaderLength);
    EXPECT_EQ(offsets->EndHtml, static_cast<int64_t>(block.size()));
    // The fragment leaves out the line breaks next to the markers, so only the bold text itself
    // remains.
    EXPECT_EQ(block.substr(offsets->StartFragment, offsets->EndFragment - offsets->StartFragment),
              "<b>bold</b>");
    EXPECT_EQ(HtmlOfCfHtml(block), html);
}

TEST(CfHtmlTest, DamagedHeadersAreRefused)
{
    const std::string good = BuildCfHtml("<p>x</p>");
    std::string past = good;
    // Skips the 8 characters of "EndHTML:" and overwrites the ten digits, so the length of the
    // block stays the same while the end points far beyond it.
    past.replace(past.find("EndHTML:") + 8, 10, "0000099999");
    std::string backwards = good;
    // "StartFragment:" is 14 characters long. An offset of 0 puts the fragment inside the header,
    // before the HTML starts.
    backwards.replace(backwards.find("StartFragment:") + 14, 10, "0000000000");
    for (const std::string &block : {std::string("Version:0.9\r\nStartHTML:x"), past, backwards,
                                     std::string("<p>no header</p>")})
        EXPECT_FALSE(ParseCfHtml(block).has_value()) << block.substr(0, 40);
    // Text without a header is taken as plain HTML and comes back unchanged.
    EXPECT_EQ(HtmlOfCfHtml("<p>no header</p>"), "<p>no header</p>");
}

TEST(CfHtmlTest, IncomingHtmlMadeUtf8AndWrapped)
{
    const std::u16string text = u"\uFEFF<p>\u00E9</p>";
    std::string littleEndian(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    std::string bigEndian;
    for (char16_t unit : text) {
        // High byte first: the mark U+FEFF becomes FE FF and U+00E9 becomes 00 E9.
        bigEndian += static_cast<char>(unit >> 8);
        bigEndian += static_cast<char>(unit & 0xFF);
    }
    // Both byte orders of UTF-16, and UTF-8 with and without its mark, must all end as the same
    // UTF-8 text without a mark.
    for (const std::string &incoming :
         {littleEndian, bigEndian, std::string("\xEF\xBB\xBF<p>\xC3\xA9</p>"),
          std::string("<p>\xC3\xA9</p>")}) {
        const std::string block = HtmlToCfHtml(incoming);
        EXPECT_EQ(HtmlOfCfHtml(block), "<p>\xC3\xA9</p>");
    }
}

TEST(SystemClipboardTest, ContentSetAtOnceAndOwned)
{
    EnsureGuiApp();
    SystemClipboard clipboard(QGuiApplication::clipboard());
    const int32_t before = clipboard.ChangeCount();
    const std::u16string text = u"one\r\ntwo";
    std::string utf16(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    utf16.append(2, '\0');
    // The RTF is given 10 bytes, its 9 characters and a closing zero, and the text ends in a zero
    // unit. The MIME data must hold neither.
    clipboard.Set({{cfRichText, std::string("{\\rtf1 x}\0", 10)},
                   {cfUnicodeText, utf16},
                   {cfEnhMetafile, "not on Linux"},
                   {cfOwnData, std::string("\x04\x00", 2)}});
    EXPECT_GT(clipboard.ChangeCount(), before);
    EXPECT_TRUE(clipboard.OwnsContent());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->data("text/rtf"), QByteArray("{\\rtf1 x}"));
    EXPECT_EQ(data->data("text/plain;charset=utf-8"), QByteArray("one\r\ntwo"));
    // The metafile has no place in the offer, and the other formats keep the order in which they
    // were set.
    EXPECT_EQ(clipboard.Offer().Formats(),
              (std::vector<int32_t>{cfRichText, cfUnicodeText, cfOwnData}));
    // Reading the text back adds the terminator again, so the bytes equal those that were set.
    EXPECT_EQ(clipboard.Offer().Bytes(cfUnicodeText), utf16);
}

} // namespace
