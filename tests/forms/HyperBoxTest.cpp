/*
 * Lays out marked-up text and checks the resulting lines, colours, indents and links, then the
 * mouse handling built on them. A test sets Text and VisibleLines before it calls Layout, which
 * fills Lines and Links. PointAt turns the laid-out widths back into coordinates, and these go to
 * LinkAt or to a THyperBoxPointer. Layout must therefore have run before a point is asked for.
 */
#include "forms/HyperBoxLayout.h"
#include "forms/HyperBoxMarkup.h"
#include "forms/HyperBoxPointer.h"
#include "tests/forms/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace hyper;

namespace {

class HyperBoxTest : public testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so no layout state passes from one test to
    // another; the cases inside a test do share one layout.
    void SetUp() override
    {
        TestApplication();
        // The application has to exist before fonts are measured. The size is set in pixels, so
        // the advances do not depend on the screen's resolution.
        layout.Font = QFont("DejaVu Sans");
        layout.Font.setPixelSize(12);
    }
    // The box width that leaves exactly `wrap` pixels for text.
    int32_t BoxFor(int32_t wrap) const { return wrap + 2 * layout.Sizes.LM; }
    int32_t Advance(char16_t c) const { return layout.CharAdvance(QChar(c), false); }
    QStringList LineTexts() const
    {
        // The slices come from the raw text, so trailing spaces and code characters are part of
        // them: an expected line is "MM " and not "MM".
        QStringList texts;
        for (const THyperBoxLine &line : layout.Lines)
            texts << layout.Text.mid(line.StartIndex, line.Count);
        return texts;
    }
    // A point over the code unit at the position (on the first line).
    QPoint PointAt(int32_t position)
    {
        // Valid only after a layout with at least one line, and only for positions on that line,
        // because the widths are summed from its StartIndex.
        const THyperBoxLine &line = layout.Lines.front();
        const int32_t before = std::accumulate(
            line.Widths.begin(), line.Widths.begin() + (position - line.StartIndex), 0);
        // The extra pixel puts the point inside the character instead of on the border with the
        // one before it; half the line height keeps it clear of the line's edges.
        return {layout.Sizes.LM + layout.LineShift(line) + before + 1,
                layout.TopMargin + layout.GetLineHeight() / 2};
    }

    THyperBoxLayout layout;
};

QString Codes(std::initializer_list<char16_t> codes)
{
    QString text;
    for (char16_t c : codes)
        text += QChar(c);
    return text;
}

} // namespace

TEST_F(HyperBoxTest, LinesWrapAtSpacesBreakLongWordsAndKeepRulesAlone)
{
    // Wrap widths are multiples of a measured M, so the cases do not depend on the exact font.
    // With 3 * m, "M", a no-break space and "M" fit but one more M does not, so the break falls
    // between two letters and not at the space.
    const int32_t m = Advance(u'M');
    const struct
    {
        const char *name;
        QString text;
        int32_t wrap;
        QStringList lines;
    } cases[] = {
        {"wraps after a space", "MM MM", 3 * m, {"MM ", "MM"}},
        {"a word wider than the box breaks at the character",
         "MMMMMMM",
         3 * m + 1,
         {"MMM", "MMM", "M"}},
        {"a box narrower than one character: one per line", "MMM", 1, {"M", "M", "M"}},
        {"a no-break space never wraps",
         QString("M") + QChar(kNoBreakSpace) + "MMM",
         3 * m,
         {QString("M") + QChar(kNoBreakSpace) + "M", "MM"}},
        {"a rule ends the line and stands alone",
         "ab" + Codes({kRule}) + "cd",
         1000,
         {"ab", Codes({kRule}), "cd"}},
        {"a line break ends the line after it",
         "ab" + Codes({kLineBreak}) + "cd",
         1000,
         {"ab" + Codes({kLineBreak}), "cd"}},
    };
    for (const auto &c : cases) {
        layout.Text = c.text;
        layout.VisibleLines = kAllLines;
        // The second argument is the width a scroll bar would take; 0 leaves the whole wrap width
        // to the text.
        layout.Layout(BoxFor(c.wrap), 0);
        EXPECT_EQ(LineTexts(), c.lines) << c.name;
    }
}

