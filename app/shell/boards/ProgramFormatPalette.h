#pragma once
// The program's Format Palette: its stored setting and language-pack file, its place in
// the options writer, the commands of its Control Board page (15800-15835) and the item
// use that the hot keys, the page and the format picker share.
#include "app/core/CommandIds.h"
#include "document/TCharAttrs.h"

class QMenu;
class QWidget;

void InstallProgramFormatPalette();
void RemoveProgramFormatPalette();

bool FormatPaletteCommandCarried(TCommandId id);
bool ExecuteFormatPaletteCommand(TCommandId id);

// The item's formats to the active document's selection through the Format Brush's
// command, the selection left as it is.
void ApplyFormatPaletteItem(int32_t row);
// Set while an item is applied: the Format Brush's command (15550) then leaves the
// selection as it is.
bool &FormatPaletteApplying();
// Switches the brush on unless it is, then loads it with the item.
void LoadFormatBrushFromPaletteItem(int32_t row);
// The format picker's click: the format becomes a new item and the mouse mode normal.
void AddPickedFormatToPalette(const TCharAttrs &format);

// The Format Brush button's drop-down: the palette's items, each named (with its hot key)
// in its own font; choosing one acts as its hot key does.
void FillFormatPaletteMenu(QMenu &menu);

// The Control Board page.
QWidget *CreateFormatPalettePage(QWidget *host);
