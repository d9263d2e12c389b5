/*
 * Turns the formats collected in the run into CSS text. EpubStyleSheet is called in two modes: one
 * writes the rules for fonts, page, slots, paragraphs, list items and characters, the other the
 * table cell and horizontal rule classes, whose lists grow through EpubAddStyle while content is
 * written. Class names end in the record's position in its table or list, so those must keep their
 * order between writing the markup and writing the rules. Lengths pass through TwipsToEm, which
 * needs the font size of the element they apply to.
 */
#include "output/EpubStyleSheet.h"

#include "document/BorderLineType.h"
#include "document/TBorderSet.h"
#include "document/UnderlineStyle.h"
#include "files/html/HtmlVocabulary.h"
#include "foundation/fonts/TFontManager.h"
#include "output/EpubFormats.h"
#include "output/EpubLists.h"
#include "output/EpubNumbers.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstring>

using epub_css::kPaddingBase;
using epub_css::ParFormatToCss;
using epub_css::StripSemicolon;
using epub_formats::EmptyRecord;
using epub_formats::FontEntry;
using epub_formats::kUnsetLineHeight;
using epub_formats::NeedsClass;
using epub_lists::ListItemRecord;
using epub_lists::ListStyleType;
using epub_numbers::Num;

namespace epub_css {

// Removes every semicolon at the end and leaves the inner ones: "a:b;c:d;;" becomes "a:b;c:d". The
// rules close with a brace, so the last declaration needs none.
AnsiString StripSemicolon(AnsiString text)
{
    while (!text.empty() && text.back() == ';')
        text.pop_back();
    return text;
}

// Writes a declaration for each set field it handles and nothing for an unset one, so callers
// choose the output by clearing or restoring fields beforehand. The base is the font size in half
// points that the em lengths refer to.
AnsiString ParFormatToCss(const TParAttrs &attrs, int32_t base)
{
    AnsiString css;
    auto length = [&](int field, const char *name) {
        if (!IsParAttrUnset(attrs, field))
            css += AnsiString(name) + TwipsToEm(GetParAttr(attrs, field), base) + ";";
    };
    length(pfFirstIndent, "text-indent:");
    length(pfLeftIndent, "margin-left:");
    // A multiple is in 240ths of a line, so 360 gives 150%. Otherwise a negative value is an exact
    // height: -240 at base 24 gives 1em. Zero or a positive value gives a plain 1, and its amount
    // is not written.
    if (!IsParAttrUnset(attrs, pfLineSpacing)) {
        const int32_t spacing = GetParAttr(attrs, pfLineSpacing);
        if (GetParAttr(attrs, pfLineMultiple) == 1)
            css += "line-height:" + Num(static_cast<int64_t>(spacing) * 100 / 240) + "%;";
        else if (spacing < 0)
            css += "line-height:" + TwipsToEm(-spacing, base) + ";";
        else
            css += "line-height:1;";
    }
    length(pfRightIndent, "margin-right:");
    if (!IsParAttrUnset(attrs, pfAlignment)) {
        // The clamp keeps the index inside the four words; an alignment of 5 is written as
        // justify.
        static const char *const words[] = {"left", "center", "right", "justify"};
        css += AnsiString("text-align:") + words[std::clamp(GetParAttr(attrs, pfAlignment), 0, 3)] +
               ";";
    }
    if (!IsParAttrUnset(attrs, pfKeepWithNext))
        css += GetParAttr(attrs, pfKeepWithNext) ? "page-break-after:avoid;"
                                                 : "page-break-after:auto;";
    if (!IsParAttrUnset(attrs, pfKeepTogether))
        css += GetParAttr(attrs, pfKeepTogether) ? "page-break-inside:avoid;"
                                                 : "page-break-inside:auto;";
    if (!IsParAttrUnset(attrs, pfWidowControl)) {
        // The flag becomes a line count: off gives 1, which lets single lines stand alone, and on
        // gives 2.
        const std::string n = Num(GetParAttr(attrs, pfWidowControl) + 1);
        css += "widows:" + n + ";orphans:" + n + ";";
    }
    length(pfSpaceBefore, "margin-top:");
    length(pfSpaceAfter, "margin-bottom:");
    return css;
}

} // namespace epub_css

