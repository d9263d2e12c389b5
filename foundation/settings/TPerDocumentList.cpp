/*
 * Packs per-document entries into one compressed hexadecimal settings value and unpacks them
 * again. Reading goes from hexadecimal through inflating to Parse, which rebuilds the front-coded
 * names and sorts the entries; writing walks the sorted entries, drops those that Wanted refuses
 * and deflates the rest. The two kinds share the name coding, but WritingData stores its record
 * size once in front, while EbookMeta stores a size with each entry.
 */
#include "foundation/settings/TPerDocumentList.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/TMemory.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/settings/DataPathCoding.h"
#include "foundation/settings/TSettingsStorage.h"
#include "foundation/text/FrontCoding.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/LittleEndianView.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

constexpr size_t kMinSharedPrefix = 2;
constexpr size_t kMaxNameBytes = 255;
constexpr size_t kMaxInflatedSize = 64 << 20;
constexpr size_t kDayOffset = 8;

bool PathLess(const TPerDocumentEntry &a, const TPerDocumentEntry &b)
{
    return a.path < b.path;
}

} // namespace

void TPerDocumentList::Set(TPerDocumentEntry entry)
{
    // The binary search relies on the path order that Parse and earlier calls of Set leave behind.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, PathLess);
    if (at != entries_.end() && at->path == entry.path)
        *at = std::move(entry);
    else
        entries_.insert(at, std::move(entry));
}

void TPerDocumentList::Read(TSettingsStorage &store, const char *key)
{
    entries_.clear();
    std::vector<uint8_t> hex = store.ReadHexBuffer(key);
    std::optional<AnsiString> block =
        InflateBlock({reinterpret_cast<const char *>(hex.data()), hex.size()}, kMaxInflatedSize);
    if (!block || !Parse(*block))
        entries_.clear();
}

bool TPerDocumentList::Parse(std::string_view block)
{
    platform::LittleEndianView view(block);
    size_t pos = 0;
    size_t recordSize = 0;
    if (kind_ == TPerDocumentListKind::WritingData) {
        // A stored record size above 12 is accepted: with 16, the first 12 bytes are kept and the
        // position still moves on by 16. A smaller size has no room for the day and fails the
        // whole value.
        recordSize = view.U16(0);
        pos = 2;
        if (recordSize < kWritingRecordSize)
            return false;
    }
    std::vector<AnsiString> names;
    std::vector<AnsiString> data;
    while (view.ok() && pos < view.Size()) {
        const size_t nameLength = view.U8(pos);
        names.emplace_back(view.Sub(pos + 1, nameLength));
        pos += 1 + nameLength;
        if (kind_ == TPerDocumentListKind::WritingData) {
            data.emplace_back(view.Sub(pos, recordSize).substr(0, kWritingRecordSize));
            pos += recordSize;
        } else {
            const size_t size = view.U32(pos);
            data.emplace_back(view.Sub(pos + 4, size));
            pos += 4 + size;
        }
    }
    if (!view.ok())
        return false;
    // Names expand against the one before them in stored order, so this must come before the sort.
    // The sort follows the decoding because decoded paths can order differently from stored ones.
    ExpandFrontCodedLines(names);
    for (size_t i = 0; i < names.size(); ++i)
        entries_.push_back({DecodeDataPath(platform::Utf8ToWide(names[i])), std::move(data[i])});
    std::stable_sort(entries_.begin(), entries_.end(), PathLess);
    return true;
}

bool TPerDocumentList::Wanted(const TPerDocumentEntry &entry, int32_t today) const
{
    // The clipboard collector keeps its data under its own name, which is no file.
    if (entry.path != platform::Utf8ToWide(GetUIText(kTextRevoveZedu)) && !FileExists(entry.path))
        return false;
    if (kind_ != TPerDocumentListKind::WritingData)
        return true;
    platform::LittleEndianView record(entry.data);
    // With today at 1000, an entry touched on day 820 (180 days ago) stays and one of day 819 (181
    // days ago) goes. A record too short to hold the day is dropped too.
    const int32_t touched = record.S32(kDayOffset);
    return record.ok() && today - touched < kWritingDataMaxAgeDays;
}

void TPerDocumentList::Write(TSettingsStorage &store, const char *key, int32_t today) const
{
    TMemory block;
    if (kind_ == TPerDocumentListKind::WritingData)
        block.AppendWord(kWritingRecordSize);
    // The size before the first entry, 2 bytes for WritingData and 0 for EbookMeta; a block still
    // this long at the end holds no entries.
    const int32_t header = block.Size();
    AnsiString previous;
    for (const TPerDocumentEntry &entry : entries_) {
        if (!Wanted(entry, today))
            continue;
        const AnsiString stored = platform::WideToUtf8(EncodeDataPath(entry.path));
        const AnsiString name = FrontCode(stored, previous, kMinSharedPrefix);
        // The length has one byte: a longer name cannot be stored without corrupting the
        // entries after it.
        if (name.size() > kMaxNameBytes)
            continue;
        block.AppendByte(static_cast<uint8_t>(name.size()));
        block.AppendAnsiString(name);
        if (kind_ == TPerDocumentListKind::EbookMeta) {
            block.AppendInt32(static_cast<int32_t>(entry.data.size()));
            block.AppendAnsiString(entry.data);
        } else {
            block.AppendAnsiString(entry.data.substr(0, kWritingRecordSize));
        }
        // Only a name that was stored becomes the base of the next one, since the reader expands
        // against the last name it read and knows nothing of skipped entries.
        previous = stored;
    }
    if (block.Size() == header)
        return;
    const AnsiString deflated = DeflateBlock(
        {reinterpret_cast<const char *>(block.Data()), static_cast<size_t>(block.Size())});
    store.WriteHexBuffer(key, deflated.data(), static_cast<int32_t>(deflated.size()));
}
