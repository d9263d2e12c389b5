// The program composed as it starts: every command of the command tables and of the menus
// has something that runs it, asked of the program's own command manager with every
// toolbar of the band shown, unless it is a placeholder that runs nothing by design or is
// written down here as not carried yet, each with its reason.
#include "tests/app/BuiltInMenuCommands.h"
#include "tests/app/ComposedProgram.h"

#include "app/core/CommandNames.h"
#include "app/core/CommandTexts.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/shell/TMainForm.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "foundation/text/PackedTextTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

constexpr const char kCaptionItem[] = "a caption item, always disabled";
constexpr const char kRunTimeListEnd[] = "marks where a menu's run-time list goes";
constexpr const char kRangeEnd[] = "names the end of a numbered range, which runs nothing itself";
constexpr const char kBoxOnNoShownToolbar[] =
    "opens its toolbar box only while a shown toolbar holds it, which the composed band's do not";
constexpr const char kNoWebServer[] =
    "not part of this build: it needs the product web server's address";

// Menu items and table entries that stand for something other than a command to run.
const std::map<TCommandId, std::string> kPlaceholders = {
    {kCmdNoSpellingSuggestions, kCaptionItem},
    {kCmdMenuHeading, kCaptionItem},
    {kCmdSpellingSuggestionsEnd, kRunTimeListEnd},
    {kCmdAutoCorrectSuggestionsEnd, kRunTimeListEnd},
    {kCmdSpellingLanguagesEnd, kRunTimeListEnd},
    {kCmdFavoritesListStart, kRunTimeListEnd},
    {kCmdFavoritesListEnd, kRunTimeListEnd},
    {kCmdRecentListStart, kRunTimeListEnd},
    {kCmdRecentListEnd, kRunTimeListEnd},
    {kCmdWindowListStart, kRunTimeListEnd},
    {kCmdWindowListEnd, kRunTimeListEnd},
    {3677, "the find panel's saved searches are listed above this separator"},
    {3681, "the find panel's batches are listed above this separator"},
    {kCmdLastDocumentBarPlace, kRangeEnd},
    {kCmdLastZoomChoice, kRangeEnd},
    {kCmdLastControlBoardPage, kRangeEnd},
    {kCmdLastHeaderFooterCommand, kRangeEnd},
};

// Commands that nothing carries yet, and why.
const std::map<TCommandId, std::string> kNotYetCarried = {
    {kCmdUnnamedAutoCorrectOption861, "not built: no action is described for it"},
    {kCmdUnnamed1245, "not built: no action is described for it"},
    {kCmdUnnamed1310, "not built: no action is described for it"},
    {kCmdFirstAutoCorrectBulletTrigger,
     "not built: the bullet triggers have a checked state but no described action"},
    {kCmdLastAutoCorrectBulletTrigger,
     "not built: the bullet triggers have a checked state but no described action"},
    {kCmdOpenStyleListBox, kBoxOnNoShownToolbar},
    {kCmdOpenFontListBox, kBoxOnNoShownToolbar},
    {kCmdOpenFontSizeListBox, kBoxOnNoShownToolbar},
    {kCmdHelp, kNoWebServer},
    {kCmdHelpHotKeys, kNoWebServer},
    {kCmdCheckForUpdates, kNoWebServer},
};

// The commands the build names without a catalogue name, read from their table.
std::set<TCommandId> UnnamedCommandIds()
{
    std::set<TCommandId> ids;
    std::ifstream table(QM_TEST_DATA_DIR "/../../resources/UnnamedCommands.txt");
    const std::regex line(R"(^(\d+)~)");
    std::smatch match;
    for (std::string text; std::getline(table, text);)
        if (std::regex_search(text, match, line))
            ids.insert(std::stoi(match[1]));
    return ids;
}

std::set<TCommandId> TableAndMenuCommands()
{
    std::vector<std::pair<AnsiString, int32_t>> names;
    FillListFromTextTable(CommandNamesTable(), names, ptNone);
    std::set<TCommandId> ids = UnnamedCommandIds();
    for (const auto &[name, id] : names)
        ids.insert(id);
    ids.merge(BuiltInMenuCommands());
    return ids;
}

using CommandsCarriedTest = ComposedProgram;

TEST_F(CommandsCarriedTest, EveryCommandOfTheTablesAndMenusHasSomethingThatRunsIt)
{
    TMainForm &main = composition_->MainForm();
    main.show();
    TCommandBarBand *band = MainCommandBand();
    ASSERT_NE(band, nullptr);
    band->Visible = ~0u; // a command that opens a toolbar control is carried where it shows
    band->ArrangeBars(false);

    const std::set<TCommandId> ids = TableAndMenuCommands();
    EXPECT_GT(ids.size(), 750u) << "every table and menu read";
    TCommandManager &manager = GetCommandManager();
    std::map<TCommandId, std::string> uncarried;
    for (TCommandId id : ids)
        if (!manager.IsCommandEnabled(id) && manager.LastDisabledReason() == drNotCarried)
            uncarried[id] = GetCommandName(id, kNameEmptyIfNone);

    std::map<TCommandId, std::string> explained = kPlaceholders;
    explained.insert(kNotYetCarried.begin(), kNotYetCarried.end());
    for (const auto &[id, name] : uncarried)
        EXPECT_TRUE(explained.contains(id)) << id << " " << name << " has nothing that runs it";
    for (const auto &[id, reason] : explained)
        EXPECT_TRUE(uncarried.contains(id)) << id << " is carried now: drop it from the table";
    main.hide();
}

} // namespace
