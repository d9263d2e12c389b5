#pragma once
// Interface language packs. A pack "Lang/<code>.zip" in the user data folder translates
// the catalogue texts (member "General.txt") and carries further members that other parts
// read through FindLanguagePackFile. A translator works from the plain folder "Lang/Test"
// instead: while it exists its files are used and no pack is opened.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The ZIP reader over an opened pack.
class TLanguagePackArchive
{
public:
    virtual ~TLanguagePackArchive() = default;
    // Writes a member (a name such as "Menus\Main.txt") to the target path; false when the
    // pack has no such member or it cannot be written.
    virtual bool ExtractEntry(const AnsiString &member, const WideString &target) = 0;
};

// What start-up hands to LoadUILanguagePack.
struct TLanguagePackStartup
{
    AnsiString languageCode; // the setting "UI_Lang"
    bool uilpGiven = false;  // the command-line switch "uilp" and its value; cleared
    AnsiString uilpValue;
    bool packOutdated = false; // asks for a new download of the pack; cleared
    // Fetches a path of the product web server ("lang/<code>.zip") into the target file.
    std::function<bool(const AnsiString &serverPath, const WideString &target)> download;
    // Opens a pack for reading; nullptr when no reader can be made.
    std::function<std::unique_ptr<TLanguagePackArchive>(const WideString &pack)> openArchive;
};

struct TLanguagePackState
{
    AnsiString languageCode;  // in effect: empty for English and in translator mode
    AnsiString savedLanguage; // written back as "UI_Lang" at exit
    bool translatorMode = false;
    // A pack with the code "fr" is open: message boxes and hints keep a no-break space
    // before "?" and ":".
    bool frenchUI = false;
    int32_t version = 0; // of the open pack, 0 when unknown
};

const TLanguagePackState &LanguagePackState();

// Runs once at start-up, before the first form is made. Never fails: any problem leaves
// the built-in texts in place. A language code other than letters, digits and "-" is
// never made part of a path and means English.
void LoadUILanguagePack(TLanguagePackStartup &startup);

// The path of a pack member ready to be read as a file: under "Lang/Test" in translator
// mode, else extracted from the open pack into its temporary folder on first request.
// nullopt when no pack is open, the pack has no such member or the file does not exist.
std::optional<WideString> FindLanguagePackFile(const AnsiString &member);
// The whole content of a pack member; nullopt when it is missing or unreasonably large.
std::optional<AnsiString> ReadLanguagePackFile(const AnsiString &member);

// Clean-up at exit: deletes the pack's temporary folder and closes the pack.
void UnloadUILanguagePack();
