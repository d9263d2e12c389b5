#pragma once
// Notifications: messages about things that need the user's attention without
// interrupting the work (a new version, news, a failed update check, the backup tool
// off, denied files, missing language modules, sound schemes, missing fonts). Raisers
// queue them; the idle processing shows them behind the status bar's indicator; the
// pop-up shows them as one hypertext whose links act on them. The program's parts the
// actions reach come in through TNotificationServices, so the rules run without a window.
#include "platform/StringTypes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

enum TNotificationKind : uint8_t
{
    nkNewVersion = 0,
    nkNews = 1,
    nkUpdateFailed = 2,
    nkBackupOff = 3,
    nkDeniedAccess = 4,
    nkNoHyphenation = 5,
    nkNoProofing = 6,
    nkSoundScheme = 7,
    nkNewSoundScheme = 8,
    nkMissingFonts = 9,
};
constexpr int32_t kNotificationKinds = 10;

// Link actions of the pop-up.
enum TNotificationAction : int32_t
{
    naNone = 0,
    naDismissAll = 100,
    naDismiss = 200,
    naDoNotShowAgain = 300,
    naDetails = 400,
    naNewsLink = 500,
    naFontHelp = 600,
    naAutoCheck = 700,
    naBackupOptions = 800,
    naDictionary = 900,
    naSoundScheme = 1000,
    naShowFontFragments = 1100,
    naSearchFont = 1200,
};

// The optional message that governs a kind; 0 none.
int32_t NotificationOptionalMessage(uint8_t kind);
// Bit of the general flags: check for updates and news at start-up.
constexpr int32_t kAutoUpdateCheckFlag = 0x10;
constexpr int32_t kNotificationBlinkSteps = 14;

struct TNotification
{
    uint8_t kind = 0;
    AnsiString id;      // of a news item
    AnsiString address; // a news item's link
    QString text;       // hypertext mark-up
    uint8_t optionalMessage = 0;
    int32_t value = 0; // the language of nkNoProofing
    bool read = false;
    std::vector<QString> fonts; // the missing fonts of nkMissingFonts
    uint32_t serial = 0;        // names the notification in its links
};

// What the notification center asks of the program, one small interface per duty. A group
// left out (nullptr in TNotificationServices) answers "nothing": no event, flags and lists
// that stay unchanged, links that do nothing.

// The indicator behind the status bar and the program's attention.
class NotificationIndicator
{
public:
    virtual ~NotificationIndicator() = default;
    virtual void FireEvent(int32_t eventId) = 0;
    virtual void RefreshIndicator() = 0;
    // The open notification window is built again.
    virtual void RebuildWindow() = 0;
};

// The settings the actions change.
class NotificationSettings
{
public:
    virtual ~NotificationSettings() = default;
    virtual int32_t &GeneralFlags() = 0;
    virtual AnsiString &SeenNews() = 0;   // "Notif1"
    virtual AnsiString &HiddenNews() = 0; // "Notif2"
};

// What the pop-up's links do in the program.
class NotificationActions
{
public:
    virtual ~NotificationActions() = default;
    virtual void CheckForUpdates() = 0;
    virtual void OpenUrl(const AnsiString &url) = 0;
    virtual void ShowHelpTopic(int32_t topic) = 0;
    virtual void BackupOptions() = 0;
    virtual void OfferDictionary(int32_t language) = 0;
    virtual bool OtherInstancesRunning() = 0;
    // Unloads the scheme in use, asks, downloads the standard scheme; true when installed.
    virtual bool DownloadSoundScheme() = 0;
    virtual void SoundSettings() = 0;
    virtual void ShowFontFragments(const QString &font) = 0;
    // The web search address for action 1200 ("...?q="); empty: that link is not offered.
    virtual AnsiString FontSearchAddress() = 0;
    virtual void Inform(const AnsiString &text) = 0;
};

struct TNotificationServices
{
    NotificationIndicator *indicator = nullptr;
    NotificationSettings *settings = nullptr;
    NotificationActions *actions = nullptr;
};

class TNotificationCenter
{
public:
    explicit TNotificationCenter(const TNotificationServices &services);

    TNotification &AddNotification(uint8_t kind, const QString &text);
    void QueueNotification(std::unique_ptr<TNotification> notification);
    bool ShouldRaiseNotification(uint8_t kind, int32_t optionalMessage) const;
    // With remove: RemoveNotifications; otherwise a new one of the kind's standard text
    // when ShouldRaiseNotification allows. Either way the kind counts as raised.
    void RaiseNotification(uint8_t kind, int32_t optionalMessage, bool remove);
    void RemoveNotifications(uint8_t kind, std::optional<int32_t> value = std::nullopt);
    void ShowQueuedNotifications();

    // The pop-up's hypertext; empty when nothing is shown.
    QString BuildMarkup();
    // The hint of a link (the two font links).
    QString LinkHint(int32_t action, int32_t second) const;
    // The window opens: the blink stops.
    void WindowOpened();
    // The window closed; without a rebuild every shown notification becomes read.
    void WindowClosed(bool rebuilt);
    // A link was clicked: the immediate part; true when the window is to open again
    // afterwards with the others (it always closes first).
    bool HandleNotificationLink(int32_t action, int32_t second);
    // The deferred part, at the next idle step; whether the window opens again.
    bool PerformNotificationAction();
    bool ActionPending() const { return pendingAction_ != naNone; }

    // The blink: one step per timer tick; true while the dark phase hides the indicator.
    bool BlinkStep();
    int32_t BlinkCounter() const { return blink_; }

    const std::vector<std::unique_ptr<TNotification>> &Shown() const { return shown_; }
    size_t PendingCount() const { return pending_.size(); }
    bool AnyUnread() const;
    bool Raised(uint8_t kind) const { return raised_.count(kind) != 0; }
    // Fonts that a dismissed nkMissingFonts listed.
    const std::set<QString> &ReportedFonts() const { return reportedFonts_; }

private:
    TNotification *Find(uint32_t serial) const;
    void Dismiss(uint32_t serial);
    void DismissWhere(const std::function<bool(const TNotification &)> &which);
    void AppendItem(QString &out, const TNotification &n, bool &checkBoxShown);

    void RefreshIndicator();
    // A news item's id joins the seen list.
    void MarkSeen(const TNotification &n);

    TNotificationServices services_;
    std::vector<std::unique_ptr<TNotification>> pending_;
    std::vector<std::unique_ptr<TNotification>> shown_;
    std::set<uint8_t> raised_;
    std::set<QString> reportedFonts_;
    std::vector<QString> linkFonts_; // the fonts the built links name, by index
    uint32_t nextSerial_ = 1;
    int32_t blink_ = 0;
    int32_t pendingAction_ = naNone;
    int32_t pendingValue_ = 0;
    bool keepForOtherInstances_ = false;
};

// The standard texts of the kinds, in mark-up; texts from outside are escaped.
QString NewVersionNotificationText(const AnsiString &version);
QString NewsNotificationText(const AnsiString &details);
QString MissingFontsNotificationText(const std::vector<QString> &fonts);
// The web search of a missing font: "download", the name (blanks as "+"), "font".
AnsiString FontSearchUrl(const AnsiString &address, const QString &font);
