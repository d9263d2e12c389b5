/*
 * Finds the formatting run that covers a file offset and keeps a copy of its property list until
 * another is needed. The bin table read by the constructor leads to a page, FindInPage loads that
 * page and looks for the run, and Take records the run and copies its list. Only one page is held
 * at a time and the list is cut from it, so Take has to follow directly on the FindInPage that
 * succeeded.
 */
#include "wordformats/doc/DocPropertyRuns.h"

#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocStreams.h"

#include <algorithm>

namespace {

// The last byte of a page is its run count; positions, entries and property lists must all end
// before it.
constexpr size_t kRunCountOffset = DocPropertyRuns::kPageSize - 1;
constexpr size_t kWord97BinEntry = 8;
constexpr size_t kWord6BinEntry = 6;
constexpr uint32_t kWord97PageMask = 0x3FFFFF;
constexpr size_t kWord97Bx = 13;
constexpr size_t kWord6Bx = 7;

// Tells whether the runs of a page cannot overlap. Equal neighbours pass, since such a run covers
// nothing; positions that do not fit in the page fail.
bool PositionsAscend(std::string_view bytes)
{
    const platform::LittleEndianView page(bytes);
    const size_t runs = page.U8(kRunCountOffset);
    if (4 * (runs + 1) > kRunCountOffset)
        return false;
    for (size_t j = 0; j < runs; ++j)
        if (page.U32(4 * j) > page.U32(4 * (j + 1)))
            return false;
    return true;
}

} // namespace

DocPropertyRuns::DocPropertyRuns(const platform::CompoundStream &document,
                                 std::string_view binTable, TDocRunKind kind, bool word97,
                                 bool complex)
    : document_(document), kind_(kind), word97_(word97), complex_(complex)
{
    const platform::LittleEndianView v(binTable);
    const size_t entry = word97 ? kWord97BinEntry : kWord6BinEntry;
    // The table holds n + 1 offsets and then n page numbers: 20 bytes in Word 97 form give (20 -
    // 4) / 8 = 2 pages, with the numbers from byte 12 on. A table too short for one entry leaves
    // both lists empty.
    const size_t count = binTable.size() >= 4 ? (binTable.size() - 4) / entry : 0;
    for (size_t i = 0; i <= count && count > 0; ++i)
        fcs_.push_back(v.U32(4 * i));
    const size_t pageNumbers = 4 * (count + 1);
    for (size_t i = 0; i < count; ++i)
        pages_.push_back(word97 ? v.U32(pageNumbers + 4 * i) & kWord97PageMask
                                : v.U16(pageNumbers + 2 * i));
}

// True means that properties_ has been replaced. False means either that the list in force still
// applies or that no run was found; in both cases properties_ is left alone.
bool DocPropertyRuns::PropsAtFc(uint32_t fc)
{
    if (haveRun_ && fc >= runFirst_ && fc < runLim_)
        return false;
    Run run{};
    if (!sequential_) {
        // The page wanted is the one before the first greater offset: with 100, 200, 300 and a
        // position of 200, next points to 300 and the index is 1. Positions before the first
        // offset or from the last one on have no page.
        const auto next = std::upper_bound(fcs_.begin(), fcs_.end(), fc);
        const auto i = next - fcs_.begin();
        if (next != fcs_.begin() && next != fcs_.end() &&
            FindInPage(pages_[static_cast<size_t>(i - 1)], fc, run, true))
            return Take(pages_[static_cast<size_t>(i - 1)], run);
        if (complex_)
            return false;
        // After one miss in a file that is not complex, later calls pass over the bin table and
        // search from the page last used.
        sequential_ = true;
    }
    if (pageUsed_ >= 0 && FindInPage(static_cast<uint32_t>(pageUsed_), fc, run, false))
        return Take(static_cast<uint32_t>(pageUsed_), run);
    if (pageUsed_ < 0 && pages_.empty())
        return false;
    // The search moves on by one page number at most, or starts at the table's first page when
    // none has been used yet.
    const uint32_t after = pageUsed_ >= 0 ? static_cast<uint32_t>(pageUsed_ + 1) : pages_.front();
    if (FindInPage(after, fc, run, false))
        return Take(after, run);
    return false;
}

// Reads the page unless it is held, and finds the run of the position in it. A page the
// bin table names must lie in the stream; a page searched in sequence may not.
bool DocPropertyRuns::FindInPage(uint32_t pageNumber, uint32_t fc, Run &run, bool mustExist)
{
    if (pageHeld_ != pageNumber) {
        const uint64_t at = uint64_t{pageNumber} * kPageSize;
        if (!mustExist && at + kPageSize > document_.Size())
            return false;
        DocStreamRead(document_, at, page_.data(), kPageSize);
        pageHeld_ = pageNumber;
        pageAscends_ = PositionsAscend(std::string_view(page_.data(), kPageSize));
    }
    const platform::LittleEndianView v(std::string_view(page_.data(), kPageSize));
    const size_t runs = v.U8(kRunCountOffset);
    // Bytes per run in the array behind the positions; only the first byte of each entry, the
    // list's offset, is read.
    const size_t entry = kind_ == TDocRunKind::Character ? 1 : word97_ ? kWord97Bx : kWord6Bx;
    const size_t offsets = 4 * (runs + 1);
    if (offsets + runs * entry > kRunCountOffset)
        return false;
    const auto holds = [&](size_t j) {
        const uint32_t first = v.U32(4 * j);
        const uint32_t limit = v.U32(4 * (j + 1));
        if (fc < first || fc >= limit)
            return false;
        run = {first, limit, v.U8(offsets + j * entry), j};
        return true;
    };
    // Text is read in order, so the run after the one in force is tried first; on a page
    // whose runs cannot overlap it is the one the search would find.
    const size_t next = runIndex_ + 1;
    // runIndex_ belongs to the page last used, so the shortcut holds only while that same page is
    // loaded.
    if (pageAscends_ && haveRun_ && pageUsed_ == pageHeld_ && next < runs && holds(next))
        return true;
    for (size_t j = 0; j < runs; ++j)
        if (holds(j))
            return true;
    return false;
}

bool DocPropertyRuns::Take(uint32_t pageNumber, const Run &run)
{
    haveRun_ = true;
    runFirst_ = run.first;
    runLim_ = run.limit;
    runIndex_ = run.index;
    const bool samePage = pageUsed_ == pageNumber;
    pageUsed_ = pageNumber;
    // Neighbouring runs may share one list. The limits above are updated all the same, but the
    // caller is told that nothing changed.
    if (samePage && offsetApplied_ == run.offset)
        return false;
    offsetApplied_ = run.offset;
    // Copied, because loading another page overwrites the buffer that the view points into.
    properties_ = std::string(PropertyList(run.offset));
    return true;
}

// The property list at offset × 2 of the page held; empty when it would leave the page.
std::string_view DocPropertyRuns::PropertyList(uint8_t offset) const
{
    if (offset == 0)
        return {};
    const platform::LittleEndianView v(std::string_view(page_.data(), kPageSize));
    // The offset counts in units of two bytes, so 200 means byte 400 of the page.
    size_t at = size_t{offset} * 2;
    size_t size = v.U8(at++);
    if (kind_ == TDocRunKind::Paragraph) {
        // Paragraph lists give their size in two-byte units. In Word 97 a first byte of 0 moves
        // the size to the next byte: 0 and 5 mean 10 bytes, starting after the 5.
        if (word97_ && size == 0)
            size = v.U8(at++);
        size *= 2;
    }
    if (at + size > kRunCountOffset)
        return {};
    return std::string_view(page_.data() + at, size);
}
