// The "File Conversion" and "Plain Text Files" dialogs: the preview of a text in each
// encoding, checked against the system's iconv, and the choices the dialogs hand back.
#include "tests/support/GuiApp.h"

#include "files/text/TextEncodings.h"
#include "forms/TDlgButtons.h"
#include "platform/Unicode.h"
#include "services/dialogs/TTextConvForm.h"
#include "services/dialogs/TTxtSettingsForm.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// Encoding numbers double as rows of LstBx, so this value serves both the model and the dialog
// tests.
constexpr int32_t kCyrillic = 5; // Windows-1251

// What iconv makes of bytes in a Windows code page; empty when it refuses a byte.
WideString IconvDecode(const std::string &bytes, int32_t codePage)
{
    const std::string from = "CP" + std::to_string(codePage);
    // Naming the byte order keeps iconv from writing a byte order mark, which would otherwise
    // become the first character of the result.
    iconv_t cd = iconv_open("UTF-16LE", from.c_str());
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << from;
    std::string in = bytes;
    // Four bytes, or two UTF-16 units, are reserved for each input byte.
    std::string out(bytes.size() * 4, '\0');
    char *inPtr = in.data();
    char *outPtr = out.data();
    size_t inLeft = in.size();
    size_t outLeft = out.size();
    // iconv moves the pointers and lowers the counts as it goes, so outLeft ends as the unused
    // part of the buffer.
    size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Windows-1255 holds a letter back for a combining mark that may follow.
    if (done != static_cast<size_t>(-1))
        done = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    iconv_close(cd);
    // This catches a failure of either call. The empty result is how the caller recognises a byte
    // that the code page does not define.
    if (done == static_cast<size_t>(-1))
        return {};
    // One input byte reserves 4 bytes; a character that fills 2 of them leaves outLeft at 2, so
    // the text is cut to 2 bytes, or one unit.
    out.resize(out.size() - outLeft);
    return WideString(reinterpret_cast<const char16_t *>(out.data()), out.size() / 2);
}

// Whether iconv can write the character in a Windows code page.
bool IconvEncodes(char16_t unit, int32_t codePage)
{
    const std::string to = "CP" + std::to_string(codePage);
    // The target name has no //TRANSLIT suffix, which would ask iconv for a substitute and hide
    // that the character is missing from the code page.
    iconv_t cd = iconv_open(to.c_str(), "UTF-16LE");
    // The low byte goes first to match UTF-16LE: U+0414 becomes 14 04.
    char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    char out[8];
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = 2;
    size_t outLeft = sizeof out;
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return done != static_cast<size_t>(-1);
}

WideString OpeningPreview(const std::string &bytes, int32_t encoding)
{
    return TextConversionModel::ForOpening(bytes, encoding).Preview();
}

TEST(TextConversionPreview, Utf8PreviewsTheSameWithAndWithoutMark)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // letter e would be read as part of \x9F.
    const std::string bytes = "Gr\xC3\xBC\xC3\x9F"
                              "e \xE2\x82\xAC \xF0\x9F\x98\x80\n";
    EXPECT_EQ(OpeningPreview(bytes, teUtf8), OpeningPreview(bytes, teUtf8WithMark));
    EXPECT_EQ(OpeningPreview(bytes, teUtf8), u"Grüße € \U0001F600\r\n");
}

TEST(TextConversionPreview, Utf16InBothByteOrders)
{
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    const std::string little("A\0\x14\x04\n\0", 6);
    const std::string big("\0A\x04\x14\0\n", 6);
    EXPECT_EQ(OpeningPreview(little, teUtf16LittleEndian), u"A\u0414\r\n");
    EXPECT_EQ(OpeningPreview(big, teUtf16BigEndian), u"A\u0414\r\n");
    EXPECT_EQ(OpeningPreview(little + "Z", teUtf16LittleEndian), u"A\u0414\r\n")
        << "half a unit at the end is left out";
}

