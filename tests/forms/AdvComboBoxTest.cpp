#include "forms/TAdvComboBox.h"
#include "forms/TComboBoxHint.h"
#include "foundation/ProgramEvents.h"
#include "tests/forms/TestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

class RecordedEvents : public ProgramEventSink
{
public:
    void FireEvent(int32_t id) override { ids.push_back(id); }
    std::vector<int32_t> ids;
};

class AdvComboBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        combo = new TAdvComboBox(&window);
        combo->addItems({"Normal", "Heading 1", "Heading 2", "Heading 3", "Quote"});
        combo->setCurrentIndex(1);
        combo->setGeometry(10, 10, 150, 24);
    }
    void TearDown() override { combo->hidePopup(); }
    void ShowAt(QPoint topLeft)
    {
        window.setGeometry(QRect(topLeft, QSize(170, 44)));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        combo->setFocus();
    }
    void KeyInList(Qt::Key key) { QTest::keyClick(combo->view(), key); }

    QApplication &app = TestApplication();
    QWidget window;
    TAdvComboBox *combo = nullptr;
    RecordedEvents events;
    ScopedService<ProgramEventSink> listening{ProgramEventSlot(), events};
};

TEST_F(AdvComboBoxTest, ArrowsOpenAClosedListAndKeepTheValue)
{
    ShowAt({100, 100});
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_Down, Qt::NoModifier}, std::pair{Qt::Key_Up, Qt::NoModifier},
          std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        QTest::keyClick(combo, key, modifiers);
        EXPECT_TRUE(combo->IsDroppedDown()) << key;
        EXPECT_EQ(combo->currentIndex(), 1) << key;
        combo->hidePopup();
    }
    EXPECT_EQ(events.ids,
              (std::vector<int32_t>{evDropToolbarList, evDropToolbarList, evDropToolbarList}));
}

TEST_F(AdvComboBoxTest, TheOpenListAppliesOnlyAChoice)
{
    ShowAt({100, 100});
    QSignalSpy changes(combo, &QComboBox::currentIndexChanged);
    bool closed = false;
    combo->OnCloseUp = [&closed] { closed = true; };
    QTest::keyClick(combo, Qt::Key_Down);
    KeyInList(Qt::Key_Down);
    KeyInList(Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(changes.count(), 0);
    KeyInList(Qt::Key_Return);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AdvComboBoxTest, EscapeKeepsTheValueAndTheEditText)
{
    combo->setEditable(true);
    ShowAt({100, 100});
    combo->setEditText("Heading 9");
    QTest::keyClick(combo, Qt::Key_Down);
    KeyInList(Qt::Key_Down);
    KeyInList(Qt::Key_Escape);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->currentText(), "Heading 9");
}

TEST(ComboBoxHintPlacement, BesideTheListOrLeftOfACombo)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize preview(200, 30);
    const struct
    {
        QRect combo;
        int32_t listWidth;
        QPoint expected;
    } cases[] = {
        {{100, 50, 150, 24}, 180, {280, 74}},   // room on the right
        {{1300, 50, 150, 24}, 180, {1100, 74}}, // past the right edge, in the right half
        {{1220, 50, 150, 24}, 180, {1400, 74}}, // ends exactly at the edge
        {{300, 50, 900, 24}, 1200, {1500, 74}}, // past the edge, centre in the left half
    };
    for (const auto &c : cases)
        EXPECT_EQ(TComboBoxHint::PreviewPosition(c.combo, c.listWidth, preview, screen), c.expected)
            << c.combo.left();
}

class ComboBoxHintTest : public AdvComboBoxTest
{
protected:
    void SetUp() override
    {
        AdvComboBoxTest::SetUp();
        hint = new TComboBoxHint(combo, 200, 30, [this](TComboBoxHint &shown, QPainter &) {
            painted.push_back(shown.ShownIndex);
        });
    }

    TComboBoxHint *hint = nullptr; // the combo owns it
    std::vector<int32_t> painted;
};

TEST_F(ComboBoxHintTest, ThePreviewRepaintsOncePerHighlightedItem)
{
    ShowAt({100, 100});
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_TRUE(hint->isVisible());
    QTest::qWait(20);
    painted.clear();
    KeyInList(Qt::Key_Down);
    KeyInList(Qt::Key_Down);
    KeyInList(Qt::Key_Up);
    // The mouse over the items: moving within one item paints nothing more.
    QAbstractItemView *list = combo->view();
    const QRect item0 = list->visualRect(combo->model()->index(0, 0));
    for (QPoint at : {item0.center(), item0.center() + QPoint(5, 0),
                      item0.center() + QPoint(0, item0.height())})
        QTest::mouseMove(list->viewport(), at);
    QTest::qWait(20);
    EXPECT_EQ(painted, (std::vector<int32_t>{2, 3, 2, 0, 1}));
    KeyInList(Qt::Key_Escape);
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(ComboBoxHintTest, NearTheRightEdgeThePreviewStandsLeftOfTheCombo)
{
    const QRect screen = combo->screen()->geometry();
    ShowAt({screen.right() - 180, 100});
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_TRUE(hint->isVisible());
    const QPoint comboLeft = combo->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(hint->geometry().right(), comboLeft.x() - 1);
    EXPECT_EQ(hint->y(), comboLeft.y() + combo->height());
}

} // namespace
