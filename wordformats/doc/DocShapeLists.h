#pragma once
// What the DOC writer collects about pictures while it writes the text: the floating
// pictures of the main text and of the header story with their anchors (CPs and FSPAs,
// written after the text), and the picture bullets of the lists in use.
#include "foundation/HandleTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TShape;
struct TListLevel;

struct TDocAnchoredShape
{
    TShape *shape;
    uint32_t spid;
};

// The floating pictures of one drawing: the main text's or the header story's.
struct TDocShapeStory
{
    std::vector<TDocAnchoredShape> shapes; // in the order of their anchors
    std::string cps;                       // anchor CPs from the story's start
    std::string fspas;                     // one FSPA per anchor
};

struct TDocShapeLists
{
    TDocShapeStory main;
    TDocShapeStory headers;
    std::vector<ObjectHandle> pictureBullets;          // shapes, by picture-bullet index
    std::map<const TListLevel *, int32_t> bulletIndex; // levels with a picture bullet
};
