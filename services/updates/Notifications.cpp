/*
 * Keeps notifications from the moment they are raised until they are dismissed, and builds the
 * marked-up text that lists them. A notification waits in pending_ until ShowQueuedNotifications
 * moves it to shown_, which BuildMarkup turns into text with links that can carry a serial or an
 * index into linkFonts_. A click is handled in two steps: HandleNotificationLink changes the list
 * and stores the action and its value, then PerformNotificationAction carries out what remains.
 * Font indexes hold only until the next BuildMarkup, which fills linkFonts_ afresh.
 */
#include "services/updates/Notifications.h"

#include "embedded/UITextIds.h"
#include "forms/HyperBoxMarkup.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/settings/OptionalMessageAnswers.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "services/updates/UpdateInfo.h"

#include <QUrl>

#include <algorithm>

namespace {

using namespace hyper;

constexpr int32_t kProofingOptionalMessage = 40;
constexpr int32_t kFontsOptionalMessage = 48;
constexpr uint8_t kSwitchedOff = 0x82;
constexpr uint8_t kProofingSwitchedOff = 0x81;
// The help topic on installing fonts.
constexpr int32_t kFontHelpTopic = 100600;

// COLORREF keeps red in the lowest byte, so 0xC05000 is blue C0, green 50 and red 00, while
// 0x0000C0 below is pure red.
constexpr uint32_t kHighlightColor = 0xC05000; // blue, as COLORREF
constexpr uint32_t kWarningColor = 0x0000C0;   // red
constexpr uint32_t kUnreadColor = 0x0080FF;    // orange

QString Text(int32_t id)
{
    return QString::fromUtf8(GetUIText(id));
}

// A catalogue text with its line breaks as the box's line breaks.
QString Lines(QString text)
{
    // The pairs have to go first: replacing "\n" alone would leave a stray "\r" in front of each
    // break.
    text.replace(QStringLiteral("\r\n"), QString(QChar(kLineBreak)));
    text.replace(u'\n', QChar(kLineBreak));
    return text;
}

// Outside text: no mark-up codes, "||" as line breaks.
QString OutsideText(const AnsiString &text)
{
    // The clean-up runs before the breaks are put in, so the box's own break codes never pass
    // through it.
    QString safe = MarkupSafeText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    safe.replace(QStringLiteral("||"), QString(QChar(kLineBreak)));
    return safe;
}

// The colour number opens the group, and the two bare colour codes after the text close it.
QString Colored(uint32_t color, const QString &text)
{
    QString out;
    AppendNumberGroup(out, kTextColor, color);
    out += text;
    out += QChar(kTextColor);
    out += QChar(kTextColor);
    return out;
}

QString Breaks(int n)
{
    return QString(n, QChar(kLineBreak));
}

// Entry 0 stands for "no optional message" and so is never off; the range test also keeps the
// answer table from being asked about an entry it does not have.
bool OptionalMessageOff(int32_t entry)
{
    return entry > 0 && entry < kOptionalMessageCount &&
           (GetOptionalMessageAnswer(entry) & kRememberedAnswerFlag) != 0;
}

// Kinds without a fixed text get an empty string, so their callers have to build the text and use
// AddNotification rather than RaiseNotification.
QString StandardText(uint8_t kind)
{
    switch (kind) {
    case nkUpdateFailed:
        return Colored(kWarningColor, Lines(Text(kTextCheckForUpdatesFailedPleaseMake)));
    case nkBackupOff:
        return Lines(Text(kTextTheBackupFilesToolOfQuillmar)) + Breaks(2) +
               MakeHyperLinkMarkup(naBackupOptions, Text(kTextClickHereToEnableAndCustomize));
    case nkSoundScheme:
        return Lines(Text(kTextTheStandardSoundSchemeAvailableFor)) + Breaks(2) +
               MakeHyperLinkMarkup(naSoundScheme, Text(kTextClickHereToDownloadAndInstall));
    case nkNewSoundScheme:
        return Lines(Text(kTextTheUpdatedVersionOfTheStandard)) + Breaks(2) +
               MakeHyperLinkMarkup(naSoundScheme, Text(kTextClickHereToDownloadAndInstall));
    default:
        return {};
    }
}

} // namespace

