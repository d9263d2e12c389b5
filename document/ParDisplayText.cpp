/*
 * Builds the one-line text of a paragraph from its range without the paragraph mark, upper-casing
 * it where needed, putting the list label in front and trimming last.
 */
#include "document/ParDisplayText.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/words/WordUnits.h"
#include "platform/TextCase.h"

#include <string_view>

namespace {

constexpr std::u16string_view kBlanks = u" \t\r\n";

WideString Trimmed(const WideString &text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == WideString::npos)
        return {};
    // For " ab " first is 1 and the last non-blank is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Capitals set on some of the text, or mixed over it, show the whole text in capitals.
bool ShownInCapitals(const TDoc &doc, const TTextRange &range)
{
    TCharAttrs format{};
    GetCommonCharFormat(doc, nullptr, range, format);
    return format[caSmallCaps] != 0 || format[caAllCaps] != 0;
}

} // namespace

WideString GetParDisplayText(TDoc &doc, int32_t par)
{
    TPar &p = *doc.ParagraphAt(par);
    TTextRange range{};
    SetPos(par, 0, range.Start);
    SetPosBeforeParMark(doc, range.End, par);
    WideString text = WordUnits(doc, nullptr).GetText(range, rtPlain | rtSymbolAsterisk);
    if (!text.empty() && ShownInCapitals(doc, range))
        text = platform::UpperCaseText(text);
    // Added after the upper-casing, so the label keeps its own case.
    if (p.HasListLabel())
        text = p.GetListLabelText() + text;
    return Trimmed(text);
}
