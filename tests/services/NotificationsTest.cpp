// The notification rules without a window: raising once per run, the read and unread
// order, the pop-up's hypertext with outside texts escaped, and what each link does.
#include "tests/foundation/ScratchFolders.h"

#include "forms/HyperBoxMarkup.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/settings/OptionalMessageAnswers.h"
#include "services/updates/Notifications.h"
#include "services/updates/UpdateInfo.h"

#include <gtest/gtest.h>

namespace {

// Settings held here; records the events and the actions the links reach. The help
// topic, backup options and the indicator's refreshes are not watched.
class RecordingNotificationServices final : public NotificationIndicator,
                                            public NotificationSettings,
                                            public NotificationActions
{
public:
    // Events are kept in order and number, so a test can show that a batch of notifications fires
    // just one.
    void FireEvent(int32_t eventId) override { events.push_back(eventId); }
    void RefreshIndicator() override {}
    void RebuildWindow() override {}

    int32_t &GeneralFlags() override { return flags; }
    AnsiString &SeenNews() override { return seen; }
    AnsiString &HiddenNews() override { return hidden; }

    void CheckForUpdates() override { calls.push_back("check"); }
    void OpenUrl(const AnsiString &url) override { calls.push_back("open " + url); }
    void ShowHelpTopic(int32_t) override {}
    void BackupOptions() override {}
    void OfferDictionary(int32_t language) override
    {
        calls.push_back("dictionary " + std::to_string(language));
    }
    // Tests switch this to reach the branch where the sound scheme may not be replaced.
    bool OtherInstancesRunning() override { return otherInstances; }
    bool DownloadSoundScheme() override
    {
        calls.push_back("download scheme");
        // Reports success, so the center goes on to the sound settings; the order of both calls is
        // checked in LinkActions.
        return true;
    }
    void SoundSettings() override { calls.push_back("sound settings"); }
    void ShowFontFragments(const QString &font) override
    {
        calls.push_back("fragments " + font.toStdString());
    }
    AnsiString FontSearchAddress() override { return searchAddress; }
    void Inform(const AnsiString &text) override { calls.push_back("inform " + text); }

    std::vector<int32_t> events;
    std::vector<AnsiString> calls;
    // The automatic update check is on in this value, so the first toggle clears its flag and the
    // second sets it again.
    int32_t flags = 0x250139F0;
    AnsiString seen, hidden, searchAddress;
    bool otherInstances = false;
};

class NotificationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The answers to optional messages are kept outside the center and would carry over from
        // test to test. Zero stands for no stored answer, so no kind is held back at the start.
        for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
            SetOptionalMessageAnswer(entry, 0);
    }
    void TearDown() override
    {
        for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
            SetOptionalMessageAnswer(entry, 0);
    }

    // Returns the queued notification itself, so a caller can still replace its text before it is
    // shown. The address is built from the id, which makes an opened address traceable to its
    // item.
    TNotification &News(TNotificationCenter &center, const AnsiString &id, bool read = false)
    {
        TNotification &n = center.AddNotification(nkNews, NewsNotificationText("News " + id));
        n.id = id;
        n.address = "https://example.org/" + id;
        n.read = read;
        return n;
    }
    // The serial of the shown notification of that kind.
    static int32_t SerialOf(const TNotificationCenter &center, uint8_t kind)
    {
        // Links name a notification by serial, not by position, since positions shift when others
        // are dismissed. With several of one kind the first shown is taken.
        for (const auto &n : center.Shown())
            if (n->kind == kind)
                return int32_t(n->serial);
        // No serial has this value in the tests, so it doubles as the check that a kind is gone.
        return -1;
    }
    static std::vector<uint8_t> Kinds(const TNotificationCenter &center)
    {
        std::vector<uint8_t> kinds;
        for (const auto &n : center.Shown())
            kinds.push_back(n->kind);
        return kinds;
    }

    RecordingNotificationServices services;
    // One object fills all three roles, so events, settings and actions can be compared in one
    // place.
    TNotificationServices all{&services, &services, &services};
};

