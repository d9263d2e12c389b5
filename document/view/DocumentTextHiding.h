#pragma once
// The document's flag that hides its text while a header or footer is edited in place, so
// that only the pages and their headers and footers show (View's Show/Hide document text).
// A numbered state flag no other code uses.
#include "document/DocStateFlags.h"

constexpr TStateFlag sfDocumentTextHidden = 165;
