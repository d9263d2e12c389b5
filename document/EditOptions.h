#pragma once
// The "Edit" options the operations, typing, the mouse and saving read (and the dispatcher
// turns off for a while). Optional: the null object is EditOptions itself, which answers
// the default flags and ignores changes.
#include "platform/ServiceSlot.h"

#include <cstdint>

// "Edit" section "Flags" bits read here.
constexpr uint32_t kEditFlagKeepHistoryOnSave = 0x4;
constexpr uint32_t kEditFlagGroupTyping = 0x2;
constexpr uint32_t kEditFlagFormatWholeWord = 0x80;
constexpr uint32_t kEditFlagDragDrop = 0x1;          // drag-and-drop editing of text
constexpr uint32_t kEditFlagSelectWholeWords = 0x10; // a drag selects whole words
constexpr uint32_t kEditFlagSmartCutPaste = 0x20;    // spaces adjusted around cut and pasted words
constexpr uint32_t kEditFlagCtrlClickFollowsLinks = 0x8000; // a hyperlink follows Ctrl+click only
// Saving keeps the undo history unless the user turned that off.
constexpr uint32_t kDefaultEditFlags = kEditFlagGroupTyping | kEditFlagKeepHistoryOnSave;

class EditOptions
{
public:
    virtual ~EditOptions() = default;

    virtual uint32_t EditFlags() const { return kDefaultEditFlags; }
    virtual void SetEditFlags(uint32_t) {}
};

ServiceSlot<EditOptions> &EditOptionsSlot();
EditOptions &GetEditOptions();
