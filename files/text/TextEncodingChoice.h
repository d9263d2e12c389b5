#pragma once
// The encoding last chosen in the "File Conversion" dialog while opening, and the file it
// was chosen for, so that opening the same file again within one command asks only once.
// The file-open commands forget it before they open their files. It is kept in the
// session's dialog memory; outside a session nothing is kept, and each file is asked for.
#include "platform/StringTypes.h"

#include <cstdint>

void ForgetTextEncodingChoice();
// The encoding chosen for this very path (compared case-sensitively), else teUnknown.
int32_t RememberedTextEncoding(const WideString &path);
// Keeps encoding as the last choice; path, when given, as the file it was chosen for.
void RememberTextEncoding(int32_t encoding, const WideString *path);
