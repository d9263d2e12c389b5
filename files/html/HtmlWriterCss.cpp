/*
 * Turns document formats into CSS declarations and inline HTML markup, and text into escaped
 * UTF-8. The functions keep no state between calls; CharAttrsToHtml reaches outside through the
 * callbacks in its context. Unset attributes produce nothing, which is how callers ask for
 * differences: they unset what equals the base and pass the rest. Paragraph and character
 * declarations come back without a final semicolon, whereas border and padding declarations keep
 * theirs so that they can be strung together.
 */
#include "files/html/HtmlWriterCss.h"

#include "document/BorderLineType.h"
#include "files/html/HtmlVocabulary.h"
#include "platform/LengthUnits.h"
#include "platform/Unicode.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char16_t kNoBreakSpace = 0x00A0;
constexpr double kSubSupSizeFactor = 0.8;

void Declare(AnsiString &out, std::string_view property, std::string_view value)
{
    out.append(property);
    out += ':';
    out.append(value);
    out += ';';
}

void DropFinalSemicolon(AnsiString &text)
{
    if (!text.empty() && text.back() == ';')
        text.pop_back();
}

bool IsSet(const TCharAttrs &attrs, int n)
{
    return attrs[n] != kUnsetCharAttr;
}

// An unset attribute never differs; without a base, any set attribute does.
bool DiffersFromBase(const TCharAttrs &attrs, int n, const TCharAttrs *base)
{
    return IsSet(attrs, n) && (!base || attrs[n] != (*base)[n]);
}

// A value outside 0 to 3 is written as left alignment.
std::string_view AlignmentWord(int32_t alignment)
{
    constexpr std::array<std::string_view, 4> words = {"left", "center", "right", "justify"};
    return alignment >= 0 && alignment < 4 ? words[alignment] : words[0];
}

// The border style word of a line type; empty for types that have none.
std::string_view BorderStyleWord(int32_t number)
{
    using enum TBorderLineType;
    const auto type = TBorderLineType(number);
    switch (type) {
    case Single:
    case Thick:
    case Hairline:
    case Wave:
        return "solid";
    case Double:
    case Triple:
    case DoubleWave:
        return "double";
    case Dotted:
    case DotDotDash:
        return "dotted";
    case Emboss3D:
        return "ridge";
    case Engrave3D:
        return "groove";
    case Outset:
        return "outset";
    case Inset:
        return "inset";
    case Blank:
    case Reserved:
        return {};
    default:
        // Numbers outside the span from Blank to Inset have no style word; those within it that
        // are not listed above are drawn dashed.
        return type > Inset || type < Blank ? std::string_view() : "dashed";
    }
}

// Everything above U+009F counts as plain, so a name in Cyrillic or Chinese letters stays
// unquoted, while ASCII punctuation forces quotes.
bool IsPlainFontNameChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u' ' || c == u'-' || c > 0x9F;
}

// Characters that could end a quoted string, a declaration, an attribute or the style
// element are written as CSS escapes.
bool NeedsCssEscape(char16_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == u'\'' || c == u'"' ||
           c == u'\\' || c == u'<' || c == u'>' || c == u';' || c == u'{' || c == u'}' || c == u'&';
}

} // namespace

