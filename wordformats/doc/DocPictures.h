#pragma once
// Pictures of a DOC file as shapes of the document: an inline picture from its picture
// header (PICF) in the data stream, a floating one from its anchor (FSPA) and the picture
// of its BSE, each placed in the paragraph being read: inline as code 27, floating as a
// field that carries the shape.
#include "document/shapes/TShapeProps.h"
#include "wordformats/doc/DocReadState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DocTextWalk;

// A file shape address: where a floating object lies and how text flows around it.
struct TDocFspa
{
    uint32_t spid = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    uint16_t flags = 0;
};

// The horizontal and vertical references a shape gives itself (properties 912 and 914):
// where given, they outrank the anchor's bx and by.
struct DocShapeReferences
{
    std::optional<int32_t> horizontal, vertical;
};

// The block at location in the data stream that its 32-bit length leads, a picture header
// (PICF) and what follows it, or a form field's data behind a header of the same form;
// empty when it does not fit in the stream.
std::string DocReadPicf(const platform::CompoundStream &data, int64_t location);
// The picture whose PICF starts at location in the data stream; nothing when it cannot
// be read or holds no picture the program keeps.
void DocInsertInlinePicture(DocReadState &state, int64_t location, DocTextWalk &walk);
// A floating picture: the collected properties, the anchor and the BSE record's data.
void DocInsertFloatingPicture(DocReadState &state, const TShapeProps &props,
                              const DocShapeReferences &references, const TDocFspa &fspa,
                              std::string_view bse, DocTextWalk &walk);
// A floating picture the reader drew itself, as SVG bytes.
void DocInsertFloatingSvg(DocReadState &state, const TShapeProps &props,
                          const DocShapeReferences &references, const TDocFspa &fspa,
                          std::string_view svg, DocTextWalk &walk);
