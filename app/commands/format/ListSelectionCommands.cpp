/*
 * Replaces the selection with all paragraphs of the current story that share its list, or its list
 * and level. The common paragraph format of the selection supplies both values, a predicate picks
 * the paragraphs, and the collected ranges become the new selection.
 */
#include "app/commands/format/ListSelectionCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/UIUpdate.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/ViewMarksHost.h"
#include "sideboard/ParagraphRanges.h"

namespace {

constexpr uint8_t kNotOneLevel = 33;
constexpr uint8_t kNotOneList = 88;

bool SelectsLevel(TCommandId id)
{
    return id == kCmdSelectListLevel9564 || id == kCmdSelectListLevel9565;
}

} // namespace

bool ListSelectionCommandCarried(TCommandId id)
{
    return id >= kCmdSelectList9562 && id <= kCmdSelectListLevel9565;
}

bool IsListSelectionCommandEnabled(TCommandId id, const TListFacts &facts,
                                   const EnabledRuleContext &c)
{
    if (facts.OneList == kNoHandle)
        return c.Disable(kNotOneList);
    // The level matters only to the level commands; an unset one means the selection has no common
    // level.
    return !SelectsLevel(id) || !IsParAttrUnset(c.doc->SelectionParFormat, pfListLevel) ||
           c.Disable(kNotOneLevel);
}

bool ExecuteListSelectionCommand(TDoc &doc, TCommandId id)
{
    if (!ListSelectionCommandCarried(id))
        return false;
    const TParAttrs &common = doc.SelectionParFormat;
    // A carried id counts as run even when there is no common list to select.
    if (IsParAttrUnset(common, pfList) || common.List <= 0)
        return true;
    const int32_t list = common.List;
    const bool byLevel = SelectsLevel(id);
    if (byLevel && IsParAttrUnset(common, pfListLevel))
        return true;
    const int32_t level = common.ListLevel;
    TTextRange story{};
    MakeCurrentStoryRange(doc, story);
    const auto inList = [&doc, list, byLevel, level](int32_t par) {
        const TParAttrs &attrs = doc.ParagraphAt(par)->Attrs();
        return attrs.List == list && (!byLevel || attrs.ListLevel == level);
    };
    TCompoundFragment fragment;
    // With no matching paragraph the old selection stays, and the first range read below is sure
    // to exist.
    if (CollectParagraphRanges(doc, story, inList, fragment) == 0)
        return true;
    SelectParagraphRanges(doc, fragment);
    // The caret follows the new selection, so this must come after it is set.
    doc.Caret = doc.Selection().GetRange(0)->Start;
    RepaintView(doc);
    RequestUIUpdate();
    return true;
}