int32_t NotificationOptionalMessage(uint8_t kind)
{
    // Indexed by kind, with 0 for kinds that have no optional message. Kind 6 gives 40, the
    // proofing entry, and the last kind, 9, gives 48, the fonts entry. A new kind needs its own
    // place here, and its entry must fit the uint8_t it is later stored in.
    static constexpr int32_t table[kNotificationKinds] = {0, 0, 0, 8, 45, 21, 40, 46, 47, 48};
    return kind < kNotificationKinds ? table[kind] : 0;
}

QString NewVersionNotificationText(const AnsiString &version)
{
    return QStringLiteral("New version of Quillmar - ") + QChar(kBold) +
           Colored(kHighlightColor, OutsideText(version)) + QChar(kBold) +
           QStringLiteral(" - is available.") + Breaks(2) +
           MakeHyperLinkMarkup(naDetails, Text(kTextClickHereForDetails));
}

QString NewsNotificationText(const AnsiString &details)
{
    // The two breaks at the end set the text apart from the details link that AppendItem puts
    // right after it.
    return OutsideText(details) + Breaks(2);
}

// Only the introduction is made here. AppendItem writes the font names from the notification's own
// list, because each one needs a link with its index in linkFonts_.
QString MissingFontsNotificationText(const std::vector<QString> &)
{
    return Lines(Text(kTextTheFollowingFontsUsedInYour));
}

// Each word is encoded by itself and followed by "+", so "Open Sans" gives address +
// "download+Open+Sans+font". A "+" inside a word becomes "%2B" and cannot be taken for a
// separator.
AnsiString FontSearchUrl(const AnsiString &address, const QString &font)
{
    QByteArray words;
    for (const QString &word : font.split(u' ', Qt::SkipEmptyParts))
        words += QUrl::toPercentEncoding(word) + '+';
    return address + "download+" + words.toStdString() + "font";
}

// The indicator, settings and actions pointers may each be null; every use tests its pointer first
// and leaves that effect out.
TNotificationCenter::TNotificationCenter(const TNotificationServices &services)
    : services_(services)
{
}

void TNotificationCenter::RefreshIndicator()
{
    if (services_.indicator)
        services_.indicator->RefreshIndicator();
}

void TNotificationCenter::MarkSeen(const TNotification &n)
{
    if (n.kind == nkNews && services_.settings)
        AddNewsId(services_.settings->SeenNews(), n.id);
}

TNotification &TNotificationCenter::AddNotification(uint8_t kind, const QString &text)
{
    auto notification = std::make_unique<TNotification>();
    notification->kind = kind;
    notification->text = text;
    // The reference stays good when the notification moves from pending_ to shown_, since only the
    // owning pointer moves. It ends when the notification is removed or dismissed.
    TNotification &added = *notification;
    QueueNotification(std::move(notification));
    return added;
}

void TNotificationCenter::QueueNotification(std::unique_ptr<TNotification> notification)
{
    // The serial is given here, whatever the caller had set, and is what links later use to find
    // the notification.
    notification->serial = nextSerial_++;
    raised_.insert(notification->kind);
    pending_.push_back(std::move(notification));
}

bool TNotificationCenter::ShouldRaiseNotification(uint8_t kind, int32_t optionalMessage) const
{
    return raised_.count(kind) == 0 && !OptionalMessageOff(optionalMessage);
}

void TNotificationCenter::RaiseNotification(uint8_t kind, int32_t optionalMessage, bool remove)
{
    if (remove)
        RemoveNotifications(kind);
    else if (ShouldRaiseNotification(kind, optionalMessage))
        AddNotification(kind, StandardText(kind));
    // The kind counts as raised even when it was switched off or removed, so later calls for it
    // queue nothing, also if the optional message is switched on again meanwhile.
    raised_.insert(kind);
}

// Without a value every notification of the kind goes, queued or shown; with one, only those
// holding that value. Unlike DismissWhere, this neither marks news as seen nor records missing
// fonts.
void TNotificationCenter::RemoveNotifications(uint8_t kind, std::optional<int32_t> value)
{
    const auto matches = [&](const std::unique_ptr<TNotification> &n) {
        return n->kind == kind && (!value || n->value == *value);
    };
    const size_t before = shown_.size();
    std::erase_if(pending_, matches);
    std::erase_if(shown_, matches);
    raised_.insert(kind);
    // Dropping something that was only queued changes nothing visible, so the indicator is
    // refreshed just when shown_ became shorter.
    if (shown_.size() != before) {
        RefreshIndicator();
        if (shown_.empty())
            blink_ = 0;
    }
}

