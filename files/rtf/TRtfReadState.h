#pragma once
// The records of one RTF read: its flag word and one entry of the group-state stack.
#include "document/TAutoList.h"
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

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

constexpr int32_t kRtfCharsetNotGiven = INT32_MIN;

// One entry of the font table.
struct TRtfFontInfo
{
    int32_t Number = 0;
    ObjectHandle Font = kNoHandle;
    WideString Name;
    int32_t Charset = kRtfCharsetNotGiven;
    int32_t PitchAndFamily = 0; // from the family word and \fprq, as a LOGFONT has it
};

// Where the next border width, line type, colour and spacing go; each is used once.
struct TRtfBorderTargets
{
    int32_t *Width = nullptr;
    int32_t *Type = nullptr;
    int32_t *Color = nullptr;
    int32_t *Spacing = nullptr;
};

struct TRtfDropCap
{
    uint8_t Kind = 0; // 1 dropped, 2 in the margin
    uint8_t Lines = 0;
    int16_t Distance = 0; // from the text, twips
    int32_t ExactLineHeight = 0;
};

// A list of the file's list table, with the id that overrides name it by.
struct TRtfListDefinition
{
    int32_t Id = 0;
    int32_t LevelCount = 0;
    std::unique_ptr<TAutoList> List;
};

// A document list made for list overrides, and the id of the list it was made from.
struct TRtfDocumentList
{
    ObjectHandle Handle = kNoHandle;
    int32_t Id = 0;
};

// The list override being read: what its levels change in the list it names.
struct TRtfListOverride
{
    int32_t Id = INT32_MIN;
    int32_t Number = 0;
    int32_t Level = 0;
    TListLevel Slots[kListLevelCount];
};
