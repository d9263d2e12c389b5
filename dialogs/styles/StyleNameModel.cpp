/*
 * Pairs each style of a document with its description and sorts the pairs by display name. The
 * list is taken once, at construction, so later changes to the document's styles do not show in
 * it. The OK check uses the same lookup as the view and reports a refusal through the caller's
 * callback.
 */
#include "dialogs/styles/StyleNameModel.h"

#include "dialogs/styles/StyleDescription.h"
#include "document/TDoc.h"
#include "foundation/text/TextArgs.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

constexpr const char *kStyleNotPresent =
    "The \"%s\" style is not present in the active document.\r\rPlease choose a style from "
    "the list, or clear the \"Style\" box.";

} // namespace

StyleNameModel::StyleNameModel(const TDoc &doc)
{
    const TStyleList &styles = doc.Styles();
    for (int32_t i = 0; i < styles.Count(); ++i)
        entries_.push_back({styles[i].DisplayName, StyleDescription(styles, i, true, &doc)});
    // Stable, so names that differ only in case keep the document's order.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry &a, const Entry &b) {
        return platform::CompareIgnoreCase(a.Name, b.Name) < 0;
    });
}

int32_t StyleNameModel::EntryOf(const WideString &text) const
{
    // Case counts here although the sort ignores it: with an entry "Quote", typing "quote" gives
    // -1 and CheckOk refuses it.
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&text](const Entry &entry) { return entry.Name == text; });
    return found == entries_.end() ? -1 : int32_t(found - entries_.begin());
}

bool StyleNameModel::CheckOk(const WideString &name, const StyleNameQuestions &questions) const
{
    if (name.empty() || EntryOf(name) >= 0)
        return true;
    questions.refuse(FillTextArgs(kStyleNotPresent, {platform::WideToUtf8(name)}));
    return false;
}
