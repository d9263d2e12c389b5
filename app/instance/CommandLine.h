#pragma once
// The program's command line: documents to open or print and a small set of switches,
// parsed once at start-up and rebuilt as an argument vector for a restart.
#include "foundation/settings/SettingsFile.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <vector>

// Switch bits of TCommandLine::switches, in the order of their names.
enum TCommandLineSwitch : int
{
    clsPrint = 0,             // "p"
    clsPrintTo = 1,           // "pt": the fourth argument names the printer
    clsNoPrintDialog = 2,     // "npd"
    clsNoNewDocument = 3,     // "n"
    clsRestored = 4,          // "r"
    clsMaximized = 5,         // "m"
    clsDontLoadSettings = 6,  // "dls"
    clsDontSaveSettings = 7,  // "dss"
    clsFullScreen = 8,        // "fs"
    clsUninstall = 9,         // "ui"
    clsSettingsFileName = 10, // "sfn", takes a value
    clsUILanguagePack = 11,   // "uilp", takes a value
    kCommandLineSwitchCount = 12,
};

enum TStartMode : uint8_t
{
    smNothing = 0,
    smOpenFiles = 1,
    smPrintFiles = 2,
};

struct TCommandLine
{
    WideString programPath;
    uint32_t switches = 0; // bit n: switch n was given
    std::array<WideString, kCommandLineSwitchCount> switchValues;
    std::vector<WideString> files; // absolute paths, in the order given
    WideString printer;            // of the print-to form, empty when none
    TStartMode startMode = smNothing;

    bool Has(TCommandLineSwitch s) const { return (switches >> s & 1) != 0; }
};

// The name of a switch as written after "-" or "/".
const char *CommandLineSwitchName(TCommandLineSwitch s);

// arguments[0] is the program itself. A switch is written after "-" or "/" in any case;
// an argument that starts with "/" and names no switch is a path. Relative document paths
// are made absolute against the current folder.
TCommandLine ParseCommandLine(const std::vector<WideString> &arguments);

// The value of a switch when it was given with one, otherwise the default.
WideString GetSwitchValue(const TCommandLine &line, TCommandLineSwitch s,
                          const WideString &defaultValue);

// The arguments (without the program) that reproduce the documents and switches:
// documents first, then the switches in bit order; never the printer.
std::vector<WideString> BuildCommandLine(const TCommandLine &line);

// The arguments of a restart with factory settings over the same settings file.
std::vector<WideString> BuildFactorySettingsCommandLine(const TCommandLine &line);

// What the settings store needs of the line ("dls", "sfn").
SettingsFileSwitches GetSettingsFileSwitches(const TCommandLine &line);

// The program's own line, parsed by the first start-up routine.
const TCommandLine &ProgramCommandLine();
void SetProgramCommandLine(TCommandLine line);
