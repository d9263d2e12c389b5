#pragma once
// Builds a compound file (OLE structured storage) in memory and writes it in one piece:
// storages and streams by name, each stream written at a position that may lie past its
// end (the stream grows; bytes skipped stay zero). Streams below 4,096 bytes go into the
// mini stream. Version 3 (512-byte sectors) unless version 4 is asked for.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CompoundWriteStream
{
public:
    uint64_t Position() const { return position_; }
    uint64_t Size() const { return bytes_.size(); }
    void Seek(uint64_t position) { position_ = position; }
    void Write(const void *data, size_t count);
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
    const std::string &Bytes() const { return bytes_; }

private:
    std::string bytes_;
    uint64_t position_ = 0;
};

class CompoundFileWriter
{
public:
    static constexpr int32_t kRootStorage = 0;

    explicit CompoundFileWriter(int majorVersion = 3);

    // nullptr when the name is empty, longer than 31 units or already taken in the storage.
    CompoundWriteStream *CreateStream(std::u16string_view name, int32_t storage = kRootStorage);
    std::optional<int32_t> CreateStorage(std::u16string_view name, int32_t storage = kRootStorage);

    std::string Serialize() const;
    // Writes the file through a temporary file renamed over path (UTF-8).
    Status Commit(const AnsiString &path) const;

private:
    struct Node
    {
        WideString name;
        uint8_t type = 0;
        std::vector<uint32_t> children;
        std::unique_ptr<CompoundWriteStream> stream;
    };
    struct Links
    {
        uint32_t left;
        uint32_t right;
        bool red;
    };
    bool MayAdd(std::u16string_view name, int32_t storage) const;
    uint32_t AddNode(std::u16string_view name, uint8_t type, int32_t storage);
    uint32_t BuildTree(std::vector<uint32_t> &sorted, size_t begin, size_t end, int depth,
                       int redDepth, std::vector<Links> &links) const;
    std::vector<Links> TreeLinks(std::vector<uint32_t> &childOf) const;

    int shift_;
    std::vector<Node> nodes_;
};

} // namespace platform
