#pragma once
// Pictures in RTF, read and written: the \pict reader's hooks into the reader, the writer
// of a shape's \pict group, and the reader of picture properties as RTF text that the
// document model's shape properties use.
#include "document/shapes/PicturePropsReader.h"
#include "document/shapes/TShapeProps.h"

#include <cstdint>
#include <optional>

class RtfReader;
struct RtfHandlerTable;
class TShape;
struct TRtfWriterState;

// The field type of a SHAPE field, whose result shows a shape inline.
constexpr uint8_t kFieldTypeShape = 95;

void AddRtfPictureHandlers(RtfHandlerTable &table);
// \shp groups, the shape words and {\sp} groups outside pictures.
void AddRtfShapeHandlers(RtfHandlerTable &table);

// The current field is a SHAPE field whose result is being read.
bool InShapeFieldResult(const RtfReader &reader);
// {\sp{\sn NAME}{\sv VALUE}}, read after the \sp word through its closing brace, into
// props (none: values are skipped). With takePib, the value of pib is read as an
// ordinary group, so its picture is read as any other.
void ReadShapeProperty(RtfReader &reader, TShapeProps *props, bool takePib);

// {\pict ...} of the shape's picture.
void RtfWritePicture(TRtfWriterState &state, TShape &shape);
// {\shp ...} of a floating shape anchored in the paragraph.
void RtfWriteShape(TRtfWriterState &state, TShape &shape, int32_t anchorPar);

class RtfPicturePropsReader final : public PicturePropsReader
{
public:
    std::optional<TShapeProps> Read(const AnsiString &text) override;
};
