#pragma once
// The Calculate command on a document: the selection's sum typed over it or put on the
// clipboard, an error shown with its part selected; without a selection, the offer to
// find an expression around the caret.
#include <cstdint>

class TDoc;

// The "FlagsDOff" bit: the result replaces the selection instead of going to the clipboard.
constexpr int32_t kFlagsDOffCalculateReplaces = 0x10;

void CalculateExpression(TDoc &doc);
