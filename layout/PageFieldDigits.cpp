/*
 * Swaps a run of digits in a paragraph's text for another run of the same length without breaking
 * the lines again. The checks run from cheap to costly: the paragraph's state and the range, the
 * units in the text, then the font widths. The text is written after all of them have passed, so a
 * refusal leaves the paragraph as it was and the caller can lay it out in the ordinary way.
 */
#include "layout/PageFieldDigits.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/lines/LineFiller.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The byte offset of the result's first unit when its units follow each other with no
// code between them; -1 otherwise.
int32_t PlainRunStart(const TPar &par, int32_t offset, size_t count)
{
    const TMemory &text = par.Text();
    const int32_t start = par.ByteOffsetOfChar(offset);
    // The end is computed in 64 bits at two bytes per unit, so a large count cannot wrap around
    // and pass the test.
    if (start < 0 || start + int64_t(count) * 2 > text.Size())
        return -1;
    for (size_t i = 0; i < count; ++i)
        if (UnitAt(text.Data(), start + int32_t(i) * 2) == kInlineCodeLead)
            return -1;
    return start;
}

// Digits are measured in one font without kerning, so equal widths keep every position.
bool SameWidths(TPar &par, int32_t offset, std::u16string_view before, std::u16string_view after)
{
    TCharAttrs format;
    // One format stands for the whole run, because PlainRunStart has already refused a result with
    // a code inside.
    par.GetCharFormatAt(offset + 1, format);
    if (format[caKerning] > 0)
        return false;
    const MeasureScale scale = LineLayout().ScaleFor(*par.Owner(), false);
    TSharedFont &font = FontManager().SelectSharedFont(
        FontAttrs(format.Attr), scale.FontHeight(WidthFontHalfPoints(format)), false, nullptr);
    // Widths are compared place by place, not as a sum: 17 may replace 71 only if 1 and 7 are
    // equally wide, otherwise the second digit would move.
    for (size_t i = 0; i < before.size(); ++i)
        if (font.GetCharWidth(before[i]) != font.GetCharWidth(after[i]))
            return false;
    return true;
}

} // namespace

bool ExchangeDigitsKeepingLines(TDoc &doc, const TTextRange &result, std::u16string_view digits)
{
    TPar *par = doc.ParagraphAt(result.Start.Par);
    if (!par || !(par->Flags() & kParLaidOut) || par->LineCount() == 0 ||
        result.End.Par != result.Start.Par ||
        result.End.Offset - result.Start.Offset != int32_t(digits.size()) ||
        !std::all_of(digits.begin(), digits.end(), IsDigit))
        return false;
    const int32_t start = PlainRunStart(*par, result.Start.Offset, digits.size());
    if (start < 0)
        return false;
    const uint8_t *data = par->Text().Data();
    std::u16string before;
    for (size_t i = 0; i < digits.size(); ++i)
        before += char16_t(UnitAt(data, start + int32_t(i) * 2));
    if (!std::all_of(before.begin(), before.end(), IsDigit) ||
        !SameWidths(*par, result.Start.Offset, before, digits))
        return false;
    // Digits for digits leave the codes as they were ordered: the paragraph stays normalised.
    const uint16_t flags = par->Flags();
    std::memcpy(par->MutableText().Data() + start, digits.data(), digits.size() * 2);
    par->SetFlags(flags);
    // The line breaks stay valid, but the screen widths were derived from the old digits, so each
    // line has to derive them again.
    for (TLine *line : par->Lines())
        line->Flags &= ~kLineScreenWidthsCurrent;
    return true;
}
