#pragma once
// A drop cap is written as a framed paragraph holding the dropped letters, followed by the
// rest of its paragraph in the paragraph's own format. The frame's words come from the
// drop-cap record of the paragraph's kind-8 field.
#include "files/rtf/TRtfWriterState.h"
#include "foundation/HandleTable.h"

class TPar;

// The drop-cap field of the paragraph written from its start by index; kNoHandle otherwise.
ObjectHandle RtfDropCapToWrite(TRtfWriterState &state, const TPar &par, int32_t start);
// \pard and the frame words, in place of the paragraph's own format.
void RtfBeginDropCap(TRtfWriterState &state, const TPar &par, ObjectHandle dropCap);
// At the field's end code: the frame paragraph ends and the paragraph's format follows.
void RtfEndDropCap(TRtfWriterState &state, const TParAttrs &attrs);
