// The find panel's view: the documents paint its hits only while it shows, so they are
// told to repaint whenever it comes and goes (a board page switched away from it left
// the hits painted).
#include "sideboard/find/TFindPanel.h"
#include "tests/support/GuiApp.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(FindPanelViewTest, ShowingAndHidingThePanelRepaintsTheDocuments)
{
    EnsureGuiApp();
    QWidget host;
    auto *panel = new TFindPanel(&host);
    int repaints = 0;
    panel->ResultMarksShownChanged = [&repaints] { ++repaints; };
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(repaints, 1);
    panel->hide();
    EXPECT_EQ(repaints, 2);
    panel->show();
    EXPECT_EQ(repaints, 3);
}

} // namespace
