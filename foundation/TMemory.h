#pragma once
// The growable byte buffer used for paragraph text, selections, record stores and
// scratch space. Values are stored little-endian and unaligned.
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

class TMemory
{
public:
    TMemory() = default;
    TMemory(const TMemory &) = delete;
    TMemory &operator=(const TMemory &) = delete;
    virtual ~TMemory();

    // A buffer whose first n bytes are allocated and undefined.
    static std::unique_ptr<TMemory> WithSize(int32_t n);
    std::unique_ptr<TMemory> Clone() const;

    uint8_t *Data() { return data_; }
    const uint8_t *Data() const { return data_; }
    int32_t Size() const { return size_; }
    int32_t Capacity() const { return capacity_; }

    void SetSize(int32_t n);
    void EnsureSize(int32_t n);
    uint8_t *Extend(int32_t n);
    void Clear() { SetSize(0); }
    // Size 0 without giving the buffer back, for buffers that are reused at once.
    void ClearKeepingCapacity() { size_ = 0; }
    // Grows the capacity to hold n bytes without changing the size.
    void Reserve(int32_t n);
    // Takes over a block from std::malloc; the object frees it later.
    void Attach(void *block, int32_t n);
    virtual void Assign(const TMemory &other);
    void SetData(const void *source, int32_t n);
    void SetAnsiString(const AnsiString &s);
    void SetWideString(const WideString &s);

    void AppendMemory(const TMemory &other);
    void Append(const void *source, int32_t n);
    void AppendByte(uint8_t b);
    void AppendWord(uint16_t w);
    void AppendDoubleCR();
    void AppendWordByte(uint16_t w, uint8_t b);
    void AppendWordPair(uint16_t lo, uint16_t hi);
    void AppendInt32(int32_t v);
    void AppendByteInt32(uint8_t b, int32_t v);
    void AppendInt32Byte(int32_t v, uint8_t b);
    void AppendInt32Pair(int32_t a, int32_t b);
    void AppendAnsiString(const AnsiString &s);
    void AppendPChar(const char *p);
    void AppendWideString(const WideString &s);

    void Insert(const void *source, int32_t offset, int32_t n);
    void Delete(int32_t offset, int32_t n);

    // Both throw std::runtime_error naming the file when it cannot be read or written.
    void LoadFromFile(const std::string &path);
    void SaveToFile(const std::string &path) const;

    // Typed reads at a byte offset, little-endian and unaligned; callers keep them in range.
    uint16_t WordAt(int32_t offset) const;
    int32_t Int32At(int32_t offset) const;

    // Bytes that all buffers hold allocated at this moment; pools stop keeping
    // buffers above a limit. Counted from any thread.
    static int64_t AllocatedBytes();

private:
    uint8_t *data_ = nullptr;
    int32_t size_ = 0;
    int32_t capacity_ = 0;
};

std::unique_ptr<TMemory> NewMemoryFromWideString(const WideString &text);
std::unique_ptr<TMemory> NewMemoryFromFile(const std::string &path);

// A pool of 64 KB buffers for routines that need a large temporary buffer often.
// User-interface thread only.
std::unique_ptr<TMemory> AcquireScratchMemory();
void ReleaseScratchMemory(std::unique_ptr<TMemory> buffer);
