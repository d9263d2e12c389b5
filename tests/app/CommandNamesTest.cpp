/*
 * Checks the names and hints of commands and the packed text tables they are read from. The
 * fixture creates a command manager before each of its tests and frees it afterwards, and installs
 * a text source whose hot keys and browse object the test sets, so the expected strings can be
 * written out in full. GetCommandName turns an id and flags into a name, and BuildCommandHint puts
 * that name together with hot key, description and help number. The packing test at the end needs
 * neither manager nor text source and stands outside the fixture.
 */
#include "app/core/CommandNames.h"
#include "services/THelpManager.h"

#include "app/core/CommandTexts.h"
#include "app/core/TCommandManager.h"
#include "foundation/ProgramFolders.h"
#include "foundation/text/TextConversions.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A few hot keys and a browse object the test chooses.
class TestTextSources : public CommandTextSources
{
public:
    // Looking up an id without a hot key adds an empty entry and returns it, and an empty hot key
    // leaves the name without brackets: "Open document" stays as it is even with kNameWithHotKey.
    AnsiString HotKeyText(TCommandId id) override { return hotKeys[id]; }
    int BrowseObject() override { return browseObject; }

    // Two of these keys are expected under another id: Close Print Preview shows the key of
    // kCmdPrintPreview, and Font shows the key of kCmdOpenFontListBox.
    std::map<TCommandId, AnsiString> hotKeys{{kCmdSaveDocument, "Ctrl+S"},
                                             {kCmdPrintPreview, "Ctrl+F2"},
                                             {kCmdOpenFontListBox, "Ctrl+D"}};
    int browseObject = 0;
};

class CommandNames : public ::testing::Test
{
protected:
    void SetUp() override { CreateCommandManager(); }
    void TearDown() override { FreeCommandManager(); }

    // Must stay declared before installed_: members are built in this order and destroyed in
    // reverse, so the source exists for as long as it is installed.
    TestTextSources sources_;
    ScopedService<CommandTextSources> installed_{CommandTextSourcesSlot(), sources_};
};

TEST_F(CommandNames, TheNameTableHoldsEveryCommandOfTheList)
{
    std::vector<std::pair<AnsiString, int32_t>> names;
    FillListFromTextTable(CommandNamesTable(), names, ptNone);
    // The count and the first and last entries pin the table's content, so adding or removing a
    // command means changing the number here too.
    EXPECT_EQ(names.size(), 555u);
    EXPECT_EQ(names.front(),
              (std::pair<AnsiString, int32_t>{"Create a new document", kCmdCreateANewDocument}));
    EXPECT_EQ(names.back(), (std::pair<AnsiString, int32_t>{"Font size", kCmdFontSize}));
    std::vector<std::pair<AnsiString, int32_t>> hints;
    FillListFromTextTable(CommandHintsTable(), hints, ptNone);
    EXPECT_EQ(hints.size(), 419u);
    for (const auto &[hint, id] : hints) {
        // With kNameEmptyIfNone an id without a name gives an empty string. Without the flag it
        // would give "Unknown command" and this check could not fail.
        EXPECT_FALSE(GetCommandName(id, kNameEmptyIfNone).empty()) << "hint of a nameless " << id;
        // F1 on a hint opens its topic: a number the help index lacks would open nothing.
        if (const int32_t help = BuildCommandHint(id).helpContext; help != 0)
            EXPECT_FALSE(HelpTopicOf(help).empty()) << "help number " << help << " of " << id;
    }
}

