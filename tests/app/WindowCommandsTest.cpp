// The window commands of the running program: tiling and cascading the document windows
// over the document area, and activating a document from the window list.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/WindowTiling.h"
#include "document/TDoc.h"

#include <QMdiSubWindow>

#include <ostream>

void PrintTo(const TRect &r, std::ostream *out)
{
    *out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

class WindowCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        for (int i = 0; i < 2; ++i)
            ExecuteCommand(kCmdCreateANewDocument);
    }

    QRect Frame(int index) const
    {
        return area_.subWindowList(QMdiArea::CreationOrder).at(index)->geometry();
    }

private:
    ScriptedFileDialogs dialogs_;
};

TEST(WindowTiling, WindowsShareTheAreaInStripsOrAGrid)
{
    const struct
    {
        int32_t count;
        bool sideBySide;
        std::vector<TRect> bounds;
    } cases[] = {
        {1, true, {{0, 0, 900, 600}}},
        {2, true, {{0, 0, 450, 600}, {450, 0, 900, 600}}},
        {2, false, {{0, 0, 900, 300}, {0, 300, 900, 600}}},
        {3, true, {{0, 0, 300, 600}, {300, 0, 600, 600}, {600, 0, 900, 600}}},
        // Four and more make a grid; the later columns take the odd windows.
        {4,
         false,
         {{0, 0, 450, 300}, {450, 0, 900, 300}, {0, 300, 450, 600}, {450, 300, 900, 600}}},
        {5,
         true,
         {{0, 0, 300, 600},
          {300, 0, 600, 300},
          {300, 300, 600, 600},
          {600, 0, 900, 300},
          {600, 300, 900, 600}}},
        {0, true, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TiledWindowBounds(c.count, {900, 600}, c.sideBySide), c.bounds)
            << c.count << (c.sideBySide ? " side by side" : " one above another");
    }
}

TEST_F(WindowCommandsTest, TilingPutsTheWindowsSideBySideOrOneAboveTheOther)
{
    const QSize area = area_.viewport()->size();
    ASSERT_TRUE(IsCommandEnabled(kCmdTileVertical));
    ExecuteCommand(kCmdTileVertical);
    EXPECT_EQ(Frame(0), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(Frame(1).left(), area.width() / 2);
    EXPECT_EQ(Frame(1).top(), 0);

    ExecuteCommand(kCmdTileHorizontal);
    EXPECT_EQ(Frame(0), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(Frame(1).top(), area.height() / 2);
    EXPECT_EQ(Frame(1).left(), 0);

    ExecuteCommand(kCmdCascade);
    EXPECT_LT(Frame(0).top(), Frame(1).top()) << "cascaded: each window below the one before";
}

TEST_F(WindowCommandsTest, WindowListItemsActivateTheirDocument)
{
    ASSERT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(1));
    ASSERT_TRUE(IsCommandEnabled(kCmdActivateDocument1));
    EXPECT_FALSE(IsCommandEnabled(kCmdActivateDocument3)) << "only two documents are open";
    ExecuteCommand(kCmdActivateDocument1);
    EXPECT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(0));
    ExecuteCommand(kCmdActivateDocument2);
    EXPECT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(1));
}

} // namespace
