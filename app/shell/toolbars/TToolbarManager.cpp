/*
 * Keeps the settings of the two toolbar styles and turns choices from combo boxes and colour
 * pop-ups into commands. ComboChange and ColorChosen run a command with the chosen value, or
 * change the Format Brush while its mode is on, and then ask for a user interface update. A
 * manager enters itself in Instance() for its lifetime, and GetToolbarManager relies on one being
 * there. ProgramToolbarManager holds the program's manager and ties loading and saving its
 * settings to the options holder.
 */
#include "app/shell/toolbars/TToolbarManager.h"

#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/statusbar/ZoomCommand.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "app/shell/toolbars/ToolbarImageStrip.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "editing/FormatBrush.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "foundation/ScreenUnits.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/settings/TSettingsStorage.h"

#include <QGuiApplication>
#include <QScreen>

#include <cassert>

namespace {

constexpr size_t kToolbarStyleByte = 1; // of View/Toolbars
constexpr int32_t kNoUnderline = 0;
constexpr int32_t kSingleUnderline = 1;
constexpr int kZoomKindShift = 16;

void RunWithValue(TCommandId command, int32_t value)
{
    // The command is given the address of this function's own copy, which is valid only until the
    // call returns.
    ExecuteCommandWithParam(command, &value);
}

// The Format Brush takes the colour of the command in place of the document.
void ColorToFormatBrush(TCommandId command, int32_t color)
{
    TCharAttrs &brush = FormatBrush().CharAttrs;
    if (command == kCmdUnderlineColor) {
        brush[caUnderlineColor] = color;
        const int32_t style = brush[caUnderline];
        // A colour needs a line to show on, so a missing or unset underline becomes a single one.
        // Another style stays, and the automatic colour adds none.
        if (color != kAutoColor && (style == kUnsetCharAttr || style == kNoUnderline))
            brush[caUnderline] = kSingleUnderline;
    } else {
        brush[command == kCmdHighlight ? caHighlight : caColor] = color;
    }
}

// An underline colour on text without underline comes with a single underline, undone
// together with the colour when the colour changed the text.
void UnderlineColorToDocument(int32_t color)
{
    TDoc *doc = GetCommandTargetDoc();
    // The id of the last operation, compared after the command, tells whether the colour really
    // changed the text.
    const uint32_t before = doc ? doc->History().LastOperationId() : 0;
    RunWithValue(kCmdFontColorValue, color);
    if (doc == nullptr)
        return;
    const bool changed = doc->History().LastOperationId() != before;
    const bool selected = !PosEqual(doc->Caret, doc->Anchor);
    // Read after the colour command has run: the selection's format, or the typing format when
    // nothing is selected.
    const TCharAttrs &format = selected ? doc->SelectionCharFormat : doc->TypingFormat.Typing;
    // Text that is already underlined needs nothing more, and a selection the colour did not
    // change gets no underline either.
    if (format[caUnderline] != kNoUnderline || (selected && !changed))
        return;
    RunWithValue(kCmdUnderlineKind, kSingleUnderline);
    // The flag is set only when the colour made an operation of its own; otherwise there is
    // nothing to join the underline to.
    if (TOperation *underline = doc->History().UndoEntry(); changed && underline)
        underline->Flags |= ofChained;
}

// The colour becomes the current one of its mouse mode. Outside that mode the command
// applies it to the selection or starts the mode; in the mode a selection takes it.
void MouseModeColorChosen(TCommandId command, int32_t color)
{
    const bool highlight = command == kCmdHighlight;
    TGeneralOptions &general = GetOptionsHolder().General;
    (highlight ? general.HiliteCol : general.FontCol) = color;
    const TMouseMode mode = highlight ? mmHighlight : mmFontColor;
    // The colour is stored in the options before this, because the commands below are run by id
    // alone and are passed no colour.
    if (GetCommandManager().MouseMode() != mode) {
        ExecuteCommand(command);
        return;
    }
    // In the mode with nothing selected, only the current colour changes.
    TDoc *doc = GetCommandTargetDoc();
    if (doc != nullptr && !IsFragmentEmpty(&doc->Selection()))
        ExecuteCommand(highlight ? kCmdApplyHighlightColor : kCmdApplyFontColor);
}

TToolbarManager *&Instance()
{
    static TToolbarManager *manager = nullptr;
    return manager;
}

TToolbarScreen PrimaryScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the width is 0.
    return {screen ? screen->geometry().width() : 0, ScreenDpi()};
}

} // namespace

