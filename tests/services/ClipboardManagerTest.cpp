// What the clipboard manager makes of an offer (content kind, best format, locale, the
// program's own descriptor), of a drop standing in for the clipboard, and of a
// selection's descriptor.
#include "ServicesTestFixture.h"

#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "editing/paste/Paste.h"
#include "editing/text/TextOperationHandlers.h"
#include "files/DocumentLoader.h"
#include "files/FilePasteLoaders.h"
#include "files/text/PlainTextWriter.h"
#include "platform/ClipboardFormats.h"
#include "platform/Unicode.h"
#include "services/clipboard/TClipHistoryItem.h"
#include "services/clipboard/TClipboardManager.h"
#include "tests/support/GuiApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <filesystem>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform;
using Types = std::vector<std::pair<std::string, std::string>>;

// The caller decides who owns the result: Offer hands it to the clipboard, while the drop test
// keeps it in a unique_ptr. The pairs are added in the order given, which lets a case put text
// before a picture or after it.
QMimeData *MimeOf(const Types &types)
{
    auto *data = new QMimeData;
    for (const auto &[mime, bytes] : types)
        data->setData(QString::fromStdString(mime), QByteArray::fromStdString(bytes));
    return data;
}

// The manager under test works on the application's real QClipboard, so what one test offers is
// still there until something replaces it. Tests therefore make their own offer, copy or SetText
// before they look at the result.
class ClipboardManagerTest : public ServicesTest
{
protected:
    void SetUp() override { ServicesTest::SetUp(); }
    void Offer(const Types &types)
    {
        // The clipboard takes ownership of the mime data, so it must not be deleted here. The
        // manager is then closed and opened again, so that the queries that follow are made on an
        // opening later than the new offer.
        QGuiApplication::clipboard()->setMimeData(MimeOf(types));
        manager.Close();
        manager.Open(0);
    }
    std::unique_ptr<TDoc> Load(const std::string &rtf)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        EXPECT_TRUE(LoadDocument(*doc, options).Succeeded);
        return doc;
    }

    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        RegisterTextOperations();
        RegisterPasteOperation();
        RegisterPlainTextWriter();
    }

    // Members are destroyed in reverse order: the manager goes before the clipboard it refers to,
    // and the installed slot is released before loaders goes away.
    FilePasteLoaders loaders;
    ScopedService<PasteLoaders> installedLoaders{PasteLoadersSlot(), loaders};

    SystemClipboard system{QGuiApplication::clipboard()};
    TClipboardManager manager{system};
};

const std::string kRtf = "{\\rtf1 x}";
// These are just the eight signature bytes of a PNG, not a picture that could be decoded. The
// tests using it look at the offered type and at the stored bytes.
const std::string kPng = "\x89PNG\r\n\x1A\n";

TEST_F(ClipboardManagerTest, ContentKindAndBestFormat)
{
    // In the last case best is cfMetafilePict although nothing usable is offered. GetBestFormat
    // thus has no separate value for "none", and a caller needs CanPaste or GetContentKind to
    // tell.
    struct Case
    {
        const char *name;
        Types types;
        TClipboardContentKind kind;
        int32_t best;
    } cases[] = {
        {"RTF wins over HTML",
         {{"text/html", "<b>x</b>"}, {"text/rtf", kRtf}},
         ckRichText,
         cfRichText},
        {"HTML", {{"text/plain", "x"}, {"text/html", "<b>x</b>"}}, ckHtml, cfHtml},
        {"a picture before text", {{"image/png", kPng}, {"text/plain", "x"}}, ckPicture, cfBitmap},
        {"text before a picture is still a picture",
         {{"text/plain", "x"}, {"image/gif", "GIF8"}},
         ckPicture,
         cfBitmap},
        {"files", {{"text/uri-list", "file:///tmp/a.txt"}}, ckFiles, cfHDrop},
        {"text", {{"text/plain;charset=utf-8", "x"}}, ckText, cfUnicodeText},
        {"nothing", {{"application/x-other", "x"}}, ckNothing, cfMetafilePict},
    };
    for (const Case &c : cases) {
        Offer(c.types);
        EXPECT_EQ(manager.GetContentKind(), c.kind) << c.name;
        EXPECT_EQ(manager.GetBestFormat(), c.best) << c.name;
        EXPECT_EQ(manager.CanPaste(), c.kind != ckNothing) << c.name;
    }
}

