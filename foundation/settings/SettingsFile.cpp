/*
 * Chooses the settings file and owns the one store that the rest of the program reads from.
 */
#include "foundation/settings/SettingsFile.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TIniFile.h"

#include <memory>

namespace {

std::unique_ptr<TSettingsStorage> &Store()
{
    // Built on first use, so GetSettingsStore has a store to return even before any file is
    // opened.
    static std::unique_ptr<TSettingsStorage> store = std::make_unique<TSettingsStorage>();
    return store;
}

} // namespace

WideString GetSettingsFilePath(const SettingsFileSwitches &switches)
{
    const WideString name = switches.fileName.value_or(u"Quillmar.ini");
    return ExtractFilePath(name).empty() ? GetProgramFolder(kUserAppDataFolder) + name : name;
}

Status OpenSettingsFile(const SettingsFileSwitches &switches)
{
    // Replaces the earlier store, so references taken from GetSettingsStore before this call are
    // no longer good.
    Store() = std::make_unique<TSettingsStorage>();
    if (switches.dontLoad)
        return Status::Ok();
    WideString path = GetSettingsFilePath(switches);
    if (FileExists(path)) {
        Store() = std::make_unique<TIniFile>(path, false);
        return Status::Ok();
    }
    // A missing default file is normal, as on a first start; only a file asked for by name is an
    // error.
    if (switches.fileName)
        return Status::Fail(kTextCannotOpenFile, {path});
    return Status::Ok();
}

TSettingsStorage &GetSettingsStore()
{
    return *Store();
}
