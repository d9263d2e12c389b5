#pragma once
// Bullets and numbering of a DOC file: the list definitions (LSTF and LVL) and list
// overrides (LFO) of a Word 97-2003 file, which paragraphs name by override number, and
// the numbering that each paragraph of a Word 6/95 file carries itself (ANLD).
#include "document/TParAttrs.h"
#include "wordformats/doc/DocReadState.h"

#include <cstdint>
#include <string_view>

// lists: the block from fcPlcfLst to fcPlfLfo; overrides: the PlfLfo block. The
// definitions go to the load's list definitions, the lists the overrides make to the
// document. A record that leaves its block ends its table.
void DocReadLists(DocReadState &state, std::string_view lists, std::string_view overrides);

// sprmPIlfo: the list of override number ilfo - 1 with its level's paragraph format.
void DocApplyListOverride(DocReadState &state, uint16_t ilfo, TParAttrs &attrs);

// Word 6 sprmPAnld (operand: count byte, then the ANLD): a list of its own for the
// paragraph, unless numbering is switched off.
void DocApplyAnld(DocReadState &state, std::string_view operand, TParAttrs &attrs);