TEST_F(ClipboardManagerTest, ADropStandsInForTheClipboard)
{
    // This offer stays on the clipboard during the whole test, so a result other than rich text in
    // the loop can only come from the drop.
    Offer({{"text/rtf", kRtf}});
    // A single web link counts as text with cfFileGroupDescriptor as its best format, but two
    // links give nothing to paste. Several file links, in contrast, are still one offer of files.
    struct Case
    {
        const char *name;
        std::string uris;
        TClipboardContentKind kind;
        int32_t best;
    } cases[] = {
        {"one link", "https://example.org/page\r\n", ckText, cfFileGroupDescriptor},
        {"two links", "https://a.org/\r\nhttps://b.org/\r\n", ckNothing, cfMetafilePict},
        {"files", "file:///a.txt\r\nfile:///b.txt\r\n", ckFiles, cfHDrop},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QMimeData> dropped(MimeOf({{"text/uri-list", c.uris}}));
        manager.SetDropData(dropped.get());
        manager.Open(0);
        EXPECT_EQ(manager.GetContentKind(), c.kind) << c.name;
        EXPECT_EQ(manager.GetBestFormat(), c.best) << c.name;
        manager.Close();
        // The drop data is detached before dropped deletes it at the end of the round, so the
        // manager is not left with a dangling pointer.
        manager.SetDropData(nullptr);
    }
    // With the drop gone, the RTF offered at the start is seen again.
    manager.Open(0);
    EXPECT_EQ(manager.GetContentKind(), ckRichText);
}

TEST_F(ClipboardManagerTest, LocaleAndOwnData)
{
    // The bytes are a little-endian 32-bit number: 09 04 00 00 gives 0x409. A bare primary
    // language gets the default sublanguage, so 7 becomes 0x400 + 7 = 0x407. The explicit lengths
    // are needed because the strings contain zero bytes, at which a plain literal conversion would
    // stop.
    struct Case
    {
        std::string locale;
        int32_t expected;
    } locales[] = {
        {std::string("\x07\x00\x00\x00", 4), 0x407},
        {std::string("\x09\x04\x00\x00", 4), 0x409},
        {std::string("\x07\x00", 2), 0}, // cut short
    };
    for (const Case &c : locales) {
        Offer({{"text/plain", "x"}, {"application/x-qmr-locale", c.locale}});
        EXPECT_EQ(manager.GetLocale(), c.expected);
    }
    // Without the locale and descriptor types both queries answer 0 instead of failing.
    Offer({{"text/plain", "x"}});
    EXPECT_EQ(manager.GetLocale(), 0);
    EXPECT_EQ(manager.GetOwnDataKind(), 0);
    Offer({{"application/x-qmr-data", OwnDataBytes(kOwnDataTable | kOwnDataNotPlainWords, 2)}});
    EXPECT_EQ(manager.GetOwnDataKind(), 0x0206);
}

TEST_F(ClipboardManagerTest, ClipFormatsLeaveFormatsOut)
{
    // A stored value of 15 means the same as 0, nothing left out, and is not read as a set of omit
    // bits. The case with 15 below therefore expects the full list.
    EXPECT_EQ(EffectiveClipFormats(15), 0);
    EXPECT_EQ(EffectiveClipFormats(0), 0);
    const auto doc = Load("{\\rtf1\\ansi Some words here\\par}");
    doc->Selection().SetRange(0, 0, 0, 4);
    // Omitting text drops both plain text types together. The program's own descriptor is offered
    // in each case, even when rich text and text are both left out.
    struct Case
    {
        int32_t stored;
        QStringList types;
    } cases[] = {
        {0, {"text/rtf", "text/plain;charset=utf-8", "text/plain", "application/x-qmr-data"}},
        {15, {"text/rtf", "text/plain;charset=utf-8", "text/plain", "application/x-qmr-data"}},
        {kClipOmitRichText, {"text/plain;charset=utf-8", "text/plain", "application/x-qmr-data"}},
        {kClipOmitText, {"text/rtf", "application/x-qmr-data"}},
        {kClipOmitRichText | kClipOmitText, {"application/x-qmr-data"}},
    };
    for (const Case &c : cases) {
        manager.SetClipFormats(c.stored);
        ASSERT_TRUE(manager.CopySelection(*doc, 0, nullptr));
        QStringList types = QGuiApplication::clipboard()->mimeData()->formats();
        // The locale type is taken out before comparing because this test does not settle whether
        // it is offered. The comparison that follows also checks the order of the types.
        types.removeAll("application/x-qmr-locale");
        EXPECT_EQ(types, c.types) << c.stored;
    }
}

