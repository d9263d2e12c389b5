#pragma once
// What the HTML writer builds its markup from: escaping of text, attribute values and
// paths, CSS lengths, and the declarations of paragraph formats, character formats,
// border lines and paddings. Declarations are joined by ";" without a final one unless
// a builder says otherwise.
#include "document/TBorderSet.h"
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <string_view>

// Element content as UTF-8: a space followed by another becomes U+00A0, "&", "<" and ">"
// become references.
AnsiString HtmlEscapeText(std::u16string_view text);
// A double-quoted attribute value as UTF-8: "&", "<" and the double quote escaped.
AnsiString HtmlEscapeAttribute(std::u16string_view text);
// " " as "%20" and "\" as "/".
WideString HtmlUrlPath(std::u16string_view path);
// twips × 0.05 with up to 15 significant digits and "pt"; 0 as "0".
AnsiString TwipsToCssPt(int32_t twips);
// A number with up to 15 significant digits and "." as the decimal separator.
AnsiString CssNumber(double value);
// A font name as a CSS value: plain when made of letters, digits, spaces and hyphens,
// else a quoted string whose characters cannot end a declaration, an attribute or a
// style element.
AnsiString CssFontName(std::u16string_view name);

// The declarations of the set fields that CSS can say, in field order.
AnsiString ParAttrsToCss(const TParAttrs &attrs);

// What CharAttrsToHtml needs beyond the attributes: the base character attributes, the
// font names by handle and the effective text colour of automatic text.
struct THtmlCharContext
{
    const TCharAttrs *Base = nullptr;
    std::function<WideString(int32_t font)> FontName;
    std::function<uint32_t(int32_t par)> AutomaticTextColor;
};
struct THtmlMarkup
{
    AnsiString Open;
    AnsiString Close;
};
// With par -1 (style-rule mode) only the declarations, in Open; otherwise a span for the
// declarations and the formatting elements inside it.
THtmlMarkup CharAttrsToHtml(TCharAttrs attrs, int32_t par, const THtmlCharContext &context);

AnsiString BorderLineToCss(const TBorderLine &line, std::string_view property);
// One "border" declaration when the four lines are equal, else one per side.
AnsiString BordersToCss(const TBorderLine &left, const TBorderLine &right, const TBorderLine &top,
                        const TBorderLine &bottom);
AnsiString PaddingToCss(int32_t left, int32_t right, int32_t top, int32_t bottom);
