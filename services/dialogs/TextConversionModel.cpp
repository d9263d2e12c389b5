/*
 * Keeps a valid encoding index and builds the preview text for it. Opening starts from bytes that
 * are decoded, saving from text that is passed through the chosen encoding; both paths are cut to
 * the preview limit and end with uniform line breaks. The model holds views, not copies, so the
 * caller's bytes or text must outlive it and every copy of it.
 */
#include "services/dialogs/TextConversionModel.h"

#include "files/text/TextEncodings.h"

#include <algorithm>

namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

// The position is the encoding index, so the order must not change. A missing entry would compile
// and leave a null pointer at the end.
constexpr std::array<const char *, kTextEncodingCount> kEncodingNames = {
    "UTF-8 (without BOM)",
    "UTF-8 (with BOM)",
    "Unicode",
    "Unicode (Big-Endian)",
    "Windows-1250 (Central European)",
    "Windows-1251 (Cyrillic)",
    "Windows-1252 (Western European)",
    "Windows-1253 (Greek)",
    "Windows-1254 (Turkish)",
    "Windows-1255 (Hebrew)",
    "Windows-1256 (Arabic)",
    "Windows-1257 (Baltic)",
};

constexpr std::array<const char *, kLineEndStyleCount> kLineEndNames = {
    "CR / LF",
    "CR only",
    "LF only",
    "LF / CR",
};

bool IsBreak(char16_t unit)
{
    return unit == kCr || unit == kLf;
}

// The first characters of a text, never half a surrogate pair.
std::u16string_view PreviewPart(std::u16string_view text)
{
    if (text.size() <= kMaxPreviewLength)
        return text;
    // If the last unit kept is a high surrogate, its partner lies beyond the cut, so the result is
    // 63999 units instead of 64000.
    size_t length = kMaxPreviewLength;
    if (text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        --length;
    return text.substr(0, length);
}

} // namespace

const std::array<const char *, kTextEncodingCount> &TextEncodingNames()
{
    return kEncodingNames;
}

const std::array<const char *, kLineEndStyleCount> &LineEndStyleNames()
{
    return kLineEndNames;
}

WideString NormalisePreviewBreaks(std::u16string_view text)
{
    WideString out;
    // The extra eighth is only an estimate for added characters; the string still grows if there
    // are more breaks.
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (!IsBreak(unit)) {
            out.push_back(unit);
            continue;
        }
        out += u"\r\n";
        // Only a different neighbour is skipped: CR LF gives one break, LF LF gives two, and LF CR
        // LF gives a pair plus a single, so two.
        if (i + 1 < text.size() && IsBreak(text[i + 1]) && text[i + 1] != unit)
            ++i; // the other half of a CR LF or LF CR pair
    }
    return out;
}

// Out-of-range settings are repaired here: encoding -1 becomes 0, 40 becomes 11, and a line end of
// 4 or more becomes CR LF.
TextConversionModel::TextConversionModel(TTextConversionDirection direction, int32_t encoding,
                                         uint8_t lineEnd)
    : direction_(direction), encoding_(std::clamp(encoding, 0, kTextEncodingCount - 1)),
      lineEnd_(lineEnd < kLineEndStyleCount ? lineEnd : uint8_t(leCrLf))
{
}

TextConversionModel TextConversionModel::ForOpening(std::string_view bytes, int32_t encoding)
{
    TextConversionModel model(tcdOpening, encoding, leCrLf);
    model.bytes_ = bytes;
    return model;
}

TextConversionModel TextConversionModel::ForSaving(std::u16string_view text, int32_t encoding,
                                                   uint8_t lineEnd)
{
    TextConversionModel model(tcdSaving, encoding, lineEnd);
    model.text_ = text;
    return model;
}

void TextConversionModel::SelectEncoding(int32_t encoding)
{
    if (encoding >= 0 && encoding < kTextEncodingCount)
        encoding_ = encoding;
}

WideString TextConversionModel::Preview() const
{
    if (direction_ == tcdSaving)
        return NormalisePreviewBreaks(CodePageRoundTrip(PreviewPart(text_), encoding_));
    // No encoding takes more bytes than this for one UTF-16 unit, so the preview needs no more.
    constexpr size_t kMaxBytesPerUnit = 4;
    // At most 256000 bytes are decoded, however large the file is. The decoded text is cut again,
    // since single-byte encodings can yield far more than 64000 units.
    const std::string_view head = bytes_.substr(0, kMaxPreviewLength * kMaxBytesPerUnit);
    return NormalisePreviewBreaks(PreviewPart(DecodeText(head, encoding_)));
}
