#pragma once
// The AutoCorrect operations: after a typed word separator (ocAutoCorrectAfterTyping) the engine
// with the rules that suit the character, then the sentence capital of the word before it; one rule
// at one position (ocAutoCorrectAtPosition) for the whole-document run.
#include "document/TOperationCode.h"
#include "document/TTextPos.h"

#include <cstdint>
#include <optional>

class TDoc;

// After the character was typed before At.
struct TAutoCorrectAfterTypingRequest
{
    static constexpr TOperationCode kCode = ocAutoCorrectAfterTyping;
    char16_t Character = 0;
    std::optional<TTextPos> At{}; // none corrects nothing
};

// One rule at *Position, which the engine moves to where it left off.
struct TAutoCorrectAtPositionRequest
{
    static constexpr TOperationCode kCode = ocAutoCorrectAtPosition;
    TTextPos *Position = nullptr; // none corrects nothing
    std::optional<uint8_t> Rule{};
};

// Registers the handlers of ocAutoCorrectAfterTyping and ocAutoCorrectAtPosition.
void RegisterAutocorrectOperations();

// The language of the format at pos (for typing, the character typed).
int32_t LanguageAt(TDoc &doc, const TTextPos &pos);
