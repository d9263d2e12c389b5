// CSS values: tokens, numbers, lengths and colours.
#include "files/html/HtmlCss.h"

#include "files/html/HtmlVocabulary.h"
#include "foundation/text/TextConversions.h"
#include "platform/MulDiv.h"

#include <charconv>
#include <cmath>

namespace {

// Twips of x in the unit, rounded to the nearest (halves to even); unset when the unit
// has none.
int32_t Twips(double x, uint8_t unit, int32_t fontSize, int32_t baseFontSize)
{
    // All factors lead to twips, 1440 to the inch: 2.54 cm gives 2.54 * 144000 / 254 = 1440, and
    // 96 px gives the same.
    double twips;
    switch (unit) {
    case cuCm:
        twips = x * 144000 / 254;
        break;
    case cuEm:
        // Font sizes are in half-points of 10 twips each, so 1.5em at size 24 (12 pt) is 1.5 * 24
        // * 10 = 360 twips.
        twips = x * fontSize * 10;
        break;
    case cuIn:
        twips = x * 1440;
        break;
    case cuMm:
        twips = x * 14400 / 254;
        break;
    case cuPc:
        twips = x * 240;
        break;
    case cuPt:
        twips = x * 20;
        break;
    case cuPx:
        twips = x * 1440 / 96;
        break;
    case cuRem:
        twips = x * baseFontSize * 10;
        break;
    default:
        return kUnsetHtmlLength;
    }
    twips = std::nearbyint(twips);
    // Clamped while still a double, because casting a value outside the range of int32_t is
    // undefined.
    return static_cast<int32_t>(std::clamp(twips, -2147483647.0, 2147483647.0));
}

// The whole text must be the number: from_chars stops at the first character it can't use, so
// "12px", " 12" and "+12" all give none.
std::optional<int32_t> WholeNumber(std::string_view text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// A channel of rgb(): 0..255, or a percentage of 0..100 scaled to it.
std::optional<int32_t> Channel(std::string_view part)
{
    const bool percent = !part.empty() && part.back() == '%';
    const std::optional<int32_t> value =
        WholeNumber(percent ? part.substr(0, part.size() - 1) : part);
    if (!value)
        return std::nullopt;
    const int32_t limit = percent ? 100 : 255;
    if (*value < 0 || *value > limit)
        return std::nullopt;
    // 20% becomes 255 * 20 / 100 = 51 and 100% becomes 255; plain numbers pass unchanged.
    return percent ? platform::MulDiv(255, *value, 100) : *value;
}

// The caller has already checked for "rgb(" in front and ")" at the end; both are cut off here
// unseen. The colour is written only once all three channels have parsed, so a failure leaves the
// old one in place.
bool ParseRgb(std::string_view text, int32_t &colour)
{
    std::string inside;
    for (char c : text.substr(4, text.size() - 5))
        if (c != ' ')
            inside += c;
    std::vector<std::string_view> parts;
    std::string_view rest = inside;
    for (size_t comma; (comma = rest.find(',')) != std::string_view::npos;
         rest.remove_prefix(comma + 1))
        parts.push_back(rest.substr(0, comma));
    // What follows the last comma is a part even when empty, so "1,2," counts as three parts and
    // then fails in Channel.
    parts.push_back(rest);
    if (parts.size() != 3)
        return false;
    int32_t rgb = 0;
    for (int i = 0; i < 3; ++i) {
        const std::optional<int32_t> channel = Channel(parts[static_cast<size_t>(i)]);
        if (!channel)
            return false;
        // Red goes to the lowest byte and blue to the third: rgb(255,128,0) gives 0x0080FF.
        rgb |= *channel << (8 * i);
    }
    colour = rgb;
    return true;
}

} // namespace

// Splits at spaces outside quotes and parentheses, so rgb(1, 2, 3) "Times New Roman" gives two
// tokens. An unclosed quote or parenthesis keeps the rest of the text in one token.
std::vector<std::string> SplitCssTokens(std::string_view text)
{
    std::vector<std::string> tokens;
    std::string token;
    bool quoted = false;
    int depth = 0;
    auto finish = [&] {
        // Quotes come off only when they enclose the whole token and something lies between them;
        // a bare pair stays as it is.
        if (token.size() > 2 && token.front() == '"' && token.back() == '"')
            token = token.substr(1, token.size() - 2);
        if (!token.empty())
            tokens.push_back(std::move(token));
        // The token may have been moved from, which leaves its content unspecified, so it is
        // cleared before reuse.
        token.clear();
    };
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')' && depth > 0)
            --depth;
        if (c == ' ' && !quoted && depth == 0)
            finish();
        else
            token += c;
    }
    finish();
    return tokens;
}

bool ParseCssNumber(std::string_view text, double &number)
{
    if (text.empty())
        return false;
    std::string digits(text);
    const size_t sign = digits[0] == '-' ? 1 : 0;
    // A leading point gets a zero in front, after the sign if there is one: "-.5" is read as
    // "-0.5".
    if (sign < digits.size() && digits[sign] == '.')
        digits.insert(sign, "0");
    const char *end = digits.data() + digits.size();
    const auto [stop, error] =
        std::from_chars(digits.data(), end, number, std::chars_format::fixed);
    // Fixed format knows no exponent, so "1e5" stops at the "e" and is refused; isfinite turns
    // away "inf" and "nan", which from_chars accepts. On false, number may already hold the part
    // that was read.
    return error == std::errc() && stop == end && std::isfinite(number);
}

TCSS_NumAttrVal ParseCssLength(std::string_view text, int32_t fontSize, int32_t baseFontSize)
{
    TCSS_NumAttrVal value;
    // "1.5em" splits into "1.5" and "em". Text without a unit is all number, since substr takes
    // npos as everything.
    const size_t numberEnd = text.find_first_not_of("-.0123456789");
    const std::string_view number = text.substr(0, numberEnd);
    if (!ParseCssNumber(number, value.Number))
        return value;
    // Valid speaks for the number alone. With a unit that has no twips it stays 1 while Twips is
    // unset, so callers need to check both.
    value.Valid = 1;
    value.UnitText = LowerAscii(numberEnd == std::string_view::npos ? std::string_view()
                                                                    : text.substr(numberEnd));
    value.UnitKind = CssUnitKind(value.UnitText);
    value.Twips = Twips(value.Number, value.UnitKind, fontSize, baseFontSize);
    return value;
}

void ParseCssColor(std::string_view text, int32_t &colour)
{
    // The size test wants six digits after the "#", so a short form such as "#abc" leaves the
    // colour as it was.
    if (text.size() > 6 && text[0] == '#') {
        const int32_t rgb = HexToInt(text.substr(1));
        // Red and blue change places, as colours are held with red in the lowest byte: "#FF8000"
        // becomes 0x0080FF.
        if (rgb != kNoHexValue)
            colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
        return;
    }
    // The shortest form let through is "rgb(0,0,0)" with ten characters.
    if (text.size() > 9 && text.substr(0, 4) == "rgb(" && text.back() == ')') {
        ParseRgb(text, colour);
        return;
    }
    if (const std::optional<uint32_t> named = FindCssColor(text))
        colour = static_cast<int32_t>(*named);
}
