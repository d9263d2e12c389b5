/*
 * Runs the program's one download queue with its own message boxes, downloader and folders.
 * OfferDictionaryDownloads makes a host for a single call and hands it to the queue together with
 * the server address and the spellcheck folder. The queue outlives that host, being a function
 * static, so it must not keep a reference to it after Offer returns.
 */
#include "app/program/ProgramDictionaryDownloads.h"

#include "app/program/ProgramLanguagePack.h"
#include "app/program/ProgramSpelling.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TempFiles.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TSettingsStorage.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"

namespace {

constexpr int32_t kTempFileKind = 0;

// Puts the language's name, as UTF-8, in place of the first "%s". The text must contain one:
// without it find returns npos and replace throws.
AnsiString Filled(std::string_view text, int32_t language)
{
    AnsiString message(text);
    message.replace(message.find("%s"), 2, platform::WideToUtf8(GetLanguageName(language)));
    return message;
}

// Asks with message boxes, downloads with the status bar's progress.
class ProgramDictionaryDownloadHost final : public DictionaryDownloadHost
{
public:
    bool Ask(int32_t language) override
    {
        return AskYesNo(
            Filled("The proofing module for language %s is unavailable or not completely "
                   "installed.\n\nWould you like to download and install it now?",
                   language));
    }
    bool Download(const AnsiString &url, const WideString &target) override
    {
        return DownloadUrl(url, target, nullptr, doStatusBarProgress);
    }
    WideString TempFile() override { return MakeTempFileNameOfKind(kTempFileKind); }
    void Installed() override
    {
        // The configs are scanned before checking restarts, so that the restart works with the new
        // list. Without a spelling object only the windows are refreshed.
        if (ProgramSpelling *spelling = GetProgramSpelling()) {
            spelling->Manager().ScanConfigs();
            spelling->Manager().RestartChecking();
        }
        RefreshAllDocumentWindows();
    }
    void InstallFailed(int32_t language) override
    {
        ShowErrorMessage(
            Filled("The proofing module for language %s could not be installed.", language));
    }
};

} // namespace

DictionaryDownloadQueue &ProgramDictionaryDownloads()
{
    static DictionaryDownloadQueue queue;
    return queue;
}

AnsiString ProductWebServer()
{
    TSettingsStorage &store = GetSettingsStore();
    // The selected section is state of the shared store: it has to be chosen before the read, and
    // it stays on "General" afterwards.
    store.SelectSection("General");
    return store.ReadStr(kProductWebServerKey);
}

bool OfferDictionaryDownloads(bool silent)
{
    ProgramDictionaryDownloadHost host;
    return ProgramDictionaryDownloads().Offer(silent, ProductWebServer(),
                                              GetProgramFolder(kSpellcheckFolder), host);
}