namespace {

bool Set(const TCharAttrs &a, int code)
{
    return a[code] != kUnsetCharAttr;
}

// Writes the set attributes of a record. With percent the font size is relative to 22 half points,
// so 24 gives 109%; this is for the base rules of the tags. Without it the size is in em of base,
// for the classes used inside those tags.
AnsiString CharFormatToCss(const TEpubCharRecord &record, bool percent, int32_t base)
{
    const TCharAttrs &a = record.Attrs;
    AnsiString css;
    // In CSS an em in letter-spacing or vertical-align means the element's own font size, so those
    // two use the record's size and fall back to base only when it is unset.
    const int32_t size = Set(a, caSize) ? a[caSize] : base;
    if (Set(a, caFont)) {
        if (const TRegFont *font = FontEntry(a[caFont])) {
            const AnsiString face = platform::WideToUtf8(font->name);
            css += "font-family:";
            // A name with a space is put in quotes. The high four bits of pitchAndFamily pick the
            // generic fallback: 0x31 gives 3, monospace. Families outside 1 to 5 get no fallback.
            css += face.find(' ') != AnsiString::npos ? "\"" + EpubAttr(font->name) + "\""
                                                      : EpubAttr(font->name);
            static const char *const generic[] = {"",           ",serif",   ",sans-serif",
                                                  ",monospace", ",cursive", ",fantasy"};
            const int32_t family = (font->pitchAndFamily >> 4) & 0xF;
            if (family >= 1 && family <= 5)
                css += generic[family];
            css += ";";
        }
    }
    if (Set(a, caSize)) {
        if (percent) {
            css += "font-size:" + Num(static_cast<int64_t>(a[caSize]) * 100 / 22) + "%;";
        } else {
            // Sizes are half points, ten twips each. Superscript and subscript shrink to 65
            // percent: size 24 is 240 twips, reduced to 156, which at base 24 gives .65em. This
            // happens only if the size is set, which EpubStyleSheet sees to.
            int32_t twips = a[caSize] * 10;
            if (Set(a, caVerticalPos) && a[caVerticalPos] != 0)
                twips = twips * 65 / 100;
            css += "font-size:" + TwipsToEm(twips, base) + ";";
        }
    }
    if (record.LineHeight != kUnsetLineHeight)
        css += "line-height:" + Num(static_cast<int64_t>(record.LineHeight) * 100 / 240) + "%;";
    if (Set(a, caBold))
        css += a[caBold] ? "font-weight:bold;" : "font-weight:normal;";
    if (Set(a, caItalic))
        css += a[caItalic] ? "font-style:italic;" : "font-style:normal;";
    if (Set(a, caColor))
        css += "color:" + ColorToHtml(static_cast<uint32_t>(a[caColor])) + ";";
    if (Set(a, caHighlight))
        css += "background:" +
               (a[caHighlight] == kAutoColor ? AnsiString("transparent")
                                             : ColorToHtml(static_cast<uint32_t>(a[caHighlight]))) +
               ";";
    if (Set(a, caVerticalPos))
        css += a[caVerticalPos] == 0   ? "vertical-align:baseline;"
               : a[caVerticalPos] == 1 ? "vertical-align:super;"
                                       : "vertical-align:sub;";
    if (Set(a, caSpacing))
        css += "letter-spacing:" + TwipsToEm(a[caSpacing], size) + ";";
    // Follows the super and sub declaration because in one CSS rule the later vertical-align wins.
    if (Set(a, caRaise))
        css += a[caRaise] != 0 ? "vertical-align:" + TwipsToEm(a[caRaise] * 20, size) + ";"
                               : AnsiString("vertical-align:baseline;");
    // CSS has one property for both lines, so they are written together. If just one attribute is
    // set, the other counts as off, and "none" is written when neither line is on.
    if (Set(a, caUnderline) || Set(a, caStrike)) {
        const bool underline =
            Set(a, caUnderline) && a[caUnderline] != UnderlineNumber(TUnderlineStyle::None);
        const bool strike = Set(a, caStrike) && a[caStrike] != 0;
        css += "text-decoration:";
        css += underline ? (strike ? "underline line-through;" : "underline;")
                         : (strike ? "line-through;" : "none;");
    }
    return css;
}

// Slot 0 is body text and slots 1 to 9 are the headings. The tag also starts the paragraph class
// names: record 4 of slot 2 becomes .h24.
AnsiString SlotTag(int32_t slot)
{
    return slot == 0 ? AnsiString("p") : "h" + Num(slot);
}

} // namespace

