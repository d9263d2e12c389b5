/*
 * Turns attribute text into toggles, numbers and colours, with a fixed result for absent or
 * unreadable input so that callers needn't check. Most readers fetch the text through TXML and
 * convert it on the spot. They keep no state; only the toggle reader looks at the load, to tell a
 * style definition from direct formatting.
 */
#include "wordformats/docx/DocxValues.h"

#include "wordformats/docx/DocxPackage.h"

#include <cctype>
#include <charconv>

namespace {

constexpr size_t kMaxColorDigits = 8;

bool IsOn(std::string_view value)
{
    return value == "on" || value == "1" || value == "true";
}

} // namespace

int32_t DocxReadToggle(const TXML *element, const TDocxReadState &state)
{
    AnsiString value;
    const bool on = !TXML::GetWordAttribute(element, "val", value) || value.empty() || IsOn(value);
    if (!on)
        return 0;
    return state.InStyle ? kDocxStyleToggleOn : 1;
}

bool DocxReadOnOffAttr(const TXML *element, std::string_view name, bool &flag)
{
    AnsiString value;
    if (!TXML::GetAttribute(element, name, value))
        return false;
    flag = IsOn(value);
    return flag;
}

bool DocxReadWordOnOffAttr(const TXML *element, std::string_view name, bool &flag)
{
    return DocxReadOnOffAttr(element, "w:" + AnsiString(name), flag);
}

int32_t DocxWordInt(const TXML *element, std::string_view name, int32_t def)
{
    AnsiString value;
    return TXML::GetWordAttribute(element, name, value) ? XmlInt(value, def) : def;
}

int64_t DocxAttributeInt64(const TXML *element, std::string_view name)
{
    AnsiString text;
    // Stays 0 when the text doesn't start with a number or the number is too large; digits
    // followed by other text still count.
    int64_t value = 0;
    if (TXML::GetAttribute(element, name, text))
        std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

AnsiString DocxWordVal(const TXML *element)
{
    AnsiString value;
    TXML::GetWordAttribute(element, "val", value);
    return value;
}

int32_t DocxColorValue(std::string_view text)
{
    // Eight digits are the most that fit 32 bits.
    if (text.empty() || text.size() > kMaxColorDigits)
        return kDocxAutoColor;
    uint32_t rgb = 0;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return kDocxAutoColor;
        rgb = rgb << 4 | static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : (std::tolower(c) - 'a' + 10));
    }
    // The byte order is reversed: "FF8000" has red FF, green 80 and blue 00, and becomes
    // 0x000080FF. With more than six digits the top byte is ignored.
    const uint32_t red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return static_cast<int32_t>(red | green << 8 | blue << 16);
}
