/*
 * Keeps small program data items in one flat buffer that is loaded from and saved to a file. An
 * item is a 32-bit id, a 32-bit length and that many bytes, and lookups walk from item to item
 * through NextItem. LoadDataFiles loads and validates the buffer, applies the interface scale from
 * it and then makes it the program's instance, which GetSysData creates on first use.
 */
#include "foundation/settings/TSysData.h"

#include "foundation/FolderPaths.h"
#include "foundation/InterfaceScale.h"
#include "foundation/ProgramFolders.h"
#include "foundation/text/LocalDateTime.h"
#include "platform/AtomicFile.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

constexpr int32_t kHeaderSize = 8;
constexpr std::uintmax_t kMaxFileSize = 16 << 20;

std::unique_ptr<TSysData> &ProgramSysData()
{
    static std::unique_ptr<TSysData> data;
    return data;
}

int32_t ScaleFromItem(std::string_view text)
{
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool number = error == std::errc() && end == text.data() + text.size() && !text.empty();
    // A number outside 100 to 150 is not clamped: "125" gives 125, but "160" and "125%" both give
    // 100.
    return number && value >= 100 && value <= 150 ? value : 100;
}

} // namespace

void TSysData::Load()
{
    Clear();
    std::error_code error;
    AnsiString path = LocalPath(path_);
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileSize)
        return;
    try {
        LoadFromFile(path);
    } catch (const std::exception &) {
        // A load that fails midway must not leave part of the file behind.
        Clear();
    }
}

int32_t TSysData::NextItem(int32_t pos) const
{
    if (Size() - pos < kHeaderSize)
        return -1;
    int32_t length = Int32At(pos + 4);
    // Comparing with the bytes left avoids a sum that could overflow on a huge length. An item at
    // 0 with length 3 puts the next at 11.
    if (length < 0 || length > Size() - pos - kHeaderSize)
        return -1;
    return pos + kHeaderSize + length;
}

void TSysData::Validate()
{
    int32_t pos = 0;
    for (int32_t next = NextItem(pos); next >= 0; next = NextItem(pos))
        pos = next;
    // Cuts off an incomplete tail. Were it left, the walk would stop there and never find items
    // appended behind it.
    SetSize(pos);
}

int32_t TSysData::FindItem(uint32_t id) const
{
    // Only the low byte of the id counts, so 0x105 finds an item stored as 0x05.
    for (int32_t pos = 0; NextItem(pos) >= 0; pos = NextItem(pos))
        if ((static_cast<uint32_t>(Int32At(pos)) & 0xFF) == (id & 0xFF))
            return pos;
    return -1;
}

AnsiString TSysData::GetItem(uint32_t id) const
{
    int32_t pos = FindItem(id);
    if (pos < 0)
        return {};
    const char *data = reinterpret_cast<const char *>(Data()) + pos + kHeaderSize;
    return AnsiString(data, static_cast<size_t>(Int32At(pos + 4)));
}

void TSysData::SetItem(uint32_t id, std::string_view data)
{
    auto length = static_cast<int32_t>(data.size());
    int32_t pos = FindItem(id);
    if (pos >= 0 && Int32At(pos + 4) == length) {
        std::memcpy(Data() + pos + kHeaderSize, data.data(), data.size());
        return;
    }
    // An item whose length changes moves to the end of the buffer.
    if (pos >= 0)
        Delete(pos, kHeaderSize + Int32At(pos + 4));
    AppendInt32Pair(static_cast<int32_t>(id), length);
    Append(data.data(), length);
}

double TSysData::GetTimeStamp() const
{
    AnsiString item = GetItem(kSysItemSaveTime);
    double stamp = 0;
    if (item.size() == sizeof stamp)
        std::memcpy(&stamp, item.data(), sizeof stamp);
    return stamp;
}

Status TSysData::Save()
{
    double now = CurrentDateTime();
    // The stamp goes in before the view is taken, because SetItem can change the buffer's size.
    SetItem(kSysItemSaveTime, std::string_view(reinterpret_cast<const char *>(&now), sizeof now));
    std::string_view bytes(reinterpret_cast<const char *>(Data()), static_cast<size_t>(Size()));
    return platform::WriteFileAtomically(LocalPath(path_), bytes);
}

void LoadDataFiles()
{
    auto data = std::make_unique<TSysData>(GetProgramFolder(kUserAppDataFolder) + u"qmr.dat");
    data->Load();
    data->Validate();
    SetInterfaceScalePercent(ScaleFromItem(data->GetItem(kSysItemInterfaceScale)));
    // Replacing the instance destroys the earlier one, so references from GetSysData do not
    // outlive another call.
    ProgramSysData() = std::move(data);
}

TSysData &GetSysData()
{
    if (!ProgramSysData())
        LoadDataFiles();
    return *ProgramSysData();
}
