/*
 * Holds the completion options while they are edited, with the one-time question about the spell
 * check, and turns the collected words into editable items and back.
 */
#include "proofing/completion/VovurAvuzOptionsModel.h"

#include <algorithm>

VovurAvuzOptionsModel::VovurAvuzOptionsModel(VovurAvuzOptions options, bool asYouType)
    : options_(options), asYouTypeAtStart_(asYouType), spellcheckOn_(asYouType)
{
    SetLongerBy(options_.LongerBy);
}

bool VovurAvuzOptionsModel::AsksForSpellcheck(bool enabling) const
{
    return enabling && !spellcheckOn_ && !asked_;
}

bool VovurAvuzOptionsModel::SetEnabled(bool on, bool spellcheckAccepted)
{
    if (AsksForSpellcheck(on)) {
        // Set before the answer is looked at, so a No uses up the question too.
        asked_ = true;
        if (!spellcheckAccepted)
            return options_.Enabled = false;
        spellcheckOn_ = true;
    }
    return options_.Enabled = on;
}

void VovurAvuzOptionsModel::SetLongerBy(int32_t length)
{
    options_.LongerBy = std::clamp(length, kMinVovurAvuzLongerBy, kMaxVovurAvuzLongerBy);
}

std::vector<WideString> CollectedWordItems(const CountedWords &collected)
{
    std::vector<WideString> items;
    items.reserve(collected.size());
    for (const auto &entry : collected)
        items.push_back(entry.first);
    return items;
}

CountedWords CollectedWordsFromItems(const CountedWords &before,
                                     const std::vector<WideString> &items)
{
    CountedWords after;
    for (const WideString &item : items) {
        const auto kept = before.find(item);
        // A repeated item is ignored by emplace. With "tree" counted 5 before, the items "tree"
        // and "leaf" give 5 and 1.
        after.emplace(item, kept == before.end() ? 1u : kept->second);
    }
    return after;
}
