/*
 * Builds the sorted list of styles and picks the current line, by remembered name first and by the
 * caret's style number otherwise. Line numbers and style numbers differ once the list is sorted,
 * so each line carries its style's index.
 */
#include "sideboard/board/StylesPageChoice.h"

#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/styles/TStyle.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/TopIndexMemory.h"

#include <algorithm>

namespace {

int32_t LineOfStyle(const std::vector<TStyleLine> &lines, int32_t style)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].style == style)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t LineOfName(const std::vector<TStyleLine> &lines, const WideString &name)
{
    // An empty name means nothing is remembered and matches no line.
    for (size_t i = 0; i < lines.size() && !name.empty(); ++i)
        if (lines[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t CaretStyle(const TDoc &doc)
{
    // The -1 returned here matches no line, as listed styles count from 0.
    if (IsTableRowEndSelected(doc))
        return -1;
    const int32_t style = GetParAttr(doc.SelectionParFormat, pfStyle);
    return style == kUnsetParAttr ? -1 : style;
}

} // namespace

TStylesPageChoice ChooseStylesPageItems(const TDoc &doc, int32_t top, int32_t rows)
{
    TStylesPageChoice choice;
    const TStyleList &styles = doc.Styles();
    for (int32_t i = 0; i < styles.Count(); ++i)
        choice.lines.push_back({styles[i].Name, i});
    std::stable_sort(choice.lines.begin(), choice.lines.end(),
                     [](const TStyleLine &a, const TStyleLine &b) { return a.name < b.name; });
    choice.top = top;
    choice.current = LineOfName(choice.lines, BoardMemoriesOf(doc).styleName);
    if (choice.current >= 0)
        return choice;
    choice.current = LineOfStyle(choice.lines, CaretStyle(doc));
    choice.fromCaret = choice.current >= 0;
    if (choice.fromCaret)
        choice.top = ScrollTopToShow(top, choice.current, rows);
    return choice;
}
