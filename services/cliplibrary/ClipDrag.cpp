#include "services/cliplibrary/ClipDrag.h"

#include "platform/ClipboardFormats.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

namespace {

QString ClipType()
{
    return QString::fromStdString(platform::ClipLibraryMimeType());
}

} // namespace

QMimeData *NewClipDragData()
{
    auto *data = new QMimeData;
    data->setData(ClipType(), QByteArray());
    return data;
}

bool IsClipDragData(const QMimeData &data)
{
    return data.hasFormat(ClipType());
}

Qt::DropAction RunClipDrag(QWidget &source)
{
    auto *drag = new QDrag(&source);
    drag->setMimeData(NewClipDragData());
    const Qt::DropAction action = drag->exec(Qt::CopyAction, Qt::CopyAction);
    drag->deleteLater();
    return action;
}
