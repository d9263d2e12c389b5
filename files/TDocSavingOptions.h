#pragma once
// What the caller of a save asks for: where the bytes go, which format and which part of
// the document. The saving driver works on its own copy.
#include "document/TTextPos.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TMemory;

// Bits of TDocSavingOptions::Flags.
enum : uint8_t
{
    // Name, format, modified flag, last-saved time and recent files stay as they are.
    SaveFlagCopy = 0x01,
    SaveFlagHtml = 0x02,
    SaveFlagNoParAfterRow = 0x04, // a range ending with a cell end: no mark after the row
    SaveFlagRowOpen = 0x08,       // a range ending with a cell end: the row stays open
    SaveFlagTextOnly = 0x10,      // fields, bookmarks, notes and shapes give only their text
    SaveFlagSelectedShapes = 0x20,
    SaveFlagNoInformation = 0x40, // no generator, information groups or settings
                                  // A copy to the clipboard: the document's table-selection type is
                                  // recorded for the paste.
    SaveFlagClipboardCopy = 0x80,
};

// TDocSavingOptions::Target.
constexpr uint8_t SaveToFile = 0;
constexpr uint8_t kSaveToMemory = 1;

struct TDocSavingOptions
{
    uint8_t Target = SaveToFile;
    uint8_t LineEndStyle = 0; // TLineEndStyle of plain text
    uint8_t Flags = 0;
    TTextRange Range{};
    int32_t Format = 0;       // TDocFormat
    int32_t TextEncoding = 0; // TTextEncoding of plain text
    // Receives the bytes when Target is not SaveToFile; owned by the caller.
    TMemory *TargetBuffer = nullptr;
    // The document a safe copy or backup is made of.
    WideString SourceFileName;
    // The file a file target writes; empty for the document's own file.
    WideString FileName;
    // Asked when the file cannot be created or written: Retry writes it again from the
    // start. Without it the save fails with the message that says why.
    AskRetry RetryWriting;

    bool IsCopy() const { return (Flags & SaveFlagCopy) != 0; }
    bool IsHtml() const { return (Flags & SaveFlagHtml) != 0; }
    bool ToFile() const { return Target == SaveToFile; }
};
