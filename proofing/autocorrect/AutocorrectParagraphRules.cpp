// The rules that remake a whole paragraph typed in a pattern: a table from bars and tabs,
// a horizontal line from dashes.
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableTemplate.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paste/Paste.h"
#include "editing/tables/NewTableLook.h"
#include "editing/tables/TableOperations.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/TMemory.h"
#include "foundation/TTabManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/autocorrect/AutocorrectCharacters.h"
#include "proofing/autocorrect/AutocorrectEngineCall.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char16_t kTab = 0x0009, kPageBreak = 0x000C, kColumnBreak = 0x000F;
constexpr int32_t kMaxPatternColumns = 63;
constexpr int32_t kColumnWithoutStop = 180; // twips a column takes past the last stop

bool IsColumnEdge(char16_t ch)
{
    return ch == u'+' || ch == u'|';
}

// The tab count of each column of "|<tabs>|<tabs>|"; nothing when the text is not one.
std::vector<int32_t> PatternColumns(std::u16string_view text)
{
    if (text.size() < 3 || !IsColumnEdge(text[0]))
        return {};
    std::vector<int32_t> columns;
    for (size_t at = 1; at < text.size();) {
        size_t tabs = at;
        while (tabs < text.size() && text[tabs] == kTab)
            ++tabs;
        if (tabs == at || tabs == text.size() || !IsColumnEdge(text[tabs]))
            return {};
        columns.push_back(static_cast<int32_t>(tabs - at));
        if (columns.size() > kMaxPatternColumns)
            return {};
        at = tabs + 1;
    }
    return columns;
}

// The right edges the columns' tabs reach from left in the paragraph's stops (bar tabs
// skipped), or 180 twips on for each tab past the last stop.
std::vector<int32_t> ColumnEdges(const TParAttrs &attrs, int32_t defaultTab, int32_t left,
                                 const std::vector<int32_t> &columns)
{
    TTabManager &tabs = TabManager();
    tabs.BuildParagraphTabs(attrs.TabTable, attrs.RightIndent, defaultTab);
    std::vector<int32_t> stops;
    for (TTabWord word : tabs.WorkingTable())
        if (TabWordType(word) != ttBar)
            stops.push_back(TabWordPosition(word));
    std::vector<int32_t> edges;
    int32_t edge = left;
    for (int32_t count : columns) {
        for (int32_t i = 0; i < count; ++i) {
            auto next = std::upper_bound(stops.begin(), stops.end(), edge);
            edge = next != stops.end() ? *next : edge + kColumnWithoutStop;
        }
        edges.push_back(edge);
    }
    return edges;
}

// A break counts as a dash to the character sets, but a paragraph of breaks is no line.
bool IsTypedDash(char16_t ch)
{
    return ch != kPageBreak && ch != kColumnBreak && IsAutocorrectDash(ch);
}

} // namespace

// Rule 15: "|<tab>|<tab><tab>|" and Enter make a one-row table whose columns end where the
// tabs reached.
void AutocorrectEngineCall::TableFromPattern()
{
    if (!On(acfTables) || mode_ != acmAfterTyping || IsParInTable(doc_, pos_.Par) ||
        Length() <= 3 || !IsColumnEdge(At(0)))
        return;
    const std::vector<int32_t> columns =
        PatternColumns(std::u16string_view(Plain()).substr(0, static_cast<size_t>(Length() - 1)));
    if (columns.empty())
        return;
    const TParAttrs attrs = Par().Attrs();
    const int32_t left = attrs.LeftIndent + attrs.FirstIndent;
    const std::vector<int32_t> edges = ColumnEdges(attrs, doc_.DefaultTabWidth, left, columns);
    const auto count = static_cast<int32_t>(columns.size());
    std::vector<TTableRow> rows{NewRowLook(0, 1, count, LoadTableTemplateRows())};
    TTableRow &row = rows.front();
    row.RelativeWidth = 0;
    row.LeftEdge = left;
    for (int32_t j = 0; j < count; ++j)
        row.Cells[j].RightEdge = edges[static_cast<size_t>(j)];
    report_.Word = Text(0, Length() - 1);
    Delete(0, Length() - 1);
    SetPos(pos_.Par, 0, doc_.Caret);
    ResetFragment(doc_.Selection());
    InsertNewTable(doc_, 1, count, &rows, false);
    // The row carries the indent now; the cells' text starts at their left edges.
    TParAttrs flush = AllUnsetParAttrs();
    flush.FirstIndent = 0;
    flush.LeftIndent = 0;
    flush.RightIndent = 0;
    flush.Alignment = 0;
    TTextRange cells;
    MakeParRange(pos_.Par, 0, 0, cells);
    cells.End.Par = pos_.Par + count - 1;
    FormatParagraphs(doc_, nullptr, &cells, flush);
    plain_.clear();
    report_.TableMade = true;
}

// Rule 16: a paragraph of three dashes (or two typographic ones) becomes a horizontal
// line. Only a paragraph of nothing but the dashes: text after them would be lost.
void AutocorrectEngineCall::HorizontalLine()
{
    if (!On(acfHorizontalLine))
        return;
    const int32_t length = Length() - 1; // without the mark
    const bool three =
        length == 3 && IsTypedDash(At(0)) && IsTypedDash(At(1)) && IsTypedDash(At(2));
    const bool two = length == 2 && IsTypedDash(At(0)) && IsTypedDash(At(1)) && At(0) != u'-';
    if (!three && !two)
        return;
    report_.Word = Text(0, length);
    Delete(0, length);
    const AnsiString rtf = "{\\rtf1\\ansi{\\pict{\\*\\picprop" +
                           GetOptionsHolder().General.HRProps +
                           "{\\sp{\\sn fHorizRule}{\\sv 1}}}}}";
    TMemory data;
    data.Append(rtf.data(), static_cast<int32_t>(rtf.size()));
    const int32_t emptied = Length();
    SetPos(pos_.Par, 0, doc_.Caret);
    ResetFragment(doc_.Selection());
    TPasteData paste;
    paste.Source = psRtfData;
    paste.Command = kCmdPaste;
    paste.Data = &data;
    // The line is the program's own content, pasted as a clip.
    DispatcherFlagScope clip(ddfPastingOwnContent);
    Paste(doc_, paste);
    plain_.clear();
    pos_.Offset += Length() - emptied;
}
