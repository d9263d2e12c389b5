#pragma once
// The shapes of a document as text, one line each, for the model dump.
#include "platform/StringTypes.h"

class TDoc;

// "shape H kind=K natural=WxH scale=XxY [fit=S] [rule] bytes=N props=name=value,...".
void DumpShapes(const TDoc &doc, AnsiString &out);
