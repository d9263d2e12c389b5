/*
 * Supplies the answers for converting between tables and text, then runs the conversions. Each Run
 * function asks the installed dialogs object, stops with false if the answer is empty, and
 * otherwise performs the operation on the document. The default object shows nothing: it returns
 * the preselected separator, or a guess made by counting separators in the selected paragraphs.
 */
#include "app/TableConversionDialogs.h"

#include "document/OperationDispatcher.h"
#include "document/SelectionQueries.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TTableRow.h"
#include "editing/TableTextConversion.h"
#include "foundation/TOptionsHolder.h"

#include <algorithm>
#include <vector>

namespace {

// Declared before slot, which refers to it, so it is constructed first and destroyed last.
TableConversionDialogs preselected;
ServiceSlot<TableConversionDialogs> slot =
    ServiceSlot<TableConversionDialogs>::Optional("table conversion dialogs", preselected);

constexpr char16_t kHyphen = u'-';
constexpr char16_t kNonBreakingHyphenChar = scNonBreakingHyphen;

bool CountsAs(char16_t ch, char16_t separator)
{
    if (separator != kHyphen)
        return ch == separator;
    // Looking for a hyphen also accepts the non-breaking hyphen, the en dash and the em dash.
    return ch == kHyphen || ch == kNonBreakingHyphenChar || ch == 0x2013 || ch == 0x2014;
}

// The separators in the selected part of each selected paragraph.
std::vector<int32_t> CountPerParagraph(const TDoc &doc, const TTextRange &span, char16_t separator)
{
    std::vector<int32_t> counts;
    for (int32_t p = span.Start.Par; p <= span.End.Par; ++p) {
        const TPar &par = *doc.ParagraphAt(p);
        // Only the first and last paragraphs are cut to the selection; those between are counted
        // whole.
        const int32_t from = p == span.Start.Par ? span.Start.Offset : 0;
        const int32_t to = p == span.End.Par ? span.End.Offset : par.Length();
        int32_t n = 0;
        for (int32_t at = from; at < to; ++at)
            n += CountsAs(par.CharAt(at), separator) ? 1 : 0;
        counts.push_back(n);
    }
    return counts;
}

} // namespace

std::optional<int32_t> TableConversionDialogs::ChooseCellSeparator(int32_t preset)
{
    return PreselectedCellSeparator(preset);
}

std::optional<TTextToTableChoice> TableConversionDialogs::ChooseTextToTable(TDoc &doc)
{
    return GuessTextToTable(doc);
}

int32_t PreselectedCellSeparator(int32_t preset)
{
    // Paragraph marks are 2, below the space character, so without this test they would turn into
    // tabs.
    if (preset == kSeparateByParagraphs || preset == kSeparateByCommas)
        return preset;
    return preset < ' ' ? kSeparateByTabs : preset;
}

TTextToTableChoice GuessTextToTable(TDoc &doc)
{
    // With no selection the span stays empty at the caret, every count is 0, and the result is one
    // row and one column split at paragraphs.
    TTextRange span{doc.Caret, doc.Caret};
    if (HasSelection(doc))
        GetFragmentSpan(doc.Selection(), span);
    // A selection ending at the very start of a paragraph takes nothing from it. Paragraphs 3 to 5
    // with end offset 0 become 3 to 4, giving 2 rows.
    if (span.End.Par > span.Start.Par && span.End.Offset == 0)
        --span.End.Par, span.End.Offset = doc.ParagraphAt(span.End.Par)->Length();
    TTextToTableChoice choice;
    choice.Rows = span.End.Par - span.Start.Par + 1;
    for (const char16_t separator : {u'\t', u',', kHyphen}) {
        const std::vector<int32_t> counts = CountPerParagraph(doc, span, separator);
        // Counts of 2, 2, 2 are accepted and give 3 columns; 2, 1, 2 or all zeros move on to the
        // next separator.
        if (counts.front() == 0 ||
            std::any_of(counts.begin(), counts.end(), [&](int32_t n) { return n != counts[0]; }))
            continue;
        choice.Separator = separator;
        choice.Columns = std::min(counts.front() + 1, kMaxTableCells);
        return choice;
    }
    return choice;
}

ServiceSlot<TableConversionDialogs> &TableConversionDialogsSlot()
{
    return slot;
}

TableConversionDialogs &GetTableConversionDialogs()
{
    return slot.Get();
}

bool RunConvertTableToText(TDoc &doc)
{
    int32_t &stored = GetOptionsHolder().General.TableToText_CellSep;
    const std::optional<int32_t> separator =
        GetTableConversionDialogs().ChooseCellSeparator(stored);
    if (!separator)
        return false;
    // Written through the reference into the options before Perform, which is given no separator
    // argument. A cancelled dialog leaves the old value.
    stored = *separator;
    return Perform(doc, ocConvertTableToText);
}

bool RunConvertTextToTable(TDoc &doc)
{
    std::optional<TTextToTableChoice> choice = GetTableConversionDialogs().ChooseTextToTable(doc);
    if (!choice)
        return false;
    return PerformWith3Args(doc, ocConvertTextToTable, &choice->Columns, &choice->Separator,
                            &choice->Rows);
}
