#pragma once
// The program-wide word of state flags around loading, pasting and clip insertion. The
// loader, the paste, the document window and commands read it during the dispatcher's
// steps; each bit is set before its step and cleared after it.
#include <cstdint>

enum TDispatcherFlag : uint32_t
{
    ddfStartupOpening = 0x0001,
    ddfLoadingFile = 0x0002,
    ddfReopeningList = 0x0004,
    ddfOpenReadOnly = 0x0008,
    ddfPainting = 0x0010,
    ddfLoadingTemplate = 0x0020,
    ddfInsertingFile = 0x0040,
    // The clip flag: content of the program's own (a clip, a horizontal line) is pasted. It
    // takes the format at the caret, its date and document fields are updated, and a file
    // read for it is no recent document and brings no page settings.
    ddfPastingOwnContent = 0x0080,
    ddfSymbolsClip = 0x0100,     // a clip of "Symbols": the pasted font is kept
    ddfCtrlHeldForClip = 0x0200, // Ctrl held for a clip: its formats are kept as they are
    ddfOpeningProject = 0x0400,
    ddfSideBySide = 0x0800,
    ddfPictureKeepsPath = 0x1000,
    ddfPreviewPainting = 0x2000,
    ddfReadingSavedSearches = 0x4000,
    ddfNoDocumentLimit = 0x8000,
};

uint32_t &DocDispatcherFlags();
bool DocDispatcherFlag(TDispatcherFlag flag);

// Sets the flags for its lifetime; bits that were already set stay set afterwards.
class DispatcherFlagScope
{
public:
    explicit DispatcherFlagScope(uint32_t flags);
    ~DispatcherFlagScope();
    DispatcherFlagScope(const DispatcherFlagScope &) = delete;
    DispatcherFlagScope &operator=(const DispatcherFlagScope &) = delete;

private:
    uint32_t added_;
};
