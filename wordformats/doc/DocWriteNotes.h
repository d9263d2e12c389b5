#pragma once
// Footnotes and endnotes in the DOC writer: the reference CPs with their numbering flags,
// the reference styles of references and of the notes' own numbers, the two note stories
// and their tables.
#include "wordformats/doc/DocWriteText.h"

void DocBeginNoteReference(TDocWriter &writer, TStyleGroup &group, ObjectHandle marker,
                           const TField &reference);
// A note's own number mark in paragraph par of a note story.
void DocBeginNoteMark(TDocWriter &writer, TStyleGroup &group, int32_t par);
void DocEndNoteReference(TDocWriter &writer, TStyleGroup &group);
// The texts of the footnotes (kFootnoteClass) or endnotes referred to, in reference
// order; false when there were none.
bool DocWriteNoteStory(TDocWriter &writer, uint8_t noteClass);
// PlcffndRef and PlcffndTxt, PlcfendRef and PlcfendTxt, for the kinds written.
void DocWriteNotePlcfs(TDocWriter &writer);
