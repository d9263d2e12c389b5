#pragma once
// A spelling change in the document: the word's run replaced by text as one undoable step
// (typed over the selected word, so the word's format carries on).
#include <cstdint>
#include <string>

class TDoc;

void ReplaceSpellWord(TDoc &doc, int32_t par, int32_t offset, int32_t length,
                      const std::u16string &text);
