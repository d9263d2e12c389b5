#pragma once
// What the parts of the DOC reader share while one file is read: the version, the fonts
// and lists read so far, and the working records and modes that the property lists
// (SPRMs) of paragraphs, characters, styles and list levels act on.
#include "document/TBorderSet.h"
#include "files/TLoadContext.h"
#include "foundation/HandleTable.h"
#include "foundation/TTabTable.h"
#include "platform/compoundfile/CompoundFile.h"

#include <cstdint>
#include <optional>
#include <vector>

// One font of the file's font table.
struct TDocFont
{
    ObjectHandle font = kNoHandle;
    int32_t charSet = 0;
};

// A file may register at most this many fonts, so a hostile font table cannot grow the
// program-wide font registry without bound.
constexpr size_t kMaxDocFonts = 1024;
// Style numbers have 12 bits; 4095 means none.
constexpr size_t kMaxDocStyles = 4095;
// The lists one file may add to the document (overrides and Word 6 numbering), so that
// hostile override tables or numbering cannot take memory without bound.
constexpr size_t kMaxDocLists = 32768;

struct DocReadState
{
    DocReadState(TLoadContext &loadContext, bool isWord97)
        : context(loadContext), doc(loadContext.Doc), word97(isWord97)
    {
    }

    TLoadContext &context;
    TDoc &doc;
    bool word97;
    // The stream of pictures and huge paragraph property lists ("Data"; the document
    // stream of a Word 6 file); null when the file has none.
    const platform::CompoundStream *data = nullptr;
    int32_t language = 0; // of the text, from the FIB
    std::vector<TDocFont> fonts;
    // The resolved paragraph format of each document style, once the style sheet is read.
    std::vector<std::optional<TParAttrs>> styleParAttrs;
    // The document lists this reader added, in order.
    std::vector<ObjectHandle> lists;

    // Working records of the property lists.
    TTabTable tabs;
    TBorderSet borders{};
    bool bordersGiven = false;
    // Reading a style: the tab table of its based-on style (0 none).
    int32_t styleBaseTabs = 0;
    // A piece modifier is being applied; the paragraph's style index is then known to
    // the character-style SPRM (-1 otherwise).
    bool modifierMode = false;
    int32_t knownParStyle = -1;
    // A paragraph's property list changed its style: its character codes follow.
    bool styleChanged = false;
    bool inHugeList = false;
    bool numberingOff = false; // Word 6: numbering switched off by level 12
    bool inTocField = false;
};
