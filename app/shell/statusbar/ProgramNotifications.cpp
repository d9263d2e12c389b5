/*
 * Connects the notification center and the update check to the rest of the program and decides
 * when notifications are raised. The center, the check and the pop-up windows are shared at file
 * scope; the first two are made together, the windows when they are first asked for. Service
 * classes route requests from the center and the check to settings, commands, message boxes and
 * the status bar. The idle step polls for new conditions, and a separate blink step changes the
 * phase of the notification panel. FinishUpdateCheck destroys the check but leaves the center, so
 * the idle step must not run after it.
 */
#include "app/shell/statusbar/ProgramNotifications.h"

#include "app/core/ActivityClock.h"
#include "app/core/CommandIds.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/instance/CommandLine.h"
#include "app/instance/OtherInstances.h"
#include "app/program/ProgramDictionaryDownloads.h"
#include "app/program/ProgramHelp.h"
#include "app/program/ProgramLanguagePack.h"
#include "app/program/ProgramSounds.h"
#include "app/shell/TMainForm.h"
#include "app/shell/boards/ProgramFindPanel.h"
#include "app/shell/statusbar/ProgramStatusBar.h"
#include "app/shell/statusbar/TStatusBar.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/styles/ResolveStyleFormat.h"
#include "embedded/UITextIds.h"
#include "files/BackupCopies.h"
#include "forms/HyperBoxMarkup.h"
#include "foundation/MessageBox.h"
#include "foundation/OpenUrlOrFile.h"
#include "foundation/ProgramEvents.h"
#include "foundation/ProgramFolders.h"
#include "foundation/Shell.h"
#include "foundation/archives/TDownloadThreadStatus.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/OptionalMessageAnswers.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "platform/SystemFolders.h"
#include "platform/Unicode.h"
#include "platform/fonts/FontFaces.h"
#include "services/dialogs/TCheckUpdateForm.h"
#include "services/dialogs/TNotificationForm.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/sounds/DefaultSoundScheme.h"
#include "services/sounds/TSoundManager.h"
#include "services/updates/Notifications.h"
#include "services/updates/UpdateCheck.h"
#include "services/updates/UpdateLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace {

constexpr int32_t kShowAfterMs = 3000;
constexpr int32_t kBlinkStepMs = 500;
constexpr char kStandardScheme[] = "Standard.qsn";
constexpr char kFontSearchKey[] = "FontSearch";
// The OptionalMessage constants pair a notification with an optional message. For 40 and 48 the
// code below reads a remembered answer as a wish not to be notified; the others are passed to the
// center, which is asked whether to raise the notification.
constexpr int32_t kBackupOptionalMessage = 8;
constexpr int32_t kSchemeOptionalMessage = 46;
constexpr int32_t kNewSchemeOptionalMessage = 47;
constexpr int32_t kProofingOptionalMessage = 40;
constexpr int32_t kFontsOptionalMessage = 48;
constexpr int32_t kMissingFontsEveryMs = 5000;
constexpr qint64 kShutdownWaitMs = 3000;
constexpr int32_t kHyphenationOptionalMessage = 21;
constexpr int32_t kDeniedAccessOptionalMessage = 45;

// CreateNotificationLists sets center and updateCheck together, and GetNotificationCenter tests
// center alone to know whether both were made. The windows are built on *center, so center must
// not be replaced while they exist.
std::unique_ptr<TNotificationCenter> center;
std::unique_ptr<TUpdateCheck> updateCheck;
std::unique_ptr<TNotificationWindows> windows;
// The time of the last blink step; darkPhase holds what that step returned, and the status bar
// reads it when its state is gathered.
int32_t blinkTick = 0;
bool darkPhase = false;

