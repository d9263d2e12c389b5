/*
 * Keeps bytes in one malloc block with a size and a separate capacity. Growth runs through SetSize
 * into Reserve, which may move the block, so pointers from Data or Extend must not be kept across
 * a call that can grow the buffer. The append methods write into spare capacity or extend first.
 * Changes of capacity are added to one program-wide atomic total, and a static pool lends out
 * buffers that keep their capacity between uses.
 */
#include "foundation/TMemory.h"

#include "platform/LittleEndian.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

constexpr int32_t kMinimumCapacity = 64;
constexpr int32_t kScratchCapacity = 65536;

// Doubles from 64 until n fits: 65 gives 128 and 1000 gives 1024. The 64-bit variable matters for
// n above 2^30, where doubling reaches 2^31; that does not fit int32_t and is refused with
// std::bad_alloc.
int32_t CapacityFor(int32_t n)
{
    int64_t capacity = kMinimumCapacity;
    while (capacity < n)
        capacity *= 2;
    if (capacity > INT32_MAX)
        throw std::bad_alloc();
    return static_cast<int32_t>(capacity);
}

std::atomic<int64_t> allocatedBytes{0};

void CountAllocation(int64_t delta)
{
    // Relaxed order is enough because the counter is just a total; no other data is published
    // through it.
    allocatedBytes.fetch_add(delta, std::memory_order_relaxed);
}

std::vector<std::unique_ptr<TMemory>> &ScratchPool()
{
    static std::vector<std::unique_ptr<TMemory>> pool;
    return pool;
}

} // namespace

TMemory::~TMemory()
{
    std::free(data_);
    CountAllocation(-capacity_);
}

int64_t TMemory::AllocatedBytes()
{
    return allocatedBytes.load(std::memory_order_relaxed);
}

std::unique_ptr<TMemory> TMemory::WithSize(int32_t n)
{
    auto memory = std::make_unique<TMemory>();
    memory->SetSize(n);
    return memory;
}

std::unique_ptr<TMemory> TMemory::Clone() const
{
    auto copy = std::make_unique<TMemory>();
    copy->Assign(*this);
    return copy;
}

// Shrinking to a size above 0 keeps the block and its capacity, while going to 0 frees it. A
// buffer already at size 0 keeps whatever capacity it has reserved. Bytes gained by growing are
// undefined until written.
void TMemory::SetSize(int32_t n)
{
    if (n == size_)
        return;
    if (n == 0) {
        std::free(data_);
        CountAllocation(-capacity_);
        data_ = nullptr;
        size_ = capacity_ = 0;
        return;
    }
    Reserve(n);
    size_ = n;
}

void TMemory::Reserve(int32_t n)
{
    if (n <= capacity_)
        return;
    int32_t capacity = CapacityFor(n);
    // realloc keeps the old bytes and acts as malloc while data_ is null. The result goes into a
    // local first, so on failure data_ still owns the old block and the object is unchanged.
    auto *grown = static_cast<uint8_t *>(std::realloc(data_, static_cast<size_t>(capacity)));
    if (!grown)
        throw std::bad_alloc();
    data_ = grown;
    CountAllocation(capacity - capacity_);
    capacity_ = capacity;
}

void TMemory::EnsureSize(int32_t n)
{
    if (n > size_)
        SetSize(n);
}

// Returns the start of the n new bytes for the caller to fill. The old size is added to data_ only
// after SetSize, since growing may have moved the block.
uint8_t *TMemory::Extend(int32_t n)
{
    int32_t old = size_;
    SetSize(size_ + n);
    return data_ + old;
}

// The block must come from malloc because realloc and free are used on it later. Capacity becomes
// exactly n, so the first growth beyond n reallocates.
void TMemory::Attach(void *block, int32_t n)
{
    std::free(data_);
    CountAllocation(n - capacity_);
    data_ = static_cast<uint8_t *>(block);
    size_ = capacity_ = n;
}

void TMemory::Assign(const TMemory &other)
{
    SetData(other.data_, other.size_);
}

void TMemory::SetData(const void *source, int32_t n)
{
    SetSize(n);
    // memmove allows the source to be this buffer itself, as in a self-assignment: the size is
    // then unchanged and nothing has been reallocated.
    if (n > 0)
        std::memmove(data_, source, static_cast<size_t>(n));
}

void TMemory::SetAnsiString(const AnsiString &s)
{
    SetData(s.data(), static_cast<int32_t>(s.size()));
}

void TMemory::SetWideString(const WideString &s)
{
    SetSize(0);
    AppendWideString(s);
}

void TMemory::AppendMemory(const TMemory &other)
{
    Append(other.data_, other.size_);
}

void TMemory::Append(const void *source, int32_t n)
{
    if (n > 0)
        std::memcpy(Extend(n), source, static_cast<size_t>(n));
}

void TMemory::AppendByte(uint8_t b)
{
    // With room left the byte is stored directly; otherwise Extend grows the buffer first.
    // AppendWord and AppendInt32 split the same way.
    if (size_ + 1 <= capacity_)
        data_[size_++] = b;
    else
        *Extend(1) = b;
}

void TMemory::AppendWord(uint16_t w)
{
    uint8_t bytes[2];
    platform::WriteLittleEndian16(bytes, w);
    if (size_ + 2 <= capacity_) {
        std::memcpy(data_ + size_, bytes, 2);
        size_ += 2;
    } else {
        Append(bytes, 2);
    }
}