bool TNotificationCenter::AnyUnread() const
{
    return std::any_of(shown_.begin(), shown_.end(), [](const auto &n) { return !n->read; });
}

void TNotificationCenter::ShowQueuedNotifications()
{
    if (pending_.empty())
        return;
    bool unread = false;
    for (std::unique_ptr<TNotification> &n : pending_) {
        // Filled in only now, so a notification still in the queue does not yet have its entry.
        n->optionalMessage = uint8_t(NotificationOptionalMessage(n->kind));
        if (n->read) {
            // Read ones go in before the first unread one, which keeps shown_ as read, then
            // unread. With [r1, u1] shown, queueing r2 and u2 gives [r1, r2, u1, u2], and
            // BuildMarkup, going backwards, lists u2 first.
            const auto firstUnread =
                std::find_if(shown_.begin(), shown_.end(), [](const auto &s) { return !s->read; });
            shown_.insert(firstUnread, std::move(n));
        } else {
            unread = true;
            shown_.push_back(std::move(n));
        }
    }
    pending_.clear();
    // One event and one blink serve the whole batch; a batch of notifications that are all read
    // already causes neither.
    if (unread) {
        if (services_.indicator)
            services_.indicator->FireEvent(evNotification);
        blink_ = kNotificationBlinkSteps;
    }
    RefreshIndicator();
    if (services_.indicator)
        services_.indicator->RebuildWindow();
}

// Counts down and reports the odd steps as lit: from 4 the calls give true, false, true, false.
// The last step is thus unlit, and further calls stay false.
bool TNotificationCenter::BlinkStep()
{
    if (blink_ <= 0)
        return false;
    --blink_;
    return blink_ % 2 == 1;
}

void TNotificationCenter::WindowOpened()
{
    blink_ = 0;
}

void TNotificationCenter::WindowClosed(bool rebuilt)
{
    // Closing just to build the window again does not count as having been read, so the unread
    // marks survive it.
    if (rebuilt)
        return;
    for (const std::unique_ptr<TNotification> &n : shown_) {
        n->read = true;
        MarkSeen(*n);
    }
    RefreshIndicator();
}

void TNotificationCenter::AppendItem(QString &out, const TNotification &n, bool &checkBoxShown)
{
    if (!n.read)
        out +=
            Colored(kUnreadColor, QString(QChar(kBold)) + QStringLiteral("\u25CF ") + QChar(kBold));
    else
        out += QStringLiteral("\u25CF ");
    // The text goes in as it stands, so it must be valid mark-up by now; text from outside has to
    // pass through OutsideText when the notification is made.
    out += n.text;
    switch (n.kind) {
    case nkNews:
        out += MakeHyperLinkMarkupEx(naNewsLink, int32_t(n.serial), Text(kTextClickHereForDetails));
        break;
    case nkNoProofing:
        out += MakeHyperLinkMarkupEx(naDictionary, int32_t(n.serial),
                                     Text(kTextClickHereToDownloadAndInstall));
        break;
    case nkMissingFonts: {
        const bool search = services_.actions && !services_.actions->FontSearchAddress().empty();
        for (const QString &font : n.fonts) {
            // Both links of a font carry its place in linkFonts_, not the notification's serial,
            // because one notification can list several fonts.
            const int32_t index = int32_t(linkFonts_.size());
            linkFonts_.push_back(font);
            out += QChar(kLineBreak);
            out += MakeHyperLinkMarkupEx(naShowFontFragments, index, MarkupSafeText(font));
            if (search)
                out += QStringLiteral("  ") +
                       MakeHyperLinkMarkupEx(naSearchFont, index, QStringLiteral("(Web)"));
        }
        out += Breaks(2) + Lines(Text(kTextTheCorrespondingDocumentFragmentsAreCurrently)) +
               Breaks(2) +
               MakeHyperLinkMarkup(naFontHelp, Text(kTextClickHereForInformationOnInstalling));
        break;
    }
    default:
        break;
    }
    // The check box belongs to the update and news kinds and appears once in the whole window; the
    // flag is shared by all the calls from one BuildMarkup.
    if (!checkBoxShown && n.kind <= nkUpdateFailed) {
        checkBoxShown = true;
        const bool on =
            services_.settings && (services_.settings->GeneralFlags() & kAutoUpdateCheckFlag);
        out += Breaks(2) +
               MakeHyperLinkMarkup(naAutoCheck, QString(QChar(on ? kChecked : kUnchecked)) +
                                                    Text(kTextAutomaticallyCheckForUpdatesAndNews));
    }
    out +=
        Breaks(2) + MakeHyperLinkMarkupEx(naDismiss, int32_t(n.serial), Text(kTextDismissForNow));
    // News can be hidden item by item through its id, so it gets this link without an optional
    // message entry; other kinds need an entry to switch off.
    if (n.kind == nkNews || n.optionalMessage != 0) {
        QString label = Text(kTextDoNotShowAgain);
        if (n.optionalMessage == kProofingOptionalMessage)
            label = QStringLiteral("Do not suggest to install") + QChar(kLineBreak) +
                    QStringLiteral("missing proofing modules");
        else if (n.optionalMessage == kFontsOptionalMessage)
            label = QStringLiteral("Do not report missing fonts");
        out += QStringLiteral("    ") +
               MakeHyperLinkMarkupEx(naDoNotShowAgain, int32_t(n.serial), label);
    }
}