TEST(TextConversionPreview, LineBreaksAreNormalised)
{
    // CR LF and LF CR each count as one break, while two equal characters are two breaks. Pairs
    // are taken from the left: in LF CR LF the first two form one break and the last LF a second.
    const struct
    {
        std::u16string_view text;
        std::u16string_view shown;
    } cases[] = {
        {u"a\n\nb", u"a\r\n\r\nb"}, {u"a\r\nb", u"a\r\nb"},       {u"a\n\rb", u"a\r\nb"},
        {u"a\r\rb", u"a\r\n\r\nb"}, {u"a\rb", u"a\r\nb"},         {u"a\r\n\r\nb", u"a\r\n\r\nb"},
        {u"\n", u"\r\n"},           {u"a\n\r\nb", u"a\r\n\r\nb"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalisePreviewBreaks(c.text), c.shown)
            << platform::WideToUtf8(WideString(c.text));
}

TEST(TextConversionPreview, StopsAfter64000Characters)
{
    const WideString text(100000, u'x');
    EXPECT_EQ(TextConversionModel::ForSaving(text, teUtf8, leCrLf).Preview().size(),
              kMaxPreviewLength);
    EXPECT_EQ(OpeningPreview(std::string(100000, 'x'), teUtf8).size(), kMaxPreviewLength);
    // Two bytes make one unit here, so 200000 bytes give 100000 characters, again more than the
    // limit.
    EXPECT_EQ(OpeningPreview(std::string(200000, 'x'), teUtf16LittleEndian).size(),
              kMaxPreviewLength);
    // A surrogate pair across the limit is left out whole.
    WideString pairs(kMaxPreviewLength - 1, u'x');
    // The first half of the pair would be the last unit that fits and the second half the first
    // that does not. Cutting between them would leave a lone surrogate, so the preview ends one
    // unit short.
    pairs += u"\U0001F600yyy";
    const WideString shown = TextConversionModel::ForSaving(pairs, teUtf8, leCrLf).Preview();
    EXPECT_EQ(shown, WideString(kMaxPreviewLength - 1, u'x'));
}

TEST(TextConversionPreview, OpeningCodePagesDecodeAsIconvDoes)
{
    std::string high;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high.push_back(static_cast<char>(byte));
    for (int32_t encoding = teFirstCodePage; encoding <= teLastCodePage; ++encoding) {
        const int32_t codePage = CodePageOfEncoding(encoding);
        const WideString preview = OpeningPreview(high, encoding);
        // The loop below indexes the preview by byte position, so a different length has to end
        // the test here.
        ASSERT_EQ(preview.size(), high.size()) << codePage;
        for (size_t i = 0; i < high.size(); ++i) {
            // Bytes are decoded one at a time, because a single refused byte makes IconvDecode
            // return nothing for its whole input. A refused byte must show as U+FFFD in the
            // preview.
            const WideString expected = IconvDecode(high.substr(i, 1), codePage);
            const char16_t undefined = 0xFFFD;
            EXPECT_EQ(preview[i], expected.empty() ? undefined : expected[0])
                << codePage << " byte " << i + 0x80;
        }
    }
}

TEST(TextConversionPreview, SavingInACodePageShowsWhatIsWritten)
{
    const WideString text = u"Café Москва Ελλάδα";
    // Windows-1251 has no é and no Greek letters, so é turns into one question mark and the six
    // letters of the last word into six.
    const WideString shown = TextConversionModel::ForSaving(text, kCyrillic, leCrLf).Preview();
    EXPECT_EQ(shown, u"Caf? Москва ??????");
    for (int32_t encoding = teFirstCodePage; encoding <= teLastCodePage; ++encoding) {
        const WideString back = TextConversionModel::ForSaving(text, encoding, leCrLf).Preview();
        // A character that cannot be written is replaced by exactly one question mark, which keeps
        // positions in both texts comparable.
        ASSERT_EQ(back.size(), text.size());
        for (size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(back[i], IconvEncodes(text[i], CodePageOfEncoding(encoding)) ? text[i] : u'?')
                << CodePageOfEncoding(encoding) << " at " << i;
    }
    // UTF-16 can hold the whole text, so nothing is replaced.
    EXPECT_EQ(TextConversionModel::ForSaving(text, teUtf16BigEndian, leCrLf).Preview(), text);
}

class TextConversionFormTest : public ::testing::Test
{
protected:
    // Qt needs an application object before the first widget is constructed.
    void SetUp() override { EnsureGuiApp(); }
};

TEST_F(TextConversionFormTest, SavingOffersLineEndsAndPreviewsTheChosenEncoding)
{
    const WideString text = u"Café\rdeux";
    TTextConvForm form(TextConversionModel::ForSaving(text, teUtf8, leLf), u"Liberation Serif");
    // A child widget reports itself visible only once its window is shown, so the visibility check
    // below depends on this call.
    form.show();
    EXPECT_EQ(form.MainLbl->text(), "Choose the &encoding to save the document in:");
    EXPECT_TRUE(form.CRLFCmbBx->isVisible());
    EXPECT_EQ(form.CRLFCmbBx->currentText(), "LF only");
    // The document's lone CR has to arrive as a real line break; the block count below confirms
    // that the memo holds two paragraphs.
    EXPECT_EQ(form.PreviewMemo->toPlainText(), "Café\ndeux");
    EXPECT_EQ(form.PreviewMemo->document()->blockCount(), 2);
    // Changing the row is enough to refresh the preview; no button is pressed in between.
    form.LstBx->setCurrentRow(kCyrillic);
    EXPECT_EQ(form.PreviewMemo->toPlainText(), "Caf?\ndeux");
    // Line end constants double as indexes of the combo box.
    form.CRLFCmbBx->setCurrentIndex(leCr);
    form.DlgButtons()->Button(dbOK)->click();
    EXPECT_EQ(form.Model().Encoding(), kCyrillic);
    EXPECT_EQ(form.Model().LineEnd(), leCr);
}

TEST_F(TextConversionFormTest, OpeningHidesLineEnds)
{
    // In Windows-1251 these bytes are C0 for А, E1 for б and E2 for в.
    const std::string bytes = "\xC0\xE1\xE2";
    TTextConvForm form(TextConversionModel::ForOpening(bytes, kCyrillic), {});
    form.show();
    EXPECT_EQ(form.MainLbl->text(), "Choose the &encoding of the text document:");
    EXPECT_FALSE(form.CRLFCmbBx->isVisible());
    EXPECT_EQ(form.LstBx->count(), kTextEncodingCount);
    EXPECT_EQ(form.LstBx->currentRow(), kCyrillic);
    EXPECT_EQ(form.PreviewMemo->toPlainText(), "Абв");
}

TEST_F(TextConversionFormTest, PlainTextFilesChoices)
{
    // The first pair is what the dialog starts from, the next three fields are the user's choices,
    // and the last pair is what Store must leave behind. A negative encoding means that no fixed
    // one is set.
    const struct
    {
        int32_t encoding, lineEnd;
        bool chooseShow;
        int32_t pickEncoding, pickLineEnd;
        int32_t storedEncoding, storedLineEnd;
    } cases[] = {
        {-1, leLf, true, 7, leCr, -1, leLf}, // "show" keeps the stored line end
        {5, leLfCr, true, 7, leCr, -1, leLfCr},
        {-1, leCrLf, false, 7, leCr, 7, leCr}, // the fixed choice stores both
        {3, leCrLf, false, 3, leLf, 3, leLf},
    };
    for (const auto &c : cases) {
        TTxtSettingsForm form(c.encoding, c.lineEnd);
        EXPECT_EQ(form.RadBtn1->isChecked(), c.encoding < 0);
        // Without a fixed encoding the list still needs a row, so it starts on UTF-8 with mark but
        // is disabled.
        EXPECT_EQ(form.LstBx->currentRow(), c.encoding < 0 ? teUtf8WithMark : c.encoding);
        EXPECT_EQ(form.LstBx->isEnabled(), c.encoding >= 0);
        // The fixed choice is switched on before picking, so a new encoding and line end are in
        // place even when the case then returns to RadBtn1.
        form.RadBtn2->setChecked(true);
        form.LstBx->setCurrentRow(c.pickEncoding);
        form.CRLFCmbBx->setCurrentIndex(c.pickLineEnd);
        (c.chooseShow ? form.RadBtn1 : form.RadBtn2)->setChecked(true);
        EXPECT_EQ(form.CRLFCmbBx->isEnabled(), !c.chooseShow);
        // Store works on references that begin with the old values. In the second case 5 becomes
        // -1, while leLfCr survives although leCr was picked.
        int32_t encoding = c.encoding;
        int32_t lineEnd = c.lineEnd;
        form.Model().Store(encoding, lineEnd);
        EXPECT_EQ(encoding, c.storedEncoding);
        EXPECT_EQ(lineEnd, c.storedLineEnd);
    }
}

} // namespace
