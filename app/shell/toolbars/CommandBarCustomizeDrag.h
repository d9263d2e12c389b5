#pragma once
// Customize mode's drags of commands between the toolbars and the list of available commands,
// and the edits of the customised toolbar's command list they make.
#include "embedded/CommandIds.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QMimeData;
class QWidget;
class TCommandBar;

namespace command_bar {

// What a dragged control carries: where it comes from and which entry it is.
struct DraggedCommand
{
    bool fromList = false;
    int type = -1;
    int32_t listIndex = 0;
    TCommandId command = 0;
};

// The command a drag carries; none when the data is not a dragged command.
std::optional<DraggedCommand> DecodeDragged(const QMimeData *mime);
// The customised toolbar's own command list, copied from its default when it has none.
std::vector<int32_t> &EditableCommands(int type);
// The bars are rebuilt once the drag that changed them has ended.
void CommandsChangedLater();
// Drags a control of the bar (a button or a combo box) in customize mode: onto another
// place or toolbar, or off every toolbar, which removes it.
void RunCustomizeDrag(QWidget &control, TCommandBar &bar, int32_t listIndex, TCommandId command,
                      const std::function<void(bool down)> &setDown);

} // namespace command_bar
