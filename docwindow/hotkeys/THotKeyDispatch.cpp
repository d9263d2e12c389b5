// Turning key strokes into actions: THotKeyManager composes strokes into chords and looks
// the value up among help, location slots, commands, styles, symbols, complex-command hot
// keys and Format Palette items, in that order.
#include "docwindow/hotkeys/HotKeyHost.h"
#include "docwindow/hotkeys/HotKeyLines.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "embedded/CommandIds.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/keyboard/VirtualKeys.h"

#include <algorithm>
#include <array>

using namespace platform;

namespace {

// Bits of Flags. The dispatch code below only sets kConsumed, while Dispatch sets kDispatching
// before the lookup and clears it afterwards.
constexpr uint8_t kConsumed = 1;
constexpr uint8_t kDispatching = 2;

constexpr int32_t kUnavailableMessageEntry = 43;
constexpr uint8_t kInformationMessage = 2;

// Disabled commands refused without a word: close, save, save all, undo, redo and browse.
constexpr std::array<int32_t, 7> kSilentCommands{
    kCmdCloseActiveDocument, kCmdSaveDocument, kCmdSaveAllDocuments, kCmdUndo, kCmdRedo,
    kCmdBrowsePrevious,      kCmdBrowseNext};

// The colour lists: the mouse mode that applies the colour, the command that switches to
// it, and the command that applies the colour to the selection.
struct TColorHotKey
{
    int32_t mouseMode;
    int32_t modeCommand;
    int32_t applyCommand;
};
constexpr TColorHotKey kFontColorKey{5, kCmdFontColor, kCmdApplyFontColor};
constexpr TColorHotKey kHighlightKey{4, kCmdHighlight, kCmdApplyHighlightColor};
constexpr int32_t kFormatBrushMode = 2;

} // namespace

// PendingKey carries a chord's first stroke from one call to the next.
bool THotKeyManager::HandleKey(uint8_t shift, uint8_t key)
{
    // The range covers Shift, Ctrl and Alt. Returning before PendingKey is touched lets the user
    // press or release a modifier between the two strokes of a chord.
    if (key >= VK_SHIFT && key <= VK_MENU)
        return false;
    // Right Alt is AltGr on many layouts and types characters, so those strokes are left to text
    // input.
    if (targets_ && targets_->IsRightAltDown())
        return false;
    // Keypad 5 arrives as VK_CLEAR when Num Lock is off; mapping it gives the same hot key in both
    // states. With Alt alone held the key is kept as it came.
    if (key == VK_CLEAR && shift != kShiftStateAlt)
        key = VK_NUMPAD5;
    // The second stroke goes above the low 16 bits and its modifiers are dropped: after prefix P,
    // the S key (0x53) gives P | 0x00530000.
    if (IsChordPrefix(PendingKey))
        PendingKey = (PendingKey & 0xFFFF) | static_cast<THotKeyValue>(key) << 16;
    else
        PendingKey = MakeHotKey(shift, key);
    const bool used = Dispatch(PendingKey);
    // Only a bare prefix survives to the next stroke. A completed chord no longer equals a prefix,
    // so it is cleared like a single key.
    if (!IsChordPrefix(PendingKey))
        PendingKey = 0;
    return used;
}

// Tries the handlers in order and stops at the first that takes the value. Zero matches nothing,
// yet the toolbar hints are still hidden.
bool THotKeyManager::Dispatch(THotKeyValue value)
{
    bool used = false;
    if (value == 0) {
        used = false;
    } else if (HintHelpContext != 0 && value == MakeHotKey(0, VK_F1)) {
        // While a hint has a help topic, F1 opens it ahead of any command assigned to F1.
        if (targets_)
            targets_->OpenHelpTopic(HintHelpContext);
        used = true;
    } else if (HotKeyShift(value) == kShiftStateCtrl && HotKeySecondKey(value) == 0 &&
               HotKeyKey(value) >= '0' && HotKeyKey(value) <= '9' && targets_ &&
               targets_->GoToLocationSlot(HotKeyKey(value) - '0')) {
        used = true;
    } else {
        // The || makes commands win: a document key is looked up only when no command owns the
        // value. A disabled command also counts as the owner, so its key does not fall through to
        // a style or symbol.
        Flags |= kDispatching;
        used = DispatchCommand(value) || DispatchDocumentKey(value);
        Flags &= ~kDispatching;
    }
    if (targets_)
        targets_->HideMainToolbarHints();
    return used;
}

// Returns true whenever a command owns the key, even if it was disabled and did not run.
bool THotKeyManager::DispatchCommand(THotKeyValue value)
{
    const int32_t id = CommandOfKey(value);
    if (id < 0)
        return false;
    Flags |= kConsumed;
    // Command 0 holds the chord prefixes: always enabled, nothing to run.
    if (id == 0 || !commands_)
        return true;
    if (commands_->IsCommandEnabled(id))
        commands_->ExecuteCommand(id);
    else if (std::find(kSilentCommands.begin(), kSilentCommands.end(), id) == kSilentCommands.end())
        ShowUnavailable(id);
    return true;
}

