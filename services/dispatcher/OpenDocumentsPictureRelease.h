#pragma once
// The picture-memory release over every open document of the program: the least-drawn
// decoded picture of all documents goes first.
#include "document/shapes/PictureMemory.h"

class OpenDocumentsPictureRelease final : public PictureMemoryRelease
{
public:
    bool ReleasePictureMemory(const TShape &drawn) override;
};
