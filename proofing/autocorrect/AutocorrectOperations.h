#pragma once
// The AutoCorrect operations: after a typed word separator (ocAutoCorrectAfterTyping) the engine
// with the rules that suit the character, then the sentence capital of the word before it; one rule
// at one position (ocAutoCorrectAtPosition) for the whole-document run.

#include <cstdint>

class TDoc;
struct TTextPos;

// Registers the handlers of ocAutoCorrectAfterTyping and ocAutoCorrectAtPosition.
void RegisterAutocorrectOperations();

// The language of the format at pos (for typing, the character typed).
int32_t LanguageAt(TDoc &doc, const TTextPos &pos);