TEST_F(NotificationsTest, AKindIsRaisedOncePerRunAndRemovalCountsAsRaised)
{
    TNotificationCenter center(all);
    center.RaiseNotification(nkBackupOff, 8, false);
    // The second raise finds the kind already pending and adds nothing; the one after showing
    // finds it already raised and adds nothing either.
    center.RaiseNotification(nkBackupOff, 8, false);
    EXPECT_EQ(center.PendingCount(), 1u);
    center.ShowQueuedNotifications();
    EXPECT_EQ(center.Shown().size(), 1u);
    EXPECT_EQ(center.Shown()[0]->optionalMessage, 8);
    center.RaiseNotification(nkBackupOff, 8, false);
    EXPECT_EQ(center.PendingCount(), 0u) << "dismissing lasts for the run";

    // A removed kind is not raised afterwards either.
    center.RaiseNotification(nkSoundScheme, 46, true);
    center.RaiseNotification(nkSoundScheme, 46, false);
    EXPECT_EQ(center.PendingCount(), 0u);

    // A switched-off optional message keeps its kind from being raised.
    SetOptionalMessageAnswer(47, 0x82);
    // Kind and message are checked together: message 47 was switched off just above, while
    // nkUpdateFailed has neither been raised nor switched off.
    EXPECT_FALSE(center.ShouldRaiseNotification(nkNewSoundScheme, 47));
    EXPECT_TRUE(center.ShouldRaiseNotification(nkUpdateFailed, 0));
}

TEST_F(NotificationsTest, ReadOnesComeBeforeUnreadOnesAndUnreadOnesBlink)
{
    TNotificationCenter center(all);
    News(center, "a", true);
    center.RaiseNotification(nkUpdateFailed, 0, false);
    News(center, "b", true);
    center.ShowQueuedNotifications();
    // Added as a, failed update, b; shown as a, b, failed update. The read item b moves in front
    // of the unread one although it came later.
    EXPECT_EQ(Kinds(center), (std::vector<uint8_t>{nkNews, nkNews, nkUpdateFailed}));
    EXPECT_EQ(center.Shown()[1]->id, "b");
    // Three notifications became visible but only one event is fired for the batch.
    EXPECT_EQ(services.events, (std::vector<int32_t>{evNotification}));
    EXPECT_EQ(center.BlinkCounter(), kNotificationBlinkSteps);
    int dark = 0;
    // Twenty calls are enough to run the counter down to zero. Half of the steps are dark, and
    // calls after the end add no more.
    for (int i = 0; i < 20; ++i)
        dark += center.BlinkStep();
    EXPECT_EQ(dark, kNotificationBlinkSteps / 2);
    EXPECT_EQ(center.BlinkCounter(), 0);

    // Only read ones: no event, no blink.
    News(center, "c", true);
    center.ShowQueuedNotifications();
    EXPECT_EQ(services.events.size(), 1u);
    EXPECT_EQ(center.BlinkCounter(), 0);
    // The new item lands at index 2, behind a and b and still before the unread update failure.
    EXPECT_EQ(center.Shown()[2]->id, "c") << "after the last read one";

    // Closing the window without a rebuild marks all read and the news as seen.
    center.WindowClosed(false);
    EXPECT_FALSE(center.AnyUnread());
    // Only news items have ids to remember; the failed update is marked read but leaves no trace
    // here.
    EXPECT_EQ(services.seen, "a||b||c");
}

TEST_F(NotificationsTest, TheHypertextEscapesOutsideTextsAndOffersTheRightLinks)
{
    TNotificationCenter center(all);
    EXPECT_TRUE(center.BuildMarkup().isEmpty());
    // The text imitates a link with action 400 by using the markup's control characters. The
    // literal is split because a hex escape takes in all hex digits that follow, so \x02 directly
    // before 400 would be read as one number.
    center.AddNotification(nkNewVersion, NewVersionNotificationText("5.0\x01\x02"
                                                                    "400:0\x03x\x01"));
    News(center, "n\x01").text = NewsNotificationText("line one||\x01\x02"
                                                      "500\x03line two");
    center.ShowQueuedNotifications();
    const QString markup = center.BuildMarkup();
    // The only link codes are those of the program's own links.
    const QString link(QChar(hyper::kLink));
    EXPECT_TRUE(markup.startsWith(
        MakeHyperLinkMarkup(naDismissAll, QStringLiteral("Dismiss all for now"))));
    // Each link carries two link codes, so seven links give fourteen. A code let through from the
    // outside texts would raise the count.
    EXPECT_EQ(markup.count(link), 2 * 7) << markup.toStdString();
    // Each control character turns into one blank: two before 400, one after the 0 and one after
    // the x.
    EXPECT_TRUE(markup.contains(QStringLiteral("5.0  400:0 x ")));
    // Two bars in a news text stand for a line break and become the markup's own code.
    EXPECT_TRUE(markup.contains(QStringLiteral("line one") + QChar(hyper::kLineBreak)));
    EXPECT_EQ(markup.count(QStringLiteral("Automatically check for updates")), 1);
    // Newest first: the news item, added last, leads.
    EXPECT_LT(markup.indexOf(QStringLiteral("line one")),
              markup.indexOf(QStringLiteral("New version")));
    EXPECT_EQ(markup.count(QStringLiteral("Do not show again")), 1)
        << "news only; nkNewVersion has no optional message";
}

