#pragma once
// Dragging the current clip out of the Clip Library page: the drag carries one type of this
// running instance and no data, so only the program's own document windows take it, and
// they insert the current clip.
#include <Qt>

class QMimeData;
class QWidget;

// The data of a clip drag: the instance's clip library type with an empty value.
QMimeData *NewClipDragData();
// Whether the dragged data is a clip of this instance.
bool IsClipDragData(const QMimeData &data);
// Runs the drag from source with copying as the only effect; the action the drop took.
Qt::DropAction RunClipDrag(QWidget &source);
