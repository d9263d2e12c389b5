#include "forms/ControlCursor.h"

#include <QWidget>

#include <utility>

namespace {

constexpr std::pair<int32_t, Qt::CursorShape> kSystemCursors[] = {
    {1, Qt::ArrowCursor},     {2, Qt::SizeBDiagCursor}, {3, Qt::SizeVerCursor},
    {4, Qt::SizeFDiagCursor}, {5, Qt::SizeHorCursor},   {6, Qt::WaitCursor},
    {7, Qt::ForbiddenCursor}, {9, Qt::IBeamCursor},     {20, Qt::PointingHandCursor},
};

} // namespace

bool SetControlCursor(QWidget &control, int32_t cursor)
{
    for (const auto &[number, shape] : kSystemCursors) {
        if (number == cursor) {
            control.setCursor(shape);
            return true;
        }
    }
    return false;
}
