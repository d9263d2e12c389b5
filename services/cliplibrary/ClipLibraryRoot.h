#pragma once
// The clip library's root folder, where clips are saved and the list gallery finds its
// picture bullets.
#include "platform/StringTypes.h"

// With a trailing separator.
WideString ClipLibraryRoot();