// The prefix test is case-sensitive and looks at the start of the text, and an address that fails
// it is dropped without a message. A failure to open an address that passed is reported to the
// user.
void OpenAddress(const AnsiString &url)
{
    // Only web addresses: whatever else the information file names stays unopened.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        return;
    const Status opened = OpenUrlOrFile(platform::Utf8ToWide(url), DesktopLinkOpening());
    if (!opened)
        ShowErrorMessage(FormatUIText(opened.message().textId, {url}));
}

AnsiString FontSearchAddress()
{
    TSettingsStorage &store = GetSettingsStore();
    // The store is shared, so the section is selected right before reading; another reader may
    // have left a different one selected.
    store.SelectSection("General");
    return store.ReadStr(kFontSearchKey);
}

bool SuppressedByCommandLine()
{
    return ProgramCommandLine().Has(clsDontLoadSettings);
}

// Waits for a worker, keeping the windows painted but taking no input.
void WaitPainting(const std::function<bool()> &done)
{
    // Each round handles events for up to about 20 ms and then sleeps 10 ms, so a finished worker
    // is noticed soon after it ends. Timers and other events that are not user input are still
    // delivered, so their handlers can run in the middle of the wait and must not rely on the
    // worker being done.
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
}

WideString DownloadFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Qt gives an empty string when it cannot determine the location; the home folder then takes
    // its place. The slash added below lets a file name be appended directly.
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return (folder + u'/').toStdU16String();
}

// Message boxes, and the user's download folder.
class ProgramSetupDownloadHost final : public SetupDownloadHost
{
public:
    int32_t Ask(const AnsiString &text, uint8_t kind, uint16_t buttons) override
    {
        return ShowMessageBox(text, kind, TMsgDlgButtons(buttons));
    }
    // The leading :: picks the free function. Without it the name would resolve to this method,
    // which would call itself without end; the same goes for the other overrides that share their
    // name with a free function.
    bool AskYesNo(const AnsiString &question) override { return ::AskYesNo(question); }
    WideString DownloadFolder() override { return ::DownloadFolder(); }
};

void ShowUpdateForm(const TUpdateInfo &info)
{
    // The host and the hooks can be locals because exec blocks until the form is closed, and the
    // form, declared last, is destroyed before them.
    ProgramSetupDownloadHost downloadHost;
    CheckUpdateFormHooks hooks;
    hooks.openUrl = OpenAddress;
    hooks.setupSaved = [](const WideString &file) {
        ShowInfoMessage(FormatUIText(kTextTheSetupProgramOfTheNew, {platform::WideToUtf8(file)}));
        ShowInExplorer(file);
    };
    hooks.download = &downloadHost;
    TCheckUpdateForm form(info, ProductWebServer(), hooks, GetMainForm());
    form.exec();
}

// The settings' news lists and the product web server; the command's boxes and windows
// over the main window.
class ProgramUpdateCheckServices final : public UpdateCheckEnvironment, public UpdateCheckDialogs
{
public:
    AnsiString Server() override { return ProductWebServer(); }
    QDate Today() override { return QDate::currentDate(); }
    // Handed out by reference, so the check works on the settings' own lists.
    // ProgramNotificationServices returns the same two strings, which keeps the check and the
    // notifications in agreement about what was seen or hidden.
    AnsiString &SeenNews() override { return GetOptionsHolder().General.Notif1; }
    AnsiString &HiddenNews() override { return GetOptionsHolder().General.Notif2; }
    // Empty in translator mode and for the built-in English texts.
    AnsiString LanguagePack() override { return LanguagePackState().languageCode; }
    void LanguagePackOutdated(int32_t version) override { NoteLanguagePackVersion(version); }
    void Wait(const std::function<bool()> &done) override { WaitPainting(done); }

