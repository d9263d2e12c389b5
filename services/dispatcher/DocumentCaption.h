#pragma once
// The caption of a document's window: its path, marked when it is a copy, read-only or
// restored from a safe copy.
#include "platform/StringTypes.h"

class TDoc;

WideString DocumentCaption(const TDoc &doc);