TEST_F(HyperBoxTest, MarkupStateColoursBandsAndIndentsLines)
{
    // Differs from the 255 used in the cases, so a band shows whether it took the box's colour or
    // the one from the markup.
    layout.BackgroundColor = 0xEEEEEE;
    // The colour is written as a decimal number between two equal codes; with nothing between them
    // the group falls back to BackgroundColor.
    const QString red = Codes({kBackColor}) + "255" + Codes({kBackColor});
    const QString br = Codes({kLineBreak});
    const struct
    {
        const char *name;
        QString text;
        std::vector<uint32_t> fills;
        std::vector<bool> indented;
    } cases[] = {
        {"a background at the line start colours its band",
         red + "ab" + br + "cd",
         {255, 255},
         {false, false}},
        {"after text it colours only the following lines",
         "ab" + red + br + "cd",
         {0xEEEEEE, 255},
         {false, false}},
        {"an empty colour group is the box's background",
         red + "a" + br + Codes({kBackColor, kBackColor}) + "b",
         {255, 0xEEEEEE},
         {false, false}},
        {"a first indent before any text indents the line",
         Codes({kIndent1}) + "ab" + br + "cd",
         {0xEEEEEE, 0xEEEEEE},
         {true, true}},
        {"two first indents on one line cancel",
         Codes({kIndent1, kIndent1}) + "ab",
         {0xEEEEEE},
         {false}},
        {"an indent after text starts with the next line",
         "ab" + Codes({kIndent1}) + br + "cd",
         {0xEEEEEE, 0xEEEEEE},
         {false, true}},
    };
    for (const auto &c : cases) {
        layout.Text = c.text;
        layout.VisibleLines = kAllLines;
        layout.Layout(BoxFor(1000), 0);
        // Stops here on a wrong line count, since the loop below indexes Lines by the expected
        // number.
        ASSERT_EQ(layout.Lines.size(), c.fills.size()) << c.name;
        for (size_t i = 0; i < c.fills.size(); ++i) {
            const THyperBoxLine &line = layout.Lines[i];
            // Start is the state the line is drawn from. Codes ahead of the first text already
            // count in it, while codes after text show up only in the next line's Start: "ab",
            // red, break, "cd" gives 0xEEEEEE and then 255.
            EXPECT_EQ(line.Start.BackColor, c.fills[i]) << c.name << " line " << i;
            EXPECT_EQ(line.Start.Indent1, c.indented[i]) << c.name << " line " << i;
            // Widths holds the character advances alone, and the indent is added once in Width.
            const int32_t advances = std::accumulate(line.Widths.begin(), line.Widths.end(), 0);
            EXPECT_EQ(line.Width, advances + (c.indented[i] ? layout.Sizes.I1 : 0))
                << c.name << " line " << i;
        }
    }
}

// The text has three lines. With two visible, the last allowed first line is 3 - 2 = 1, so 5
// becomes 1; with five visible, everything fits and 2 becomes 0. With kAllLines the value is left
// as it was.
TEST_F(HyperBoxTest, ABarIsNeededOnlyWhenTheLinesDoNotFit)
{
    const QString br = Codes({kLineBreak});
    const struct
    {
        const char *name;
        int32_t visible;
        int32_t firstBefore;
        bool bar;
        int32_t firstAfter;
    } cases[] = {
        {"all lines fit: first line back to 0", 5, 2, false, 0},
        {"as many as the text has: the first line is the owner's", kAllLines, 2, false, 2},
        {"two of three: the first line is limited", 2, 5, true, 1},
    };
    for (const auto &c : cases) {
        layout.Text = "a" + br + "b" + br + "c";
        layout.VisibleLines = c.visible;
        int32_t first = c.firstBefore;
        // From here Layout reads and corrects the caller's variable through this pointer, which is
        // how the new first line gets back to the test.
        layout.UseTopLineRef(&first);
        EXPECT_EQ(layout.Layout(BoxFor(1000), 17), c.bar) << c.name;
        EXPECT_EQ(first, c.firstAfter) << c.name;
        // The bar's width is taken off only when a bar is needed: 1000 - 17 leaves 983 pixels.
        EXPECT_EQ(layout.LayoutWidth, c.bar ? 1000 - 17 : 1000) << c.name;
        // The variable ends with this pass of the loop, so the layout must let go of its address
        // first.
        layout.UseTopLineRef(nullptr);
    }
}