TEST_F(CommandNames, NamesWithAliasesSpecialCasesAndHotKeys)
{
    struct Case
    {
        TCommandId id;
        uint32_t flags;
        const char *name;
    } cases[] = {
        {kCmdAssociateStyleWithHighlightedListFormat, 0,
         "Associate style \"%s\" with highlighted list format"},
        {kCmdNewBookmarkAlias, 0, "New bookmark"},
        {kCmdNewIndexEntryAlias, 0, "New index entry"},
        {kCmdSaveDocument, kNameWithHotKey, "Save document (Ctrl+S)"},
        {kCmdSaveDocument, 0, "Save document"},
        {kCmdClosePrintPreview, kNameWithHotKey, "Close Print Preview (Ctrl+F2)"},
        {kCmdFont, kNameWithHotKey, "Font (Ctrl+D)"},
        {kCmdOpenDocument, kNameWithHotKey, "Open document"},
        {99, 0, "Unknown command"},
        {99, kNameEmptyIfNone | kNameWithHotKey, ""},
        {kCmdBrowsePrevious, 0, "Previous find"},
        {kCmdBrowseNext, 0, "Next find"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetCommandName(c.id, c.flags), c.name) << c.id;
    // The browse commands take their noun from the current browse object: 0 gave "Next find"
    // above, 12 gives "Next table" and 7 gives "Previous bookmark".
    sources_.browseObject = 12;
    EXPECT_EQ(GetCommandName(kCmdBrowseNext, 0), "Next table");
    sources_.browseObject = 7;
    EXPECT_EQ(GetCommandName(kCmdBrowsePrevious, 0), "Previous bookmark");
}

TEST_F(CommandNames, InstallCommandNamesTheOtherInstallationKind)
{
    // The program location outlives the test, so it is put back at the end. The checks between are
    // EXPECTs, which carry on after a failure and so reach that last line.
    ProgramLocation saved = GetProgramLocation();
    ProgramLocation location = saved;
    location.portableMode = false;
    SetProgramLocation(location);
    EXPECT_EQ(GetCommandName(kCmdInstallCopy, 0), "Install as portable");
    location.portableMode = true;
    SetProgramLocation(location);
    EXPECT_EQ(GetCommandName(kCmdInstallCopy, 0), "Install as non-portable");
    SetProgramLocation(saved);
}

TEST_F(CommandNames, HintsCarryNameHotKeyAndHelpNumber)
{
    TCommandHint save = BuildCommandHint(kCmdSaveDocument);
    EXPECT_EQ(save.helpContext, 204000);
    // The parts come in a fixed order: name, five spaces and hot key, description, then the F1
    // sentence, which appears because the help number is not 0.
    EXPECT_EQ(save.text, "^bSave document^d     ^b^CCtrl+S^d^p^pSaves the active document to its "
                         "file. A new document is saved under a name you choose.^p^pPress ^bF1^d "
                         "for more details.");

    TCommandHint style = BuildCommandHint(kCmdStyle9300);
    EXPECT_EQ(style.helpContext, 214200) << "digits without '#' lose the character before them";
    EXPECT_TRUE(style.text.ends_with("open the style^p^pPress ^bF1^d for more details."))
        << style.text;

    TCommandHint plain = BuildCommandHint(kCmdReadOnlyDocument);
    EXPECT_EQ(plain.helpContext, 0);
    EXPECT_EQ(plain.text.find("^C"), AnsiString::npos) << "no hot key, no hot-key part";
    EXPECT_EQ(plain.text.find("F1"), AnsiString::npos);

    // An unknown id still gets a hint, made of the fallback name alone.
    EXPECT_EQ(BuildCommandHint(99).text, "^bUnknown command^d");
    EXPECT_EQ(BuildCommandHint(kCmdNewBookmarkAlias).text, BuildCommandHint(kCmdNewBookmark).text);
}

TEST_F(CommandNames, DisabledHintsSayWhyUnlessToolbarsAreCustomised)
{
    // Without documents a zoom value has nothing to act on.
    TCommandHint zoom = BuildCommandHint(kCmdZoom);
    EXPECT_TRUE(zoom.text.ends_with("^p^p^DThis command is currently unavailable because there is "
                                    "no active document.^A"))
        << zoom.text;
    // Not switched off again, because the setting belongs to the manager that TearDown frees.
    GetCommandManager().SetCustomizingToolbars(true);
    EXPECT_EQ(BuildCommandHint(kCmdZoom).text.find("unavailable"), AnsiString::npos);
    EXPECT_EQ(BuildCommandHint(kCmdCreateANewDocument).text.find("unavailable"), AnsiString::npos);
}

TEST_F(CommandNames, FontSizeHintUsesTheDecimalSeparator)
{
    TCommandHint size = BuildCommandHint(kCmdFontSize);
    EXPECT_EQ(size.text.find('%'), AnsiString::npos);
    // The size in the hint follows the locale: with a decimal comma the text must contain "10,5".
    // The check before it makes sure no placeholder is left unfilled.
    EXPECT_NE(size.text.find("10" + UseLocaleDecimalSeparator(".") + "5"), AnsiString::npos)
        << size.text;
}

TEST(CommandTexts, PackingSortsAndKeepsTheFirstOfRepeatedIds)
{
    // Traced through: ids 300, 100, 300, 7 come back as 7, 100, 300. The second 300 goes with its
    // text "dropped", and the 2000 characters of id 7 are cut to 1023.
    std::string table =
        PackTextTable({{300, 100, 300, 7}, {"c", "a", "dropped", AnsiString(2000, 'x')}});
    std::vector<std::pair<AnsiString, int32_t>> list;
    FillListFromTextTable(table, list, ptNone);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].first.size(), 1023u);
    EXPECT_EQ(list[1], (std::pair<AnsiString, int32_t>{"a", 100}));
    EXPECT_EQ(list[2], (std::pair<AnsiString, int32_t>{"c", 300}));
}

} // namespace
