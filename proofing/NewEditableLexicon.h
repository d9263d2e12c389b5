#pragma once
// The file a new user dictionary gets: the first "My Dictionary %d.tlx" not yet in the
// spellcheck folder.
#include "platform/StringTypes.h"

WideString NewEditableLexiconPath(const WideString &spellcheckFolder);