    void ShowContacting(const AnsiString &host) override
    {
        // contacting_ owns the window. It is shown without blocking, so the check can go on behind
        // it, and HideContacting destroys it by resetting the pointer.
        contacting_ = std::make_unique<TContactingForm>(host, GetMainForm());
        contacting_->show();
    }
    void HideContacting() override { contacting_.reset(); }
    void RemoveUpdateNotifications() override
    {
        // center is used without a test because CreateNotificationLists makes it before the check
        // that calls this.
        center->RemoveNotifications(nkNewVersion);
        center->RemoveNotifications(nkUpdateFailed);
    }
    void Error(const AnsiString &text) override { ShowErrorMessage(text); }
    void Inform(const AnsiString &text) override { ShowInfoMessage(text); }
    bool AskYesNo(const AnsiString &question) override { return ::AskYesNo(question); }
    void OpenUrl(const AnsiString &url) override { OpenAddress(url); }
    void ShowUpdateForm(const TUpdateInfo &info) override { ::ShowUpdateForm(info); }

private:
    std::unique_ptr<TContactingForm> contacting_;
};

bool DownloadStandardScheme()
{
    // Without a sound manager the result is false and nothing is downloaded.
    TSoundManager *manager = GetSoundManager();
    if (!manager)
        return false;
    manager->UnloadScheme();
    DefaultSchemeDownload how;
    how.server = ProductWebServer();
    how.ask = AskYesNo;
    how.download = [](const AnsiString &url, const WideString &target) {
        return DownloadUrl(url, target, nullptr, doStatusBarProgress);
    };
    how.removeNotification = [] { center->RemoveNotifications(nkNewSoundScheme); };
    return DownloadDefaultSoundScheme(*manager, true, how);
}

// The status bar's indicator, the settings, and the commands and downloads the links reach.
class ProgramNotificationServices final : public NotificationIndicator,
                                          public NotificationSettings,
                                          public NotificationActions
{
public:
    void FireEvent(int32_t eventId) override
    {
        FireProgramEvent(eventId);
        // Behind other windows the desktop is asked to draw attention to the program.
        if (TMainForm *form = GetMainForm(); form && !form->isActiveWindow())
            QApplication::alert(form);
    }
    void RefreshIndicator() override { RequestUIUpdate(); }
    void RebuildWindow() override
    {
        // The windows exist after ShowNotificationsWindow has run once; before that there is
        // nothing to rebuild.
        if (windows)
            windows->Rebuild();
    }

    int32_t &GeneralFlags() override { return GetOptionsHolder().General.Flags; }
    AnsiString &SeenNews() override { return GetOptionsHolder().General.Notif1; }
    AnsiString &HiddenNews() override { return GetOptionsHolder().General.Notif2; }

    void CheckForUpdates() override { CheckForUpdatesCommand(); }
    void OpenUrl(const AnsiString &url) override { OpenAddress(url); }
    void ShowHelpTopic(int32_t topic) override { GetHelpManager().ShowHelp(topic); }
    void BackupOptions() override { ExecuteCommand(kCmdBackupOptions); }
    void OfferDictionary(int32_t language) override
    {
        // The language goes back into the queue first, so that the offer on the next line can find
        // it there.
        ProgramDictionaryDownloads().Requeue(language, ProductWebServer());
        OfferDictionaryDownloads(false);
    }
    bool OtherInstancesRunning() override { return ::OtherInstancesRunning(); }
    bool DownloadSoundScheme() override { return DownloadStandardScheme(); }
    void SoundSettings() override { ExecuteCommand(kCmdSoundSettings); }
    void ShowFontFragments(const QString &font) override
    {
        ::ShowFontFragments(font.toStdU16String());
    }
    AnsiString FontSearchAddress() override { return ::FontSearchAddress(); }
    void Inform(const AnsiString &text) override { ShowInfoMessage(text); }
};

