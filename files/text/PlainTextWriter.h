#pragma once
// The plain-text writer: the range of the save as text in one of the twelve encodings and
// one of the four line-end styles. List labels become text, paragraph marks and breaks
// line ends, table rows lines of tab-separated cells; formatting, field codes, notes,
// pictures and shapes are not written.
#include <cstdint>

struct TSaveContext;

// 0 when written, 2 when writing failed.
uint8_t WritePlainText(TSaveContext &context);
// Makes WritePlainText the saving driver's plain-text writer.
void RegisterPlainTextWriter();
