/*
 * Copies missing built-in styles from the default set into a style list made for the document, and
 * applies that list once.
 */
#include "editing/BuiltInStyles.h"

#include "document/TDoc.h"
#include "document/TFormatStyleListInfo.h"
#include "document/TStyleManager.h"
#include "editing/StyleOperations.h"

#include <memory>

void ImportBuiltInStyles(TDoc &doc, const std::vector<TBuiltInStyleId> &ids)
{
    const TStyleList &defaults = StyleManager().DefaultList();
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    bool added = false;
    for (TBuiltInStyleId id : ids) {
        const int32_t source = defaults.FindBuiltIn(id);
        // Testing the growing list also skips an id given twice.
        if (info->Styles.FindBuiltIn(id) >= 0 || source < 0)
            continue;
        auto style = std::make_unique<TStyle>(&info->Styles, defaults[source]);
        // Indexes of the default list do not hold here, so the base is cleared and the style
        // follows itself.
        style->Base = -1;
        const int32_t index = info->Styles.AddStyle(std::move(style));
        info->Styles[index].Next = index;
        added = true;
    }
    if (added)
        ApplyStyleListInfo(doc, nullptr, nullptr, std::move(info));
}