QString TNotificationCenter::BuildMarkup()
{
    // Earlier font indexes become invalid here, even when nothing is shown. A font click must
    // therefore be carried through before the text is built again.
    linkFonts_.clear();
    if (shown_.empty())
        return {};
    QString out;
    if (shown_.size() > 1)
        out += MakeHyperLinkMarkup(naDismissAll, Text(kTextDismissAllForNow)) + QChar(kRule);
    bool checkBoxShown = false;
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (it != shown_.rbegin())
            out += QChar(kRule);
        AppendItem(out, **it, checkBoxShown);
    }
    return out;
}

QString TNotificationCenter::LinkHint(int32_t action, int32_t second) const
{
    if (second < 0 || size_t(second) >= linkFonts_.size())
        return {};
    const QString &font = linkFonts_[size_t(second)];
    // The action is tested as well as the index, since for other links the second number is a
    // serial that may happen to fall within the list.
    if (action == naShowFontFragments)
        return QStringLiteral("Show document fragments formatted with the \"%1\" font").arg(font);
    if (action == naSearchFont)
        return QStringLiteral("Search for the \"%1\" font on the Web").arg(font);
    return {};
}

TNotification *TNotificationCenter::Find(uint32_t serial) const
{
    for (const std::unique_ptr<TNotification> &n : shown_)
        if (n->serial == serial)
            return n.get();
    return nullptr;
}

// Looks at shown_ only; queued notifications stay. Fonts reported and news seen are recorded
// before each one is destroyed. Refreshing the indicator is left to the caller.
void TNotificationCenter::DismissWhere(const std::function<bool(const TNotification &)> &which)
{
    std::erase_if(shown_, [&](const std::unique_ptr<TNotification> &n) {
        if (!which(*n))
            return false;
        if (n->kind == nkMissingFonts)
            reportedFonts_.insert(n->fonts.begin(), n->fonts.end());
        MarkSeen(*n);
        return true;
    });
    if (shown_.empty())
        blink_ = 0;
}

void TNotificationCenter::Dismiss(uint32_t serial)
{
    DismissWhere([serial](const TNotification &n) { return n.serial == serial; });
}