// The idle work's first part: the background check, then its notifications.
void DriveUpdateCheck()
{
    TUpdateCheck &check = *updateCheck;
    // Within this function the mode moves from undecided to background and then to done, or
    // straight to done when the setting is off or no server is set. The background check is
    // therefore started from here once, and the pass that starts it returns without waiting for
    // the answer.
    if (check.checkMode == ucmUndecided) {
        const bool wanted = (GetOptionsHolder().General.Flags & kAutoUpdateCheckFlag) != 0 &&
                            UpdateCheckAvailable();
        check.checkMode = wanted ? ucmBackground : ucmDone;
        if (wanted)
            check.StartUpdateCheck();
        return;
    }
    // While the download runs, idle passes leave here and nothing blocks. Modes other than
    // background, done included, are left alone.
    if (check.checkMode != ucmBackground || check.DownloadRunning())
        return;
    check.ProcessUpdateInfo();
    // Set before the result is looked at, so that the failure return below ends the check too and
    // its notifications are not raised again on the next pass.
    check.checkMode = ucmDone;
    if (check.infoState != uisRead) {
        center->RaiseNotification(nkUpdateFailed, 0, false);
        return;
    }
    const TUpdateInfo &info = check.info;
    TSoundManager *sounds = GetSoundManager();
    if (!SuppressedByCommandLine() && sounds && info.standardSchemeSize > 0 &&
        sounds->Settings().SchemeFile == platform::Utf8ToWide(kStandardScheme)) {
        // The overload with an error code reports a missing file instead of throwing. A newer
        // scheme is recognized by size alone: 120000 bytes announced against 118500 on disk raises
        // the notification, while equal sizes or an unreadable file raise nothing.
        std::error_code error;
        const auto size = std::filesystem::file_size(
            platform::WideToUtf8(GetUserDataPath(platform::Utf8ToWide(kStandardScheme))), error);
        if (!error && int64_t(size) != info.standardSchemeSize)
            center->RaiseNotification(nkNewSoundScheme, kNewSchemeOptionalMessage, false);
    }
    const AnsiString &seen = GetOptionsHolder().General.Notif1;
    for (const TNewsItem &item : info.news) {
        TNotification &n = center->AddNotification(nkNews, NewsNotificationText(item.details));
        n.id = item.id;
        n.address = item.url;
        // News already seen is added as well, but marked as read, so it stays listed without
        // counting as new.
        n.read = NewsIdListed(seen, item.id);
    }
    if (info.newer)
        center->AddNotification(nkNewVersion, NewVersionNotificationText(info.newestVersion));
}

void RaiseStateNotifications()
{
    if (SuppressedByCommandLine())
        return;
    // With backups on, the call is made without asking ShouldRaiseNotification, so the center is
    // told that the condition has ended even if the message itself is switched off. The sound
    // scheme below follows the same pattern, with the standard scheme as the settled state.
    const bool backupsOn = (uint32_t(GetOptionsHolder().LoadSave.Flags) & lsBackupsOn) != 0;
    if (backupsOn || center->ShouldRaiseNotification(nkBackupOff, kBackupOptionalMessage))
        center->RaiseNotification(nkBackupOff, kBackupOptionalMessage, backupsOn);
    if (TSoundManager *sounds = GetSoundManager()) {
        const bool standard =
            sounds->Settings().SchemeFile == platform::Utf8ToWide(kStandardScheme);
        if (standard || center->ShouldRaiseNotification(nkSoundScheme, kSchemeOptionalMessage))
            center->RaiseNotification(nkSoundScheme, kSchemeOptionalMessage, standard);
    }
}

