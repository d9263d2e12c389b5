#pragma once
// The foundation's program-wide objects, made by the main start-up code after the start
// sound and before the toolbar manager and the main window: the service bitmap, whose
// context becomes the font-measuring context, the font manager and the shared glyph
// strip. The colour and tab managers are made on first use; the style manager, which needs
// the font manager's Arial entry, is made by the document layer's start-up right after.
void UtilsStartUp();
// At exit: the font manager first, since it measures in the service bitmap's context.
void UtilsShutDown();
