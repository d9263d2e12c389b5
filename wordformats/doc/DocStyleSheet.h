#pragma once
// The style sheet of a DOC file (STSH): paragraph styles into the document's style list,
// character styles into the load's file style sheet, both by their numbers in the file.
#include "document/styles/TStyleList.h"
#include "files/rtf/RtfStyleSheet.h"
#include "wordformats/doc/DocReadState.h"

#include <cstdint>
#include <string_view>

// The style with that file number; nullptr when none has it.
const TStyle *DocFindFileStyle(const TStyleList &styles, int32_t number);

// stsh: the Stshf block (empty: the file has no style sheet). Afterwards the document's
// style list is never empty.
void DocReadStyleSheet(DocReadState &state, std::string_view stsh);
