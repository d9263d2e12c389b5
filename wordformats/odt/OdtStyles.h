#pragma once
// ODT paragraph and text styles into the model's styles: the common styles of styles.xml
// into the document's style list and the load's file style sheet, the automatic styles of
// both parts into lists of the read's own, each completed by inheritance.
#include "wordformats/odt/TOdtReadState.h"

// Automatic styles of styles.xml are kept apart from those of content.xml by this prefix.
constexpr std::string_view kOdtStylesPartPrefix = "_qmr_";

void OdtReadStyles(TOdtReadState &state);
// The index of the style named so in the file, searched from the last to the first; -1
// when absent. Automatic styles of styles.xml are found only in a header or footer.
int32_t OdtFindStyle(const TOdtStyles &styles, bool automatic, std::string_view name,
                     const TOdtReadState &state);
// The text style of that name: an automatic one, else a common one; nullptr when none.
const TOdtStyleInfo *OdtFindTextStyle(std::string_view name, const TOdtReadState &state);
