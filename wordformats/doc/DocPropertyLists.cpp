#include "wordformats/doc/DocPropertyLists.h"

#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocSprmSize.h"

namespace {

constexpr size_t kPapxStyleSize = 2;

template <typename Apply>
void ApplyList(std::string_view list, size_t start, bool word97, Apply apply)
{
    const platform::LittleEndianView v(list);
    const size_t codeSize = word97 ? 2 : 1;
    DocForEachSprm(list, start, word97, [&](size_t at, size_t size) {
        const uint16_t code = word97 ? v.U16(at) : v.U8(at);
        apply(code, list.substr(at + codeSize, size - codeSize));
    });
}

} // namespace

void DocCharSprm(uint16_t, std::string_view) {}

void DocParSprm(uint16_t, std::string_view) {}

void DocApplyChpx(std::string_view list, bool word97)
{
    ApplyList(list, 0, word97, DocCharSprm);
}

void DocApplyPapx(std::string_view papx, bool word97)
{
    ApplyList(papx, kPapxStyleSize, word97, DocParSprm);
}
