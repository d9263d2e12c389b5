// The program composed as it starts, without its message loop: every service slot it links
// and every hook of the main window, its status bar and its Control Boards is filled, or
// its null behaviour is the program's own, for the reason written here.
#include "tests/app/ComposedProgram.h"
#include "tests/support/AggregateFields.h"

#include "app/program/ProgramSpelling.h"
#include "app/shell/TMainForm.h"
#include "app/shell/boards/ControlBoardFrame.h"
#include "app/shell/statusbar/TStatusBar.h"
#include "document/TDoc.h"
#include "forms/TFloatingNonModalForm.h"
#include "layout/Pagination.h"
#include "output/PrintUi.h"
#include "platform/ServiceSlotListing.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellcheckManager.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The slots the composed program leaves empty, by name, and why that is right.
const std::map<std::string, std::string> kEmptySlots = {
    {"Printers", "the null object is the machine's own printers; tests install recorded ones"},
    {"audio output",
     "the null object plays on the default audio device; tests install a recording one"},
    {"list gallery command target",
     "the list dialog fills it while it is open; without it the gallery's commands are "
     "disabled"},
    {"other instances",
     "the program's start installs its instance registry around the run, outside the "
     "composition; a start without an instance folder knows of no other process"},
    {"program clock", "the null object is the system clock; tests install a manual one"},
    {"toolbar customizing", "the Customize Toolbars dialog fills it while it is open; without "
                            "it a click on a toolbar runs its command"},
};

// The hooks the composed program leaves empty, by path, and why that is right.
const std::map<std::string, std::string> kEmptyHooks = {
    {"TControlBoardHooks.highlightFrame",
     "the quick personalization wizard frames a board with a window of its own laid over it, "
     "which leaves the board's painting alone"},
};

template <class T> constexpr bool kIsFunction = false;
template <class R, class... A> constexpr bool kIsFunction<std::function<R(A...)>> = true;

struct HookState
{
    std::string path;
    bool filled;
};

// Functions and pointers are hooks; structs of them are walked; plain values are facts.
template <class Hooks>
void CollectHooks(const Hooks &hooks, const std::string &path, std::vector<HookState> &found)
{
    ForEachField(hooks, [&](std::string_view name, const auto &field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        const std::string at = path + "." + std::string(name);
        if constexpr (kIsFunction<Field>)
            found.push_back({at, static_cast<bool>(field)});
        else if constexpr (std::is_pointer_v<Field>)
            found.push_back({at, field != nullptr});
        else if constexpr (std::is_class_v<Field> && std::is_aggregate_v<Field>)
            CollectHooks(field, at, found);
    });
}

// What is empty but has no reason, and each reason whose entry is filled or unknown.
std::vector<std::string> Unexplained(const std::map<std::string, bool> &filledByName,
                                     const std::map<std::string, std::string> &reasons)
{
    std::vector<std::string> faults;
    for (const auto &[name, filled] : filledByName) {
        if (!filled && !reasons.contains(name))
            faults.push_back(name + " is empty without a reason");
    }
    for (const auto &[name, reason] : reasons) {
        const auto found = filledByName.find(name);
        if (found == filledByName.end())
            faults.push_back(name + " has a reason but is no slot or hook");
        else if (found->second)
            faults.push_back(name + " has a reason but is filled");
    }
    return faults;
}

using ProgramCompositionTest = ComposedProgram;

TEST_F(ProgramCompositionTest, FillsEverySlotWhoseNullObjectIsNotTheProgramsBehaviour)
{
    std::map<std::string, bool> filledByName;
    for (const ServiceSlotState &slot : ListedServiceSlots())
        filledByName[slot.name] = slot.installed;
    EXPECT_GT(filledByName.size(), 90u) << "the slots of every layer are listed";
    EXPECT_EQ(Unexplained(filledByName, kEmptySlots), std::vector<std::string>{});
}

TEST_F(ProgramCompositionTest, FillsEveryHookOfTheMainWindowItsStatusBarAndItsBoards)
{
    std::vector<HookState> hooks;
    TMainForm &form = composition_->MainForm();
    CollectHooks(form.Hooks(), "TMainFormHooks", hooks);
    CollectHooks(static_cast<TStatusBar *>(form.statusBar())->Hooks(), "TStatusBarHooks", hooks);
    ASSERT_NE(GetControlBoardFrame(), nullptr);
    CollectHooks(GetControlBoardFrame()->Hooks(), "TControlBoardHooks", hooks);
    std::map<std::string, bool> filledByName;
    for (const HookState &hook : hooks)
        filledByName[hook.path] = hook.filled;
    EXPECT_EQ(Unexplained(filledByName, kEmptyHooks), std::vector<std::string>{});
}

// The idle work holds the interface refresh back for as long as a print run has the main
// window disabled.
TEST_F(ProgramCompositionTest, IdleWorkKnowsWhenAPrintRunIsInProgress)
{
    IdleWindowState *window = composition_->MainForm().Hooks().idle.window;
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Printing());
    GetPrintUi().SetMainWindowEnabled(false);
    EXPECT_TRUE(window->Printing());
    GetPrintUi().SetMainWindowEnabled(true);
    EXPECT_FALSE(window->Printing());
}

// After an error inside an edit the main window drops the document's layout before it
// offers the emergency copy.
TEST_F(ProgramCompositionTest, DiscardingTheLayoutAfterAnErrorDropsThePages)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    PaginateAll(*doc);
    ASSERT_GT(PageCount(*doc), 0);
    composition_->MainForm().Hooks().discardLayout(*doc);
    EXPECT_EQ(PageCount(*doc), 0);
}

// A floating tool window first opens centred across the main window, its bottom raised
// from the main window's bottom by its number of status-bar heights.
TEST_F(ProgramCompositionTest, FloatingToolWindowsFirstOpenCentredOverTheMainWindowsBottom)
{
    TMainForm &main = composition_->MainForm();
    main.setGeometry(100, 80, 900, 700);
    main.show();
    const int32_t statusBarHeight = main.statusBar()->height();
    ASSERT_GT(statusBarHeight, 0);
    TFloatingNonModalForm tool(&main);
    tool.resize(300, 120);
    tool.SetPlacementNumber(2);
    tool.ShowFloating(true);
    // The tool window's frame is known only once it shows, after it was placed.
    constexpr int32_t kFrameSlack = 8;
    const QRect mainFrame = main.frameGeometry();
    const QRect toolFrame = tool.frameGeometry();
    EXPECT_NEAR(toolFrame.center().x(), mainFrame.center().x(), kFrameSlack);
    EXPECT_NEAR(toolFrame.bottom(), mainFrame.bottom() - 2 * statusBarHeight, kFrameSlack);
    // Moved by the user, it stays where it was put when shown again.
    tool.hide();
    tool.move(10, 10);
    tool.ShowFloating(true);
    EXPECT_EQ(tool.pos(), QPoint(10, 10));
    main.hide();
}

TEST_F(ProgramCompositionTest, TheProgramLanguagesCheckerLoadsOnlyOnceTheWindowIsPainted)
{
    TSpellcheckManager &manager = GetProgramSpelling()->Manager();
    const auto loaded = [&manager] {
        const TSpellchecker *checker = manager.GetSpellchecker(kEnglishUnitedStates, false);
        return checker != nullptr && checker->EngineLoaded();
    };
    ASSERT_NE(manager.GetSpellchecker(kEnglishUnitedStates, false), nullptr);
    EXPECT_FALSE(loaded());
    TMainForm &main = composition_->MainForm();
    main.show();
    EXPECT_TRUE(QTest::qWaitFor(loaded));
    main.hide();
}

} // namespace