void THotKeyManager::ShowUnavailable(int32_t id)
{
    // Uses commands_ unchecked; DispatchCommand has already returned when it is null.
    const AnsiString name = commands_->CommandPlainName(id);
    const AnsiString reason = commands_->DisabledReasonText();
    const AnsiString text =
        name.empty() ? FormatUIText(kTextThisCommandIsCurrentlyUnavailableBecause, {reason})
                     : FormatUIText(kTextTheCommandIsCurrentlyUnavailableBecause, {name, reason});
    ShowMessageBoxOnce(text, kInformationMessage, kUnavailableMessageEntry);
}

// Styles, symbols, complex-command hot keys and the Format Palette of the active document.
bool THotKeyManager::DispatchDocumentKey(THotKeyValue value)
{
    // DispatchSymbol and DispatchComplex use targets_ without a check of their own and rely on
    // this one.
    if (!targets_ || !targets_->HasLiveDocument())
        return false;
    bool used = true;
    int32_t list = 0;
    AnsiString param;
    if (int32_t style = targets_->FindStyleByHotKey(value); style >= 0) {
        Flags |= kConsumed;
        // The consumed bit is set before the action, so code run by the action already sees it.
        // The symbol branch differs: its condition has already inserted the symbol.
        targets_->ApplyStyle(style);
    } else if (DispatchSymbol(value)) {
        Flags |= kConsumed;
    } else if (FindComplexCommandByKey(value, list, param) >= 0) {
        Flags |= kConsumed;
        DispatchComplex(list, param);
    } else if (int32_t item = targets_->FindFormatPaletteItem(value); item >= 0) {
        Flags |= kConsumed;
        // A selection gets the item's format at once. Without one, or while the format brush is
        // active, the item is loaded into the brush instead.
        if (targets_->HasSelection() && targets_->MouseMode() != kFormatBrushMode)
            targets_->ApplyFormatPaletteItem(item);
        else
            targets_->LoadFormatBrushFromPaletteItem(item);
    } else {
        // A completed chord counts as used even when it matches nothing.
        used = HotKeySecondKey(value) != 0;
    }
    // Reached for unmatched keys too, as long as there is a live document.
    targets_->NoteUserActivity();
    return used;
}

// Damaged lines of the symbol list are dropped on the way.
bool THotKeyManager::DispatchSymbol(THotKeyValue value)
{
    // Walking from the end makes the last line win when two share a key, and erasing a line moves
    // only lines already visited.
    for (auto line = static_cast<int32_t>(SymbolHotKeys.size()) - 1; line >= 0; --line) {
        if (!IsValidSymbolHotKeyLine(SymbolHotKeys[line])) {
            SymbolHotKeys.erase(SymbolHotKeys.begin() + line);
            continue;
        }
        // The fields are indexed without a size check, which relies on the validity test above.
        const auto fields = SplitTabs(SymbolHotKeys[line]);
        int32_t code = 0;
        int32_t key = 0;
        ParseInt32(fields[1], code);
        ParseInt32(fields[2], key);
        if (static_cast<THotKeyValue>(key) == value) {
            targets_->InsertSymbol(code, AnsiString(fields[0]));
            return true;
        }
    }
    return false;
}

void THotKeyManager::DispatchComplex(int32_t list, const AnsiString &param)
{
    int32_t number = 0;
    // The number matters only for sizes and colours; a font name is passed on as text.
    ParseInt32(param, number);
    if (list == kComplexFontName) {
        if (commands_)
            commands_->ExecuteCommandWithParam(kCmdFont, param);
        return;
    }
    if (list == kComplexFontSize) {
        if (commands_)
            commands_->ExecuteCommandWithParam(kCmdFontSize, number);
        return;
    }
    // The list index comes from FindComplexCommandByKey and is 0 to 3, so with names and sizes
    // handled above, only highlight remains as the other case.
    const TColorHotKey &color = list == kComplexFontColor ? kFontColorKey : kHighlightKey;
    // The toolbar colour is set first because the commands run below receive no colour parameter.
    if (list == kComplexFontColor)
        targets_->SetToolbarFontColor(number);
    else
        targets_->SetToolbarHighlightColor(number);
    targets_->RepaintToolbars();
    if (!commands_)
        return;
    // For a font colour in another mouse mode, the key switches to mode 5. If mode 5 is already
    // on, it colours the selection, and without a selection only the toolbar colour changes.
    if (targets_->MouseMode() != color.mouseMode)
        commands_->ExecuteCommand(color.modeCommand);
    else if (targets_->HasSelection())
        commands_->ExecuteCommand(color.applyCommand);
}
