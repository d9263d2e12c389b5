#pragma once
// The table of a document's words and phrases with all their places, as the
// word-frequency count leaves it for the frequencies page; kept with the document and
// counted again only when the undo history changed.
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDoc;

struct TWordOccurrence
{
    int32_t Par = 0;
    int32_t Start = 0;
    int32_t End = 0;
    uint8_t Number = 0;
    uint8_t Phrase = 0;
    uint8_t Unwanted = 0; // meaningful in an entry's first occurrence
};

struct TWordFrequencyEntry
{
    WideString Text;
    std::vector<TWordOccurrence> Occurrences; // by paragraph, then offset
};

// The history state while a count runs or after one was abandoned.
constexpr uint32_t kCountNotFinished = 0x80000000;

struct TWordFrequencyTable
{
    std::vector<TWordFrequencyEntry> Entries; // sorted by text
    int32_t Language = 0;
    uint32_t LastOperationId = kCountNotFinished;
    uint32_t NextRedoOperationId = 0;
};

// The tables by document; a document's table goes with it.
TWordFrequencyTable *WordFrequencyTableOf(const TDoc &doc);
TWordFrequencyTable &CreateWordFrequencyTable(const TDoc &doc);
void FreeWordFrequencyTable(const TDoc &doc);
// Called by the document's constructor and destructor; the document's side tables (this
// one and the formatting report) go with it.
void NoteDocumentCreated(const TDoc &doc);
void NoteDocumentDestroyed(const TDoc &doc);
// Whether the document still exists: a long count asks after letting the program run.
bool IsDocumentAlive(const TDoc *doc);
// The living document with that serial number; nullptr when it was closed.
TDoc *AliveDocumentWithSerial(int32_t serial);