void TMemory::AppendDoubleCR()
{
    AppendWord(0x0D0D);
}

void TMemory::AppendWordByte(uint16_t w, uint8_t b)
{
    AppendWord(w);
    AppendByte(b);
}

void TMemory::AppendWordPair(uint16_t lo, uint16_t hi)
{
    AppendWord(lo);
    AppendWord(hi);
}

void TMemory::AppendInt32(int32_t v)
{
    uint8_t bytes[4];
    platform::WriteLittleEndian32(bytes, static_cast<uint32_t>(v));
    if (size_ + 4 <= capacity_) {
        std::memcpy(data_ + size_, bytes, 4);
        size_ += 4;
    } else {
        Append(bytes, 4);
    }
}

void TMemory::AppendByteInt32(uint8_t b, int32_t v)
{
    AppendByte(b);
    AppendInt32(v);
}

void TMemory::AppendInt32Byte(int32_t v, uint8_t b)
{
    AppendInt32(v);
    AppendByte(b);
}

void TMemory::AppendInt32Pair(int32_t a, int32_t b)
{
    AppendInt32(a);
    AppendInt32(b);
}

void TMemory::AppendAnsiString(const AnsiString &s)
{
    Append(s.data(), static_cast<int32_t>(s.size()));
}

void TMemory::AppendPChar(const char *p)
{
    // strlen leaves out the terminating zero, so it is not stored.
    Append(p, static_cast<int32_t>(std::strlen(p)));
}

void TMemory::AppendWideString(const WideString &s)
{
    for (WideChar c : s)
        AppendWord(static_cast<uint16_t>(c));
}

// Opens a gap and fills it. With size 10, offset 4 and n 3, bytes 4 to 9 move to 7 to 12 and the
// source lands in 4 to 6. The offset must lie within 0 to size, and the source must not point into
// this buffer, whose block may move.
void TMemory::Insert(const void *source, int32_t offset, int32_t n)
{
    if (n <= 0)
        return;
    // Taken before SetSize changes size_; afterwards it would count the new bytes too.
    int32_t tail = size_ - offset;
    SetSize(size_ + n);
    std::memmove(data_ + offset + n, data_ + offset, static_cast<size_t>(tail));
    std::memcpy(data_ + offset, source, static_cast<size_t>(n));
}

// Closes the gap by moving the tail down: with size 10, offset 4 and n 3, the three bytes from 7
// move to 4 and the size becomes 7. The range must lie inside the buffer. Deleting everything
// frees the block through SetSize(0).
void TMemory::Delete(int32_t offset, int32_t n)
{
    if (n <= 0)
        return;
    std::memmove(data_ + offset, data_ + offset + n, static_cast<size_t>(size_ - offset - n));
    SetSize(size_ - n);
}

void TMemory::LoadFromFile(const std::string &path)
{
    // Opened at the end so that tellg gives the length; the seek to 0 below is needed before
    // reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("Cannot open file \"" + path + "\"");
    std::streamoff length = in.tellg();
    if (length < 0 || length > INT32_MAX)
        throw std::runtime_error("Cannot read file \"" + path + "\"");
    // The old content is given up here, so a read that fails afterwards does not bring it back.
    SetSize(static_cast<int32_t>(length));
    in.seekg(0);
    if (length > 0 && !in.read(reinterpret_cast<char *>(data_), length))
        throw std::runtime_error("Cannot read file \"" + path + "\"");
}

void TMemory::SaveToFile(const std::string &path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The explicit flush makes a late write error show up here; the stream's destructor would not
    // report it.
    if (!out || (size_ > 0 && !out.write(reinterpret_cast<const char *>(data_), size_)) ||
        !out.flush())
        throw std::runtime_error("Cannot write file \"" + path + "\"");
}

uint16_t TMemory::WordAt(int32_t offset) const
{
    return platform::ReadLittleEndian16(data_ + offset);
}

int32_t TMemory::Int32At(int32_t offset) const
{
    return static_cast<int32_t>(platform::ReadLittleEndian32(data_ + offset));
}

std::unique_ptr<TMemory> NewMemoryFromWideString(const WideString &text)
{
    auto memory = std::make_unique<TMemory>();
    memory->SetWideString(text);
    return memory;
}

std::unique_ptr<TMemory> NewMemoryFromFile(const std::string &path)
{
    auto memory = std::make_unique<TMemory>();
    memory->LoadFromFile(path);
    return memory;
}

// Hands over the buffer returned last, or a new one with 65536 bytes reserved. The caller owns it
// and gets it at size 0, with any larger capacity it grew to earlier.
std::unique_ptr<TMemory> AcquireScratchMemory()
{
    auto &pool = ScratchPool();
    if (pool.empty()) {
        auto memory = std::make_unique<TMemory>();
        memory->Reserve(kScratchCapacity);
        return memory;
    }
    auto memory = std::move(pool.back());
    pool.pop_back();
    // Clear would free the block and defeat the reuse.
    memory->ClearKeepingCapacity();
    return memory;
}

void ReleaseScratchMemory(std::unique_ptr<TMemory> buffer)
{
    if (buffer)
        ScratchPool().push_back(std::move(buffer));
}
