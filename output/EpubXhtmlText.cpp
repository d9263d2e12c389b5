// Text in the ePub's XHTML: UTF-8 with the markup characters escaped and the characters XML
// does not allow dropped.
#include "output/EpubRun.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// UTF-8 of the text with the characters XML does not allow dropped and the markup
// characters escaped; the double quote too when quote is set.
bool NeedsEscaping(char16_t c, bool quote)
{
    return c < 0x20 || c == u'&' || c == u'<' || c == u'>' || (quote && c == u'"') ||
           (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE;
}

AnsiString Escape(std::u16string_view text, bool quote)
{
    // Most runs of text hold nothing to escape or drop: they are converted as they are.
    if (std::none_of(text.begin(), text.end(),
                     [quote](char16_t c) { return NeedsEscaping(c, quote); }))
        return platform::WideToUtf8(text);
    WideString kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            kept += c;
            kept += text[++i];
            continue;
        }
        if (!IsXmlChar(c) || high || (c >= 0xDC00 && c <= 0xDFFF))
            continue;
        if (c == u'&')
            kept += u"&amp;";
        else if (c == u'<')
            kept += u"&lt;";
        else if (c == u'>')
            kept += u"&gt;";
        else if (c == u'"' && quote)
            kept += u"&quot;";
        else
            kept += c;
    }
    return platform::WideToUtf8(kept);
}

} // namespace

AnsiString EpubAttr(std::u16string_view text)
{
    return Escape(text, true);
}

AnsiString EpubText(std::u16string_view text)
{
    return Escape(text, false);
}
