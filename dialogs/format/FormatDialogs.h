#pragma once
// The character and paragraph format dialogs: each edits a copy of the caller's record and
// copies it back on OK; the caller applies it. Flags and help contexts are the callers'.
#include <cstdint>

struct TCharAttrs;
struct TParAttrs;

bool ShowFontFormatDialog(TCharAttrs &attrs, int32_t flags, int32_t helpContext);
bool ShowParagraphFormatDialog(TParAttrs &attrs, int32_t flags, int32_t helpContext);