TEST_F(ClipboardManagerTest, OwnDataOfSelections)
{
    // Paragraph 0 is "Two words". In the table, a and b are paragraphs 1 and 2 and the row end is
    // 3; c and d are 4 and 5 and the second row end is 6. So {1,0} to {6,1} spans both rows, and
    // {4,0} to {4,1} is the word in the cell c.
    const auto doc = Load("{\\rtf1\\ansi Two words\\par"
                          "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                          "\\trowd\\cellx1000\\cellx2000\\intbl c\\cell d\\cell\\row}");
    // Offsets 0 to 3 cover "Two" and 4 to 9 cover "words". Two whole words in separate ranges
    // still do not count as plain words, and neither does a whole word selected as a block.
    struct Case
    {
        const char *name;
        std::vector<TTextRange> ranges;
        uint8_t flag;
        std::string expected;
    } cases[] = {
        {"a whole word", {{{0, 0}, {0, 3}}}, 0, OwnDataBytes(0, 0)},
        {"part of a word", {{{0, 0}, {0, 2}}}, 0, OwnDataBytes(kOwnDataNotPlainWords, 0)},
        {"two ranges",
         {{{0, 0}, {0, 3}}, {{0, 4}, {0, 9}}},
         0,
         OwnDataBytes(kOwnDataNotPlainWords, 0)},
        {"a block", {{{0, 0}, {0, 3}}}, 1, OwnDataBytes(kOwnDataBlock | kOwnDataNotPlainWords, 0)},
        {"every row of a table", {{{1, 0}, {6, 1}}}, 0, OwnDataBytes(kOwnDataTable, 3)},
        {"one cell's word", {{{4, 0}, {4, 1}}}, 0, OwnDataBytes(kOwnDataTable, 0)},
    };
    for (const Case &c : cases) {
        TCompoundFragment &selection = doc->Selection();
        // SetRange starts each case from one range, and further ranges are inserted behind it. The
        // flag is written in each round, also when 0, so the block case does not leak into the
        // table cases that share the document.
        selection.SetRange(c.ranges[0].Start.Par, c.ranges[0].Start.Offset, c.ranges[0].End.Par,
                           c.ranges[0].End.Offset);
        for (size_t i = 1; i < c.ranges.size(); ++i)
            selection.InsertRange(static_cast<int32_t>(i), c.ranges[i]);
        selection.SetFlag(c.flag);
        // The caret is put at the end of the active range and the selection state is updated
        // before the descriptor is taken, so that it describes this case and not the previous one.
        doc->Caret = selection.Active()->End;
        DocSelection(*doc).UpdateSelectionState();
        EXPECT_EQ(OwnDataOfSelection(*doc, true), c.expected) << c.name;
    }
}

TEST_F(ClipboardManagerTest, SetTextPutsOneTextFormat)
{
    // The last character lies outside the basic plane: a surrogate pair in UTF-16 and the four
    // bytes F0 9F 98 80 in UTF-8, so the check would catch a conversion that treats each unit
    // alone.
    manager.SetText(u"calculated \U0001F600");
    EXPECT_TRUE(manager.OwnsClipboard());
    manager.Open(0);
    EXPECT_EQ(manager.OfferedFormats(), std::vector<int32_t>{cfUnicodeText});
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("calculated \xF0\x9F\x98\x80"));
    manager.Close();
    // Setting an empty text leaves nothing to paste, rather than an offer of empty text.
    manager.SetText(u"");
    manager.Open(0);
    EXPECT_FALSE(manager.CanPaste());
}

