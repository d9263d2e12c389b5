#pragma once
// Data the program keeps per document file across runs, in one value of section "General":
// "WritingData" (a 12-byte record of writing statistics per document, its third 32-bit
// value the day it was last touched) and "EbookMeta" (the eBook metadata of a document).
// The value is a zlib block in hexadecimal: entries with a one-byte name length, the name
// (front-coded against the one before) and the data.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TSettingsStorage;

enum class TPerDocumentListKind
{
    WritingData,
    EbookMeta,
};

struct TPerDocumentEntry
{
    WideString path;
    AnsiString data;
    bool operator==(const TPerDocumentEntry &) const = default;
};

class TPerDocumentList
{
public:
    explicit TPerDocumentList(TPerDocumentListKind kind) : kind_(kind) {}

    static constexpr int32_t kWritingRecordSize = 12;
    // An entry left untouched this many days is dropped when the list is written.
    static constexpr int32_t kWritingDataMaxAgeDays = 181;

    const std::vector<TPerDocumentEntry> &Entries() const { return entries_; }
    // Sorted by path; an entry of an equal path is replaced.
    void Set(TPerDocumentEntry entry);

    // Reads the value of the key in the selected section; a damaged value gives no entries.
    void Read(TSettingsStorage &store, const char *key);
    // Writes the entries still wanted (today: the current day index); nothing when none.
    void Write(TSettingsStorage &store, const char *key, int32_t today) const;

private:
    bool Wanted(const TPerDocumentEntry &entry, int32_t today) const;
    bool Parse(std::string_view block);

    TPerDocumentListKind kind_;
    std::vector<TPerDocumentEntry> entries_;
};