TToolbarManager::TToolbarManager(const TToolbarScreen &screen) : screen_(screen)
{
    toolBands_.Style = tsToolBands;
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
    // Any stored byte other than tsClassic selects the tool bands style.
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
        if (outcome.Command == kCmdZoom) {
            // The zoom command reads a zoom record: a percentage, or an arrangement kind
            // in the value's high word.
            TZoomRecord record;
            // A value of 150 has kind 0 and is the percentage itself. A value of 131072 (2 shifted
            // left by 16) gives kind 2, and the percentage stays as the record was created.
            record.Kind = static_cast<uint8_t>(outcome.Value >> kZoomKindShift);
            record.Percent = record.Kind == 0 ? outcome.Value : record.Percent;
            ExecuteCommandWithParam(kCmdZoom, &record);
        } else {
            ExecuteCommandWithParam(outcome.Command, &outcome.Value);
        }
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
    // Asked for after each outcome, a warning or no command included.
    RequestUIUpdate();
}

void TToolbarManager::ColorChosen(TCommandId command, int32_t color)
{
    const bool brushMode = GetCommandManager().MouseMode() == mmFormatBrush;
    // Cell shading is not a character attribute, so it goes to the document even in Format Brush
    // mode. The order of the tests matters: with the brush on, the other commands must not reach
    // the document.
    if (brushMode && command != kCmdCellShading)
        ColorToFormatBrush(command, color);
    else if (command == kCmdUnderlineColor)
        UnderlineColorToDocument(color);
    else if (command == kCmdCellShading)
        RunWithValue(kCmdCellShadingValue, color);
    else if (command == kCmdHighlight || command == kCmdFontColor)
        MouseModeColorChosen(command, color);
    RequestUIUpdate();
}

TCharAttrs GetCurrentCharFormat(TDoc &doc)
{
    if (GetCommandManager().MouseMode() == mmFormatBrush)
        return FormatBrush().CharAttrs;
    if (PosEqual(doc.Caret, doc.Anchor))
        return doc.TypingFormat.Typing;
    // Caret and Anchor may stand in either order. With the caret at offset 9 and the anchor at 4
    // in one paragraph, the start is 4 and the character read is 5.
    const TTextPos &start = ComparePos(doc.Caret, doc.Anchor) < 0 ? doc.Caret : doc.Anchor;
    TCharAttrs format{};
    GetParCharFormatAt(doc, start.Par, start.Offset + 1, format); // the first selected character
    return format;
}

TToolbarManager &GetToolbarManager()
{
    // A manager must exist before this is called; code that may run without one asks
    // ToolbarManagerExists first.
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
    store.SelectSection("General");
    // Both styles are read, not just the current one, so a change of style finds its settings
    // ready. The key names must match those in WriteToolbarSettings.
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
    RegisterDropDownMenus();
    // The callbacks hold this object's address, so it must stay in place until RemoveOwner has
    // been called.
    GetOptionsHolder().RegisterOwner(
        TOptionOwner::Toolbars,
        {[this](TSettingsStorage &store) { ReadToolbarSettings(manager_, store); },
         [this](TSettingsStorage &file) { WriteToolbarSettings(manager_, file); }});
}

ProgramToolbarManager::~ProgramToolbarManager()
{
    // The destructor's body runs before manager_ is destroyed, so the callbacks are withdrawn
    // while the manager they use still exists.
    GetOptionsHolder().RemoveOwner(TOptionOwner::Toolbars);
}

void ApplyToolbarIconSize()
{
    const TToolbarSettings &settings = GetToolbarManager().CurrentSettings();
    SetToolbarIconSize(settings.CompactSpacing, settings.ButtonSize);
}

void ApplyToolbarStyleChange()
{
    // Pop-ups are closed first, as they belong to bars that are about to count as not built.
    if (TCommandBarBand *band = MainCommandBand())
        band->CloseCommandBarPopups();
    // The icon size comes from the current settings, which need a manager; without one this step
    // is left out.
    if (ToolbarManagerExists())
        ApplyToolbarIconSize();
    MainPendingFlags().CommandBarsBuilt = false;
}