// Gives the text as raw UTF-16 bytes in the machine's byte order with a two-byte terminator:
// "Hello there" has 11 units and becomes 22 + 2 = 24 bytes.
std::string Utf16(const std::u16string &text)
{
    std::string bytes(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    return bytes.append(2, '\0');
}

TEST(ClipHistoryCaption, TextAndPictureCaptions)
{
    // Two blanks and 98 letters make 100 units. The cut at 75 units counts the blanks, which are
    // trimmed afterwards, so 75 - 2 = 73 letters remain before the dots.
    const std::u16string hundred = u"  " + std::u16string(98, u'a');
    struct Case
    {
        const char *name;
        std::optional<std::string> text;
        bool picture;
        std::u16string caption;
    } cases[] = {
        {"a short line in quotes", Utf16(u"Hello there"), false, u"\"Hello there\""},
        {"100 characters: the first 75 after the blanks, then dots", Utf16(hundred), false,
         u"\"" + std::u16string(73, u'a') + u"...\""},
        {"the first line only", Utf16(u" one \r\ntwo"), false, u"\"one\""},
        {"a line feed without a return", Utf16(u"one\ntwo"), false, u"\"one\""},
        {"only blanks count as no text", Utf16(u" \t\r\n"), true, u"Clip 1 (picture)"},
        {"a picture", std::nullopt, true, u"Clip 2 (picture)"},
        {"files", std::nullopt, false, u"Clip 3"},
    };
    // The counter is shared by all cases, so their order matters. Captions made from text do not
    // use up a number; the four quoted ones leave it at 0, and the last three cases get 1, 2 and
    // 3.
    int32_t counter = 0;
    for (const Case &c : cases)
        EXPECT_EQ(ClipHistoryCaption(c.text, c.picture, counter), c.caption) << c.name;
    // Blanks around the address are trimmed, but the one inside it is kept.
    EXPECT_EQ(SourceUrlOfCfHtml("Version:0.9\r\nSourceURL: https://example.org/a b?c=1 \r\n"),
              "https://example.org/a b?c=1");
}

TEST_F(ClipboardManagerTest, HistoryKeepsNewCapturesOnly)
{
    const std::string files = "file:///tmp/a.txt\r\n";
    // Repeating the same text is not a new capture, while repeating the same files is. An offer
    // carrying the password manager hint is refused. The last step is new yet the count stays 3,
    // because that is the limit given to AddHistoryItem.
    struct Step
    {
        Types offer;
        bool isNew;
        size_t items;
    } steps[] = {
        {{{"text/plain", "same"}}, true, 1},
        {{{"text/plain", "same"}}, false, 1},
        {{{"text/uri-list", files}}, true, 2},
        {{{"text/uri-list", files}}, true, 3},
        {{{"text/plain", "secret"}, {"x-kde-passwordManagerHint", "secret"}}, false, 3},
        {{{"image/png", kPng + "more"}}, true, 3}, // the oldest goes
    };
    for (const Step &step : steps) {
        Offer(step.offer);
        EXPECT_EQ(manager.CaptureToHistory(), step.isNew) << step.offer[0].first;
        if (step.isNew)
            manager.AddHistoryItem(3);
        EXPECT_EQ(manager.History().size(), step.items) << step.offer[0].first;
    }
    ASSERT_EQ(manager.History().size(), 3u);
    // The newest item comes first. Its number is 3 because the two file captures took 1 and 2,
    // while the text item was captioned with its own words.
    EXPECT_EQ(manager.History()[0]->Caption, u"Clip 3 (picture)");
    EXPECT_EQ(manager.History()[0]->Data(), kPng + "more");
    // The file names are copied first because trimming drops the items that hold them. Each
    // dropped item's file must be deleted too, and only the newest one's may remain.
    std::vector<WideString> kept;
    for (const auto &item : manager.History())
        kept.push_back(item->FileName);
    manager.TrimHistory(1);
    EXPECT_TRUE(std::filesystem::exists(platform::WideToUtf8(kept[0])));
    for (size_t i = 1; i < kept.size(); ++i)
        EXPECT_FALSE(std::filesystem::exists(platform::WideToUtf8(kept[i]))) << i;
}

} // namespace
