#pragma once
// Moves a block of paragraphs of one story before another paragraph of it, or into
// another story (notes changing class); each run moves the block and keeps the move
// that takes it back.
#include "document/undo/TSubOperation.h"

#include <cstdint>

class TMoveParsOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    int32_t Source = 0; // the block's first paragraph
    int32_t Count = 0;
    int32_t Target = 0; // the block goes before this paragraph
    uint8_t Flags = 0;
    int32_t TargetStory = -1; // a TStoryPart; -1 the block's own story
};
