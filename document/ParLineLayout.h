#pragma once
// What a paragraph asks of line layout: the program-wide line pool, the few line fields
// the paragraph reads and the reflow. Line layout installs one instance at start-up.
#include "platform/ServiceSlot.h"

#include <cstdint>

class TLine;
class TPar;

struct LineSpan
{
    int32_t StartByte = 0;
    int32_t ByteLength = 0;
    int32_t StartOffset = 0;
    int32_t Length = 0;
};

class ParLineLayout
{
public:
    virtual ~ParLineLayout() = default;

    virtual TLine *AcquireLine() = 0;
    virtual void ReleaseLine(TLine *line) = 0;
    virtual LineSpan SpanOf(const TLine &line) const = 0;
    // A new line of par starting there: flags 0x10, the paragraph and the format index set.
    virtual void StartLine(TLine &line, TPar &par, int32_t startByte, int32_t startOffset,
                           int32_t formatIndex) = 0;
    virtual bool EndsWithBreak(const TLine &line) const = 0;
    virtual bool IsInBox(const TLine &line) const = 0;
    // Makes par's lines from firstLine on for the width in twips.
    virtual void Reflow(TPar &par, int32_t firstLine, int32_t width) = 0;
};

// Required: a paragraph has lines only once line layout is installed.
ServiceSlot<ParLineLayout> &ParLineLayoutSlot();
ParLineLayout &GetParLineLayout();
