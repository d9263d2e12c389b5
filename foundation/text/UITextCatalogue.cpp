/*
 * Keeps the texts in two arrays sorted alike: the built-in offsets and the entries whose pointers
 * can be rebound. An entry's position is therefore also the position of its built-in text, which
 * BuiltInText uses. Bound pointers lead into builtInBuffer_, so that buffer must not change after
 * construction.
 */
#include "foundation/text/UITextCatalogue.h"

#include "embedded/UITexts.h"
#include "foundation/text/GeneralTextParser.h"

#include <algorithm>

namespace {

// The test given to the parser, as TUITextId holds 16 bits.
bool IsSixteenBit(int32_t id)
{
    return id >= 0 && id <= UINT16_MAX;
}

} // namespace

TUITextCatalogue::TUITextCatalogue(std::string_view source)
{
    TGeneralTexts texts = ParseGeneralText(source, IsSixteenBit);
    builtInBuffer_ = std::move(texts.buffer);
    builtInOffsets_ = std::move(texts.offsets);
    // Find's binary search needs this order, and entries_ takes it over in BindBuiltInTexts.
    std::sort(builtInOffsets_.begin(), builtInOffsets_.end());
    entries_.resize(builtInOffsets_.size());
    BindBuiltInTexts();
}

const TUITextEntry *TUITextCatalogue::Find(int32_t id) const
{
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const TUITextEntry &e, int32_t n) { return e.id < n; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const char *TUITextCatalogue::Text(int32_t id) const
{
    const TUITextEntry *entry = Find(id);
    return entry ? entry->text : "";
}

const char *TUITextCatalogue::BuiltInText(int32_t id) const
{
    const TUITextEntry *entry = Find(id);
    if (!entry)
        return "";
    return builtInBuffer_.data() + builtInOffsets_[entry - entries_.data()].second;
}

bool TUITextCatalogue::Bind(int32_t id, const char *text)
{
    const TUITextEntry *entry = Find(id);
    if (!entry)
        return false;
    // Find returns a pointer to const, so the slot is reached again through its index.
    entries_[entry - entries_.data()].text = text;
    return true;
}

void TUITextCatalogue::BindBuiltInTexts()
{
    for (size_t i = 0; i < builtInOffsets_.size(); ++i)
        entries_[i] = {builtInOffsets_[i].first, builtInBuffer_.data() + builtInOffsets_[i].second};
}

TUITextCatalogue &UITextCatalogue()
{
    static TUITextCatalogue catalogue(embedded::UITexts());
    return catalogue;
}
