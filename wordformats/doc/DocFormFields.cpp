#include "wordformats/doc/DocFormFields.h"

#include "platform/LittleEndianView.h"
#include "wordformats/doc/DocPictures.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr size_t kHeaderSizeAt = 4; // after the block's 32-bit length
constexpr uint32_t kFormDataVersion = 0xFFFFFFFF;
constexpr size_t kBitsAt = 4;
constexpr size_t kNameAt = 10; // after the bits, the text length and the size
constexpr uint32_t kCheckBoxKind = 1;
constexpr uint32_t kKindMask = 0x3;
constexpr int kStateShift = 2;
constexpr uint32_t kStateMask = 0x1F;
constexpr uint32_t kStateIsDefault = 25;

} // namespace

bool DocCheckBoxChecked(const DocReadState &state, int64_t location)
{
    if (!state.data)
        return false;
    const std::string block = DocReadPicf(*state.data, location);
    const platform::LittleEndianView header(block);
    const platform::LittleEndianView view(
        std::string_view(block).substr(std::min<size_t>(header.U16(kHeaderSizeAt), block.size())));
    const uint32_t bits = view.U16(kBitsAt);
    if (view.U32(0) != kFormDataVersion || (bits & kKindMask) != kCheckBoxKind || !view.ok())
        return false;
    const uint32_t own = bits >> kStateShift & kStateMask;
    if (own != kStateIsDefault)
        return own != 0;
    // The name: a counted UTF-16 text with a terminating zero; the default follows it.
    const size_t defaultAt = kNameAt + 2 + 2 * size_t(view.U16(kNameAt)) + 2;
    return view.U16(defaultAt) != 0;
}
