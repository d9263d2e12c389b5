#pragma once
// The two tab SPRMs: the stored form (positions removed, then added) and the change form
// (positions removed with their close ranges, then added). Both end with the paragraph's
// tab table interned.
#include "wordformats/doc/DocParProps.h"

#include <string_view>

// operand: the bytes after the code, starting with the count byte.
void DocStoredTabs(DocReadState &state, std::string_view operand, TDocParProps &record,
                   bool styleMode);
void DocChangedTabs(DocReadState &state, std::string_view operand, TDocParProps &record,
                    bool styleMode);

// The scratch tab table loaded with an interned table (0: empty).
void DocLoadTabs(DocReadState &state, int32_t table);
// The scratch table sorted and interned as the record's tab table.
void DocStoreTabs(DocReadState &state, TDocParProps &record);
