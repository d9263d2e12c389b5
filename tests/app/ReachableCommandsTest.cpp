// Every command a person can reach, from the menus of the main window, its pop-up menus
// and the built-in hot keys, is either disabled or run by the executor of its band: no
// command looks enabled and then does nothing. Commands whose subsystem the program does
// not carry yet say so when asked why they are disabled.
#include "BuiltInMenuCommands.h"
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/CommandNames.h"
#include "app/shell/menus/MenuStreams.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/MenuDescription.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <set>
#include <string>

namespace {

std::set<TCommandId> ReachableCommands()
{
    std::set<TCommandId> ids = BuiltInMenuCommands();
    CreateHotKeyManager();
    for (int32_t id : GetHotKeyManager().DefaultCommands)
        if (id != 0) // the chord prefixes run nothing
            ids.insert(id);
    return ids;
}

class ReachableCommandsTest : public SessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionFixture::SetUpTestSuite();
        ASSERT_TRUE(RegisterBuiltInMenus());
    }
    void SetUp() override { StartSession(dialogs_); }

    // No document, one document with a selection, or two documents.
    void Prepare(int documents)
    {
        while (Dispatcher().DocumentCount() > 0)
            Dispatcher().CloseDocument(*Dispatcher().Document(0), true);
        for (int i = 0; i < documents; ++i) {
            ExecuteCommand(kCmdCreateANewDocument);
            TDoc &doc = *Dispatcher().Document(i);
            TypeInto(doc, u"One two three");
            doc.Selection().SetRange(0, 4, 0, 7);
        }
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(ReachableCommandsTest, EveryEnabledCommandIsRun)
{
    const std::set<TCommandId> ids = ReachableCommands();
    ASSERT_GT(ids.size(), 150u);
    // A dialog that a command opens is closed again at once, as if cancelled.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(10);
    // The colour-mode commands change the whole interface: the tests after this one
    // paint in the mode they started in.
    const TColorModeState modes = GetOptionsHolder().ColorScheme.ColorModes;
    for (int documents : {0, 1, 2}) {
        Prepare(documents);
        for (TCommandId id : ids) {
            // An item that only opens its submenu runs nothing.
            if (!IsCommandEnabled(id) || OpensFixedSubmenu(id))
                continue;
            EXPECT_TRUE(ExecuteCommand(id))
                << id << " " << GetCommandName(id, 0) << " with " << documents << " documents";
            Prepare(documents); // whatever the command changed
        }
    }
    GetOptionsHolder().ColorScheme.ColorModes = modes;
    ApplyColorModeToUI();
}

TEST_F(ReachableCommandsTest, CommandsWithoutTheirSubsystemSayTheyAreNotPartOfThisVersion)
{
    Prepare(1);
    // Help > Help (F1), Hot Keys and Check for Updates.
    for (TCommandId id : {kCmdHelp, kCmdHelpHotKeys, kCmdCheckForUpdates}) {
        EXPECT_FALSE(IsCommandEnabled(id)) << id << " " << GetCommandName(id, 0);
        EXPECT_EQ(GetDisabledReasonText(), "it is not part of this version of Quillmar") << id;
    }
}

} // namespace
