#pragma once
// The AutoCorrect operation after a typed word separator (code 25): the engine with the
// rules that suit the character, then the sentence capital of the word before it.

#include "document/TOperationCode.h"

constexpr TOperationCode ocAutoCorrectAfterTyping = 25;

// Registers the handler of code 25.
void RegisterAutocorrectOperations();
