#pragma once
// The File Information Block at the start of a DOC file's "WordDocument" stream: the
// version, the flags, the story lengths and the fc/lcb pairs of the blocks in the table
// stream, at the offsets of Word 6/95 or Word 97-2003.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The stories of the CP space, in the order they follow one another.
enum TDocStory : int
{
    dsMain = 0,
    dsFootnotes = 1,
    dsHeaders = 2,
    dsAnnotations = 3,
    dsEndnotes = 4,
    dsTextBoxes = 5,
    dsHeaderTextBoxes = 6,
};
constexpr int kDocStoryCount = 7;

// The blocks this reader finds through the FIB.
enum TDocFibBlock : int
{
    fbStshf,
    fbPlcffndRef,
    fbPlcffndTxt,
    fbPlcfSed,
    fbPlcfHdd,
    fbPlcfBteChpx,
    fbPlcfBtePapx,
    fbSttbfFfn,
    fbPlcfFldMom,
    fbPlcfFldHdr,
    fbPlcfFldFtn,
    fbSttbfBkmk,
    fbPlcfBkf,
    fbPlcfBkl,
    fbDop,
    fbSttbfAssoc,
    fbClx,
    fbPlcfendRef,
    fbPlcfendTxt,
    fbPlcfFldEdn,
    fbPlcftxbxTxt,
    fbPlcfFldTxbx,
    fbPlcfHdrtxbxTxt,
    fbPlcfFldHdrTxbx,
    fbPlcSpaMom,
    fbPlcSpaHdr,
    fbDggInfo,
    fbPlfLfo,
    kDocFibBlockCount
};

// Word 97-2003 offsets in the FIB, as the DOC writer fills them: a story length, the fc
// of a block (its lcb 4 bytes later), and the fc of pair n of FibRgFcLcb.
size_t DocFibStoryOffset(TDocStory story);
size_t DocFibBlockOffset(TDocFibBlock block);
constexpr size_t DocFibPairOffset(size_t n)
{
    constexpr size_t kFirstPair = 154;
    constexpr size_t kPairSize = 8;
    return kFirstPair + kPairSize * n;
}

struct TDocBlock
{
    uint32_t fc = 0;
    uint32_t lcb = 0;
};

class DocFib
{
public:
    static constexpr uint16_t kWord97Ident = 0xA5EC;
    // The language the DOC writer puts in every FIB: US English.
    static constexpr uint16_t kWriterLid = 0x0409;
    static constexpr size_t kSize = 1536;

    // header: at least kSize bytes, the caller's detection has checked wIdent and nFib.
    explicit DocFib(std::string header);

    bool Word97() const { return word97_; }
    bool Complex() const;
    bool Encrypted() const;
    // Word 97-2003: the table stream is "1Table" rather than "0Table".
    bool WhichTableStream() const;
    uint16_t Lid() const;
    uint32_t FcMin() const;
    // A story's length in characters; a negative stored length counts as 0.
    int64_t StoryLength(TDocStory story) const;
    // Where a story starts in the CP space: the sum of the lengths before it.
    int64_t StoryStart(TDocStory story) const;
    // The characters of every story together.
    int64_t TextLength() const;
    // A block of the table stream; lcb 0 where the version has no such field.
    TDocBlock Block(TDocFibBlock block) const;
    // The version's value of a field: the Word 6 or the Word 97 offset.
    uint32_t DocFibPick(uint16_t word6Offset, uint16_t word97Offset) const;
    // Word 97-2003: the list definitions, from fcPlcfLst up to the override block, so
    // that they take the level records after the LSTFs. Empty when the two disagree.
    TDocBlock ListBlock() const;
    // Whether every block lies inside a stream of this size.
    bool BlocksFit(uint64_t tableStreamSize) const;

private:
    std::string header_;
    bool word97_;
};
