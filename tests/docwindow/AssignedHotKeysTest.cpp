/*
 * Checks the list of assigned hot keys, in which each line is a key name, a tab and the command's
 * name, with a flag for keys the user set. The tests change the fixture's manager and palette,
 * build the list afresh with ListAssignedHotKeys and search it by text. The joined text form is
 * checked separately on handmade lines.
 */
#include "docwindow/hotkeys/AssignedHotKeys.h"
#include "HotKeysDialogFixture.h"
#include "docwindow/hotkeys/THotKeysModel.h"
#include "embedded/CommandIds.h"

#include <algorithm>

using namespace platform;

namespace {

// Matches text anywhere in the line, so callers include the tab to end the key name: "Ctrl+F1"
// alone would also find "Ctrl+F12".
std::vector<TAssignedHotKeyLine> LinesWith(const std::vector<TAssignedHotKeyLine> &lines,
                                           const AnsiString &text)
{
    std::vector<TAssignedHotKeyLine> found;
    std::copy_if(
        lines.begin(), lines.end(), std::back_inserter(found),
        [&](const TAssignedHotKeyLine &l) { return l.Text.find(text) != AnsiString::npos; });
    return found;
}

// The lines of exactly this name.
std::vector<TAssignedHotKeyLine> LinesNamed(const std::vector<TAssignedHotKeyLine> &lines,
                                            const AnsiString &name)
{
    std::vector<TAssignedHotKeyLine> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const TAssignedHotKeyLine &l) {
                     // The size test keeps the subtraction from wrapping below zero. For "F2\tSave
                     // document" the comparison starts at 16 - 13 - 1 = 2, the tab, so a longer
                     // name that merely ends in the same words does not match.
                     return l.Text.size() > name.size() &&
                            l.Text.compare(l.Text.size() - name.size() - 1, AnsiString::npos,
                                           "\t" + name) == 0;
                 });
    return found;
}

} // namespace

class AssignedHotKeys : public HotKeysDialogFixture
{
};

TEST_F(AssignedHotKeys, ListsEachKeyOnceSortedWithTheUsersKeysMarked)
{
    // 5074 stands in three categories and 3510 in two.
    manager.AddKey(kCmdBold, Key(kCtrl, 'S')); // takes Ctrl+S from Save document
    // Save document is left with F2 alone, which the expected line below relies on.
    manager.RemoveKey(kCmdSaveDocument, Key(kCtrl, 'S'));
    // VK_F1 + 4 is F5. The command stands in several categories, yet its new key must give a
    // single line.
    manager.AddKey(5074, Key(kCtrl | kAlt, VK_F1 + 4));
    const auto lines = ListAssignedHotKeys(manager);

    // The check must use the list's own case-blind order, since a plain string comparison would
    // put all capitals before small letters.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
        return TextLessIgnoringCase(a.Text, b.Text);
    }));
    const auto ctrlS = LinesWith(lines, "Ctrl+S\t");
    ASSERT_EQ(ctrlS.size(), 1u);
    EXPECT_EQ(ctrlS[0].Text, "Ctrl+S\tBold");
    EXPECT_TRUE(ctrlS[0].User);
    const auto save = LinesNamed(lines, "Save document");
    ASSERT_EQ(save.size(), 1u);
    EXPECT_EQ(save[0].Text, "F2\tSave document");
    // The user mark belongs to the key, not the command: F2 stays unmarked although the user
    // removed the command's other key.
    EXPECT_FALSE(save[0].User);
    EXPECT_EQ(LinesWith(lines, "Ctrl+Alt+F5\t").size(), 1u);
    // Adding Ctrl+S to Bold does not replace the key it already had.
    EXPECT_EQ(LinesWith(lines, "Ctrl+B\tBold").size(), 1u);
}

TEST_F(AssignedHotKeys, ValueSymbolAndPaletteKeysFollowTheCommands)
{
    // The value is in half points, so "24" is listed as 12 pt.
    manager.SetComplexHotKey(kComplexFontSize, "24", Key(kCtrl | kAlt, '2'));
    manager.SetComplexHotKey(kComplexHighlight, "-16777216", Key(kCtrl | kAlt, '0'));
    // A symbol entry is one string of font, character number and key code, separated by tabs, with
    // the key code in decimal.
    manager.SymbolHotKeys = {"Symbol\t169\t" + std::to_string(Key(kCtrl | kAlt, 'Q'))};
    palette.items = {{"Normal text", Key(kCtrl | kAlt, 'N')}, {"Red bold", Key(kCtrl | kAlt, 'R')}};
    const auto lines = ListAssignedHotKeys(manager);

    for (const char *text :
         {"Ctrl+Alt+2\tFont size (12 pt)", "Ctrl+Alt+0\tHighlight color ((None))",
          "Ctrl+Alt+Q\t'Symbol' symbol #169", "Ctrl+Alt+R\tFormat Palette item (Red bold)"}) {
        const auto found = LinesWith(lines, text);
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_TRUE(found[0].User) << text;
    }
    EXPECT_TRUE(LinesWith(lines, "Normal text").empty()); // item 0 is never listed
}

TEST_F(AssignedHotKeys, CopiesAsLinesJoinedByCrLf)
{
    // The separator stands between lines only, so the last line has no trailing break and an empty
    // list gives an empty string.
    EXPECT_EQ(AssignedHotKeysText({{"Ctrl+B\tBold", false}, {"F2\tSave document", false}}),
              "Ctrl+B\tBold\r\nF2\tSave document");
    EXPECT_EQ(AssignedHotKeysText({}), "");
}

TEST_F(AssignedHotKeys, ACommandStrippedOfEveryKeyHasNoLine)
{
    // An empty override takes away every key at once, and the command then drops out of the list
    // instead of appearing with a blank key.
    manager.SetOverride(kCmdSaveDocument, {});
    EXPECT_TRUE(LinesNamed(ListAssignedHotKeys(manager), "Save document").empty());
}
