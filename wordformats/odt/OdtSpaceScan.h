#pragma once
// The spaces that text:s elements ask for, read from an element's attribute or counted
// straight from the markup before any tree is built: a part that asks for more spaces than
// a document may hold is refused after one pass over its bytes, in time and memory of the
// bytes alone.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

// What one text:s element may stand for.
constexpr int32_t kMaxOdtSpaceCount = 65535;

// The spaces of a "text:c" value: the number held to 1..kMaxOdtSpaceCount, 1 when it is
// not a number.
int32_t OdtSpaceCountValue(std::string_view count);

// The sum of the spaces every text:s start tag of the markup asks for, its "text:c" read
// as the XML parser reads attributes. Tags in comments count too. The count stops once it
// passes limit.
int64_t OdtAskedSpaces(std::string_view markup, int64_t limit);