// The files opened read-only for lack of rights are reported once a run, with the folder and
// the program file the security software must let the program reach; the list is emptied.
void RaiseDeniedAccess()
{
    // Tested first so that an idle pass before the dispatcher is made, or after it is gone, does
    // not reach for it.
    if (!DocDispatcherExists())
        return;
    std::vector<WideString> &denied = GetDocDispatcher().AccessDenied();
    if (denied.empty())
        return;
    if (center->ShouldRaiseNotification(nkDeniedAccess, kDeniedAccessOptionalMessage)) {
        QString names;
        for (const WideString &name : denied) {
            if (!names.isEmpty())
                names += QChar(hyper::kLineBreak);
            // The notification text is markup, so characters in a file name that could be read as
            // formatting are made harmless first. The line breaks between names are added outside
            // that call because they are meant as markup.
            names += MarkupSafeText(QString::fromStdU16String(name));
        }
        const AnsiString text = FormatUIText(
            kTextQuillmarWasDeniedAccessToThe,
            {names.toStdString(), platform::WideToUtf8(GetProgramFolder(kUserDataFolder)),
             platform::ExecutablePath()});
        center->AddNotification(nkDeniedAccess, QString::fromUtf8(text.c_str()) +
                                                    QString(2, QChar(hyper::kLineBreak)));
    }
    // Placed outside the condition, so the names are dropped even when the notification is not to
    // be raised, instead of piling up and being reported much later.
    denied.clear();
}

// Languages queued for a dictionary offer become notifications while message 40 is on;
// the queue's own offer remains for when it is off.
void RaiseDictionaryNotifications()
{
    // Counts the entries at the front of the queue that already have a notification. With 3
    // languages queued and notified at 2, the loop below handles index 2. If the queue shrinks to
    // 1, std::min lowers the count to 1, so that a language added afterwards is seen as new.
    static size_t notified = 0;
    const std::vector<int32_t> &languages = ProgramDictionaryDownloads().Languages();
    notified = std::min(notified, languages.size());
    if (notified == languages.size())
        return;
    // notified does not advance in this branch. The offer is therefore made again on later idle
    // passes while languages wait, and if the message is switched back on, the ones still queued
    // get their notifications.
    if ((GetOptionalMessageAnswer(kProofingOptionalMessage) & kRememberedAnswerFlag) != 0) {
        // The message is off: the queue offers its languages itself, though not while a
        // menu is open or the mouse is held.
        if (QApplication::activePopupWidget() == nullptr && QWidget::mouseGrabber() == nullptr)
            OfferDictionaryDownloads(false);
        return;
    }
    for (; notified < languages.size(); ++notified) {
        const int32_t language = languages[notified];
        TNotification &n = center->AddNotification(
            nkNoProofing,
            MarkupSafeText(QString::fromUtf8(
                FormatUIText(kTextTheProofingModuleForLanguageIsUnavailableOrNotCompletelyInstalled,
                             {platform::WideToUtf8(GetLanguageName(language))})
                    .c_str())) +
                QString(2, QChar(hyper::kLineBreak)));
        n.value = language;
    }
}

// The faces the open documents' text, styles and list labels name that the system lacks:
// a face with a metric-compatible stand-in counts as present, so only faces drawn with the
// family of their class are listed.
std::set<QString> MissingFontsOfOpenDocuments()
{
    // Font numbers are collected in a set before names are looked up, so a face used in thousands
    // of places is tested against the system once per run.
    std::set<int32_t> fonts;
    const auto use = [&fonts](int32_t font) {
        if (font != kUnsetCharAttr)
            fonts.insert(FaceOfFont(font));
    };
    const auto useParagraph = [&use](const TPar &par) {
        const TMemory &text = par.Text();
        ParTextItem item;
        // NextTextItem moves pos itself, which is why the loop has no step. This finds font
        // changes inside the text; the fonts that apply without such a change come from the
        // defaults and styles gathered below.
        for (int32_t pos = 0; NextTextItem(text, pos, item);)
            if (item.IsCode && item.Code == caFont)
                use(int32_t(item.Value));
    };
    for (TDoc *doc : OpenDocumentList()) {
        use(DefaultCharAttrs()[caFont]);
        for (int32_t s = 0; s < doc->Styles().Count(); ++s) {
            TCharAttrs chars;
            ResolveStyleFormat(doc->Styles()[s], &chars, nullptr, 0);
            use(chars[caFont]);
        }
        // This walks the whole text of the open documents, so its cost grows with their length.
        // RaiseMissingFonts keeps it from running on each idle pass.
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i) {
            const TPar &par = *doc->ParagraphAt(i);
            useParagraph(par);
            if (par.HasListLabel())
                useParagraph(*par.LabelPar());
        }
    }
    std::set<QString> missing;
    // Without the font manager the numbers cannot be turned into names, so nothing is reported as
    // missing.
    if (!FontManagerExists())
        return missing;
    for (int32_t font : fonts) {
        const TRegFont *entry = FontManager().Font(font);
        if (entry && !entry->name.empty() && !platform::IsFaceInstalled(entry->name))
            missing.insert(QString::fromStdU16String(entry->name));
    }
    return missing;
}