TEST_F(NotificationsTest, DismissingAndDoNotShowAgain)
{
    TNotificationCenter center(all);
    News(center, "keep");
    News(center, "hide");
    // The value is the Windows language identifier, 1036 for French and 1031 for German; the text
    // is only what is displayed.
    TNotification &proofing = center.AddNotification(nkNoProofing, QStringLiteral("fr"));
    proofing.value = 1036;
    center.AddNotification(nkNoProofing, QStringLiteral("de")).value = 1031;
    center.ShowQueuedNotifications();
    ASSERT_EQ(center.Shown().size(), 4u);

    // A news item's "Do not show again" stores its id and dismisses it only.
    const int32_t hideSerial = int32_t(center.Shown()[1]->serial);
    // A link is handled in two steps: this call notes the action, PerformNotificationAction
    // carries it out. Both results tell whether a window is to come back afterwards.
    EXPECT_TRUE(center.HandleNotificationLink(naDoNotShowAgain, hideSerial));
    EXPECT_TRUE(center.PerformNotificationAction()) << "opens again with the others";
    EXPECT_EQ(services.hidden, "hide");
    // Hiding an item also counts it as seen, so its id goes into both lists.
    EXPECT_EQ(services.seen, "hide");
    EXPECT_EQ(center.Shown().size(), 3u);
    EXPECT_TRUE(center.AnyUnread()) << "the others stay unread";

    // Message 40: every proofing notification goes and the answer stored is 0x81.
    EXPECT_TRUE(center.HandleNotificationLink(naDoNotShowAgain, SerialOf(center, nkNoProofing)));
    center.PerformNotificationAction();
    EXPECT_EQ(GetOptionalMessageAnswer(40), 0x81);
    EXPECT_EQ(Kinds(center), (std::vector<uint8_t>{nkNews}));
    ASSERT_FALSE(services.calls.empty());
    // rfind with start 0 matches only at the beginning, so just the opening sentence of the
    // message is fixed.
    EXPECT_EQ(services.calls.back().rfind("inform You have just disabled an optional message.", 0),
              0u);

    // Dismissing the last one leaves nothing to show and stops the blink.
    EXPECT_GT(center.BlinkCounter(), 0);
    // The last notification is going, so both steps return false: there is nothing to reopen a
    // window for.
    EXPECT_FALSE(center.HandleNotificationLink(naDismiss, SerialOf(center, nkNews)));
    EXPECT_FALSE(center.PerformNotificationAction());
    EXPECT_TRUE(center.Shown().empty());
    EXPECT_EQ(center.BlinkCounter(), 0);
    EXPECT_TRUE(center.BuildMarkup().isEmpty());
    // The list follows the order of dismissal, not that of adding: "keep" was added first but
    // dismissed last.
    EXPECT_EQ(services.seen, "hide||keep");

    // Other optional messages store 0x82.
    center.AddNotification(nkMissingFonts, QStringLiteral("fonts")).fonts = {QStringLiteral("Foo")};
    center.ShowQueuedNotifications();
    center.HandleNotificationLink(naDoNotShowAgain, SerialOf(center, nkMissingFonts));
    center.PerformNotificationAction();
    EXPECT_EQ(GetOptionalMessageAnswer(48), 0x82);
    // The font is remembered by name even though its notification has been dismissed.
    EXPECT_EQ(center.ReportedFonts().count(QStringLiteral("Foo")), 1u);
}

