#pragma once
// The argument record of a paste: where the content comes from and how it goes in.
#include "embedded/CommandIds.h"
#include "foundation/TMemory.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

enum TPasteSource : uint8_t
{
    psClipboard = 0,
    psFile = 1,
    psRtfData = 2,
    psCharacter = 3,
};

// Options bit 0: ignore the selection (no note-end check; the content goes to the caret).
constexpr uint8_t kPasteIgnoreSelection = 0x01;

struct TPasteData
{
    uint8_t Source = psClipboard;
    uint8_t Options = 0;
    int32_t Command = kCmdPaste;
    int32_t ClipboardFormat = 0;
    WideString FileName;
    // Source 1: files pasted one after the other in place of FileName; owned by the caller.
    const std::vector<WideString> *FileNames = nullptr;
    int32_t FileFormat = 7;
    const TMemory *Data = nullptr; // owned by the caller
    int32_t Char = 0;
    WideString FontName; // empty: the format at the caret
};
