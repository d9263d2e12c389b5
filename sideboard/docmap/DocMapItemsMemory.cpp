#include "sideboard/docmap/DocMapItemsMemory.h"

#include "document/TDoc.h"
#include "document/words/WordFrequencyTable.h"
#include "sideboard/docmap/TDocMapItems.h"

#include <map>
#include <utility>

namespace {

using DocKey = std::pair<const TDoc *, int32_t>;

// Keyed by the document and its serial, so that a new document at a freed address never
// takes an old one's items.
std::map<DocKey, std::unique_ptr<TDocMapItems>> &Memory()
{
    static std::map<DocKey, std::unique_ptr<TDocMapItems>> memory;
    return memory;
}

DocKey KeyOf(const TDoc &doc)
{
    return {&doc, doc.SerialNumber()};
}

} // namespace

TDocMapItems &DocMapItemsOf(const TDoc &doc)
{
    std::unique_ptr<TDocMapItems> &items = Memory()[KeyOf(doc)];
    if (!items)
        items = std::make_unique<TDocMapItems>();
    return *items;
}

void ReplaceDocMapItems(const TDoc &doc, std::unique_ptr<TDocMapItems> items)
{
    Memory()[KeyOf(doc)] = std::move(items);
}

void ForgetDocMapItems(const TDoc &doc)
{
    Memory().erase(KeyOf(doc));
}

void ClearDocMapChoices()
{
    // Items of documents closed meanwhile hold freed paragraphs: they are dropped unread.
    std::erase_if(Memory(), [](const auto &entry) {
        return AliveDocumentWithSerial(entry.first.second) != entry.first.first;
    });
    for (auto &[key, items] : Memory())
        items->ClearChosen();
}
