/*
 * Feeds the stored language and the command line switch to the language pack loader, then keeps
 * the options holder in step with the pack in use. KeepLanguageInEffect clears the outdated flag,
 * so NoteLanguagePackVersion has to come after it or its mark is lost.
 */
#include "app/program/ProgramLanguagePack.h"

#include "app/instance/CommandLine.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/languages/LanguagePackArchive.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"

void LoadProgramLanguagePack()
{
    TSettingsStorage &store = GetSettingsStore();
    store.SelectSection("General");
    TLanguagePackStartup startup;
    startup.languageCode = store.ReadStr("UI_Lang");
    startup.packOutdated = (store.ReadInt("Flags") & kLanguagePackOutdatedFlag) != 0;
    // Empty by default: downloads then fail and the texts stay English.
    const AnsiString server = store.ReadStr(kProductWebServerKey);
    TCommandLine line = ProgramCommandLine();
    startup.uilpGiven = line.Has(clsUILanguagePack);
    startup.uilpValue = platform::WideToUtf8(line.switchValues[clsUILanguagePack]);
    startup.download = [server](const AnsiString &serverPath, const WideString &target) {
        return !server.empty() && DownloadUrl(server + "/" + serverPath, target, nullptr, 0);
    };
    startup.openArchive = OpenZipLanguagePack;
    LoadUILanguagePack(startup);
    // Only this switch's bit goes, and only after the loader has been given it.
    line.switches &= ~(1u << clsUILanguagePack);
    SetProgramCommandLine(std::move(line));
}

void KeepLanguageInEffect()
{
    TGeneralOptions &general = GetOptionsHolder().General;
    general.UI_Lang = LanguagePackState().savedLanguage;
    general.Flags &= ~kLanguagePackOutdatedFlag;
}

void NoteLanguagePackVersion(int32_t serverVersion)
{
    const TLanguagePackState &pack = LanguagePackState();
    // Version 7 open and 8 on the server sets the mark; 7 and 7 leaves the flags alone.
    if (!pack.translatorMode && !pack.languageCode.empty() && serverVersion > pack.version)
        GetOptionsHolder().General.Flags |= kLanguagePackOutdatedFlag;
}