// nkMissingFonts is replaced when the set of missing faces changes; it counts as new when it
// names a face not reported before.
void RaiseMissingFonts()
{
    static std::set<QString> last;
    static int32_t lastTick = 0;
    // A lastTick of 0 means that no check has run yet, so the first pass is not held back. The
    // std::max below stores at least 1, which keeps a real tick of 0 from being mistaken for that
    // state.
    if (lastTick != 0 && TicksSince(lastTick) < kMissingFontsEveryMs)
        return;
    lastTick = std::max(CurrentTick(), 1);
    if ((GetOptionalMessageAnswer(kFontsOptionalMessage) & kRememberedAnswerFlag) != 0)
        return;
    const std::set<QString> missing = MissingFontsOfOpenDocuments();
    // last starts out empty, so a run in which no face is missing leaves here. An unchanged set
    // also leaves here, which keeps the existing notification together with its read mark.
    if (missing == last)
        return;
    last = missing;
    center->RemoveNotifications(nkMissingFonts);
    if (missing.empty())
        return;
    const std::set<QString> &reported = center->ReportedFonts();
    // Suppose A and B are in the reported list. If only A is still missing, the new notification
    // is marked as read; if A and C are missing, it stays unread because of C.
    const bool anyNew = std::any_of(missing.begin(), missing.end(),
                                    [&](const QString &font) { return reported.count(font) == 0; });
    TNotification &n = center->AddNotification(nkMissingFonts, MissingFontsNotificationText({}));
    n.fonts.assign(missing.begin(), missing.end()); // sorted by name
    n.read = !anyNew;
}

} // namespace

void CreateNotificationLists()
{
    // Static because the center and the check are given this object and the one below by address
    // or reference and go on using them after this function returns. One object fills all three
    // roles the center asks for.
    static ProgramNotificationServices notificationServices;
    center = std::make_unique<TNotificationCenter>(
        TNotificationServices{&notificationServices, &notificationServices, &notificationServices});
    static ProgramUpdateCheckServices updateServices;
    updateCheck = std::make_unique<TUpdateCheck>(updateServices, updateServices);
}

TNotificationCenter &GetNotificationCenter()
{
    if (!center)
        CreateNotificationLists();
    return *center;
}

TUpdateCheck &GetUpdateCheck()
{
    // Called for its side effect: making the center also makes updateCheck.
    GetNotificationCenter();
    return *updateCheck;
}

void RaiseUnsupportedHyphenation(int32_t language)
{
    // Goes through the getter, not the file's pointer, because this function can be called before
    // the first idle step has made the center.
    TNotificationCenter &notifications = GetNotificationCenter();
    if (!notifications.ShouldRaiseNotification(nkNoHyphenation, kHyphenationOptionalMessage))
        return;
    notifications.AddNotification(
        nkNoHyphenation, MarkupSafeText(QString::fromUtf8(
                             FormatUIText(kTextTheHyphenationModuleCurrentlyDoesntSupport,
                                          {platform::WideToUtf8(GetLanguageName(language))})
                                 .c_str())) +
                             QString(2, QChar(hyper::kLineBreak)));
}

