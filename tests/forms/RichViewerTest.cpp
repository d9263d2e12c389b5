#include "forms/RichViewerLayout.h"
#include "forms/TRichViewer.h"
#include "tests/forms/TestApplication.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QToolTip>

namespace {

constexpr QChar kNbsp = u'\u00A0';

class RichViewerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApplication();
        layout.BaseFont = QFont("Liberation Sans");
        layout.BaseFont.setPixelSize(13);
        layout.Margin = 4;
    }
    void Show(const QString &text, int32_t width, bool articlesKeepWithNext = true)
    {
        layout.Width = width;
        layout.SetText(text, articlesKeepWithNext);
    }
    int32_t Advance(const QString &text, bool bold = false) const
    {
        TRVState state;
        state.Bold = bold;
        return QFontMetrics(layout.FontOf(state)).horizontalAdvance(text);
    }
    // The viewer width that leaves exactly `wrap` pixels for text.
    int32_t WidthFor(int32_t wrap) const { return wrap + 2 * layout.Margin; }
    QStringList LineTexts() const
    {
        QStringList texts;
        for (const TRVLine &line : layout.Lines)
            texts << layout.Text.mid(line.LineText, line.Length);
        return texts;
    }
    QString Shown() const
    {
        QString shown;
        for (const TRVLine &line : layout.Lines)
            for (const TRVRun &run : layout.Runs(line))
                shown += run.Text;
        return shown;
    }

    TRichViewerLayout layout;
};

TEST(RichViewerText, ArticlesAndClosingCharactersKeepToTheirWords)
{
    const struct
    {
        QString text;
        bool articles;
        QString prepared;
    } cases[] = {
        {"Opens the file", true, QString("Opens the") + kNbsp + "file"},
        {"Opens the file", false, "Opens the file"},
        {"In The End a word", true, QString("In The") + kNbsp + "End a" + kNbsp + "word"},
        {"An apple", true, "An apple"}, // an article that starts the text has no space before
        {"Ctrl :", false, QString("Ctrl") + kNbsp + ":"},
        {"wait !", false, QString("wait") + kNbsp + "!"},
        // A run of spaces before such a character is bound as a whole, the last one first.
        {"a  ;b", false, QString("a") + kNbsp + kNbsp + ";b"},
        {"Name^d     ^b^CCtrl+S", false, QString("Name^d") + QString(5, kNbsp) + "^b^CCtrl+S"},
        {"x (y)", false, "x (y)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrepareRichViewerText(c.text, c.articles), c.prepared) << c.text.toStdString();
}

TEST(RichViewerText, CodesAndColours)
{
    TRVState state;
    ApplyRVCode(state, u'b');
    ApplyRVCode(state, u'u');
    ApplyRVCode(state, u'B'); // capital B is blue, not bold
    EXPECT_TRUE(state.Bold);
    EXPECT_TRUE(state.Underline);
    EXPECT_EQ(state.Color, TRVColor::B);
    ApplyRVCode(state, u'x');
    EXPECT_EQ(state.Color, TRVColor::B);
    ApplyRVCode(state, u'd');
    EXPECT_EQ(state, TRVState());

    const struct
    {
        TRVColor color;
        uint32_t ref;
    } colours[] = {{TRVColor::R, 0x0000FF},
                   {TRVColor::B, 0xFF0000},
                   {TRVColor::G, 0x008000},
                   {TRVColor::C, 0xED9564},
                   {TRVColor::D, 0x3C14DC}};
    for (const auto &c : colours)
        EXPECT_EQ(RVColorRef(c.color), c.ref) << char(c.color);
}

TEST_F(RichViewerTest, BoldCoversOnlyTheWordBetweenItsCodes)
{
    Show("Plain ^bbold^b after", 500);
    ASSERT_EQ(layout.Lines.size(), 1u);
    QStringList bold;
    for (const TRVRun &run : layout.Runs(layout.Lines[0]))
        if (run.State.Bold)
            bold << run.Text;
    EXPECT_EQ(bold, QStringList{"bold"});
    EXPECT_EQ(Shown(), QString("Plain") + kNbsp + "bold after");
}

TEST_F(RichViewerTest, ParagraphCodeEndsTheLineAfterIt)
{
    Show("First phrase^pSecond phrase", 500);
    EXPECT_EQ(LineTexts(), (QStringList{"First phrase^p", "Second phrase"}));
    // A paragraph code that follows a word filling the line does not leave an empty line.
    const int32_t first = Advance("First phrase");
    Show("First phrase^pSecond", WidthFor(first));
    EXPECT_EQ(LineTexts(), (QStringList{"First phrase^p", "Second"}));
}

TEST_F(RichViewerTest, UnknownCodesShowNeitherCharacter)
{
    Show("ab^xcd^Qe^", 500);
    EXPECT_EQ(Shown(), "abcde");
    EXPECT_EQ(layout.Lines.size(), 1u);
}

TEST_F(RichViewerTest, ALongWordStandsAloneAndOverflows)
{
    const QString longWord(40, u'W');
    Show("ab " + longWord + " cd", WidthFor(Advance("ab cd") * 2));
    EXPECT_EQ(LineTexts(), (QStringList{"ab ", longWord + " ", "cd"}));
    EXPECT_GT(layout.Lines[1].LineWidth, layout.Width - 2 * layout.Margin);
    // The trailing space of a line takes no room.
    EXPECT_EQ(layout.Lines[0].LineWidth, Advance("ab ") - Advance(" "));
}

TEST_F(RichViewerTest, AViewerNarrowerThanItsMarginsStillTakesAWordPerLine)
{
    Show("^bone^b two^p^ithree^i", 0);
    EXPECT_EQ(LineTexts(), (QStringList{"^bone", "^b ", "two^p", "^ithree", "^i"}));
}

TEST_F(RichViewerTest, AnArticleNeverEndsALineWithoutALanguagePack)
{
    const QString text = "Saves the document now";
    const int32_t upToArticle = Advance("Saves the ");
    const int32_t withNext = Advance("Saves the document");
    for (int32_t wrap = upToArticle; wrap < withNext; ++wrap) {
        Show(text, WidthFor(wrap));
        EXPECT_EQ(LineTexts().front(), "Saves ") << wrap;
    }
    // With a language pack the English rule is off and the article may end the line.
    Show(text, WidthFor(upToArticle), false);
    EXPECT_EQ(LineTexts().front(), "Saves the ");
}

TEST_F(RichViewerTest, AColonNeverStartsALine)
{
    const QString text = "Shortcut key : F5";
    for (int32_t wrap = Advance("Shortcut"); wrap < Advance(text); ++wrap) {
        Show(text, WidthFor(wrap));
        const QStringList lines = LineTexts();
        for (const QString &line : lines)
            EXPECT_FALSE(line.startsWith(':')) << wrap;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
            return line.contains(QString("key") + kNbsp + ":");
        })) << wrap;
    }
}

