// Every view of the session shows what is typed into it: two document windows side by side,
// and one document split into two panes, each painted by the program's own document
// painting and read back from the widgets as the screen would show them.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"
#include "document/TDoc.h"
#include "document/view/SplitViewPanes.h"
#include "docwindow/TDocForm.h"
#include "docwindow/splitview/TSVInactivePane.h"
#include "editing/SplitView.h"

#include <QCoreApplication>
#include <QImage>
#include <QMdiSubWindow>

#include <string_view>

namespace {

// Six wide letters: several hundred dark pixels at the documents' 12 points.
constexpr std::u16string_view kTyped = u"WWWWWW";
constexpr int kTypedInkAtLeast = 150;
// What may change in a view nobody typed into: a caret's worth of pixels.
constexpr int kUntouchedInkSlack = 40;

int DarkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

QRect ToQRect(const TRect &r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}

class ViewPaintingTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    TDoc &Open(const std::string &body)
    {
        return OpenRtf(dialogs_, "view" + std::to_string(++opened_) + ".rtf", body);
    }
    static TDocForm &Form(TDoc &doc) { return *static_cast<TDocForm *>(doc.Window()); }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static QImage Shown(QWidget &widget)
    {
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static void Type(TDoc &doc)
    {
        for (char16_t c : kTyped)
            Form(doc).TypeChar(c);
        Settle();
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(ViewPaintingTest, TwoWindowsSideBySideEachShowWhatIsTypedIntoThem)
{
    TDoc &left = Open("Left window");
    TDoc &right = Open("Right window");
    area_.tileSubWindows();
    Settle();
    TDoc *docs[] = {&left, &right};
    for (int typedInto = 0; typedInto < 2; ++typedInto) {
        SCOPED_TRACE(typedInto);
        TDoc &typed = *docs[typedInto];
        TDoc &other = *docs[1 - typedInto];
        const QRect typedArea = ToQRect(Form(typed).TextArea);
        const QRect otherArea = ToQRect(Form(other).TextArea);
        ASSERT_GT(typedArea.width(), 100) << "the windows stand side by side";
        const int typedBefore = DarkPixels(Shown(Form(typed)), typedArea);
        const int otherBefore = DarkPixels(Shown(Form(other)), otherArea);
        ASSERT_GT(otherBefore, kTypedInkAtLeast) << "its own text shows";
        area_.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(Form(typed).parentWidget()));
        Type(typed);
        EXPECT_GE(DarkPixels(Shown(Form(typed)), typedArea), typedBefore + kTypedInkAtLeast);
        EXPECT_NEAR(DarkPixels(Shown(Form(other)), otherArea), otherBefore, kUntouchedInkSlack)
            << "the other window keeps its text";
    }
}

TEST_F(ViewPaintingTest, BothPanesOfASplitShowWhatIsTypedIntoEither)
{
    TDoc &doc = Open("Split document");
    Form(doc).resize(800, 600);
    Settle();
    ToggleSplitView(doc);
    Settle();
    TDocForm &form = Form(doc);
    ASSERT_NE(form.InactivePane, nullptr);
    const auto paneInk = [&form] {
        form.PaintInactivePane();
        const QImage shown = Shown(form);
        const TSplitPanes panes = form.PaneRects();
        return std::pair{DarkPixels(shown, ToQRect(panes.Live)),
                         DarkPixels(shown, form.InactivePane->geometry())};
    };
    for (int pane = 0; pane < 2; ++pane) {
        SCOPED_TRACE(pane);
        const auto [liveBefore, inactiveBefore] = paneInk();
        ASSERT_GT(inactiveBefore, kTypedInkAtLeast) << "the picture of the other pane";
        // Typed at the start of the text, replacing nothing the pane had selected.
        doc.Selection().SetRange(0, 0, 0, 0);
        doc.Caret = {0, 0};
        Type(doc);
        const auto [liveAfter, inactiveAfter] = paneInk();
        EXPECT_GE(liveAfter, liveBefore + kTypedInkAtLeast) << "the pane typed into";
        EXPECT_GE(inactiveAfter, inactiveBefore + kTypedInkAtLeast) << "the other pane";
        SwitchSplitPane(doc, false);
        Settle();
        ASSERT_EQ(SplitViewPanesOf(doc).LivePane, 1 - pane);
    }
}

} // namespace
