/*
 * Evaluates document text with ExpressionCalculator. CalculateSelection evaluates each selected
 * paragraph part by itself and adds up the values, while FindExpressionAtCaret tries the stretches
 * around the caret and selects the longest that evaluates. Both rely on PartText keeping one unit
 * per offset, so a position in the text plus the part's start is a position in the paragraph.
 */
#include "editing/Calculation.h"

#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/words/WordUnits.h"

#include <algorithm>

namespace {

// How far the search for an expression looks on each side of the caret, and in all.
constexpr int32_t kSearchSide = 32;
constexpr int32_t kSearchWindow = 64;

// The paragraph's characters without its mark, one unit per offset.
WideString PartText(TDoc &doc, int32_t par, int32_t from, int32_t to)
{
    return WordUnits(doc, nullptr)
        .GetRangeText({par, from, to - from}, rtPlain | rtOptionalHyphenBlank);
}

int32_t TextEnd(const TDoc &doc, int32_t par)
{
    // Length counts the paragraph mark; the lower bound keeps the result from going negative.
    return std::max(doc.ParagraphAt(par)->Length() - 1, 0);
}

bool IsLeadingJunk(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'/' || ch == u':';
}

} // namespace

CalculationOutcome CalculateSelection(TDoc &doc, char16_t decimalSeparator)
{
    CalculationOutcome outcome;
    ExpressionCalculator calculator(decimalSeparator);
    long double sum = 0;
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t r = 0; r < selection.Count(); ++r) {
        const TTextRange &range = *selection.GetRange(r);
        for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
            const int32_t from = p == range.Start.Par ? range.Start.Offset : 0;
            // INT32_MAX lets the text end decide for every paragraph but the last, and the same
            // minimum drops the mark when the range includes it.
            const int32_t to =
                std::min(p == range.End.Par ? range.End.Offset : INT32_MAX, TextEnd(doc, p));
            // An empty part is skipped, so a blank paragraph in the selection does not count as an
            // error.
            if (to <= from)
                continue;
            long double value = 0;
            if (!calculator.TryEvaluate(PartText(doc, p, from, to), value, outcome.Error)) {
                // The calculator counts from the start of the part: an error at 3 in a part that
                // starts at 10 is at 13 in the paragraph. The first failure ends the work, with Ok
                // still false and no sum.
                outcome.Error.Position += from;
                outcome.ErrorPar = p;
                return outcome;
            }
            sum += value;
        }
    }
    outcome.Ok = true;
    outcome.Result = calculator.FormatResult(sum);
    return outcome;
}

bool FindExpressionAtCaret(TDoc &doc, char16_t decimalSeparator)
{
    const int32_t par = doc.Caret.Par, caret = doc.Caret.Offset;
    const int32_t end = TextEnd(doc, par);
    // Room unused on one side goes to the other. With the caret at 10 and the text end at 200,
    // before is 10 and after grows from 32 to 54, which fills the window of 64.
    int32_t before = std::min(kSearchSide, caret), after = std::min(kSearchSide, end - caret);
    before = std::min(caret, kSearchWindow - after);
    after = std::min(end - caret, kSearchWindow - before);
    const int32_t first = caret - before;
    const WideString text = PartText(doc, par, first, caret + after);
    int32_t bestStart = 0, bestLength = 0;
    // Each stretch tried starts at or before the caret and ends at or after it, so the result
    // always touches the caret. A full window means about a thousand tries.
    for (int32_t s = 0; s <= before; ++s) {
        for (int32_t e = before; e <= before + after; ++e) {
            if (e <= s)
                continue;
            ExpressionCalculator calculator(decimalSeparator);
            long double value = 0;
            CalcError error;
            if (!calculator.TryEvaluate(std::u16string_view(text).substr(s, e - s), value, error))
                continue;
            // Lengths are compared after trimming, so blanks or a leading colon cannot make a
            // stretch win: if ": 2+3 " evaluates, it counts as 3 units. On equal length the
            // earlier find stays.
            int32_t a = s, b = e;
            while (a < b && IsLeadingJunk(text[a]))
                ++a;
            while (b > a && (text[b - 1] == u' ' || text[b - 1] == u'\t'))
                --b;
            if (b - a > bestLength) {
                bestStart = a;
                bestLength = b - a;
            }
        }
    }
    if (bestLength == 0)
        return false;
    DocSelection(doc).SetSelection(par, first + bestStart, par, first + bestStart + bestLength, 0);
    return true;
}

void SelectCalculationError(TDoc &doc, const CalculationOutcome &outcome)
{
    const int32_t start = outcome.Error.Position;
    DocSelection(doc).SetSelection(outcome.ErrorPar, start, outcome.ErrorPar,
                                   start + outcome.Error.Length, 0);
    SetPos(outcome.ErrorPar, start, doc.Caret);
}
