/*
 * Reads the file header's fields on demand from the kept header bytes. The identifier in the first
 * two bytes settles once, at construction, which of the two offset columns applies, and DocFibPick
 * then serves the story lengths and the fc/lcb pairs alike. Story starts are sums of the lengths
 * before them, and the list block takes its end from the start of the override block. BlocksFit
 * puts the same lookups against the size of the table stream.
 */
#include "wordformats/doc/DocFib.h"

#include "platform/LittleEndianView.h"

namespace {

constexpr size_t kFlagsOffset = 0x0A;
constexpr uint16_t kComplexFlag = 1 << 2;
constexpr uint16_t kEncryptedFlag = 1 << 8;
constexpr uint16_t kWhichTableFlag = 1 << 9;
constexpr size_t kLidOffset = 0x06;
constexpr size_t kFcMinOffset = 0x18;
// Offset 0 holds the identifier, so no other field can start there and 0 is free to mark a field
// the version lacks.
constexpr uint16_t kNotInVersion = 0;

struct FieldOffsets
{
    uint16_t word6;
    uint16_t word97;
};

// ccpText, ccpFtn, ccpHdd, ccpAtn, ccpEdn, ccpTxbx, ccpHdrTxbx.
constexpr std::array<FieldOffsets, kDocStoryCount> kStoryLengths = {{
    {0x34, 0x4C},
    {0x38, 0x50},
    {0x3C, 0x54},
    {0x44, 0x5C},
    {0x48, 0x60},
    {0x4C, 0x64},
    {0x50, 0x68},
}};

// The fc of each block; its lcb follows 4 bytes later.
constexpr std::array<FieldOffsets, kDocFibBlockCount> kBlocks = {{
    {0x60, 0xA2},           {0x68, 0xAA},           {0x70, 0xB2},           {0x88, 0xCA},
    {0xB0, 0xF2},           {0xB8, 0xFA},           {0xC0, 0x102},          {0xD0, 0x112},
    {0xD8, 0x11A},          {0xE0, 0x122},          {0xE8, 0x12A},          {0x100, 0x142},
    {0x108, 0x14A},         {0x110, 0x152},         {0x150, 0x192},         {0x158, 0x19A},
    {0x160, 0x1A2},         {0x1D2, 0x20A},         {0x1DA, 0x212},         {0x1E2, 0x21A},
    {0x222, 0x25A},         {0x22A, 0x262},         {0x232, 0x26A},         {0x23A, 0x272},
    {kNotInVersion, 0x1DA}, {kNotInVersion, 0x1E2}, {kNotInVersion, 0x22A}, {kNotInVersion, 0x2EA},
}};

} // namespace

size_t DocFibStoryOffset(TDocStory story)
{
    return kStoryLengths[story].word97;
}

size_t DocFibBlockOffset(TDocFibBlock block)
{
    return kBlocks[block].word97;
}

// word97_ is read from header_, not from the moved-from parameter, so header_ must stay declared
// before it in the class.
DocFib::DocFib(std::string header)
    : header_(std::move(header)),
      word97_(platform::LittleEndianView(header_).U16(0) == kWord97Ident)
{
}

uint32_t DocFib::DocFibPick(uint16_t word6Offset, uint16_t word97Offset) const
{
    const uint16_t offset = word97_ ? word97Offset : word6Offset;
    return offset == kNotInVersion ? 0 : platform::LittleEndianView(header_).U32(offset);
}

bool DocFib::Complex() const
{
    return platform::LittleEndianView(header_).U16(kFlagsOffset) & kComplexFlag;
}

bool DocFib::Encrypted() const
{
    return platform::LittleEndianView(header_).U16(kFlagsOffset) & kEncryptedFlag;
}

bool DocFib::WhichTableStream() const
{
    return word97_ && (platform::LittleEndianView(header_).U16(kFlagsOffset) & kWhichTableFlag);
}

uint16_t DocFib::Lid() const
{
    return platform::LittleEndianView(header_).U16(kLidOffset);
}

uint32_t DocFib::FcMin() const
{
    return platform::LittleEndianView(header_).U32(kFcMinOffset);
}

int64_t DocFib::StoryLength(TDocStory story) const
{
    // The stored value is taken as signed: 0xFFFFFFFF becomes -1 and counts as 0 instead of moving
    // the later stories four billion characters on.
    const auto length =
        static_cast<int32_t>(DocFibPick(kStoryLengths[story].word6, kStoryLengths[story].word97));
    return length > 0 ? length : 0;
}

int64_t DocFib::StoryStart(TDocStory story) const
{
    int64_t start = 0;
    for (int s = 0; s < story; ++s)
        start += StoryLength(static_cast<TDocStory>(s));
    return start;
}

int64_t DocFib::TextLength() const
{
    // The story count passed as a story makes the sum run over stories 0 to 6.
    return StoryStart(static_cast<TDocStory>(kDocStoryCount));
}

TDocBlock DocFib::Block(TDocFibBlock block) const
{
    const FieldOffsets at = kBlocks[block];
    // An absent field has to stay 0 here; 0 + 4 would pass for a real offset and give a false
    // length.
    const uint16_t word6Lcb = at.word6 == kNotInVersion ? kNotInVersion : at.word6 + 4;
    return {DocFibPick(at.word6, at.word97), DocFibPick(word6Lcb, at.word97 + 4)};
}

TDocBlock DocFib::ListBlock() const
{
    constexpr uint16_t kFcPlcfLst = 0x2E2;
    if (!word97_)
        return {};
    const uint32_t first = DocFibPick(kNotInVersion, kFcPlcfLst);
    const TDocBlock overrides = Block(fbPlfLfo);
    // With a first offset of 0x400 and overrides at 0x4C0 the block has 0xC0 bytes; an override
    // offset below the first would wrap the unsigned difference.
    if (overrides.lcb == 0 || overrides.fc <= first)
        return {};
    return {first, overrides.fc - first};
}

bool DocFib::BlocksFit(uint64_t tableStreamSize) const
{
    for (int b = 0; b < kDocFibBlockCount; ++b) {
        const TDocBlock block = Block(static_cast<TDocFibBlock>(b));
        // The sum is made in 64 bits: fc 0xFFFFFFF0 with lcb 0x20 would wrap to 0x10 in 32 bits
        // and seem to fit.
        if (block.lcb > 0 && uint64_t{block.fc} + block.lcb > tableStreamSize)
            return false;
    }
    const TDocBlock lists = ListBlock();
    return lists.lcb == 0 || uint64_t{lists.fc} + lists.lcb <= tableStreamSize;
}
