// The browse list's window: one list at a time, nothing for no strings, the place kept
// for the next list, and the navigation buttons drawn from their picture in the enabled
// or the disabled colours.
#include "forms/TBrowseStrListForm.h"
#include "foundation/colors/GuiColorScheme.h"
#include "platform/QtGeometry.h"
#include "platform/SystemColors.h"
#include "tests/forms/BookmarkNames.h"
#include "tests/forms/TestApplication.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// How many pixels of the rectangle have the colour.
int32_t CountColor(const QImage &image, const TRect &r, uint32_t color)
{
    int32_t count = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            count += platform::ColorRefOf(image.pixelColor(x, y)) == color;
    return count;
}

class BrowseStrListFormTest : public testing::Test
{
protected:
    void SetUp() override { TestApplication(); }
    void TearDown() override
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (dynamic_cast<TBrowseStrListForm *>(widget))
                widget->close();
        FlushDeletes();
    }
};

TEST_F(BrowseStrListFormTest, OneListAtATimeAndNoneForNoStrings)
{
    EXPECT_EQ(ShowBrowseList({}, {INT32_MIN, 0}, nullptr, nullptr), nullptr);
    EXPECT_FALSE(BrowseListOpen());

    int32_t chosen = -1;
    TBrowseStrListForm *first = ShowBrowseList(
        Names(3), {10, 10}, [&](int32_t i) { chosen = i; }, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    TBrowseStrListForm *second = ShowBrowseList(Names(5), {10, 10}, nullptr, nullptr);
    FlushDeletes();
    EXPECT_TRUE(BrowseListOpen());
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_TRUE(dynamic_cast<TBrowseStrListForm *>(widget) == nullptr || widget == second);
    QTest::keyClick(second, Qt::Key_Escape);
    FlushDeletes();
    EXPECT_FALSE(BrowseListOpen());
    EXPECT_EQ(chosen, -1) << "the replaced list chose nothing";
}

TEST_F(BrowseStrListFormTest, TheNextListOpensWhereTheLastWasLeft)
{
    TBrowseStrListForm *list = ShowBrowseList(Names(200), {10, 10}, nullptr, nullptr);
    ASSERT_TRUE(list->Model().ScrollButtons);
    QTest::keyClick(list, Qt::Key_End);
    const int32_t top = list->Model().TopRow;
    QTest::keyClick(list, Qt::Key_Escape);
    FlushDeletes();
    list = ShowBrowseList(Names(200), {10, 10}, nullptr, nullptr);
    EXPECT_EQ(list->Model().TopRow, top);
    EXPECT_EQ(list->Model().ItemIndex, 199);
}

// Every item fits its band whole, the widest too, whatever fraction of a pixel its width
// has.
TEST_F(BrowseStrListFormTest, TheWidestItemIsShownWithoutAnEllipsis)
{
    const std::vector<WideString> names = {u"Appendix_01", u"Summary_10",   u"Overview_16",
                                           u"Glossary_23", u"iiiiiiiiiiil", u"WWWWMMMM"};
    TBrowseStrListForm *list = ShowBrowseList(names, {10, 10}, nullptr, nullptr);
    const QFontMetrics metrics(list->font());
    for (size_t i = 0; i < names.size(); ++i) {
        const QString text = QString::fromStdU16String(names[i]);
        const int32_t room =
            list->Model().RowRect(int32_t(i)).Width() - TBrowseListModel::kTextRoom;
        EXPECT_EQ(metrics.elidedText(text, Qt::ElideRight, room), text);
    }
}

// At the top the upward buttons are drawn in the disabled colour and the downward ones in
// the enabled colour; at the end the other way round.
TEST_F(BrowseStrListFormTest, NavigationButtonsShowWhetherTheyCanScroll)
{
    TBrowseStrListForm *list = ShowBrowseList(Names(200), {10, 10}, nullptr, nullptr);
    const TBrowseListModel &m = list->Model();
    const uint32_t enabled = GuiColors().FaceTextColor;
    const uint32_t disabled = GuiColors().GrayTextColor;
    ASSERT_NE(enabled, disabled);
    for (int32_t step = 0; step < 2; ++step) {
        const QImage shown = list->grab().toImage();
        for (uint8_t b = 0; b < TBrowseListModel::kNavButtonCount; ++b) {
            SCOPED_TRACE(int(b));
            const bool can = m.CanScroll(b);
            EXPECT_EQ(can, b < 3 ? step == 1 : step == 0);
            EXPECT_GT(CountColor(shown, m.NavButtons[b], can ? enabled : disabled), 0);
            EXPECT_EQ(CountColor(shown, m.NavButtons[b], can ? disabled : enabled), 0);
        }
        QTest::keyClick(list, Qt::Key_End);
    }
}

} // namespace
