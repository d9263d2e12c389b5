#pragma once
// The DOC writer's floating pictures. Each is character 8 in the text with an anchor
// (FSPA) in PlcSpaMom or PlcSpaHdr; the shapes themselves form the OfficeArt drawing of
// the main text or of the header story, written after the text into the table stream
// (DggInfo), and their BLIPs go to the WordDocument stream, which the BSEs point into.
// Every shape is written as a picture frame holding one PNG or JPEG picture.
#include "wordformats/doc/DocWritePictures.h"

// At the begin code of a field carrying the shape, in a paragraph of story: notes take
// floating pictures inline, as readers of the file show them. nullopt when the shape is
// gone or its picture is of no kind files store.
std::optional<TDocObjectChar> WriteShapeAnchor(TDocWriter &writer, ObjectHandle shape,
                                               TStoryPart story);

// The drawing group and the drawings, with the BLIPs; nothing without floating pictures.
void WriteDrawings(TDocWriter &writer);
// PlcSpaHdr, then PlcSpaMom, each when it has anchors.
void WriteShapeAnchorPlcfs(TDocWriter &writer);
