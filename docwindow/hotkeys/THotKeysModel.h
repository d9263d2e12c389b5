#pragma once
// The rules of the Hot Keys dialog: categories of commands and of the values that keys
// can apply (fonts, sizes, colours), the chosen target's current and original keys, and
// assigning, removing and restoring keys with the conflict checks and questions. Changes
// go to the live tables at once, so later checks see them; the snapshot taken at the start
// puts everything back on Cancel.
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/hotkeys/THotKeyValue.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TMemory;

// Objects of the category items past the command categories.
constexpr int32_t kAllCommandsCategory = 32;
// The complex list of a category object -1..-4.
constexpr int32_t ComplexListOfCategory(int32_t object)
{
    return -object - 1;
}

struct THotKeysItem
{
    AnsiString Text;
    // Categories: the category, kAllCommandsCategory or -1 - complex list. Commands: the id.
    // Sizes: half-points. Colours: the colour value.
    int32_t Object = 0;
};

// What Cancel puts back: every table the dialog may change.
struct THotKeysSnapshot
{
    std::unique_ptr<TMemory> Overrides;
    std::array<TTextLines, 4> ComplexHotKeys;
    TTextLines SymbolHotKeys;
    std::vector<THotKeyValue> PaletteKeys;
};

// What the rules tell and ask the user, in the model's words; the view shows them.
struct HotKeysQuestions
{
    // Why the new key was not assigned: a chord for a system-wide command, a reserved key.
    std::function<void(const AnsiString &refusal)> refuse;
    // Yes or No on taking a key from its owner, restoring every key and closing with a
    // typed key unassigned; true for Yes.
    std::function<bool(const AnsiString &question)> confirm;
};

class THotKeysModel
{
public:
    explicit THotKeysModel(THotKeyManager &manager);
    ~THotKeysModel();

    const std::vector<THotKeysItem> &Categories() const { return categories_; }
    int32_t AllCommandsIndex() const { return allCommandsIndex_; }
    int32_t CategoryIndex() const { return categoryIndex_; }
    // The items of the category; the first selected.
    void SelectCategory(int32_t index);

    const std::vector<THotKeysItem> &Commands() const { return commands_; }
    bool CommandsEnabled() const { return !commands_.empty(); }
    int32_t CommandIndex() const { return commandIndex_; }
    // The target's keys and the controls' states; the new key is cleared. -1 selects none.
    void SelectCommand(int32_t index);
    bool HasTarget() const { return commandIndex_ >= 0; }
    // The complex list of the target; -1 for a command.
    int32_t TargetList() const;
    // The name the messages give the target.
    AnsiString TargetName() const;

    const THotKeyList &CurrentKeys() const { return current_; }
    const THotKeyList &OriginalKeys() const { return original_; }
    // Key texts, or "(None)" alone.
    std::vector<AnsiString> CurrentKeyTexts() const;
    std::vector<AnsiString> OriginalKeyTexts() const;
    int32_t AssignedIndex() const { return assignedIndex_; }
    void SelectAssigned(int32_t index);
    bool AssignedEnabled() const { return !current_.empty(); }
    bool RemoveEnabled() const { return !current_.empty(); }
    bool HotKeyEnabled() const { return HasTarget(); }
    bool RestoreEnabled() const { return HasTarget() && current_ != original_; }

    THotKeyValue NewKey() const { return newKey_; }
    void SetNewKey(THotKeyValue key);
    bool AssignEnabled() const { return assignEnabled_; }

    // The new key to the target: refusals and the reassign question go to the user.
    void Assign(const HotKeysQuestions &questions);
    void Remove();
    void RestoreOriginal();
    // Asks first.
    void RestoreAll(const HotKeysQuestions &questions);
    // Closing with OK while a typed key waits for Assign asks first; false keeps the
    // dialog open.
    bool ConfirmClose(bool okPressed, const HotKeysQuestions &questions);
    // Everything back as it was when the dialog opened.
    void RevertToSnapshot();

private:
    void FillCategories();
    void FillCommands(int32_t object);
    void UpdateAssignEnabled();
    bool RefuseChord(THotKeyValue key, const HotKeysQuestions &questions);
    // Takes the key from whoever owns it when the user agrees; false on No.
    bool TakeKeyFromOwner(THotKeyValue key, const HotKeysQuestions &questions);
    void StoreNewHotKey(THotKeyValue key);
    void DeleteComplexLine();

    THotKeyManager &m_;
    THotKeysSnapshot snapshot_;
    std::vector<THotKeysItem> categories_;
    std::vector<THotKeysItem> commands_;
    int32_t allCommandsIndex_ = -1;
    int32_t categoryIndex_ = -1;
    int32_t commandIndex_ = -1;
    THotKeyList current_;
    THotKeyList original_;
    int32_t assignedIndex_ = -1;
    THotKeyValue newKey_ = 0;
    bool assignEnabled_ = false;
};

// The commands that are registered with the desktop as system-wide hot keys; a chord
// cannot serve them.
bool IsSystemWideHotKeyCommand(int32_t id);
