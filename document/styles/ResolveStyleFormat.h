#pragma once
// A style's effective formats: its own attributes over those of its bases, root first.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"

#include <cstdint>

class TStyle;

enum TResolveStyleFlag : uint32_t
{
    rsStartUnset = 1,   // start from unset records instead of the default formats
    rsKeepLanguage = 2, // keep the inherited language attribute
    rsListIndents = 4,  // take the indents from the style's list level
};

struct TListLevelIndents
{
    int16_t firstIndent;
    int16_t leftIndent;
};

// The document's lists, as far as resolving a style needs them.
class TListIndentSource
{
public:
    virtual ~TListIndentSource() = default;
    virtual int32_t LevelCount(int32_t list) const = 0;
    virtual TListLevelIndents LevelIndents(int32_t list, int32_t level) const = 0;
};

// Either output may be null. rsListIndents needs lists.
void ResolveStyleFormat(const TStyle &style, TCharAttrs *charAttrs, TParAttrs *parAttrs,
                        uint32_t flags, const TListIndentSource *lists = nullptr);

// Merges one style's paragraph format over the accumulated format. A hanging first-line
// indent is kept relative to the text, so a left indent set alone moves the text edge.
void MergeStyleParAttrs(TParAttrs &accumulated, const TParAttrs &style);
