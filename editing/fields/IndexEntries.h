#pragma once
// The entries of an index: the index-entry fields that qualify for an INDEX code, sorted by
// their keys in the index's language and grouped by key, each group with its locator text
// (page numbers and ranges, then cross-references) in the index markup.
#include "document/fields/FieldCodes.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;

// An index-entry field with the index of the page it stands on.
struct TIndexEntryPage
{
    ObjectHandle Entry = kNoHandle;
    int32_t Page = 0;
    bool operator==(const TIndexEntryPage &) const = default;
};

// Markup of generated index texts: a tab and a digit switch an attribute.
constexpr char16_t kIndexMarkup = u'\t';
enum : char16_t
{
    imBoldOn = u'0',
    imBoldOff = u'1',
    imItalicOn = u'2',
    imItalicOff = u'3',
    imRedOn = u'4',
    imRedOff = u'5',
    imTab = u'\t', // a tab character of the index text itself
};

struct IndexGroup
{
    WideString Key;     // levels joined by ':'
    WideString Locator; // markup
};

struct IndexPlan
{
    std::vector<IndexGroup> Groups; // in sorted order
    int32_t Depth = 0;              // the most ':' in a key; 0 for run-in
};

// The index's groups; options.Language must be set.
IndexPlan PlanIndex(TDoc &doc, const TIndexOptions &options,
                    const std::vector<TIndexEntryPage> &entries);

// The levels of a key.
std::vector<WideString> IndexKeyLevels(const WideString &key);
// The letter heading of a key: its first character upper case and without accents.
char16_t IndexHeadingLetter(const WideString &key);
