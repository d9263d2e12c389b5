/*
 * Checks how program arguments are parsed into switches, documents, a start mode and a printer
 * name, and how a parsed line is turned back into an argument list. The tests go through Parse,
 * which puts a program path in front of the arguments they give. The later tests feed parsed lines
 * to the builders, and the last one also parses a built list again to see that its switch
 * survives.
 */
#include "app/instance/CommandLine.h"

#include "foundation/FolderPaths.h"

#include <gtest/gtest.h>

namespace {

TCommandLine Parse(std::vector<WideString> arguments)
{
    // Argument 0 is the program itself, so positions count from it: the third entry a test passes
    // is the fourth argument.
    arguments.insert(arguments.begin(), u"/opt/quillmar/quillmar");
    return ParseCommandLine(arguments);
}

TEST(CommandLine, SwitchesTakeDashOrSlashInAnyCase)
{
    TCommandLine line = Parse({u"/P", u"-Pt", u"-NPD", u"/n", u"-r", u"-m", u"-DLS", u"/dss",
                               u"-fs", u"-UI", u"-bogus", u"-"});
    // Ten known switches are given, which fill bits 0 to 9; neither the unknown name nor the lone
    // dash leaves a bit or a file.
    EXPECT_EQ(line.switches, 0x3FFu) << "all but sfn and uilp; unknown names are ignored";
    EXPECT_TRUE(line.files.empty());
    // The whole argument must match a switch name: "/ui/x.rtf" begins like the ui switch but stays
    // a path.
    TCommandLine paths = Parse({u"/fs", u"/bogus", u"/ui/x.rtf"});
    EXPECT_EQ(paths.switches, 1u << clsFullScreen);
    EXPECT_EQ(paths.files, (std::vector<WideString>{u"/bogus", u"/ui/x.rtf"}))
        << "a slash before no switch name starts a path";
    EXPECT_EQ(line.startMode, smNothing) << "p without documents opens nothing";
}

TEST(CommandLine, DocumentsBecomeAbsoluteAndSetTheStartMode)
{
    TCommandLine line = Parse({u"a.rtf", u"", u"/tmp/b c.docx"});
    // The empty argument is dropped, and only the relative name changes.
    EXPECT_EQ(line.files, (std::vector<WideString>{ExpandToLongPath(u"a.rtf"), u"/tmp/b c.docx"}));
    EXPECT_EQ(line.files[0].front(), u'/');
    EXPECT_EQ(line.startMode, smOpenFiles);
    EXPECT_EQ(Parse({u"-p", u"/tmp/x.rtf"}).startMode, smPrintFiles);
}

TEST(CommandLine, ValuedSwitches)
{
    struct Case
    {
        // A value is optional: "-sfn" at the end, or followed by another switch such as "-r",
        // still counts as given but yields the caller's default.
        std::vector<WideString> arguments;
        WideString settingsFile; // GetSwitchValue with the default
        std::vector<WideString> files;
    } cases[] = {
        {{u"-sfn", u"my.ini"}, u"my.ini", {}},
        {{u"-sfn"}, u"Quillmar.ini", {}},
        {{u"-sfn", u"-r", u"/tmp/doc.rtf"}, u"Quillmar.ini", {u"/tmp/doc.rtf"}},
        {{u"-uilp", u"fr", u"-sfn", u"/tmp/s.ini", u"/tmp/d.rtf"}, u"/tmp/s.ini", {u"/tmp/d.rtf"}},
    };
    for (const Case &c : cases) {
        TCommandLine line = Parse(c.arguments);
        EXPECT_TRUE(line.Has(clsSettingsFileName));
        EXPECT_EQ(GetSwitchValue(line, clsSettingsFileName, u"Quillmar.ini"), c.settingsFile);
        EXPECT_EQ(line.files, c.files);
    }
    TCommandLine line = Parse({u"-uilp", u"fr"});
    EXPECT_EQ(GetSwitchValue(line, clsUILanguagePack, u""), u"fr");
    EXPECT_EQ(GetSwitchValue(Parse({}), clsSettingsFileName, u"Quillmar.ini"), u"Quillmar.ini");
}

TEST(CommandLine, PrinterIsTheFourthArgumentAfterADocument)
{
    TCommandLine named = Parse({u"-pt", u"/tmp/doc.rtf", u"Office Laser"});
    EXPECT_EQ(named.printer, u"Office Laser");
    EXPECT_EQ(named.files, std::vector<WideString>{u"/tmp/doc.rtf"});
    EXPECT_EQ(named.startMode, smPrintFiles);

    TCommandLine alone = Parse({u"-pt", u"/tmp/Office"});
    EXPECT_EQ(alone.printer, u"") << "the third argument is a document";
    EXPECT_EQ(alone.files, std::vector<WideString>{u"/tmp/Office"});
    // Without a printer name, "-pt" does not print: the document is opened.
    EXPECT_EQ(alone.startMode, smOpenFiles);

    TCommandLine dropped = Parse({u"-pt", u"-r", u"Office Laser"});
    EXPECT_EQ(dropped.printer, u"") << "no document before it: dropped";
    EXPECT_TRUE(dropped.files.empty());
}

TEST(CommandLine, RebuildListsDocumentsThenSwitchesAndNeverThePrinter)
{
    // Counting the program, "-m" is the fourth argument here, so "Laser" in seventh place is taken
    // as a relative document name.
    TCommandLine line = Parse({u"-uilp", u"de", u"-m", u"-pt", u"/tmp/a b.rtf", u"Laser", u"-sfn",
                               u"/tmp/my settings.ini", u"/tmp/c.rtf", u"-dls"});
    EXPECT_EQ(line.printer, u"") << "the printer is only the fourth argument";
    // Documents keep their given order, but switches do not: "-pt" comes out before "-m", and
    // "-sfn" before "-uilp".
    EXPECT_EQ(BuildCommandLine(line),
              (std::vector<WideString>{u"/tmp/a b.rtf", ExpandToLongPath(u"Laser"), u"/tmp/c.rtf",
                                       u"-pt", u"-m", u"-dls", u"-sfn", u"/tmp/my settings.ini",
                                       u"-uilp", u"de"}));
    TCommandLine printing = Parse({u"-pt", u"/tmp/a.rtf", u"Laser"});
    EXPECT_EQ(BuildCommandLine(printing), (std::vector<WideString>{u"/tmp/a.rtf", u"-pt"}));
    EXPECT_EQ(BuildCommandLine(Parse({u"-sfn"})), std::vector<WideString>{u"-sfn"});
}

TEST(CommandLine, FactorySettingsRestartKeepsTheSettingsFile)
{
    EXPECT_EQ(BuildFactorySettingsCommandLine(Parse({u"-sfn", u"/tmp/s.ini"})),
              (std::vector<WideString>{u"-dls", u"-sfn", u"/tmp/s.ini"}));
    TCommandLine restarted = Parse(BuildFactorySettingsCommandLine(Parse({})));
    EXPECT_TRUE(restarted.Has(clsDontLoadSettings));
    SettingsFileSwitches switches = GetSettingsFileSwitches(restarted);
    EXPECT_TRUE(switches.dontLoad);
    EXPECT_EQ(switches.fileName, WideString(u"Quillmar.ini"));
    // A "-sfn" with no value leaves the name unset, whereas leaving the switch out gives the
    // default name.
    EXPECT_FALSE(GetSettingsFileSwitches(Parse({u"-sfn"})).fileName.has_value());
}

} // namespace
