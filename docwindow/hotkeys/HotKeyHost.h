#pragma once
// What the hot key dispatch reaches outside its own tables. The command system
// implements TCommandRunner; the main window implements THotKeyTargets for the active
// document window, the toolbars and help. Both are connected at start-up.
#include "docwindow/hotkeys/THotKeyValue.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TCommandRunner
{
public:
    virtual ~TCommandRunner() = default;
    virtual bool IsCommandEnabled(int32_t id) = 0;
    virtual void ExecuteCommand(int32_t id) = 0;
    virtual void ExecuteCommandWithParam(int32_t id, const AnsiString &param) = 0;
    virtual void ExecuteCommandWithParam(int32_t id, int32_t param) = 0;
    // The command's name without key or mnemonic; empty when it has none.
    virtual AnsiString CommandPlainName(int32_t id) = 0;
    // Why the command last asked about is disabled.
    virtual AnsiString DisabledReasonText() = 0;
};

class THotKeyTargets
{
public:
    virtual ~THotKeyTargets() = default;
    // AltGr (the right Alt key) is held: it types characters, so no hot key fires.
    virtual bool IsRightAltDown() = 0;
    virtual void OpenHelpTopic(int32_t helpContext) = 0;
    // Goes to the numbered location slot of the active document; false when it is empty.
    virtual bool GoToLocationSlot(int32_t slot) = 0;
    virtual bool IsFullScreen() = 0;
    virtual bool HasActiveDocument() = 0;
    // The active document window's character-code entry: "X" converts the code before the
    // caret, digits are an Alt+numpad code.
    virtual void InsertTextString(const AnsiString &text) = 0;
    // A document is active and its window is live.
    virtual bool HasLiveDocument() = 0;
    // The index of the active document's style with that key, or -1.
    virtual int32_t FindStyleByHotKey(THotKeyValue value) = 0;
    virtual void ApplyStyle(int32_t styleIndex) = 0;
    virtual void InsertSymbol(int32_t code, const AnsiString &fontName) = 0;
    virtual bool HasSelection() = 0;
    virtual int32_t MouseMode() = 0;
    virtual void SetToolbarFontColor(int32_t color) = 0;
    virtual void SetToolbarHighlightColor(int32_t color) = 0;
    virtual void RepaintToolbars() = 0;
    // The index of the Format Palette item with that key, or -1.
    virtual int32_t FindFormatPaletteItem(THotKeyValue value) = 0;
    virtual void ApplyFormatPaletteItem(int32_t index) = 0;
    virtual void LoadFormatBrushFromPaletteItem(int32_t index) = 0;
    // The Format Palette's items as the hot key dialogs list and reassign them; none until
    // the program has a palette.
    virtual int32_t FormatPaletteItemCount() { return 0; }
    virtual THotKeyValue FormatPaletteItemKey(int32_t) { return 0; }
    virtual AnsiString FormatPaletteItemName(int32_t) { return {}; }
    virtual void SetFormatPaletteItemKey(int32_t, THotKeyValue) {}
    virtual void NoteUserActivity() = 0;
    virtual void HideMainToolbarHints() = 0;
};