void NotificationIdleStep(int32_t firstIdleTick)
{
    // Makes the lists if needed, since the steps below use center and updateCheck without testing
    // them. Conditions are raised before the windows get their idle call, so that call already
    // finds this pass's notifications.
    GetNotificationCenter();
    DriveUpdateCheck();
    RaiseStateNotifications();
    RaiseDeniedAccess();
    RaiseDictionaryNotifications();
    RaiseMissingFonts();
    if (windows)
        windows->Idle();
    // Holds queued notifications back while the program is starting. With the first idle pass at
    // tick 10000, a pass at 13000 still waits and one at 13001 shows them; a firstIdleTick of 0 or
    // less keeps them queued.
    if (firstIdleTick > 0 && TicksSince(firstIdleTick) > kShowAfterMs)
        center->ShowQueuedNotifications();
}

bool NotificationBlinkStep()
{
    // When no blinking is left, the result is true once if the last phase was dark, so that the
    // bar is redrawn in its normal state. Further calls return false.
    if (!center || center->BlinkCounter() <= 0) {
        const bool was = darkPhase;
        darkPhase = false;
        return was;
    }
    // The timer may call more often than the phase should change. Calls within 500 ms of the last
    // step return false and leave the phase alone.
    if (TicksSince(blinkTick) < kBlinkStepMs)
        return false;
    blinkTick = CurrentTick();
    darkPhase = center->BlinkStep();
    return true;
}

bool NotificationDarkBlinkPhase()
{
    return darkPhase;
}

void ShowNotificationsWindow()
{
    GetNotificationCenter();
    if (!windows)
        windows = std::make_unique<TNotificationWindows>(
            *center,
            [] {
                // Passed as a function, so the place is worked out when the windows ask for it and
                // follows a bar that has moved. The panel's rectangle is relative to the bar and
                // is mapped to screen coordinates; with no bar shown the result is an empty
                // rectangle.
                TStatusBar *bar = ShownStatusBar();
                if (!bar)
                    return QRect();
                const QRect panel = bar->PanelRect(spNotifications);
                return QRect(bar->mapToGlobal(panel.topLeft()), panel.size());
            },
            []() -> QWidget * { return GetMainForm(); });
    // Ends a dark phase right away instead of waiting for the next blink step; the refresh
    // requested below makes the bar show it.
    darkPhase = false;
    windows->Show();
    RequestUIUpdate();
}

bool UpdateCheckAvailable()
{
    return !ProductWebServer().empty();
}

void CheckForUpdatesCommand()
{
    // The notification services call this function directly, so the test for a server is made here
    // and not left to the callers.
    if (!UpdateCheckAvailable())
        return;
    GetUpdateCheck().CheckForUpdatesCommand();
    RequestUIUpdate();
}

void ProcessUpdateLogAtStartup()
{
    UpdateLogFolders folders{
        GetProgramFolder(kCommonDataFolder), GetProgramFolder(kHiddenDataFolder),
        GetProgramFolder(kPublicDataFolder), GetProgramFolder(kUserAppDataFolder),
        GetProgramFolder(kUserDataFolder)};
    ProcessUpdateLog(folders, {});
}

void FinishUpdateCheck()
{
    windows.reset();
    if (updateCheck) {
        // A background check still running gets a few seconds to finish, so its news lists
        // are kept; a slower server does not hold the program's end up.
        QElapsedTimer waited;
        waited.start();
        // Sleeps without handling events, so the windows do not repaint during this wait, which
        // lasts about 3 seconds at most.
        while (updateCheck->DownloadRunning() && waited.elapsed() < kShutdownWaitMs)
            QThread::msleep(20);
        if (updateCheck->DownloadRunning())
            DownloadThreadStatus().SetState(dtsFinished);
        // Has to come before the reset below, which destroys the object holding the check's
        // results.
        updateCheck->ProcessUpdateInfo();
    }
    updateCheck.reset();
}
