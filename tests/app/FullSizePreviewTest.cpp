// The full-size preview of list items: where its window goes near the work area's edges,
// the button the idle step shows over an item with a preview, and the window it opens and
// a key closes.
#include "app/FullSizePreview.h"
#include "tests/support/GuiApp.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Tests the preview first as plain geometry and then as live widgets. The second test registers a
// list as the preview source, moves the real cursor over its rows and calls the idle step by hand,
// which shows or hides the button according to what the source reports under the cursor. Opening
// the preview swaps the button for a window painted by the source, and a key press closes that
// window.
TEST(FullSizePreviewTest, TheWindowCoversTheItemOrFlipsAtTheWorkAreasEdges)
{
    const QRect work(0, 0, 1000, 800);
    struct Case
    {
        const char *name;
        QRect shown;
        QSize size;
        QPoint expected;
    };
    // The window normally starts one pixel up and left of the item: 100, 200 gives 99, 199. At x
    // 800 it would end at 799 + 300 = 1099, past 1000, so it goes to the left: 800 - 300 = 500. At
    // y 700 it would end at 819, past 800, so its bottom meets the item's: 740 - 120 = 620. An
    // item at 0, 0 would give -1, which is held at 0.
    const Case cases[] = {
        {"over the item, one pixel out", QRect(100, 200, 150, 40), QSize(300, 120), {99, 199}},
        {"left of the item near the right edge",
         QRect(800, 200, 150, 40),
         QSize(300, 120),
         {500, 199}},
        {"above the item's bottom near the bottom",
         QRect(100, 700, 150, 40),
         QSize(300, 120),
         {99, 620}},
        {"kept inside at the left and top", QRect(0, 0, 150, 40), QSize(300, 120), {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFullPreviewItem item;
        item.Shown = c.shown;
        EXPECT_EQ(FullPreviewPosition(item, c.size, work), c.expected);
    }
}

// A list whose second row is drawn cut short: its complete picture is three times taller.
class CutShortList : public TFullPreviewSource
{
public:
    QWidget *Control() const override { return list.viewport(); }
    std::optional<TFullPreviewItem> ItemAt(QPoint global) const override
    {
        const int row = list.indexAt(list.viewport()->mapFromGlobal(global)).row();
        // This also covers a point outside the rows, where indexAt gives an invalid index whose
        // row is -1.
        if (row != 1)
            return std::nullopt;
        const QRect shown = list.visualRect(list.model()->index(row, 0));
        TFullPreviewItem item;
        // visualRect is relative to the viewport, while the cursor and the preview window use
        // screen coordinates.
        item.Shown = QRect(list.viewport()->mapToGlobal(shown.topLeft()), shown.size());
        item.Full = QSize(shown.width(), shown.height() * 3);
        item.Button = item.Shown.topRight() - QPoint(26, 0);
        item.Value = row;
        return item;
    }
    void PaintPreview(QPainter &painter, const TFullPreviewItem &,
                      const QRect &target) const override
    {
        // One flat colour lets the test recognise the source's painting from a single pixel.
        painter.fillRect(target, Qt::red);
    }

    mutable QListWidget list;
};

TEST(FullSizePreviewTest, TheButtonShowsOverAnItemWithAPreviewAndOpensIt)
{
    EnsureGuiApp();
    CutShortList source;
    source.list.addItems({"one", "two", "three"});
    source.list.setGeometry(100, 100, 200, 150);
    source.list.show();
    // The source is a local object, so it has to be unregistered before the test ends.
    RegisterFullPreviewSource(source);
    const QRect second = source.list.visualRect(source.list.model()->index(1, 0));
    QCursor::setPos(source.list.viewport()->mapToGlobal(second.center()));
    FullPreviewIdleStep();
    ASSERT_NE(FullPreviewButton(), nullptr);
    EXPECT_TRUE(FullPreviewButton()->isVisible());
    EXPECT_EQ(FullPreviewButton()->toolTip(), "Full preview");

    OpenFullPreview();
    EXPECT_FALSE(FullPreviewButton()->isVisible()) << "the button gives way to the window";
    QWidget *window = FullPreviewWindow();
    ASSERT_NE(window, nullptr);
    // The window adds one pixel on each side of the complete picture, hence 2 in both directions.
    EXPECT_EQ(window->size(), QSize(second.width() + 2, second.height() * 3 + 2));
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), QColor(Qt::red));

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(window, &key);
    QApplication::processEvents();
    // processEvents leaves deferred deletions waiting, so they are sent explicitly before the
    // window is expected to be gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FullPreviewWindow(), nullptr) << "any key closes it";

    QCursor::setPos(source.list.viewport()->mapToGlobal(
        source.list.visualRect(source.list.model()->index(0, 0)).center()));
    FullPreviewIdleStep();
    EXPECT_FALSE(FullPreviewButton()->isVisible()) << "an item without a preview";
    UnregisterFullPreviewSource(source);
}

} // namespace
