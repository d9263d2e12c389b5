/*
 * Holds a private copy of a document's styles for editing and tracks affected styles by name,
 * since indices shift when styles are deleted.
 */
#include "document/styles/TFormatStyleListInfo.h"

#include "document/TDoc.h"

#include <algorithm>

TFormatStyleListInfo::TFormatStyleListInfo(const TDoc &doc)
{
    Styles.Assign(doc.Styles());
}

void TFormatStyleListInfo::RecordStyleRemoval(int32_t index)
{
    if (index < 0 || index >= Styles.Count())
        return;
    // Must run before the style is deleted, while its index and its heirs' bases still stand.
    ListedStyles.push_back(Styles[index].Name);
    for (int32_t derived : Styles.GetDerivedStyles(index, true))
        ListedStyles.push_back(Styles[derived].Name);
}

bool TFormatStyleListInfo::IsListed(const WideString &name) const
{
    return std::find(ListedStyles.begin(), ListedStyles.end(), name) != ListedStyles.end();
}

WideString TFormatStyleListInfo::NameAfterRenames(const WideString &name) const
{
    // The first matching pair decides; renames are not chained.
    for (const auto &[before, after] : RenamedStyles)
        if (before == name)
            return after;
    return name;
}
