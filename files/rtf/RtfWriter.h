#pragma once
// The RTF writer: the document, or the range of the save, as Rich Text Format, through
// the writer toolkit into the save's file or memory block.
#include <cstdint>

struct TSaveContext;

// 0 when written, 2 when an exception ended the writing.
uint8_t WriteRtf(TSaveContext &context);
// Makes WriteRtf the saving driver's RTF writer.
void RegisterRtfWriter();
