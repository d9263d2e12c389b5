#pragma once
// The names the hot key dialogs give to keys that apply a value rather than run a
// command (fonts, sizes, colours), to symbol keys and to Format Palette items.
#include "docwindow/hotkeys/THotKeyValue.h"
#include "platform/StringTypes.h"

#include <cstdint>

// A size in half-points in its shortest decimal form in points: 24 "12", 21 "10.5".
AnsiString HalfPointsText(int32_t halfPoints);
// The name of a font, font colour or highlight colour value of a complex list; the
// automatic colour is "Auto" for font colours and "(None)" for highlight.
AnsiString ComplexValueText(int32_t list, int32_t value);
// "Font (Arial)", "Font size (12 pt)", "Font color (Red)", "Highlight color (Yellow)"; the
// parameter is the font name in list 0, else the value as a decimal number.
AnsiString DescribeComplexHotKey(int32_t list, const AnsiString &param);
// "'Symbol' symbol #169".
AnsiString DescribeSymbolHotKey(const AnsiString &fontName, int32_t code);
// "Format Palette item (name)".
AnsiString DescribeFormatPaletteItem(const AnsiString &name);
