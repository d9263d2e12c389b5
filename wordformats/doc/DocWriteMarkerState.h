#pragma once
// What the DOC writer collects about fields, bookmarks, notes and the header story while
// it writes the text, for the tables written after it.
#include "document/TCharAttrs.h"
#include "document/fields/TField.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One entry of a field table: a CP relative to its story and the two FLD bytes.
struct TDocFieldMark
{
    int32_t Cp;
    uint8_t Character;
    uint8_t Type;
};

// The references and texts of the footnotes or of the endnotes.
struct TDocNoteBuffers
{
    std::vector<int32_t> ReferenceCps;
    std::vector<uint16_t> AutoNumbered;
    std::vector<ObjectHandle> Notes; // the references, in text order
    std::vector<int32_t> TextCps;
};

// A written bookmark: its name, its start CP and the index of its end CP.
struct TDocBookmark
{
    WideString Name;
    int32_t Start;
    int32_t EndIndex;
};

constexpr int kDocStoryKinds = 4; // main text, footnotes, endnotes, headers and footers

struct TDocMarkerState
{
    uint8_t Story = 0;       // TStoryPart of the story being written
    int32_t StoryCpBase = 0; // the CPs of the stories written before it
    std::vector<ObjectHandle> Open;
    std::array<std::vector<TDocFieldMark>, kDocStoryKinds> Fields; // by TStoryPart
    std::array<TDocNoteBuffers, 2> Notes;                          // footnotes, endnotes
    // The character formats of each open field's first character of content.
    std::map<ObjectHandle, TCharAttrs> FieldContent;
    std::vector<TDocBookmark> Bookmarks; // in the order of their starts
    std::map<ObjectHandle, size_t> OpenBookmarks;
    std::vector<int32_t> BookmarkEnds;
    std::vector<int32_t> HeaderCps; // PlcfHdd
    // Inside a note reference or a note's own number: runs take the reference style.
    bool InNoteReference = false;
    bool EndnoteReference = false;
    int32_t CollapsedCounter = 0;
    // The writer's own bookmarks, for the length of the save; their handles count down from
    // kDocFirstTemporaryMarker, far above the document's.
    std::vector<std::unique_ptr<TField>> Temporary;
};

constexpr ObjectHandle kDocFirstTemporaryMarker = INT32_MAX;
