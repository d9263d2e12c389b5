#include "app/commands/view/ToolbarControlCommands.h"

#include "app/shell/toolbars/CommandBarLayout.h"
#include "app/shell/toolbars/TCommandBarBand.h"

#include <utility>

TCommandId ToolbarControlOf(TCommandId id)
{
    switch (id) {
    case kCmdOpenZoomListBox:
        return kComboZoom;
    case kCmdOpenStyleListBox:
        return kComboStyle;
    case kCmdOpenFontListBox:
        return kComboFont;
    case kCmdOpenFontSizeListBox:
        return kComboFontSize;
    case kCmdSplitSettings:
    case kCmdSpacingBeforeAfter:
    case kCmdChangeSectionBreakType:
    case kCmdInsertItem:
    case kCmdSelectItem:
    case kCmdCellAlignment:
        return id;
    default:
        return 0;
    }
}

bool ToolbarControlCommandCarried(TCommandId id)
{
    const TCommandId control = ToolbarControlOf(id);
    const TCommandBarBand *band = MainCommandBand();
    return control != 0 && band != nullptr && band->isVisible() && band->HasControl(control);
}

TCommandExecutor WithToolbarControls(TCommandExecutor executor)
{
    return [executor = std::move(executor)](TCommandId id) {
        const TCommandId control = ToolbarControlOf(id);
        if (TCommandBarBand *band = MainCommandBand(); control != 0 && band != nullptr &&
                                                       band->isVisible() &&
                                                       band->OpenCommandControl(control))
            return true;
        return executor ? executor(id) : false;
    };
}
