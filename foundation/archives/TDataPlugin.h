#pragma once
// Data packs: read-only container files of named elements whose data may hold further
// elements. A pack is a 32-bit format id followed by elements
// {32-bit size s, kind byte, name length l, name, s - 2 - l bytes of data}.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

class TDataPlugin;
class TDPElementList;

class TDPElement
{
public:
    AnsiString name;
    uint8_t kind = 0;
    int64_t dataStart = 0; // file offsets
    int64_t dataEnd = 0;
    TDataPlugin *plugin = nullptr;

    int64_t GetSize() const { return dataEnd - dataStart; }
    bool SeekData() const;
    // Reads the whole data into buffer (GetSize bytes); returns the bytes read.
    int64_t ReadData(void *buffer) const;
    AnsiString ReadAsString() const;
    // The elements the data holds; null when they do not fit it.
    std::unique_ptr<TDPElementList> ReadElements() const;
};

class TDPElementList
{
public:
    // The elements from start to end; null when an element's size is smaller than its
    // header, passes the end, or cannot be read.
    static std::unique_ptr<TDPElementList> Create(TDataPlugin &plugin, int64_t start, int64_t end);

    const std::vector<TDPElement> &Items() const { return items_; }
    // The first element of that name (case-sensitive), or null.
    const TDPElement *Find(std::string_view name) const;
    AnsiString ReadString(std::string_view name, std::string_view def) const;

private:
    std::vector<TDPElement> items_;
};

class TDataPlugin
{
public:
    TDataPlugin() = default;
    TDataPlugin(const TDataPlugin &) = delete;
    TDataPlugin &operator=(const TDataPlugin &) = delete;
    ~TDataPlugin();

    // Fails with 206 "Cannot open file" or 1443 "not a valid data plugin", naming the path.
    Status Open(const WideString &path, uint32_t formatId);
    const TDPElementList *Elements() const { return elements_.get(); }
    const WideString &Path() const { return path_; }

    bool Seek(int64_t offset);
    // Exactly n bytes at offset, or false.
    bool ReadAt(int64_t offset, void *buffer, size_t n);

private:
    WideString path_;
    std::FILE *file_ = nullptr;
    int64_t size_ = 0;
    std::unique_ptr<TDPElementList> elements_;
};
