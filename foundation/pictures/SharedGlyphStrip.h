#pragma once
// The program-wide shared glyph strip (resources/SHAREDGLYPHS.png) that the small-glyph
// cutter takes its glyphs from: the status icons, the spelling mark, the report icons and
// the spell-check states. Decoded once, on first use; start-up asks for it early.
#include <QImage>

const QImage &SharedGlyphStrip();
