#pragma once
// The markers that typing into several selected ranges leaves where each range was:
// empty code fields whose code text starts with U+0001, followed by the range's number.
// What is typed is repeated at every marker, and the marker moves behind it.
#include "foundation/HandleTable.h"

#include <vector>

class TDoc;
class TField;

constexpr char16_t kRangeMarkerLead = 0x0001;

bool IsRangeMarker(const TField *field);
// The document's markers in text order, positions brought up to date.
std::vector<ObjectHandle> CollectRangeMarkers(TDoc &doc);
// A new marker of the document, not yet in its text, with the code text of marker.
ObjectHandle CopyRangeMarker(TDoc &doc, ObjectHandle marker);
