#pragma once
// The system data file "qmr.dat": numbered items {32-bit id, 32-bit length, data}, read at
// start-up before anything else and rewritten as a whole whenever an item changes.
#include "foundation/TMemory.h"
#include "platform/Status.h"

#include <string_view>

constexpr uint32_t kSysItemSaveTime = 1;
constexpr uint32_t kSysItemUserDataFolder = 6;
constexpr uint32_t kSysItemNextUserDataFolder = 7;
constexpr uint32_t kSysItemInterfaceScale = 8;

class TSysData : public TMemory
{
public:
    explicit TSysData(WideString path) : path_(std::move(path)) {}

    // A missing, unreadable or oversized file gives no items.
    void Load();
    // Keeps the complete items from the beginning: the walk stops at the first item whose
    // length is negative or whose data would pass the end.
    void Validate();
    // Only the low byte of the ids is compared.
    AnsiString GetItem(uint32_t id) const;
    // Same length: overwritten in place; another length: moved to the end; missing: appended.
    void SetItem(uint32_t id, std::string_view data);
    // Item 1 as a date and time when it holds 8 bytes, else 0.
    double GetTimeStamp() const;
    // Stamps item 1 with the current date and time and replaces the file.
    Status Save();

    const WideString &Path() const { return path_; }

private:
    // The offset after the complete item at pos, or -1 when there is none.
    int32_t NextItem(int32_t pos) const;
    // The offset of the item, or -1.
    int32_t FindItem(uint32_t id) const;

    WideString path_;
};

// Start-up: the per-user "qmr.dat" in folder kind 3, loaded and validated, and the
// interface scale from item 8 (100 unless it holds 100 to 150).
void LoadDataFiles();
TSysData &GetSysData();
