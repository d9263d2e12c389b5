/*
 * Tests the theme service in two ways. The first two tests need no application: they check static
 * functions that turn an element number into a part. The others start the GUI application, then
 * check that theme handles are renewed after style and palette changes and that different states
 * give different pixels. Style and palette belong to the whole application, so a test that changes
 * them affects those after it.
 */
#include "platform/TThemeServices.h"
#include "tests/support/GuiApp.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::TThemePart;
using platform::TThemeServices;

// Elements run in blocks, each counting its state from 1. Elements 6 to 13 are the second part, so
// 13 gives state 13 - 5 = 8, and 14 starts the third part at state 1. An element below the range
// gives all zeros.
TEST(TThemeServices, ButtonElementsMapToPartsAndStates)
{
    const struct
    {
        int32_t element;
        TThemePart part;
    } cases[] = {
        {0, {0, 0, 1}},  {1, {0, 1, 1}},   {5, {0, 1, 5}},  {6, {0, 2, 1}},
        {13, {0, 2, 8}}, {14, {0, 3, 1}},  {21, {0, 3, 8}}, {22, {0, 4, 1}},
        {23, {0, 4, 2}}, {24, {0, 0, 25}}, {-1, {0, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TThemeServices::ButtonPartOf(c.element), c.part) << c.element;
}

// Elements 1 and 4 keep their number as the state of part 1, while 0 and 5 fall on part 0.
TEST(TThemeServices, ToolbarElementsMapToToolbarButtonStates)
{
    const struct
    {
        int32_t element;
        TThemePart part;
    } cases[] = {
        {0, {3, 0, 1}},
        {1, {3, 1, 1}},
        {4, {3, 1, 4}},
        {5, {3, 0, 6}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TThemeServices::ToolbarPartOf(c.element), c.part) << c.element;
}

TEST(TThemeServices, AStyleChangeReopensAClassOpenedBefore)
{
    EnsureGuiApp();
    QWidget widget; // style changes reach the application through its widgets
    TThemeServices themes;
    ASSERT_TRUE(themes.ThemesUsable());
    int changes = 0;
    themes.OnThemeChange = [&changes] { ++changes; };
    const int32_t before = themes.GetTheme(platform::tcToolbar);
    // With no change in between, asking again gives the same handle.
    EXPECT_EQ(themes.GetTheme(platform::tcToolbar), before);

    const QString oldStyle = QApplication::style()->name();
    // Picks whichever of the two styles is not in use, so that the style really changes.
    QApplication::setStyle(QStyleFactory::create(oldStyle == "fusion" ? "Windows" : "Fusion"));
    const int32_t after = themes.GetTheme(platform::tcToolbar);
    EXPECT_NE(after, before);
    EXPECT_NE(after, 0);
    // A lower bound, so several notices for one switch also pass.
    EXPECT_GE(changes, 1);

    // A new palette alone, with the style unchanged, must renew the handle too.
    QApplication::setPalette(QPalette(Qt::darkBlue));
    EXPECT_NE(themes.GetTheme(platform::tcToolbar), after);
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setStyle(QStyleFactory::create(oldStyle));
}

// Paints one button element on a fresh white image, so two results differ only through what the
// element draws.
QImage Drawn(TThemeServices &themes, int32_t element)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    themes.DrawBackground(painter, TThemeServices::ButtonPartOf(element), image.rect());
    return image;
}

TEST(TThemeServices, StatesDrawDifferently)
{
    EnsureGuiApp();
    // A fixed style keeps the result independent of the desktop's default.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    TThemeServices themes;
    // Same size, format and fill as in Drawn, so the comparison rests on the pixels.
    QImage blank(20, 20, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    // Unchecked and checked, checked and checked disabled; element 0 draws nothing.
    EXPECT_NE(Drawn(themes, 14), Drawn(themes, 18));
    EXPECT_NE(Drawn(themes, 18), Drawn(themes, 21));
    EXPECT_NE(Drawn(themes, 6), Drawn(themes, 10));
    EXPECT_NE(Drawn(themes, 14), blank);
    EXPECT_EQ(Drawn(themes, 0), blank);
    // The margins are the style's own affair, so only a difference from the outer rectangle is
    // asked for.
    EXPECT_NE(themes.GetContentRect(TThemeServices::ButtonPartOf(1), QRect(0, 0, 80, 24)),
              QRect(0, 0, 80, 24));
}

} // namespace
