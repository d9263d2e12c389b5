#pragma once
// The one program-wide object that serves the toolbars. It owns the two toolbar
// configurations (tool bands and classic) and answers the one of the current style, keeps
// the command whose drop-down is opening, and writes both configurations through the
// options holder. Made at start-up after the settings store and before the main window.
#include "app/shell/toolbars/TToolbarSettings.h"
#include "app/shell/toolbars/ToolbarComboInput.h"
#include "document/TCharAttrs.h"

class TDoc;

class TToolbarManager
{
public:
    explicit TToolbarManager(const TToolbarScreen &screen);
    ~TToolbarManager();
    TToolbarManager(const TToolbarManager &) = delete;
    TToolbarManager &operator=(const TToolbarManager &) = delete;

    TToolbarSettings &CurrentSettings();
    TToolbarSettings &Settings(TToolbarStyle style);
    const TToolbarScreen &Screen() const { return screen_; }

    // A combo's input taken: runs its command with the value or text, or warns about the
    // typed number; then the interface is refreshed.
    void ComboChange(const TComboState &state);

    // A colour chosen in the colour pop-up of a highlight (704), font colour (705),
    // underline colour (12150) or cell shading (16180) button.
    void ColorChosen(TCommandId command, int32_t color);

    // The command of the button whose drop-down is opening.
    int32_t CurrentCommand = 0;

private:
    TToolbarScreen screen_;
    TToolbarSettings toolBands_;
    TToolbarSettings classic_;
};

// The manager while one exists.
TToolbarManager &GetToolbarManager();
bool ToolbarManagerExists();

// The character format the toolbar shows: the Format Brush's while its mouse mode is on,
// else the format at the start of the selection, else the typing format.
TCharAttrs GetCurrentCharFormat(TDoc &doc);

// The stored values "Toolbars" and "ToolbarsClassic" of section "General".
void ReadToolbarSettings(TToolbarManager &manager, TSettingsStorage &store);
void WriteToolbarSettings(TToolbarManager &manager, TSettingsStorage &file);

// The manager for the program's life: made on the primary screen, its configurations read
// and written by the options holder.
class ProgramToolbarManager
{
public:
    ProgramToolbarManager();
    ~ProgramToolbarManager();
    ProgramToolbarManager(const ProgramToolbarManager &) = delete;
    ProgramToolbarManager &operator=(const ProgramToolbarManager &) = delete;

private:
    TToolbarManager manager_;
};

// The icon size of the current configuration to the image strip and the metrics.
void ApplyToolbarIconSize();
// After the style or the settings changed: the icon size of the new configuration, the
// band's pop-ups closed and its bars rebuilt at the next refresh.
void ApplyToolbarStyleChange();
