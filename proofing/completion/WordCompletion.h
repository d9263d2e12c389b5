#pragma once
// What word completion keeps between keystrokes: the spell checker it completed from,
// the candidates offered and the typed range they replace; and the option bits it runs
// under. The work is TSpellcheckManager's (WordCompletion.cpp).
#include "document/TTextPos.h"
#include "proofing/completion/CompletionCandidates.h"

#include <cstdint>

class TDoc;
class TSpellchecker;

// "Edit" option bits: word completion on; no words learnt from encrypted documents.
constexpr uint32_t kEditFlagVovurAvuz = 0x1000;
constexpr uint32_t kEditFlagVovurAvuzSkipsEncrypted = 0x4000;
// The document scan of one keystroke stops after this long.
constexpr uint32_t kCompletionScanMs = 50;
// At most this many characters before the caret are taken as typed text.
constexpr int32_t kMaxCompletionTyped = 63;
// Collected words are at least this long.
constexpr size_t kMinCollectedWord = 3;

struct TCompletionState
{
    TSpellchecker *Checker = nullptr;
    CompletionCandidates Candidates;
    TTextRange Typed; // from the start of the typed text to the caret
    bool SentenceStart = false;
};

// Whether the document's words are learnt by the checker: it collects words, and the
// document is not an encrypted one while the option keeps those out.
bool LearnsFrom(const TDoc &doc, const TSpellchecker &checker);
