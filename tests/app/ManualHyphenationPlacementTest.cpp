// The Manual Hyphenation dialog's place: centred over the main window and raised by 15
// percent of its client height the first time, then where its left and bottom edges were.
#include "app/dialogs/ManualHyphenationPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(ManualHyphenationPlacementTest, FirstCentredAndRaisedThenWhereItWasLeft)
{
    const QRect main(100, 50, 1000, 800); // centre (599, 449)
    const QSize dialog(400, 200);
    EXPECT_EQ(ManualHyphenationTopLeft(main, dialog, std::nullopt), QPoint(399, 229));
    // The bottom-left corner stays even when the dialog's height changed.
    EXPECT_EQ(ManualHyphenationTopLeft(main, dialog, QPoint(30, 700)), QPoint(30, 501));
    EXPECT_EQ(ManualHyphenationTopLeft(main, QSize(400, 300), QPoint(30, 700)), QPoint(30, 401));
}

} // namespace