AnsiString HtmlEscapeText(std::u16string_view text)
{
    WideString spaced(text);
    // Browsers collapse runs of spaces. Of three spaces the first two become no-break spaces and
    // the last stays ordinary, so the line can still break there. The loop must run forward: it
    // looks at the next space before that one is replaced.
    for (size_t i = 0; i + 1 < spaced.size(); ++i)
        if (spaced[i] == u' ' && spaced[i + 1] == u' ')
            spaced[i] = kNoBreakSpace;
    const AnsiString utf8 = platform::WideToUtf8(spaced);
    AnsiString out;
    out.reserve(utf8.size());
    // Going byte by byte is sound in UTF-8, because the bytes of a multi-byte character are all
    // 0x80 or above and cannot match these ASCII characters.
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Fits double-quoted attributes alone, since an apostrophe passes unescaped. Runs of spaces are
// kept as they are, unlike in HtmlEscapeText.
AnsiString HtmlEscapeAttribute(std::u16string_view text)
{
    const AnsiString utf8 = platform::WideToUtf8(text);
    AnsiString out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Other special characters pass through, so the result still needs HtmlEscapeAttribute: "my pics\a
// b.png" becomes "my%20pics/a%20b.png".
WideString HtmlUrlPath(std::u16string_view path)
{
    WideString out;
    out.reserve(path.size());
    for (char16_t c : path) {
        if (c == u' ')
            out += u"%20";
        else
            out += c == u'\\' ? u'/' : c;
    }
    return out;
}

AnsiString CssNumber(double value)
{
    char text[40];
    // Fifteen significant digits hide binary rounding noise: 9.600000000000001 prints as 9.6. The
    // buffer has room for sign, digits, point and exponent.
    std::snprintf(text, sizeof text, "%.15g", value);
    // Saving runs with "." as the decimal separator; a locale could still give ",".
    for (char *c = text; *c; ++c)
        if (*c == ',')
            *c = '.';
    return text;
}

// A twip is a twentieth of a point: 240 gives "12pt" and 30 gives "1.5pt".
AnsiString TwipsToCssPt(int32_t twips)
{
    if (twips == 0)
        return "0";
    return CssNumber(twips * kPointsPerTwip) + "pt";
}

// A name with any character that is not plain is quoted as a whole, and an empty name becomes a
// pair of quotes.
AnsiString CssFontName(std::u16string_view name)
{
    bool plain = !name.empty();
    for (char16_t c : name)
        plain = plain && IsPlainFontNameChar(c);
    if (plain)
        return platform::WideToUtf8(name);
    AnsiString out = "'";
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (NeedsCssEscape(c)) {
            char escape[16];
            // The space after the hex digits ends the escape and is swallowed by the CSS parser.
            // "A;B" becomes 'A\3b B'; without the space, the B would be read as another hex digit.
            std::snprintf(escape, sizeof escape, "\\%x ", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += platform::WideToUtf8(name.substr(i, 1));
        }
    }
    return out + "'";
}

AnsiString ParAttrsToCss(const TParAttrs &attrs)
{
    AnsiString out;
    auto twips = [&](int field, std::string_view property) {
        if (!IsParAttrUnset(attrs, field))
            Declare(out, property, TwipsToCssPt(GetParAttr(attrs, field)));
    };
    twips(pfFirstIndent, "text-indent");
    twips(pfLeftIndent, "margin-left");
    if (!IsParAttrUnset(attrs, pfLineSpacing)) {
        const int32_t spacing = GetParAttr(attrs, pfLineSpacing);
        // With the multiple flag, 240 stands for single spacing, so 360 gives 1.5. Without it a
        // negative value is an exact height, -240 giving 12pt, and zero or a positive value is
        // written as 1.
        AnsiString value = "1";
        if (GetParAttr(attrs, pfLineMultiple) == 1)
            value = CssNumber(spacing / 240.0);
        else if (spacing < 0)
            value = TwipsToCssPt(-spacing);
        Declare(out, "line-height", value);
    }
    twips(pfRightIndent, "margin-right");
    if (!IsParAttrUnset(attrs, pfAlignment))
        Declare(out, "text-align", AlignmentWord(GetParAttr(attrs, pfAlignment)));
    if (!IsParAttrUnset(attrs, pfPageBreakBefore))
        Declare(out, "page-break-before", GetParAttr(attrs, pfPageBreakBefore) ? "always" : "auto");
    twips(pfSpaceBefore, "margin-top");
    twips(pfSpaceAfter, "margin-bottom");
    DropFinalSemicolon(out);
    return out;
}

THtmlMarkup CharAttrsToHtml(TCharAttrs attrs, int32_t par, const THtmlCharContext &context)
{
    // A negative par selects style-rule mode: no base to compare with, no paragraph to ask for a
    // colour, and everything said in declarations because a rule cannot hold elements.
    const bool rule = par < 0;
    const TCharAttrs *base = rule ? nullptr : context.Base;
    // Shadow is rendered as bold. Shadow switched off turns bold off as well, unless the run sets
    // bold itself.
    if (attrs[caShadow] == 1)
        attrs[caBold] = 1;
    else if (attrs[caShadow] == 0 && !IsSet(attrs, caBold))
        attrs[caBold] = 0;
    // Embossed and engraved text gives up its own colour for the automatic one of its paragraph; a
    // rule has no paragraph, so there the colour is left out.
    if (attrs[caEmboss] == 1 || attrs[caEngrave] == 1)
        attrs[caColor] =
            rule ? kUnsetCharAttr : static_cast<int32_t>(context.AutomaticTextColor(par));
    AnsiString css;
    auto differs = [&](int n) { return DiffersFromBase(attrs, n, base); };
    if (differs(caFont) && context.FontName) {
        const WideString name = context.FontName(attrs[caFont]);
        if (!name.empty())
            Declare(css, "font-family", CssFontName(name));
    }
    // Sizes are in half points: 21 gives 10.5pt.
    if (differs(caSize))
        Declare(css, "font-size", CssNumber(attrs[caSize] / 2.0) + "pt");
    // For a run, the declaration is needed just to switch bold off against a bold base; bold on is
    // left to the b element below. Italic next follows the same split.
    if (differs(caBold) && (attrs[caBold] == 0 || rule))
        Declare(css, "font-weight", attrs[caBold] == 0 ? "normal" : "bold");
    if (differs(caItalic) && (attrs[caItalic] == 0 || rule))
        Declare(css, "font-style", attrs[caItalic] == 0 ? "normal" : "italic");
    if (differs(caSmallCaps))
        Declare(css, "font-variant", attrs[caSmallCaps] ? "small-caps" : "normal");
    if (differs(caAllCaps))
        Declare(css, "text-transform", attrs[caAllCaps] ? "uppercase" : "none");
    if (differs(caColor))
        Declare(css, "color", ColorToHtml(static_cast<uint32_t>(attrs[caColor])));
    if (differs(caHighlight))
        Declare(css, "background", ColorToHtml(static_cast<uint32_t>(attrs[caHighlight])));
    if (differs(caVerticalPos)) {
        const int32_t v = attrs[caVerticalPos];
        // In a run, 1 and 2 are left to the sup and sub elements below, so here just the return to
        // the baseline is declared.
        if (v == 0 || (rule && (v == 1 || v == 2)))
            Declare(css, "vertical-align", v == 0 ? "baseline" : v == 1 ? "super" : "sub");
    }
    if (differs(caSpacing))
        Declare(css, "letter-spacing", TwipsToCssPt(attrs[caSpacing]));
    if (differs(caRaise) && (attrs[caRaise] == 0 || rule))
        Declare(css, "vertical-align",
                attrs[caRaise] == 0 ? AnsiString("baseline") : TwipsToCssPt(attrs[caRaise]));
    DropFinalSemicolon(css);
    if (rule)
        return {css, {}};

    THtmlMarkup markup;
    if (!css.empty()) {
        markup.Open = "<span style=\"" + css + "\">";
        markup.Close = "</span>";
    }
    // Opening tags are appended and closing tags put in front, which keeps the nesting right:
    // opened as span, b, i, the elements close as i, b, span.
    auto wrap = [&](std::string_view open, std::string_view close) {
        markup.Open.append(open);
        markup.Close.insert(0, close);
    };
    // Attributes set to zero have been dealt with as declarations above, so elements are for
    // values that switch something on.
    auto on = [&](int n) { return differs(n) && attrs[n] != 0; };
    if (on(caBold))
        wrap("<b>", "</b>");
    if (on(caItalic))
        wrap("<i>", "</i>");
    if (on(caStrike) || on(caDoubleStrike))
        wrap("<s>", "</s>");
    if (on(caUnderline))
        wrap("<u>", "</u>");
    if (on(caVerticalPos) && (attrs[caVerticalPos] == 1 || attrs[caVerticalPos] == 2)) {
        // An unset size means that the run has the base size, since callers remove equal
        // attributes, so the base has to supply it.
        const int32_t size = IsSet(attrs, caSize) ? attrs[caSize]
                             : context.Base       ? (*context.Base)[caSize]
                                                  : 0;
        const bool super = attrs[caVerticalPos] == 1;
        wrap(super ? "<sup>" : "<sub>", super ? "</sup>" : "</sub>");
        // The size is reduced to 0.8 and halved from half points to points: 24 gives 9.6pt.
        wrap("<span style=\"font-size:" + CssNumber(size * kSubSupSizeFactor / 2) + "pt;\">",
             "</span>");
    }
    // The elements carry the direction alone: negative values go down and positive ones up,
    // whatever the distance.
    if (on(caRaise))
        attrs[caRaise] < 1 ? wrap("<sub>", "</sub>") : wrap("<sup>", "</sup>");
    return markup;
}

// Width, style and colour follow in that order. A type without a style word leaves the word out;
// an automatic colour is written as 0.
AnsiString BorderLineToCss(const TBorderLine &line, std::string_view property)
{
    AnsiString out(property);
    if (TBorderLineType(line.Type) == TBorderLineType::None)
        return out + ":none;";
    out += ':' + TwipsToCssPt(line.Width);
    const std::string_view style = BorderStyleWord(line.Type);
    if (!style.empty()) {
        out += ' ';
        out.append(style);
    }
    // Outset and inset lines name no colour, which leaves it to the browser.
    if (style != "outset" && style != "inset") {
        const uint32_t color = line.Color == kAutoColor ? 0u : static_cast<uint32_t>(line.Color);
        out += ' ' + ColorToHtml(color);
    }
    return out + ';';
}

AnsiString BordersToCss(const TBorderLine &left, const TBorderLine &right, const TBorderLine &top,
                        const TBorderLine &bottom)
{
    auto same = [](const TBorderLine &a, const TBorderLine &b) {
        return a.Type == b.Type && a.Width == b.Width && a.Color == b.Color;
    };
    // Spacing is not part of the comparison, because it ends up in the padding and not in the
    // border line.
    if (same(left, right) && same(left, top) && same(left, bottom))
        return BorderLineToCss(left, "border");
    return BorderLineToCss(left, "border-left") + BorderLineToCss(right, "border-right") +
           BorderLineToCss(top, "border-top") + BorderLineToCss(bottom, "border-bottom");
}

// The parameters come as left, right, top, bottom, but CSS wants top, right, bottom, left. With
// 100 at the sides and 20 above and below this gives "padding:1pt 5pt 1pt 5pt;"; four equal values
// of 100 give "padding:5pt;".
AnsiString PaddingToCss(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    AnsiString out = "padding:" + TwipsToCssPt(top);
    if (!(left == right && left == top && left == bottom))
        out += ' ' + TwipsToCssPt(right) + ' ' + TwipsToCssPt(bottom) + ' ' + TwipsToCssPt(left);
    return out + ';';
}