// First step of a click. Pointer n is dead once its notification is dismissed, so whatever the
// second step needs is copied into pendingValue_ beforehand. The result is true only while
// something is still shown and the click was a single dismissal, a "do not show again" or the
// check box.
bool TNotificationCenter::HandleNotificationLink(int32_t action, int32_t second)
{
    pendingAction_ = action;
    pendingValue_ = second;
    keepForOtherInstances_ = false;
    TNotification *n = Find(uint32_t(second));
    switch (action) {
    case naDismissAll:
        DismissWhere([](const TNotification &) { return true; });
        break;
    case naDismiss:
        Dismiss(uint32_t(second));
        break;
    case naDoNotShowAgain:
        if (!n)
            break;
        if (n->kind == nkNews) {
            if (services_.settings)
                AddNewsId(services_.settings->HiddenNews(), n->id);
            Dismiss(n->serial);
            // The id is already on the hidden list, so the second step is turned into a plain
            // dismissal and writes no optional message answer.
            pendingAction_ = naDismiss;
        } else {
            pendingValue_ = n->optionalMessage;
            // Copied because the notification it comes from is itself among those erased, along
            // with any others that share the entry.
            const uint8_t entry = n->optionalMessage;
            DismissWhere([entry](const TNotification &s) { return s.optionalMessage == entry; });
        }
        break;
    case naNewsLink:
        if (n && services_.actions)
            services_.actions->OpenUrl(n->address);
        break;
    case naFontHelp:
        if (services_.actions)
            services_.actions->ShowHelpTopic(kFontHelpTopic);
        break;
    case naBackupOptions:
        DismissWhere([](const TNotification &s) { return s.kind == nkBackupOff; });
        break;
    case naDictionary:
        if (n) {
            pendingValue_ = n->value;
            Dismiss(n->serial);
        }
        break;
    case naSoundScheme:
        // Decided here and remembered for the second step, which then only asks for the other
        // instances to be closed; the notification stays so the user can try again.
        if (services_.actions && services_.actions->OtherInstancesRunning())
            keepForOtherInstances_ = true;
        else if (n)
            Dismiss(n->serial);
        break;
    case naSearchFont:
        if (second >= 0 && size_t(second) < linkFonts_.size() && services_.actions) {
            const AnsiString address = services_.actions->FontSearchAddress();
            if (!address.empty())
                services_.actions->OpenUrl(FontSearchUrl(address, linkFonts_[size_t(second)]));
        }
        break;
    default:
        break;
    }
    RefreshIndicator();
    return !shown_.empty() &&
           (action == naDismiss || action == naDoNotShowAgain || action == naAutoCheck);
}

bool TNotificationCenter::PerformNotificationAction()
{
    const int32_t action = pendingAction_;
    const int32_t value = pendingValue_;
    // Cleared before any service is called, so the same click cannot be carried out twice; a
    // further call just refreshes the indicator and returns false.
    pendingAction_ = naNone;
    bool reopen = false;
    switch (action) {
    case naDismiss:
        reopen = !shown_.empty();
        break;
    case naDoNotShowAgain:
        // The dismissal is already done; this stores the lasting answer that OptionalMessageOff
        // reads. Entry 40 gets its own value, 0x81, and the others 0x82.
        if (value > 0 && value < kOptionalMessageCount) {
            SetOptionalMessageAnswer(value, value == kProofingOptionalMessage ? kProofingSwitchedOff
                                                                              : kSwitchedOff);
            if (services_.actions)
                services_.actions->Inform(
                    FormatUIText(kTextYouHaveJustDisabledAnOptionalMessageTo, {}));
        }
        reopen = !shown_.empty();
        break;
    case naDetails:
        if (services_.actions)
            services_.actions->CheckForUpdates();
        break;
    case naAutoCheck:
        if (services_.settings)
            services_.settings->GeneralFlags() ^= kAutoUpdateCheckFlag;
        reopen = !shown_.empty();
        break;
    case naBackupOptions:
        if (services_.actions)
            services_.actions->BackupOptions();
        break;
    case naDictionary:
        if (services_.actions)
            services_.actions->OfferDictionary(value);
        break;
    case naSoundScheme:
        if (!services_.actions)
            break;
        if (keepForOtherInstances_)
            services_.actions->Inform(FormatUIText(kTextPleaseCloseOtherRunningInstancesOf, {}));
        else if (services_.actions->DownloadSoundScheme())
            services_.actions->SoundSettings();
        break;
    case naShowFontFragments:
        if (value >= 0 && size_t(value) < linkFonts_.size() && services_.actions)
            services_.actions->ShowFontFragments(linkFonts_[size_t(value)]);
        break;
    default:
        break;
    }
    RefreshIndicator();
    return reopen;
}