TEST_F(HyperBoxTest, LinksCarryTheirNumbersHintsAndText)
{
    const struct
    {
        const char *name;
        QString text;
        int32_t number, second;
        bool passive;
        QString hint;
        int32_t linkTextLength;
    } cases[] = {
        {"a plain link", MakeHyperLinkMarkup(3, "50%"), 3, 0, false, "", 3},
        {"a link with a second number", MakeHyperLinkMarkupEx(7, 12, "any"), 7, 12, false, "", 3},
        {"a negative number", MakeHyperLinkMarkup(-4, "x"), -4, 0, false, "", 1},
        {"a passive span with a hint",
         Codes({kPassive, kNumbers}) + "9" + Codes({kNumbersEnd, kHidden}) + "tip" +
             Codes({kHidden}) + "text" + Codes({kPassive}),
         9, 0, true, "tip", 4},
    };
    for (const auto &c : cases) {
        layout.Text = "ab " + c.text + " cd";
        layout.VisibleLines = kAllLines;
        layout.Layout(BoxFor(1000), 0);
        // The calls to front() below need a link to be there, so a wrong count ends the test.
        ASSERT_EQ(layout.Links.size(), 1u) << c.name;
        const THyperBoxHLink &link = layout.Links.front();
        EXPECT_EQ(link.Number, c.number) << c.name;
        EXPECT_EQ(link.Second, c.second) << c.name;
        EXPECT_EQ(link.Passive, c.passive) << c.name;
        EXPECT_EQ(link.Hint, c.hint) << c.name;
        // Every character of the link text is the link's, shown and hit there; the
        // text around it is not.
        for (int32_t i = 1; i <= c.linkTextLength; ++i) {
            // Counting back from EndIndex avoids having to know how many codes and digits stand
            // ahead of the text: for "50%" the positions are EndIndex - 1 to EndIndex - 3.
            const int32_t at = link.EndIndex - i;
            // The text position serves directly as an index into Widths because the first line
            // starts at position 0.
            EXPECT_GT(layout.Lines.front().Widths[size_t(at)], 0) << c.name;
            const QPoint point = PointAt(at);
            EXPECT_EQ(layout.LinkAt(point.x(), point.y()), 0) << c.name << " " << at;
        }
        // Position 0 is the "a" ahead of the link. LinkAt answers with an index into Links, so 0
        // is a hit on the first link and -1 means none.
        const QPoint before = PointAt(0);
        EXPECT_EQ(layout.LinkAt(before.x(), before.y()), -1) << c.name;
    }
}

TEST_F(HyperBoxTest, DocumentTextNeverOpensLinks)
{
    // The name carries link, number and colour codes of its own. After MarkupSafeText the layout
    // must still find a single link, numbered 1 and not 5.
    const QString name = Codes({kLink, kNumbers}) + "5" + Codes({kNumbersEnd}) + "x" +
                         Codes({kLink, kTextColor}) + "255" + Codes({kTextColor});
    layout.Text = MakeHyperLinkMarkup(1, MarkupSafeText(name));
    layout.VisibleLines = kAllLines;
    layout.Layout(BoxFor(1000), 0);
    ASSERT_EQ(layout.Links.size(), 1u);
    EXPECT_EQ(layout.Links.front().Number, 1);
    // Only the link's own four codes are mark-up.
    EXPECT_EQ(std::count_if(layout.Text.begin(), layout.Text.end(),
                            [](QChar c) { return c.unicode() < kSpace; }),
              4);
}

