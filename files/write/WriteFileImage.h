#pragma once
// A Windows Write file held whole in memory, read as 128-byte pages of little-endian
// numbers. Every read of the reader goes through this one accessor: a read that does not
// lie inside the image throws WriteFileDamaged, so no damaged page number, FOD count or
// property length can lead a read outside the file.
#include "files/ReaderFailure.h"
#include "platform/LittleEndianView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TLoadContext;

constexpr uint32_t kWritePageSize = 128;
// Real Write files are far smaller; a larger file is refused before it is read.
constexpr int64_t kMaxWriteFileSize = int64_t{64} << 20;

class WriteFileDamaged : public ReaderFailure
{
public:
    WriteFileDamaged() : ReaderFailure("damaged Write file") {}
};

class WriteFileImage
{
public:
    explicit WriteFileImage(std::string_view bytes) : view_(bytes) {}

    size_t Size() const { return view_.Size(); }
    uint32_t PageCount() const { return static_cast<uint32_t>(Size() / kWritePageSize); }
    bool HasPage(uint32_t page) const { return page < PageCount(); }

    uint8_t Byte(size_t offset) const { return Checked(view_.U8(offset)); }
    uint16_t Word(size_t offset) const { return Checked(view_.U16(offset)); }
    uint32_t Long(size_t offset) const { return Checked(view_.U32(offset)); }
    std::string_view Bytes(size_t offset, size_t count) const
    {
        return Checked(view_.Sub(offset, count));
    }

    // Page number page, read as an image of its own: a read past its end throws too.
    WriteFileImage Page(uint32_t page) const
    {
        return WriteFileImage(Bytes(size_t{page} * kWritePageSize, kWritePageSize));
    }

private:
    template <typename T> T Checked(T value) const
    {
        if (!view_.ok())
            throw WriteFileDamaged();
        return value;
    }

    platform::LittleEndianView view_;
};

// The whole file of the load, read into storage, or the memory block itself; none for a
// file above kMaxWriteFileSize. A failed read throws the toolkit's LoaderReadError.
std::optional<std::string_view> LoadWriteFileBytes(TLoadContext &context, std::string &storage);
