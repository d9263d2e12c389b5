#pragma once
// The reader's paragraph property record: the paragraph attributes, the table-row part
// and the drop cap, filled SPRM by SPRM from a paragraph's property list.
#include "document/TParAttrs.h"
#include "wordformats/doc/DocReadState.h"
#include "wordformats/doc/DocRowProps.h"
#include "wordformats/doc/DocSprmTable.h"

#include <cstdint>
#include <string_view>

struct TDocParProps
{
    TParAttrs attrs;
    TDocRowProps row;
    int32_t dropCap;
    int32_t dropCapDistance; // twips
};

// Every value unset.
void DocClearParProps(TDocParProps &record);

// 129 (opposite of the style) becomes the paragraph records' 127; others stay.
int32_t DocMapToggleValue(int32_t value);

// One paragraph or table SPRM. Style mode: a style's paragraph properties are read.
void DocParSprm(DocReadState &state, TDocSprm effect, std::string_view operand,
                TDocParProps &record, bool styleMode);
