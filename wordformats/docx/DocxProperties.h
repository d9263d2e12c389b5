#pragma once
// Paragraph ("w:pPr") and run ("w:rPr") properties into the model's attributes.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "wordformats/docx/TDocxReadState.h"

#include <string_view>

constexpr int32_t kDocxNoProofing = 1024;

// Later children overwrite earlier ones; with applyList, the attributes of the list level
// named fill what is still unset.
void DocxReadParProps(TParAttrs &target, const TXML *element, bool applyList,
                      TDocxReadState &state);
void DocxReadRunProps(TCharAttrs &target, const TXML *element, TDocxReadState &state);

// The font of a face name, registered when new; kUnsetCharAttr once the file has named
// its share of distinct faces.
int32_t DocxFaceFont(const WideString &face, TDocxReadState &state);
// The handle of the last document list with that list id; kNoHandle when none.
ObjectHandle DocxFindListById(int32_t id, TDocxReadState &state);
