/*
 * Carries a command through a Qt drag as four numbers in a private MIME format and edits the
 * stored toolbar lists when it is dragged away. RunCustomizeDrag encodes the source and blocks
 * until the drop; a drop target reads the data back with DecodeDragged. Changes go through
 * EditableCommands and are followed by CommandsChangedLater.
 */
#include "app/shell/toolbars/CommandBarCustomizeDrag.h"

#include "app/shell/toolbars/CommandBarLayout.h"
#include "app/shell/toolbars/TCommandBar.h"
#include "app/shell/toolbars/TToolbarManager.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QTimer>

namespace command_bar {
namespace {

constexpr char kCommandMime[] = "application/x-quillmar-toolbar-command";

// Entry 2 of toolbar 5 with command 206100, not from the list, becomes "0 5 2 206100";
// DecodeDragged relies on this order and the single spaces.
QByteArray EncodeDragged(const DraggedCommand &d)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(int(d.fromList))
        .arg(d.type)
        .arg(d.listIndex)
        .arg(d.command)
        .toLatin1();
}

} // namespace

std::optional<DraggedCommand> DecodeDragged(const QMimeData *mime)
{
    if (mime == nullptr || !mime->hasFormat(QLatin1String(kCommandMime)))
        return std::nullopt;
    const QList<QByteArray> parts = mime->data(QLatin1String(kCommandMime)).split(' ');
    if (parts.size() != 4)
        return std::nullopt;
    return DraggedCommand{parts[0] == "1", parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

std::vector<int32_t> &EditableCommands(int type)
{
    TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    // The type indexes the array directly, so it must be a valid toolbar type; RunCustomizeDrag
    // rules out negative ones first.
    auto &stored = settings.CommandLists[static_cast<size_t>(type)];
    if (!stored)
        stored = ToolbarCommandList(settings, type);
    settings.Customized = true;
    return *stored;
}

void CommandsChangedLater()
{
    // Runs only after control returns to the event loop, so a rebuild cannot destroy a control
    // whose handler is still on the stack.
    QTimer::singleShot(0, qApp, [] { ToolbarCustomizingSlot().Get().CommandsChanged(); });
}

void RunCustomizeDrag(QWidget &control, TCommandBar &bar, int32_t listIndex, TCommandId command,
                      const std::function<void(bool down)> &setDown)
{
    DraggedCommand dragged{bar.HintAtPointer, bar.Tag, listIndex, command};
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(kCommandMime), EncodeDragged(dragged));
    auto *drag = new QDrag(&control);
    drag->setMimeData(mime);
    drag->setPixmap(control.grab());
    setDown(true);
    // exec runs its own event loop, in which the control or the bar may be deleted; the guarded
    // pointers reveal that afterwards.
    QPointer<QWidget> self(&control);
    QPointer<TCommandBar> owner(&bar);
    const Qt::DropAction done = drag->exec(Qt::MoveAction | Qt::CopyAction);
    if (self)
        setDown(false);
    // Dropped on no toolbar, away from its own bar: the command leaves the toolbar.
    if (done == Qt::IgnoreAction && !dragged.fromList && dragged.type >= 0) {
        // A bar deleted meanwhile counts as not under the pointer, so the command is still
        // removed. A drop back on its own bar changes nothing here.
        const bool overOwnBar =
            owner && owner->rect().contains(owner->mapFromGlobal(QCursor::pos()));
        if (!overOwnBar) {
            RemoveToolbarCommand(EditableCommands(dragged.type), dragged.listIndex);
            CommandsChangedLater();
        }
    }
}

} // namespace command_bar
