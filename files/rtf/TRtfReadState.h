#pragma once
// The records of one RTF read: its flag word and one entry of the group-state stack.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"

#include <cstdint>

enum TRtfReadFlags : uint16_t
{
    rfMac = 0x0001,          // text is in the Mac character set
    rfStyleSheet = 0x0002,   // formatting words go to the style being read
    rfNote = 0x0004,         // reading a footnote or endnote
    rfEndnote = 0x0008,      // the note being read is an endnote
    rfHeaderFooter = 0x0010, // reading a header or footer
    rfSkipText = 0x0020,     // characters are not added (\deleted)
    rfTocResult = 0x0040,    // reading the result of a table-of-contents field
    rfFieldInstruction = 0x0080,
    rfListPicture = 0x0100,
    rfListOverride = 0x0200,
    rfOverrideStartAt = 0x0400,
    rfShape = 0x0800,
    rfPictureProps = 0x1000,
    rfBordersPending = 0x2000,  // paragraph borders changed and wait to be interned
    rfKeepParOpen = 0x4000,     // the next paragraph end keeps the paragraph open
    rfDestinationText = 0x8000, // reading a destination's text: the document code page
};

struct TRtfGroupState
{
    TCharAttrs Chars;
    int32_t FontCharset;
    TParAttrs Par;
    int32_t UcCount;
    bool SkipText;
};

struct TRtfFontEntry
{
    int32_t Number;
    int32_t Charset;
};
