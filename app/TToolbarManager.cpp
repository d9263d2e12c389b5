/*
 * Keeps one group of settings for each of the two toolbar styles and gives the rest of the program
 * access to them through a single registered manager. The manager's constructor registers it and
 * its destructor clears the registration. ProgramToolbarManager owns a manager and hooks loading
 * and saving into the options holder. Combo box changes also pass through here and become
 * commands, warnings or nothing.
 */
#include "app/TToolbarManager.h"

#include "app/TCommandManager.h"
#include "app/ToolbarImageStrip.h"
#include "app/UIUpdate.h"
#include "document/SelectionFormats.h"
#include "document/TDoc.h"
#include "editing/FormatBrush.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "foundation/ScreenUnits.h"
#include "foundation/TOptionsHolder.h"
#include "foundation/TSettingsStorage.h"

#include <QGuiApplication>
#include <QScreen>

#include <cassert>

namespace {

constexpr size_t kToolbarStyleByte = 1; // of View/Toolbars

TToolbarManager *&Instance()
{
    static TToolbarManager *manager = nullptr;
    return manager;
}

TToolbarScreen PrimaryScreen()
{
    // Without a primary screen the width is 0, so the defaults are still computed.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return {screen ? screen->geometry().width() : 0, ScreenDpi()};
}

} // namespace

TToolbarManager::TToolbarManager(const TToolbarScreen &screen) : screen_(screen)
{
    toolBands_.Style = tsToolBands;
    // Style is set before Defaults, which gets only the screen as an argument.
    toolBands_.Defaults(screen_);
    classic_.Style = tsClassic;
    classic_.Defaults(screen_);
    Instance() = this;
}

TToolbarManager::~TToolbarManager()
{
    Instance() = nullptr;
}

TToolbarSettings &TToolbarManager::CurrentSettings()
{
    // Any value other than tsClassic selects the tool bands settings.
    const bool classic = GetOptionsHolder().View.Toolbars[kToolbarStyleByte] == tsClassic;
    return Settings(classic ? tsClassic : tsToolBands);
}

TToolbarSettings &TToolbarManager::Settings(TToolbarStyle style)
{
    return style == tsClassic ? classic_ : toolBands_;
}

void TToolbarManager::ComboChange(const TComboState &state)
{
    TComboOutcome outcome = ComboOutcome(state);
    switch (outcome.What) {
    case TComboOutcome::RunWithValue:
        ExecuteCommandWithParam(outcome.Command, &outcome.Value);
        break;
    case TComboOutcome::RunWithText:
        ExecuteCommandWithParam(outcome.Command, &outcome.Text);
        break;
    case TComboOutcome::Warn:
        ShowWarningMessage(FailureText(outcome.Warning));
        break;
    case TComboOutcome::None:
        break;
    }
    // Runs after every outcome, including a warning or no action.
    RequestUIUpdate();
}

TCharAttrs GetCurrentCharFormat(TDoc &doc)
{
    // The format brush is tested first, so while it is active its attributes win over both
    // selection and caret.
    if (GetCommandManager().MouseMode() == mmFormatBrush)
        return FormatBrush().CharAttrs;
    if (PosEqual(doc.Caret, doc.Anchor))
        return doc.TypingFormat.Typing;
    // The caret may lie before or after the anchor, so the earlier one is taken: a selection
    // between offsets 3 and 7 asks for offset 4 in either direction.
    const TTextPos &start = ComparePos(doc.Caret, doc.Anchor) < 0 ? doc.Caret : doc.Anchor;
    TCharAttrs format{};
    GetParCharFormatAt(doc, start.Par, start.Offset + 1, format); // the first selected character
    return format;
}

TToolbarManager &GetToolbarManager()
{
    // A manager must exist here; code that may run without one can ask ToolbarManagerExists first.
    assert(Instance() != nullptr);
    return *Instance();
}

bool ToolbarManagerExists()
{
    return Instance() != nullptr;
}

void ReadToolbarSettings(TToolbarManager &manager, TSettingsStorage &store)
{
    const int32_t minWidth = ToolbarSizes().MinToolbarWidth;
    // Both styles share this section and differ only in the key name passed to Load.
    store.SelectSection("General");
    manager.Settings(tsToolBands).Load(store, "Toolbars", minWidth);
    manager.Settings(tsClassic).Load(store, "ToolbarsClassic", minWidth);
}

void WriteToolbarSettings(TToolbarManager &manager, TSettingsStorage &file)
{
    file.SelectSection("General");
    manager.Settings(tsToolBands).Save(file, "Toolbars");
    manager.Settings(tsClassic).Save(file, "ToolbarsClassic");
}

ProgramToolbarManager::ProgramToolbarManager() : manager_(PrimaryScreen())
{
    // The callbacks capture this, so the object must stay at its address until the destructor
    // removes them.
    GetOptionsHolder().RegisterOwner(
        TOptionOwner::Toolbars,
        {[this](TSettingsStorage &store) { ReadToolbarSettings(manager_, store); },
         [this](TSettingsStorage &file) { WriteToolbarSettings(manager_, file); }});
}

ProgramToolbarManager::~ProgramToolbarManager()
{
    GetOptionsHolder().RemoveOwner(TOptionOwner::Toolbars);
}

void ApplyToolbarIconSize()
{
    const TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    SetToolbarIconSize(settings.CompactSpacing, settings.ButtonSize);
}
