#pragma once
// Fields in the DOC writer: the begin, separator and end characters with their runs, the
// code text between begin and separator, and the field tables of the stories. An index
// entry (type 4) is written hidden, without separator and without table entries; a SYMBOL
// field that stands for a symbol character is written as that character.
#include "wordformats/doc/DocWriteText.h"

void DocBeginField(TDocWriter &writer, TStyleGroup &group, ObjectHandle marker, const TField &field,
                   const TTextPos &at);
void DocEndField(TDocWriter &writer, TStyleGroup &group, ObjectHandle marker, const TField &field);
// PlcfFldMom, PlcfFldHdr, PlcfFldFtn and PlcfFldEdn, each when its story has fields.
void DocWriteFieldPlcfs(TDocWriter &writer);
