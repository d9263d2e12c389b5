/*
 * Keeps side data by document address: the frequency tables, and the set of documents that exist.
 * NoteDocumentCreated enters a document and NoteDocumentDestroyed removes it together with its
 * table, so an address used again starts without an old table.
 */
#include "document/words/WordFrequencyTable.h"

#include "document/FormattingReport.h"
#include "document/TDoc.h"

#include <map>

namespace {

std::map<const TDoc *, std::unique_ptr<TWordFrequencyTable>> &Tables()
{
    static std::map<const TDoc *, std::unique_ptr<TWordFrequencyTable>> tables;
    return tables;
}

std::map<const TDoc *, int> &Alive()
{
    static std::map<const TDoc *, int> alive;
    return alive;
}

} // namespace

TWordFrequencyTable *WordFrequencyTableOf(const TDoc &doc)
{
    auto it = Tables().find(&doc);
    return it == Tables().end() ? nullptr : it->second.get();
}

TWordFrequencyTable &CreateWordFrequencyTable(const TDoc &doc)
{
    std::unique_ptr<TWordFrequencyTable> &table = Tables()[&doc];
    // A table that is already there is returned with its contents.
    if (!table)
        table = std::make_unique<TWordFrequencyTable>();
    return *table;
}

void FreeWordFrequencyTable(const TDoc &doc)
{
    Tables().erase(&doc);
}

void NoteDocumentCreated(const TDoc &doc)
{
    Alive()[&doc] = 1;
}

void NoteDocumentDestroyed(const TDoc &doc)
{
    Alive().erase(&doc);
    FreeWordFrequencyTable(doc);
    FreeFormattingReport(doc);
}

bool IsDocumentAlive(const TDoc *doc)
{
    // Only compares the address, so the document may be gone already.
    return Alive().count(doc) > 0;
}

TDoc *AliveDocumentWithSerial(int32_t serial)
{
    for (const auto &[doc, alive] : Alive())
        if (doc->SerialNumber() == serial)
            return const_cast<TDoc *>(doc);
    return nullptr;
}