TEST_F(NotificationsTest, LinkActions)
{
    TNotificationCenter center(all);
    center.AddNotification(nkNewVersion, NewVersionNotificationText("5.0"));
    News(center, "n");
    center.AddNotification(nkNoProofing, QStringLiteral("p")).value = 1031;
    center.AddNotification(nkSoundScheme, QStringLiteral("s"));
    center.ShowQueuedNotifications();

    // 700 toggles the automatic check and rebuilds.
    center.HandleNotificationLink(naAutoCheck, 0);
    EXPECT_TRUE(center.PerformNotificationAction());
    EXPECT_EQ(services.flags & kAutoUpdateCheckFlag, 0);
    // The box is drawn from the current flag each time the markup is built, so the cleared flag
    // appears without further steps.
    EXPECT_TRUE(center.BuildMarkup().contains(QChar(hyper::kUnchecked)));
    center.HandleNotificationLink(naAutoCheck, 0);
    center.PerformNotificationAction();
    EXPECT_EQ(services.flags & kAutoUpdateCheckFlag, kAutoUpdateCheckFlag);

    // 400 runs the check at the next idle step; 500 opens the news address at once.
    center.HandleNotificationLink(naDetails, 0);
    // Nothing has run yet: handling the link only stored the action.
    EXPECT_TRUE(services.calls.empty());
    center.PerformNotificationAction();
    center.HandleNotificationLink(naNewsLink, SerialOf(center, nkNews));
    // The news address was opened by the link itself; this step must not open it a second time, as
    // the single open entry below shows.
    center.PerformNotificationAction();
    // 900 dismisses and offers the language's dictionary.
    center.HandleNotificationLink(naDictionary, SerialOf(center, nkNoProofing));
    center.PerformNotificationAction();
    EXPECT_EQ(services.calls,
              (std::vector<AnsiString>{"check", "open https://example.org/n", "dictionary 1031"}));
    // Offering the dictionary also dismisses the notification, whichever answer the user gives
    // later.
    EXPECT_EQ(SerialOf(center, nkNoProofing), -1);

    // 1000 with another instance running keeps the notification and says why.
    services.calls.clear();
    services.otherInstances = true;
    center.HandleNotificationLink(naSoundScheme, SerialOf(center, nkSoundScheme));
    center.PerformNotificationAction();
    // Refusing must not use up the notification, since the user needs the link again once the
    // other instances are closed.
    EXPECT_NE(SerialOf(center, nkSoundScheme), -1);
    EXPECT_EQ(services.calls, (std::vector<AnsiString>{
                                  "inform Please close other running instances of Quillmar."}));
    services.otherInstances = false;
    services.calls.clear();
    center.HandleNotificationLink(naSoundScheme, SerialOf(center, nkSoundScheme));
    center.PerformNotificationAction();
    EXPECT_EQ(SerialOf(center, nkSoundScheme), -1);
    // The scheme has to be downloaded before its settings are shown, and the notification goes
    // only on this path.
    EXPECT_EQ(services.calls, (std::vector<AnsiString>{"download scheme", "sound settings"}));
}

TEST_F(NotificationsTest, MissingFontLinksAndTheirWebSearch)
{
    TNotificationCenter center(all);
    // The links work from the fonts field and name a font by its index there: 0 is "Fancy Sans", 1
    // is "A&B".
    center.AddNotification(nkMissingFonts, MissingFontsNotificationText({})).fonts = {
        QStringLiteral("Fancy Sans"), QStringLiteral("A&B")};
    center.ShowQueuedNotifications();
    QString markup = center.BuildMarkup();
    EXPECT_FALSE(markup.contains(QStringLiteral("(Web)"))) << "no search address, no link";
    EXPECT_EQ(center.LinkHint(naShowFontFragments, 0),
              QStringLiteral("Show document fragments formatted with the \"Fancy Sans\" font"));
    // Index 1 reaches the second font, so the recorded call must read "fragments A&B" with the
    // name unencoded.
    center.HandleNotificationLink(naShowFontFragments, 1);
    center.PerformNotificationAction();

    // The address is asked for on each build, so the same notification gains its web links without
    // being raised again.
    services.searchAddress = "https://search.example/?q=";
    markup = center.BuildMarkup();
    // One web link for each of the two fonts.
    EXPECT_EQ(markup.count(QStringLiteral("(Web)")), 2);
    center.HandleNotificationLink(naSearchFont, 0);
    // The search opens without a call to PerformNotificationAction. The name is encoded for a
    // query: blanks become plus signs and "A&B" becomes "A%26B", because a bare ampersand would
    // end the parameter after "A".
    center.HandleNotificationLink(naSearchFont, 1);
    EXPECT_EQ(services.calls,
              (std::vector<AnsiString>{"fragments A&B",
                                       "open https://search.example/?q=download+Fancy+Sans+font",
                                       "open https://search.example/?q=download+A%26B+font"}));
}

} // namespace