TEST_F(HyperBoxTest, MouseReportsHotChangesClicksAndDrags)
{
    const QString text = MakeHyperLinkMarkup(1, "first") + " " + MakeHyperLinkMarkup(2, "second") +
                         " plain " + Codes({kPassive, kNumbers}) + "3" + Codes({kNumbersEnd}) +
                         "span" + Codes({kPassive});
    layout.Text = text;
    layout.VisibleLines = kAllLines;
    layout.Layout(BoxFor(1000), 0);
    ASSERT_EQ(layout.Links.size(), 3u);
    // Two before the end is the last but one character of the link's text, so a step of one pixel
    // to the right still stays on the same link.
    const QPoint first = PointAt(layout.Links[0].EndIndex - 2);
    const QPoint second = PointAt(layout.Links[1].EndIndex - 2);
    // PointAt takes positions in the whole text, codes included, so the index is looked up in the
    // marked-up string.
    const QPoint plain = PointAt(text.indexOf("plain") + 1);
    const QPoint span = PointAt(layout.Links[2].EndIndex - 2);

    struct Record
    {
        int hotChanges = 0;
        std::vector<std::pair<int32_t, bool>> clicks; // number, double click
        int drags = 0;
        int ends = 0;
    };
    enum Action
    {
        Move,
        Down,
        Up,
        Double
    };
    const struct
    {
        const char *name;
        bool dragLinks;
        std::vector<std::pair<Action, QPoint>> steps;
        // Leaving a link counts as well as entering one: first, the same link again, second, then
        // plain text gives 1, 1, 2, 3.
        int hotChanges;
        // Each pair is the link's number and whether it was a double click. The passive span
        // reports nothing for the single click and {3, true} for the double one, and the release
        // after it adds nothing.
        std::vector<std::pair<int32_t, bool>> clicks;
        // With DragLinks set, a move of 8 pixels begins a drag and reports the click at once. The
        // moves to 8 and 20 give two drag reports, and the release gives one end but no second
        // click. A move of 1 pixel stays a click.
        int drags, ends;
    } cases[] = {
        {"hot changes once per link",
         false,
         {{Move, first}, {Move, first + QPoint(1, 0)}, {Move, second}, {Move, plain}},
         3,
         {},
         0,
         0},
        {"a click on a link",
         false,
         {{Move, first}, {Down, first}, {Up, first}},
         1,
         {{1, false}},
         0,
         0},
        {"pressed, moved off and released elsewhere: no click",
         false,
         {{Move, first}, {Down, first}, {Move, plain}, {Up, plain}},
         2,
         {},
         0,
         0},
        {"a passive span clicks only twice",
         false,
         {{Move, span}, {Down, span}, {Up, span}, {Double, span}, {Up, span}},
         1,
         {{3, true}},
         0,
         0},
        {"a move shorter than the drag distance is a click",
         true,
         {{Move, first}, {Down, first}, {Move, first + QPoint(1, 0)}, {Up, first + QPoint(1, 0)}},
         1,
         {{1, false}},
         0,
         0},
        {"a drag clicks at its start, reports moves and ends without a click",
         true,
         {{Move, first},
          {Down, first},
          {Move, first + QPoint(0, 8)},
          {Move, first + QPoint(0, 20)},
          {Up, first + QPoint(0, 20)}},
         2,
         {{1, false}},
         2,
         1},
    };
    for (const auto &c : cases) {
        // A new pointer for each case keeps the hot link and a pressed button from carrying over
        // into the next one.
        THyperBoxPointer pointer(layout);
        Record record;
        pointer.DragLinks = c.dragLinks;
        pointer.OnHotLinkChange = [&record] { ++record.hotChanges; };
        pointer.OnLinkClick = [&record](const THyperBoxHLink &link, QPoint, bool twice) {
            record.clicks.emplace_back(link.Number, twice);
        };
        pointer.OnDragLink = [&record](Qt::CursorShape &) { ++record.drags; };
        pointer.OnEndDrag = [&record] { ++record.ends; };
        for (const auto &[action, at] : c.steps) {
            switch (action) {
            case Move:
                pointer.MouseMove(at);
                break;
            case Down:
                pointer.ButtonDown(at);
                break;
            case Up:
                pointer.ButtonUp(at);
                break;
            case Double:
                pointer.DoubleClick(at);
                break;
            }
        }
        EXPECT_EQ(record.hotChanges, c.hotChanges) << c.name;
        EXPECT_EQ(record.clicks, c.clicks) << c.name;
        EXPECT_EQ(record.drags, c.drags) << c.name;
        EXPECT_EQ(record.ends, c.ends) << c.name;
        // Every case ends with the button up, so no drag may be left open, not even after the case
        // that started one.
        EXPECT_FALSE(pointer.Dragging()) << c.name;
    }
}
