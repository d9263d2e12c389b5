#pragma once
// The DOCX reader's own state for one read, reached by every DOCX reading routine; the
// load's context is reached through it. The XML pass it holds releases every parsed tree
// when the read ends, however it ends.
#include "document/TSection.h"
#include "files/TLoadContext.h"
#include "files/xml/TXmlPass.h"
#include "wordformats/docx/TDocxBodyState.h"
#include "wordformats/docx/TDocxIdIndex.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

// A hostile file may name any number of faces; the program-wide font registry never
// shrinks, so one file registers at most this many.
constexpr int32_t kMaxDocxFaces = 4096;

struct TDocxReadState
{
    explicit TDocxReadState(TLoadContext &context) : Context(context) {}

    TLoadContext &Context;
    TXmlPass Pass;
    TXML *ContentTypes = TXML::EmptyNode();
    TXML *MainRoot = TXML::EmptyNode();
    TXML *FootnotesRoot = TXML::EmptyNode();
    TXML *EndnotesRoot = TXML::EmptyNode();
    // The part whose relationships resolve relationship ids.
    TXML *CurrentPart = TXML::EmptyNode();
    // The relationships of each relationships tree by id, made on the first look-up in that
    // tree: a part may name thousands of pictures.
    std::map<const TXML *, std::unordered_map<WideString, TXML *>> RelationshipsById;
    TXML *StylesRoot = TXML::EmptyNode();
    TNoteSettings FootnoteDefaults{};
    TNoteSettings EndnoteDefaults{};
    WideString MinorThemeFont;
    WideString MajorThemeFont;
    WideString EastAsianFont; // the first "w:eastAsia" face met
    bool InStyle = false;     // toggles read as the opposite of the inherited value
    bool ReadingOwnParProps = false;
    std::set<WideString> Faces; // the distinct faces this file registered
    // The pitch and family the font table gives each face, as a LOGFONT has them.
    std::map<WideString, int32_t> FacePitchAndFamily;
    // The style ids of the document's styles and of the load's character styles, by index.
    TDocxIdIndex StyleIds;
    TDocxIdIndex CharStyleIds;
    // The numbering styles a definition links to: by definition, and by document list.
    std::vector<AnsiString> DefinitionStyleLinks;
    std::vector<std::pair<ObjectHandle, AnsiString>> ListStyleLinks;
    // The styles of type "numbering" and their ids.
    TStyleList NumberingStyles;
    TDocxIdIndex NumberingStyleIds;
    // The last document list of each list id, for the lists up to ListsIndexed: every
    // numbered paragraph looks its list up.
    std::unordered_map<int32_t, ObjectHandle> ListsById;
    ObjectHandle ListsIndexed = kNoHandle;
    TDocxBodyState Body;
};