// A half point is 10 twips, so twips / base * 0.1 is the length in em: 360 at base 24 gives 1.5em.
// The result is rounded to thousandths, halves away from zero, and put together from integers, so
// the locale can't change the decimal point. Zero has no unit, and a base of zero or less counts
// as 24.
AnsiString TwipsToEm(int32_t twips, int32_t baseHalfPoints)
{
    if (baseHalfPoints <= 0)
        baseHalfPoints = 24;
    const double value = static_cast<double>(twips) / baseHalfPoints * 0.1;
    const int64_t thousandths = static_cast<int64_t>(value * 1000 + (value < 0 ? -0.5 : 0.5));
    if (thousandths == 0)
        return "0";
    const int64_t magnitude = thousandths < 0 ? -thousandths : thousandths;
    AnsiString text = thousandths < 0 ? "-" : "";
    if (magnitude >= 1000)
        text += Num(magnitude / 1000);
    int64_t fraction = magnitude % 1000;
    if (fraction != 0) {
        std::string digits = Num(fraction);
        // Leading zeros must come back before the trailing ones go: 1050 thousandths has the
        // fraction 50, padded to "050" and cut to "05", which gives 1.05em. Below 1000 no digit
        // stands before the point, as in .5em.
        digits.insert(0, 3 - digits.size(), '0');
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text + "em";
}

// Writes one border declaration under the given property name, ending in a semicolon. Types not
// listed in the switch stay solid. An automatic color is left out, and CSS then takes the text
// color. No width is written.
AnsiString EpubBorderEntry(const char *name, int32_t number, int32_t color)
{
    using enum TBorderLineType;
    AnsiString entry = name;
    const auto type = TBorderLineType(number);
    if (type == None || number == kUnsetParAttr)
        return entry + ":none;";
    const char *style = "solid";
    switch (type) {
    case Double:
    case Triple:
    case DoubleWave:
        style = "double";
        break;
    case Dotted:
    case DotDotDash:
        style = "dotted";
        break;
    case Dashed:
    case DotDash:
    case ThinThickSmallGap:
    case ThickThinSmallGap:
    case ThinThickThinSmallGap:
    case ThinThickMediumGap:
    case ThickThinMediumGap:
    case ThinThickThinMediumGap:
    case ThinThickLargeGap:
    case ThickThinLargeGap:
    case ThinThickThinLargeGap:
    case DashSmallGap:
    case DashDotStroked:
        style = "dashed";
        break;
    case Emboss3D:
        style = "ridge";
        break;
    case Engrave3D:
        style = "groove";
        break;
    case Outset:
        style = "outset";
        break;
    case Inset:
        style = "inset";
        break;
    default:
        break;
    }
    entry += ":";
    entry += style;
    if (color != kAutoColor)
        entry += " " + ColorToHtml(static_cast<uint32_t>(color));
    return entry + ";";
}

// Sides in the order left, right, top, bottom.
AnsiString EpubBorders(const int32_t types[4], const int32_t colors[4])
{
    bool equal = true;
    for (int i = 1; i < 4; ++i)
        equal = equal && types[i] == types[0] && colors[i] == colors[0];
    // The short form needs type and color to agree on all four sides; one differing color is
    // enough to write four entries.
    if (equal)
        return EpubBorderEntry("border", types[0], colors[0]);
    return EpubBorderEntry("border-left", types[0], colors[0]) +
           EpubBorderEntry("border-right", types[1], colors[1]) +
           EpubBorderEntry("border-top", types[2], colors[2]) +
           EpubBorderEntry("border-bottom", types[3], colors[3]);
}

// Takes the sides in CSS order, top, right, bottom, left, unlike EpubBorders. Four equal sides of
// 110 twips give padding:.5em.
AnsiString EpubPadding(int32_t top, int32_t right, int32_t bottom, int32_t left)
{
    if (top == right && top == bottom && top == left)
        return "padding:" + TwipsToEm(top, kPaddingBase) + ";";
    return "padding:" + TwipsToEm(top, kPaddingBase) + " " + TwipsToEm(right, kPaddingBase) + " " +
           TwipsToEm(bottom, kPaddingBase) + " " + TwipsToEm(left, kPaddingBase) + ";";
}

// Returns the position of an equal text or appends it, so identical styles share one class. The
// position becomes part of a class name in the markup; nothing may be removed or reordered later.
// The comparison is exact, so a trailing semicolon makes a different style.
int32_t EpubAddStyle(std::vector<AnsiString> &list, const AnsiString &text)
{
    const auto found = std::find(list.begin(), list.end(), text);
    if (found != list.end())
        return static_cast<int32_t>(found - list.begin());
    list.push_back(text);
    return static_cast<int32_t>(list.size()) - 1;
}

AnsiString EpubStyleSheet(TEpubRun &run, bool afterChapters)
{
    AnsiString css;
    // These lists are complete only when the chapters have been written, so this part is asked for
    // separately and holds nothing else.
    if (afterChapters) {
        for (size_t i = 0; i < run.CellStyles.size(); ++i)
            css += ".td" + Num(static_cast<int64_t>(i)) + "{" + run.CellStyles[i] + "}\r\n";
        for (size_t i = 0; i < run.RuleStyles.size(); ++i)
            css += ".hr" + Num(static_cast<int64_t>(i)) + "{" + run.RuleStyles[i] + "}\r\n";
        return css;
    }
    for (const AnsiString &rule : run.FontRules)
        css += rule + "\r\n";
    if (run.Settings.SaveMargins) {
        static const char *const units[] = {"%", "in", "cm", "em", "pt", "px"};
        const AnsiString unit = units[std::clamp(run.Settings.MarginUnit, 0, 5)];
        // A decimal comma becomes a point, since CSS accepts nothing else: "1,5" with unit cm
        // gives 1.5cm. An empty margin becomes 0.
        auto margin = [&](int i) {
            AnsiString text = run.Settings.Margins[i];
            std::replace(text.begin(), text.end(), ',', '.');
            return text.empty() ? AnsiString("0") + unit : text + unit;
        };
        // Margins are stored left, right, top, bottom, while CSS wants top, right, bottom, left,
        // hence the indexes 2, 1, 3, 0.
        css += "@page{margin:" + margin(2) + " " + margin(1) + " " + margin(3) + " " + margin(0) +
               "}\r\nbody{margin:0}\r\n";
    }
    css += "a{text-decoration:inherit;color:inherit}\r\n";
    TEpubCharRecord defaults = EmptyRecord();
    defaults.Attrs = DefaultCharAttrs();
    for (size_t s = 0; s < run.Slots.size(); ++s) {
        TEpubSlot &slot = run.Slots[s];
        if (slot.Chars.Count() == 0 && slot.Pars.Count() == 0)
            continue;
        const int32_t slotNumber = static_cast<int32_t>(s);
        const AnsiString tag = SlotTag(slotNumber);
        // Must match the base in the character loop below, or the classes' em sizes would refer to
        // another size than the tag's.
        const int32_t base =
            slot.HasBase && slot.Base.Attrs[caSize] > 0 ? slot.Base.Attrs[caSize] : 24;
        if (slot.HasBase) {
            // The tag rule keeps what differs from the defaults, then font and size are put back
            // even if equal to them. FontSave 0 leaves the font out. Vertical position and line
            // height are left to the classes.
            TEpubCharRecord rule = slot.Base;
            RemoveEqualCharAttrs(rule.Attrs, defaults.Attrs);
            rule.Attrs[caFont] =
                run.Settings.FontSave == 0 ? kUnsetCharAttr : slot.Base.Attrs[caFont];
            rule.Attrs[caSize] = slot.Base.Attrs[caSize];
            if (rule.Attrs[caColor] == 0)
                rule.Attrs[caColor] = kUnsetCharAttr;
            rule.Attrs[caVerticalPos] = kUnsetCharAttr;
            rule.LineHeight = kUnsetLineHeight;
            // Readers show headings bold by default, so a heading that isn't bold has to say so.
            if (slotNumber > 0 && slot.Base.Attrs[caBold] != 1)
                rule.Attrs[caBold] = 0;
            const AnsiString declarations = StripSemicolon(CharFormatToCss(rule, true, base));
            css += tag + "{" + declarations + "}\r\n";
            // List items get the body text's declarations again under their own tag, li.
            if (slotNumber == 0 && run.ListItems.Count() > 0)
                css += "ol,ul{margin:0}\r\nli{" + declarations +
                       "}\r\n.linone{list-style-type:none}\r\n";
        }
        for (size_t n = 0; n < slot.Pars.Count(); ++n) {
            TParAttrs attrs;
            std::memcpy(&attrs, slot.Pars.RecordAt(n), sizeof attrs);
            TParAttrs written = attrs;
            RemoveEqualParFields(written, DefaultParAttrs());
            // These fields are written even when equal to the defaults, because a reader's own
            // defaults differ: a paragraph with no space before needs margin-top:0 to lose the
            // built-in margin. Fields unset in the record stay unset.
            for (int field : {pfFirstIndent, pfLeftIndent, pfRightIndent, pfWidowControl,
                              pfSpaceBefore, pfSpaceAfter})
                CopyParAttr(written, field, attrs);
            css += "." + tag + Num(static_cast<int64_t>(n)) + "{" +
                   StripSemicolon(ParFormatToCss(written, base)) + "}\r\n";
        }
    }
    for (size_t n = 0; n < run.ListItems.Count(); ++n) {
        ListItemRecord record;
        std::memcpy(&record, run.ListItems.RecordAt(n), sizeof record);
        TParAttrs written = record.Attrs;
        RemoveEqualParFields(written, DefaultParAttrs());
        // Works like the paragraph classes, but a first-line indent equal to the default is not
        // put back.
        for (int field : {pfLeftIndent, pfRightIndent, pfWidowControl, pfSpaceBefore, pfSpaceAfter})
            CopyParAttr(written, field, record.Attrs);
        css += ".li" + Num(static_cast<int64_t>(n)) + "{" +
               StripSemicolon(AnsiString("list-style-type:") + ListStyleType(record) + ";" +
                              ParFormatToCss(written, EpubSlotBaseSize(run, 0))) +
               "}\r\n";
    }
    for (size_t s = 0; s < run.Slots.size(); ++s) {
        TEpubSlot &slot = run.Slots[s];
        const int32_t base =
            slot.HasBase && slot.Base.Attrs[caSize] > 0 ? slot.Base.Attrs[caSize] : 24;
        // Heading classes carry the slot, so equal record numbers don't collide: record 5 is .t5
        // in body text and .th25 in slot 2.
        const AnsiString prefix = s == 0 ? AnsiString() : "h" + Num(static_cast<int64_t>(s));
        for (size_t n = 0; n < slot.Chars.Count(); ++n) {
            TEpubCharRecord record;
            std::memcpy(&record, slot.Chars.RecordAt(n), sizeof record);
            // Skipping leaves a gap in the numbers on purpose; the others keep their position in
            // the table.
            if (!NeedsClass(slot, record))
                continue;
            TEpubCharRecord written = record;
            RemoveEqualCharAttrs(written.Attrs, slot.Base.Attrs);
            // Raised or lowered text keeps its size even when it equals the base, since
            // CharFormatToCss applies the 65 percent only to a set size. Without this a
            // superscript of size 24 on base 24 would stay full size.
            if (record.Attrs[caVerticalPos] != kUnsetCharAttr && record.Attrs[caVerticalPos] != 0)
                written.Attrs[caSize] = record.Attrs[caSize];
            if (written.LineHeight == slot.Base.LineHeight)
                written.LineHeight = kUnsetLineHeight;
            css += ".t" + prefix + Num(static_cast<int64_t>(n)) + "{" +
                   StripSemicolon(CharFormatToCss(written, false, base)) + "}\r\n";
        }
    }
    return css;
}
