/*
 * Ties the sound manager to the life of one ProgramSounds object. The constructor loads the
 * settings, publishes the manager through a file-wide pointer and fires the start event; the
 * destructor plays the exit sound and withdraws the pointer. GetSoundManager and RunSoundsDialog
 * go through that pointer, so the dialog does nothing when no such object exists.
 */
#include "app/program/ProgramSounds.h"

#include "app/core/DocumentFormOf.h"
#include "app/program/ProgramDictionaryDownloads.h"
#include "docwindow/DocFormHost.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEventIds.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/sounds/DefaultSoundScheme.h"
#include "services/sounds/TSoundSettingsForm2.h"

namespace {

// The exit sound holds the program's end up this long at most.
constexpr int32_t kMaxExitSoundMs = 5000;

TSoundManager *running = nullptr;

// The key held in the active document window has sent more than one key-down.
bool ActiveKeyRepeats()
{
    // No active document, or no form for it, counts as not repeating. A count of 1 is the first
    // key-down; from 2 on the key repeats.
    TDoc *doc = GetActiveDocument();
    TDocForm *form = doc ? DocumentFormOf(*doc) : nullptr;
    return form && form->KeyRepeatCount > 1;
}

} // namespace

ProgramSounds::ProgramSounds() : events_(manager_, ActiveKeyRepeats)
{
    manager_.Settings().Load(GetSettingsStore());
    manager_.onSchemeFailure = [](const UserMessage &failure) {
        ShowErrorMessage(FailureText(failure));
    };
    // The callback holds this object's address, which is why the destructor must remove the owner.
    GetOptionsHolder().RegisterOwner(TOptionOwner::Sounds, {{}, [this](TSettingsStorage &file) {
                                                                manager_.Settings().Save(file);
                                                            }});
    running = &manager_;
    events_.FireEvent(evProgramStart);
}

ProgramSounds::~ProgramSounds()
{
    // Waits for the sound here, up to 5000 ms, because the manager that plays it is destroyed
    // right after this body.
    manager_.PlayEventToEnd(evProgramExit, kMaxExitSoundMs);
    running = nullptr;
    GetOptionsHolder().RemoveOwner(TOptionOwner::Sounds);
}

TSoundManager *GetSoundManager()
{
    return running;
}

void RunSoundsDialog()
{
    if (!running)
        return;
    DefaultSchemeDownload how;
    how.server = ProductWebServer();
    how.ask = AskYesNo;
    how.download = [](const AnsiString &url, const WideString &target) {
        return DownloadUrl(url, target, nullptr, doStatusBarProgress);
    };
    how.startProgress = [](const AnsiString &text) {
        GetDocFormHost().ShowStatusMessage(platform::Utf8ToWide(text));
    };
    how.endProgress = [] { StatusBarDownloadProgressSlot().Get().End(); };
    DownloadDefaultSoundScheme(*running, false, how);
    ShowSoundsDialog(*running);
}
