#pragma once
// The format adjustments after formatted content went in: content without formatting of
// its own takes the format at the caret, and a clip (the program's own content) is adapted
// to the paragraph and text it joins, wherever it only holds the defaults.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "document/TTextPos.h"

class TDoc;
struct TPasteSourceInfo;

// Common paragraph and character formats, fields that differ unset.
struct CommonFormats
{
    TParAttrs Par{};
    TCharAttrs Char{};
};

// The target's, kept before the insertion: the selection's common formats, or the caret
// paragraph's format and the typing format.
CommonFormats KeepPasteTargetFormats(TDoc &doc);
// Whether a clip is being pasted whose formats are adapted to the target's.
bool AdaptsClipFormats();
// The content's, read in the temporary document before it is turned into a fragment.
CommonFormats PasteContentFormats(const TDoc &temp);
// pasted: the range the content went into.
void AdaptPastedFormat(TDoc &doc, const TPasteSourceInfo &info, const TTextRange &pasted,
                       const CommonFormats &target, const CommonFormats &content);
