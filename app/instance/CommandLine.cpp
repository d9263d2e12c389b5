/*
 * Turns the program's arguments into a TCommandLine and back into arguments for a restart.
 * ParseCommandLine goes through them once, sorting each into switches, switch values, printer or
 * documents, and then derives the start mode. The program's own line sits in a single static
 * object, which stays empty until SetProgramCommandLine fills it.
 */
#include "app/instance/CommandLine.h"

#include "foundation/FolderPaths.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace {

// Indexed by the enum value, which is also the bit number in TCommandLine::switches, so a name
// can't move without its constant.
constexpr const char *kSwitchNames[kCommandLineSwitchCount] = {
    "p", "pt", "npd", "n", "r", "m", "dls", "dss", "fs", "ui", "sfn", "uilp"};

// The argument counter of the printer name: the fourth argument, the program included.
constexpr size_t kPrinterArgument = 3;

bool TakesValue(int s)
{
    return s == clsSettingsFileName || s == clsUILanguagePack;
}

// Matches whole names only, so "PT" finds "pt" and never "p". An empty name, as from a lone "-",
// finds nothing.
std::optional<TCommandLineSwitch> FindSwitch(std::u16string_view name)
{
    AnsiString lower = platform::WideToUtf8(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (int s = 0; s < kCommandLineSwitchCount; ++s)
        if (lower == kSwitchNames[s])
            return static_cast<TCommandLineSwitch>(s);
    return std::nullopt;
}

// "-" always starts a switch; "/" only when a switch name follows, since absolute paths
// start with it too.
bool IsSwitch(const WideString &argument)
{
    if (argument.empty())
        return false;
    return argument[0] == u'-' ||
           (argument[0] == u'/' && FindSwitch(std::u16string_view(argument).substr(1)));
}

TStartMode StartModeOf(const TCommandLine &line)
{
    // Without documents there is nothing to print, so "-p" alone still gives smNothing.
    if (line.files.empty())
        return smNothing;
    return !line.printer.empty() || line.Has(clsPrint) ? smPrintFiles : smOpenFiles;
}

} // namespace

const char *CommandLineSwitchName(TCommandLineSwitch s)
{
    return kSwitchNames[s];
}

TCommandLine ParseCommandLine(const std::vector<WideString> &arguments)
{
    TCommandLine line;
    if (!arguments.empty())
        line.programPath = ExpandToLongPath(arguments[0]);
    // Set while a switch waits for its value: in "-sfn a.ini b.txt" the first name becomes the
    // value and the second a document. Another switch ends the wait, so "-sfn -n" leaves the value
    // empty.
    std::optional<TCommandLineSwitch> awaitingValue;
    for (size_t counter = 1; counter < arguments.size(); ++counter) {
        const WideString &argument = arguments[counter];
        if (IsSwitch(argument)) {
            awaitingValue.reset();
            std::optional<TCommandLineSwitch> s =
                FindSwitch(std::u16string_view(argument).substr(1));
            // An unknown name after "-" is dropped and never taken for a document.
            if (s) {
                line.switches |= 1u << *s;
                if (TakesValue(*s))
                    awaitingValue = s;
            }
        } else if (argument.empty()) {
            continue;
        } else if (awaitingValue) {
            line.switchValues[*awaitingValue] = argument;
            awaitingValue.reset();
        } else if (line.Has(clsPrintTo) && counter == kPrinterArgument) {
            // The counter includes the program and the switches: in "program -pt a.txt Printer"
            // the printer is argument 3. It is accepted only after a document.
            if (!line.files.empty())
                line.printer = argument;
        } else {
            line.files.push_back(ExpandToLongPath(argument));
        }
    }
    // Derived last, since it depends on both the documents and the printer.
    line.startMode = StartModeOf(line);
    return line;
}

WideString GetSwitchValue(const TCommandLine &line, TCommandLineSwitch s,
                          const WideString &defaultValue)
{
    return line.Has(s) && !line.switchValues[s].empty() ? line.switchValues[s] : defaultValue;
}

std::vector<WideString> BuildCommandLine(const TCommandLine &line)
{
    // Documents go first: after a "-sfn" that has no value, a document would be parsed as that
    // value.
    std::vector<WideString> arguments = line.files;
    for (int s = 0; s < kCommandLineSwitchCount; ++s) {
        if (!line.Has(static_cast<TCommandLineSwitch>(s)))
            continue;
        arguments.push_back(u"-" + platform::Utf8ToWide(kSwitchNames[s]));
        if (TakesValue(s) && !line.switchValues[s].empty())
            arguments.push_back(line.switchValues[s]);
    }
    return arguments;
}

std::vector<WideString> BuildFactorySettingsCommandLine(const TCommandLine &line)
{
    // The settings file is named even when the default applies, so the restart works on the same
    // file while "-dls" keeps it from being loaded.
    return {u"-dls", u"-sfn", GetSwitchValue(line, clsSettingsFileName, u"Quillmar.ini")};
}

SettingsFileSwitches GetSettingsFileSwitches(const TCommandLine &line)
{
    SettingsFileSwitches switches;
    switches.dontLoad = line.Has(clsDontLoadSettings);
    // A run started only to print leaves the settings as they were.
    switches.dontSave = line.Has(clsDontSaveSettings) || line.startMode == smPrintFiles;
    if (line.Has(clsSettingsFileName) && !line.switchValues[clsSettingsFileName].empty())
        switches.fileName = line.switchValues[clsSettingsFileName];
    return switches;
}

namespace {
// Built on first use, so it doesn't depend on the order in which other static objects are set up.
TCommandLine &ProgramLine()
{
    static TCommandLine line;
    return line;
}
} // namespace

const TCommandLine &ProgramCommandLine()
{
    return ProgramLine();
}

void SetProgramCommandLine(TCommandLine line)
{
    ProgramLine() = std::move(line);
}
