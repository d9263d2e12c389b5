#include "forms/ControlCursor.h"
#include "TestApplication.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ControlCursor, SystemCursorsByNumberAndTheRestLeftAlone)
{
    TestApplication();
    struct Case
    {
        int32_t number;
        bool known;
        Qt::CursorShape shape; // the control's cursor afterwards
    } cases[] = {
        {3, true, Qt::SizeVerCursor},       {5, true, Qt::SizeHorCursor},
        {8, false, Qt::SizeHorCursor},      {1, true, Qt::ArrowCursor},
        {20, true, Qt::PointingHandCursor}, {0, false, Qt::PointingHandCursor},
    };
    QWidget control;
    for (const Case &c : cases) {
        EXPECT_EQ(SetControlCursor(control, c.number), c.known) << c.number;
        EXPECT_EQ(control.cursor().shape(), c.shape) << c.number;
    }
}

} // namespace
