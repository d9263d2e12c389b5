#pragma once
// The DOC writer's pictures. Files store only PNG and JPEG BLIPs: metafiles and SVG
// pictures go out as their PNG renderings. An inline picture is character 1 whose CHPX
// points at a picture record in the Data stream (a PICF, a shape container and, unless
// the shape is a horizontal rule, a BSE holding the BLIP); floating pictures are in
// DocWriteDrawings.h.
#include "document/TDoc.h"
#include "wordformats/doc/DocOfficeArt.h"
#include "wordformats/doc/DocWriteState.h"

#include <optional>
#include <string>

class TDocGraphic;

// The bytes a picture is stored as and their BLIP type.
struct TDocBlip
{
    AnsiString data;
    uint8_t type = 0;
};

constexpr uint8_t kBlipTypeJpeg = 5;
constexpr uint8_t kBlipTypePng = 6;

// OfficeArt records and shape properties both kinds of picture write.
constexpr uint16_t kArtContainerVersion = 0xF;
constexpr int kArtInstanceShift = 4;
constexpr uint16_t kArtBseVersion = 2;
constexpr uint16_t kArtPropertyTable = 0xF00B;
constexpr uint16_t kArtClientAnchor = 0xF010;
constexpr uint16_t kArtPictureFrameFsp = 0x04B2; // instance 75, version 2
constexpr uint16_t kArtRectangleFsp = 0x0012;    // instance 1, version 2
constexpr uint32_t kArtHaveAnchorAndType = 0x00000A00;
constexpr uint16_t kArtPibBlipId = 0x4104;
constexpr uint16_t kArtFillStyle = 0x01BF;
constexpr uint16_t kArtLineStyle = 0x01FF;
constexpr uint32_t kArtNoLine = 0x00080000;
constexpr uint16_t kArtGroupShape2 = 0x03BF;
constexpr uint16_t kArtProtection = 0x007F;

// The protection flags of a picture frame, its aspect ratio locked as the shape says.
uint32_t DocArtProtection(const TShapeProps &props);

// nullopt for a picture of no kind files store. A PNG or JPEG picture whose file gives
// nothing ends the save. A picture decoded for this is released again while picture
// memory is over its limit.
std::optional<TDocBlip> GetBlipData(TDocGraphic &picture);
bool HasBlipKind(const TDocGraphic &picture);

// The FBSE of a BSE record: how many anchors use the BLIP and where it lies in the
// WordDocument stream (0: inside the record).
std::string DocFbse(const TDocBlip &blip, uint32_t references, uint32_t delay);
// A BLIP record's header and the UID and tag before its data.
std::string DocBlipHead(const TDocBlip &blip);

// The character that stands for a picture in the text and the SPRMs its CHPX adds to
// the run's own.
struct TDocObjectChar
{
    char16_t unit;
    std::string sprms;
};

// The FIB says the file holds pictures.
void DocSetHasPictures(TDocWriter &writer);

// Writes the shape's picture record to the Data stream; nullopt (and nothing written)
// when the shape is gone or its picture is of no kind files store.
std::optional<TDocObjectChar> WriteInlinePicture(TDocWriter &writer, ObjectHandle shape);
