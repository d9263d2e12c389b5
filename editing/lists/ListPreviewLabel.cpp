/*
 * Builds the label a list definition would show for a sample item, using start numbers instead of
 * document paragraphs.
 */
#include "editing/lists/ListPreviewLabel.h"

#include "document/TAutoList.h"
#include "document/selection/SelectionFormats.h"
#include "editing/lists/ListLabels.h"

#include <algorithm>

WideString GetListLabelText(TDoc &doc, const TAutoList &list, int32_t n,
                            std::vector<TListLabelPart> *parts)
{
    const int32_t levelIndex = list.SingleLevel ? 0 : std::clamp(n, 0, kListLevelCount - 1);
    const TListLevel &level = list.Levels[levelIndex];
    const int32_t par = SelectionFirstPar(doc);
    WideString text = level.LevelText;
    // Runs from the end, so inserting a number of several characters does not move placeholders
    // still to come; parts are therefore collected last first.
    for (size_t i = text.size(); i-- > 0;) {
        const char16_t h = text[i];
        if (h > kLastLevelPlaceholder)
            continue;
        int32_t value = list.Levels[h].StartNumber;
        TNumberFormat format = list.Levels[h].NumberFormat;
        // Here n counts items, not levels: a start of 5 with n = 2 shows 7.
        if (list.SingleLevel) {
            value = level.StartNumber + n;
            format = level.NumberFormat;
        } else if ((level.Option(loLegal) && format != nfDecimalLeadingZero) ||
                   IsBulletFormat(format)) {
            format = nfDecimal;
        }
        const WideString number = FormatNumberByType(doc, par, value, format);
        if (parts)
            parts->push_back({number, h});
        text.replace(i, 1, number);
    }
    return text;
}
