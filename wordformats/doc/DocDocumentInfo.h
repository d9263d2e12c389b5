#pragma once
// The document information of a DOC file: the association strings of the table stream,
// then, in a Word 97-2003 file, the summary and document summary property sets of the
// compound file, whose texts replace them.
#include "document/TDoc.h"
#include "platform/compoundfile/CompoundFile.h"

#include <string_view>

// sttbfAssoc: the association string table (may be empty).
void DocReadAssociations(TDoc &doc, std::string_view sttbfAssoc, bool word97);
void DocReadPropertySets(TDoc &doc, const platform::CompoundFile &storage);

// One property set stream read into the document: true when the set was used (its
// code page is 1250-1257 or 65001).
bool DocReadPropertySet(TDoc &doc, std::string_view stream, bool documentSummary);
