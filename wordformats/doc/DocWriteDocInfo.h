#pragma once
// The DOC writer's document information: the document properties block (DOP), the
// association strings and the two property-set streams of the compound file.
#include "wordformats/doc/DocWriteState.h"

constexpr size_t kDocDopSize = 500;
// Association strings are cut to this many characters; the property sets keep them whole.
constexpr size_t kDocMaxAssocLength = 256;

void DocWriteDop(TDocWriter &writer);
void DocWriteAssociations(TDocWriter &writer);
// Fails with WriterFailure when a property-set stream cannot be created.
void DocWritePropertySets(TDocWriter &writer);
