// Fast navigation from the keyboard: the Ctrl taps that open the pop-up, and the pop-up's
// digits that mark or free destinations, on documents of a running session.
#include "document/FastNavigation.h"
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"
#include "document/TDoc.h"
#include "docwindow/TDocForm.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/keys/FastNavigation.h"
#include "docwindow/keys/TFastNavForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTimer>

namespace {

// Longest gap in ticks that still joins two releases into one run. It is passed to CountCtrlTap by
// the table test only; a gap of exactly 500 still counts, one of 600 starts the run again.
constexpr uint32_t kDoubleClick = 500;

struct TapCase
{
    const char *what;
    std::vector<uint32_t> releases; // ticks
    bool opens;
};

// Runs the pop-up and the Ctrl counting against documents opened in a live session. Key releases
// go straight to the document window, while the tests of digits call the pop-up's Choose without
// showing it modally.
class FastNavigationTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        StartSession(dialogs_);
        CreateHotKeyManager();
        // The destinations are reached through a free function, not through a document, so a mark
        // set by one test could otherwise show up as used in the next.
        for (FastNavigationSlot &slot : FastNavigationSlots())
            slot = {};
    }
    TDoc &Open(const std::string &body)
    {
        // The counter starts at 0 for each test, so the first document is doc1.rtf, the name the
        // hints are compared with.
        return OpenRtf(dialogs_, "doc" + std::to_string(++opened_) + ".rtf", body);
    }
    static TDocForm &FormOf(TDoc &doc) { return *static_cast<TDocForm *>(doc.Window()); }
    static void Release(TDocForm &form, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&form, &up);
    }
    // Releases Ctrl `taps` times; whether the pop-up opened (it is closed at once).
    static bool TapCtrl(TDocForm &form, int taps, Qt::KeyboardModifiers others = {})
    {
        bool opened = false;
        // Queued before the taps because a modal pop-up would hold up the release that opens it:
        // the timer then fires inside the pop-up's own event loop and rejects it, which lets that
        // release return.
        QTimer::singleShot(0, [&opened] {
            if (auto *popup = dynamic_cast<TFastNavForm *>(QApplication::activeModalWidget())) {
                opened = true;
                popup->reject();
            }
        });
        for (int i = 0; i < taps; ++i)
            Release(form, Qt::Key_Control, Qt::ControlModifier | others);
        // When no pop-up came, the timer is still waiting; it has to run here, while the local
        // variable it refers to still exists.
        QCoreApplication::processEvents();
        return opened;
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

} // namespace

TEST(CtrlTaps, ThirdQuickReleaseOpens)
{
    // In the fourth case the gap from 1000 to 1600 is 600, over the limit, so 1600 becomes the
    // first tap and 1800 and 2000 the second and third.
    const TapCase cases[] = {
        {"three quick taps", {1000, 1200, 1400}, true},
        {"two taps", {1000, 1200}, false},
        {"the second tap too slow: counting starts again", {1000, 1600, 1800}, false},
        {"a slow tap, then three quick ones", {1000, 1600, 1800, 2000}, true},
        {"each within the time of the one before", {1000, 1500, 2000}, true},
    };
    for (const TapCase &c : cases) {
        uint32_t time = 0;
        int32_t count = 0;
        bool opened = false;
        // time and count carry the run from one release to the next; the answer kept is that of
        // the last release.
        for (uint32_t tick : c.releases)
            opened = CountCtrlTap(time, count, tick, kDoubleClick);
        EXPECT_EQ(opened, c.opens) << c.what;
    }
}

TEST_F(FastNavigationTest, CtrlTapsInTheWindowOpenThePopup)
{
    TDocForm &form = FormOf(Open("One two"));
    EXPECT_TRUE(TapCtrl(form, 3));
    EXPECT_FALSE(TapCtrl(form, 2));

    // Another key released between the taps, or Shift held, starts the count again.
    Release(form, Qt::Key_A, {});
    EXPECT_EQ(GetHotKeyManager().CtrlTapTime, 0u);
    EXPECT_FALSE(TapCtrl(form, 2));
    EXPECT_FALSE(TapCtrl(form, 1, Qt::ShiftModifier));
    EXPECT_EQ(GetHotKeyManager().CtrlTapTime, 0u);
    EXPECT_FALSE(TapCtrl(form, 2));
    // The count lasts across calls of TapCtrl: the two taps just before and this one make three.
    EXPECT_TRUE(TapCtrl(form, 1));
}

TEST_F(FastNavigationTest, ADigitMarksAFreeDestinationAndFreesAUsedOne)
{
    TDoc &doc = Open("First\\par Second");
    // Selects "Second", the six characters of the second paragraph, with the caret at its end.
    doc.Selection().SetRange(1, 0, 1, 6);
    doc.Caret = {1, 6};
    {
        TFastNavForm popup(&doc);
        popup.Choose(4);
        EXPECT_EQ(popup.ModalResult(), 1) << "marking closes the pop-up";
    }
    EXPECT_TRUE(FastNavDestinationUsed(4));
    EXPECT_EQ(FastNavDestinationHint(4, false), "doc1.rtf (page 1)\r\rClick to remove this "
                                                "location from fast navigation.");
    // Draft view names the place by paragraph instead of page. Paragraph index 1 is shown as 2,
    // and the 23 characters compared reach just past the first \r.
    doc.SetViewMode(vmDraft);
    EXPECT_EQ(FastNavDestinationHint(4, false).substr(0, 23), "doc1.rtf (paragraph 2)\r");
    EXPECT_EQ(FastNavDestinationHint(5, false), "");

    TFastNavForm popup(&doc);
    EXPECT_FALSE(popup.Button(4)->toolTip().isEmpty());
    popup.Choose(4);
    EXPECT_EQ(popup.ModalResult(), 0) << "freeing keeps the pop-up open";
    EXPECT_FALSE(FastNavDestinationUsed(4));
    EXPECT_TRUE(popup.Button(4)->toolTip().isEmpty());
}