TEST_F(RichViewerTest, WordsWrapAtTheLastWordThatFits)
{
    // A word fits when it does without its trailing space.
    const int32_t fits = Advance("one ") + Advance("two ") - Advance(" ");
    Show("one two three four", WidthFor(fits));
    EXPECT_EQ(LineTexts().front(), "one two ");
    Show("one two three four", WidthFor(fits - 1));
    EXPECT_EQ(LineTexts().front(), "one ");
    // The character that would stick to a word counts: "two" needs room for its comma.
    const QString one = QString("one") + kNbsp;
    Show("one ^btwo^b, three", WidthFor(Advance(one) + Advance("two", true)));
    EXPECT_EQ(LineTexts().front(), one + "^b");
    // Each CJK character is a word of its own, so such a run wraps between characters.
    const QString cjk = QString::fromUtf16(u"\u4E2D\u6587\u5B57\u7B26\u4E32");
    Show(cjk, WidthFor(Advance(cjk.left(3))));
    // The first line leaves room for the third character, which would stick to the second;
    // the last character has nothing after it.
    EXPECT_EQ(LineTexts(), (QStringList{cjk.left(2), cjk.mid(2)}));
}

TEST_F(RichViewerTest, FitWidthKeepsTheLineCountAtTheNarrowestWidth)
{
    const QString text = "Creates a new empty document based on the default template and opens it";
    Show(text, WidthFor(Advance(text) / 3 + Advance("document")));
    const size_t lines = layout.Lines.size();
    ASSERT_EQ(lines, 3u);
    const int32_t fitted = layout.FitWidth(0);
    EXPECT_EQ(layout.Width, fitted);
    EXPECT_EQ(layout.Lines.size(), lines);
    layout.Width = fitted - 1;
    layout.LayoutLines();
    EXPECT_GT(layout.Lines.size(), lines);

    // Never below the minimum.
    Show(text, WidthFor(Advance(text) / 3 + Advance("document")));
    EXPECT_EQ(layout.FitWidth(fitted + 5), fitted + 5);
    EXPECT_EQ(layout.Lines.size(), lines);

    // A one-line text shrinks to its own width.
    Show("Save document", 600);
    layout.FitWidth(0);
    EXPECT_NEAR(layout.Width - 2 * layout.Margin, Advance("Save document"), 1);
    EXPECT_EQ(layout.Lines.size(), 1u);
}

TEST_F(RichViewerTest, ViewerWrapsOnResizeAndPaintsInTheCodesColours)
{
    TRichViewer viewer;
    viewer.show();
    EXPECT_EQ(viewer.font(), QToolTip::font());
    viewer.resize(600, 60);
    viewer.SetText("^bSave document^d^p^RRed warning^A and plain text");
    EXPECT_EQ(viewer.Lines.size(), 2u);
    viewer.resize(80, 60);
    EXPECT_GT(viewer.Lines.size(), 2u);

    viewer.resize(600, viewer.TextHeight());
    const QImage image = viewer.grab().toImage();
    const QColor base = QToolTip::palette().color(QPalette::ToolTipBase);
    EXPECT_EQ(image.pixelColor(1, 1), base);
    int32_t red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80;
    EXPECT_GT(red, 10);
}

} // namespace
