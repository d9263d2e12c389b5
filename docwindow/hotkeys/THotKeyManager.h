#pragma once
// The program-wide hot key tables: the built-in default keys, the user's changes to them,
// the keys of fonts, sizes and colours (complex-command hot keys) and of symbols, and the
// dispatch of key strokes through them.
#include "docwindow/hotkeys/THotKeyValue.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TCommandRunner;
class THotKeyTargets;
class TMemory;
class TSettingsStorage;

using THotKeyList = std::vector<THotKeyValue>;
using TTextLines = std::vector<AnsiString>;

// Lists of complex-command hot keys: their lines are the parameter, a TAB and the key.
enum TComplexHotKeyList : int32_t
{
    kComplexFontName = 0,
    kComplexFontSize = 1,
    kComplexFontColor = 2,
    kComplexHighlight = 3,
};

class THotKeyManager
{
public:
    // Loads the built-in table of default keys; no overrides, empty lists.
    THotKeyManager();
    THotKeyManager(const THotKeyManager &) = delete;
    THotKeyManager &operator=(const THotKeyManager &) = delete;
    ~THotKeyManager();

    void Connect(TCommandRunner *commands, THotKeyTargets *targets);
    // The command's plain name; empty when it has none or no command runner is connected.
    AnsiString CommandName(int32_t id) const;
    // The connected key targets; nullptr before Connect.
    THotKeyTargets *Targets() const { return targets_; }

    bool IsChordPrefix(THotKeyValue value) const;
    THotKeyList GetDefaultKeys(int32_t id) const;
    THotKeyList GetKeysOfCommand(int32_t id) const;
    // The command that owns a key now, or -1.
    int32_t CommandOfKey(THotKeyValue value) const;
    void AddKey(int32_t id, THotKeyValue value);
    void RemoveKey(int32_t id, THotKeyValue value);
    void SetOverride(int32_t id, const THotKeyList &keys);
    void RemoveOverride(int32_t id);
    // Every override gone: the defaults apply again.
    void ResetOverrides();
    AnsiString MenuCaptionWithKey(int32_t commandId, const AnsiString &caption) const;

    // Parameters are the font name in list 0, a decimal number in lists 1-3.
    THotKeyValue FindComplexHotKey(int32_t list, const AnsiString &param, int32_t &line) const;
    int32_t FindComplexCommandByKey(THotKeyValue value, int32_t &list, AnsiString &param) const;
    void SetComplexHotKey(int32_t list, const AnsiString &param, THotKeyValue value);
    THotKeyValue GetSymbolHotKey(const AnsiString &fontName, int32_t code, int32_t &line) const;
    int32_t FindSymbolByKey(THotKeyValue value, int32_t &code, AnsiString &fontName) const;
    // Appends the keys nobody uses; with chords also the second strokes after each prefix.
    void ListFreeKeys(THotKeyList &list, bool withChords) const;

    // Section "General" of the settings.
    void ReadSettings(TSettingsStorage &settings);
    void WriteSettings(TSettingsStorage &settings) const;

    // Composes strokes into chords and dispatches them; true when the stroke was used.
    bool HandleKey(uint8_t shift, uint8_t key);
    bool Dispatch(THotKeyValue value);
    // Key messages from the windows; each answers whether the key was used. The system
    // key messages are those that come with Alt held, or the release of Alt.
    bool CNKeyDown(uint8_t shift, uint8_t key);
    bool WMSysKeyDown(uint8_t shift, uint8_t key, bool numLockOn);
    bool WMSysKeyUp(uint8_t key);
    bool WMSysChar(uint8_t shift, char16_t ch);

    // The program-wide Esc hot key (id 50): while registered, Esc in any window of the
    // program goes to the main window's hot key handler, which cancels a long operation.
    void RegisterEscHotKey() { EscRegistered = true; }
    void UnregisterEscHotKey() { EscRegistered = false; }

    THotKeyList DefaultKeys;
    std::vector<int32_t> DefaultCommands;
    THotKeyValue PendingKey = 0;
    // Records {id, n, n keys}, the latest first, then an int32 0.
    std::unique_ptr<TMemory> Overrides;
    std::array<TTextLines, 4> ComplexHotKeys;
    // Lines: font name, TAB, character code, TAB, key.
    TTextLines SymbolHotKeys;
    TTextLines FavSymbols;
    // Bit 0: the last stroke was used; bit 1: a command found by key is being run.
    uint8_t Flags = 0;
    bool EscRegistered = false;
    // A keypad digit key went down with Alt: the character the window system composes
    // from it must not be typed as well.
    bool NumpadAltKey = false;
    // An Alt+numpad character code is being typed; its digits so far.
    bool AltCodeActive = false;
    AnsiString AltCodeDigits;
    int32_t HintHelpContext = 0;
    uint32_t CtrlTapTime = 0;
    int32_t CtrlTapCount = 0;

private:
    int32_t FindOverride(int32_t id) const;
    bool OverrideHasKey(int32_t offset, THotKeyValue value) const;
    THotKeyList OverrideKeys(int32_t offset) const;
    bool IsUsedKey(THotKeyValue value) const;
    bool DispatchCommand(THotKeyValue value);
    bool DispatchDocumentKey(THotKeyValue value);
    bool DispatchSymbol(THotKeyValue value);
    void DispatchComplex(int32_t list, const AnsiString &param);
    void ShowUnavailable(int32_t id);

    TCommandRunner *commands_ = nullptr;
    THotKeyTargets *targets_ = nullptr;
};

void CreateHotKeyManager();
THotKeyManager &GetHotKeyManager();
// Whether start-up made the manager (programs and tests without keys do not).
bool HotKeyManagerExists();
