#pragma once
// Pictures in RTF, read and written: the \pict reader's hooks into the reader, the writer
// of a shape's \pict group, and the reader of picture properties as RTF text that the
// document model's shape properties use.
#include "document/PicturePropsReader.h"
#include "document/TShapeProps.h"

#include <optional>

struct RtfHandlerTable;
class TShape;
struct TRtfWriterState;

void AddRtfPictureHandlers(RtfHandlerTable &table);

// {\pict ...} of the shape's picture.
void RtfWritePicture(TRtfWriterState &state, TShape &shape);

class RtfPicturePropsReader final : public PicturePropsReader
{
public:
    std::optional<TShapeProps> Read(const AnsiString &text) override;
};
