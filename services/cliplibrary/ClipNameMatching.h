#pragma once
// What a clip name typed after asterisks asks for: one asterisk and at least three letters
// the clips of the whole library starting with them, two asterisks and three letters the
// folders, three asterisks the clips of the current folder, four asterisks nothing.
#include "platform/StringTypes.h"
#include "services/cliplibrary/ClipLibrary.h"

#include <optional>
#include <string_view>
#include <vector>

// The most text before the caret that is looked at.
constexpr size_t kClipNameLookBack = 260;

struct TTypedClipName
{
    TClipMatchMode mode = cmClipsAnywhere;
    WideString name;         // after the last asterisk
    int32_t typedLength = 0; // the asterisks and the name, back from the caret
};

// From the text before the caret; nothing when it asks for no list (no asterisk, four of
// them, or a name shorter than its mode's minimum).
std::optional<TTypedClipName> ReadTypedClipName(std::u16string_view before);

// The entries for the typed name, sorted: clips or folders of the whole tree, or the clips
// of currentFolder.
std::vector<TClipMatch> MatchTypedClipName(const TTypedClipName &typed, TClipLibFolder *root,
                                           TClipLibFolder *currentFolder);

// Clips listed as thumbnails: any of them lies in "Images" or "Symbols".
bool ClipMatchesAsThumbnails(const std::vector<TClipMatch> &matches);
