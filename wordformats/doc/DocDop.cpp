/*
 * Unpacks a block of fixed offsets and bit fields into the document and its first section. The
 * block is first brought to one fixed size, so the readers below need no length checks of their
 * own. Page and note options go to the first section, while hyphenation, dates, counts and zoom go
 * to the document.
 */
#include "wordformats/doc/DocDop.h"

#include "document/TSection.h"
#include "platform/LittleEndianView.h"
#include "wordformats/doc/WordDates.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kMaxDopSize = 500;
constexpr int32_t kMaxNoteStart = 16383;
constexpr int32_t kMinZoom = 10;
constexpr int32_t kMaxZoom = 500;
constexpr int32_t kDefaultZoom = 100;
constexpr size_t kHeaderBitsOffset = 1;

// The low two bits of the word are the restart rule and the other 14 the start number: 21 gives
// restart 1 and start 5. A stored 0 becomes 1.
int32_t NoteStart(uint16_t word)
{
    return std::clamp<int32_t>(word >> 2, 1, kMaxNoteStart);
}

void ReadNoteOptions(const platform::LittleEndianView &v, bool word97, TSection &first)
{
    first.Footnotes.Position = (v.U8(0) >> 5) & 3;
    first.Footnotes.Restart = static_cast<uint8_t>(v.U16(2) & 3);
    first.Footnotes.StartNumber = NoteStart(v.U16(2));
    first.Endnotes.Restart = static_cast<uint8_t>(v.U16(52) & 3);
    first.Endnotes.StartNumber = NoteStart(v.U16(52));
    const uint16_t placement = v.U16(54);
    first.Endnotes.Position = placement & 3;
    if (word97) {
        first.Footnotes.NumberFormat = v.U16(492);
        first.Endnotes.NumberFormat = v.U16(494);
    } else {
        // Before Word 97 both formats share the placement word: 71 gives position 3, footnote
        // format 1 and endnote format 1.
        first.Footnotes.NumberFormat = (placement >> 2) & 0xF;
        first.Endnotes.NumberFormat = (placement >> 6) & 0xF;
    }
}

void ReadZoom(const platform::LittleEndianView &v, TDoc &doc)
{
    constexpr uint8_t kZoomModes[] = {zmPercent, zmWholePage, zmPageWidth, zmTextWidth};
    const uint16_t word = v.U16(82);
    // Nine bits can hold up to 511, so a value outside 10 to 500 is possible and falls back to
    // 100. A word of 800 gives 100 percent and mode 0.
    const int32_t percent = (word >> 3) & 0x1FF;
    doc.SetZoomMode(kZoomModes[(word >> 12) & 3]);
    doc.SetZoom(percent >= kMinZoom && percent <= kMaxZoom ? percent : kDefaultZoom);
}

} // namespace

int32_t DocDopHeaderBits(std::string_view dop)
{
    return platform::LittleEndianView(dop).U8(kHeaderBitsOffset);
}

void DocReadDop(DocReadState &state, std::string_view block)
{
    if (block.empty())
        return;
    std::string bytes(block.substr(0, kMaxDopSize));
    // A shorter block is padded with zeros, so fields it lacks read as 0.
    bytes.resize(kMaxDopSize, '\0');
    const platform::LittleEndianView v(bytes);
    TDoc &doc = state.doc;
    // The document must already have a section here, as front() on an empty list is undefined.
    TSection &first = *doc.Sections().front();
    first.PageSetup.DifferentOddEven = v.U8(0) & 1;
    first.PageSetup.MirrorMargins = (v.U8(6) >> 5) & 1;
    ReadNoteOptions(v, state.word97, first);
    doc.Hyphenation.Capitals = (v.U8(5) >> 3) & 1;
    doc.Hyphenation.Automatic = (v.U8(5) >> 4) & 1;
    // Zero keeps the width the document already has.
    if (v.U16(10) != 0)
        doc.DefaultTabWidth = v.U16(10);
    doc.Hyphenation.Zone = v.U16(14);
    doc.Hyphenation.ConsecutiveLimit = v.U16(16);
    doc.DefaultLanguage = v.U16(18);
    doc.Created = DttmToDateTime(v.U32(20));
    doc.Revised = DttmToDateTime(v.U32(24));
    doc.Printed = DttmToDateTime(v.U32(28));
    // The summary property set writes these three counts too, so the reader that runs later wins.
    doc.Properties.Words = v.S32(38);
    doc.Properties.Characters = v.S32(42);
    doc.Properties.Pages = v.U16(46);
    ReadZoom(v, doc);
    if (state.word97)
        doc.Properties.CharactersWithSpaces = v.S32(426);
}
