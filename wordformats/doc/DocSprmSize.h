#pragma once
// How many bytes one property (SPRM) of a Word property list takes, its operation code
// included: Word 97-2003 codes are 16-bit with the operand size in their top three bits,
// Word 6/95 codes are 8-bit with sizes from a table.
#include <cstddef>
#include <string_view>

// The SPRM at offset at of list. Bytes the size depends on that lie past the list's end
// count as 0; the caller checks that the whole SPRM fits.
size_t DocSprmSize(std::string_view list, size_t at, bool word97);

// Calls visit(at, size) for each SPRM of the list that lies wholly inside it, from start
// on. A Word 97 SPRM must start before the list's last byte, so a stray trailing byte is
// ignored.
template <typename Visit>
void DocForEachSprm(std::string_view list, size_t start, bool word97, Visit visit)
{
    const size_t end = word97 && !list.empty() ? list.size() - 1 : list.size();
    for (size_t at = start; at < end;) {
        const size_t size = DocSprmSize(list, at, word97);
        if (size > list.size() - at)
            return;
        visit(at, size);
        at += size;
    }
}
