/*
 * Walks the records of the font table, picks a name for each and registers it with the font
 * manager. Each record read adds one entry to the reader's font list, in table order, so an
 * entry's index is the font number used in the file. The two file versions differ in the table's
 * head, in where the name starts and in how it is encoded.
 */
#include "wordformats/doc/DocFonts.h"

#include "files/rtf/RtfTextDecoder.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/LittleEndianView.h"
#include "platform/fonts/FontFaces.h"

namespace {

constexpr size_t kWord97NameOffset = 40;
constexpr size_t kWord6NameOffset = 6;
// The FFID byte: the pitch in bits 0-1 and the family in bits 4-6, where a LOGFONT's
// pitch and family keeps them.
constexpr size_t kFfidOffset = 1;
constexpr uint8_t kPitchAndFamilyBits = platform::kPitchMask | platform::kFamilyMask;
constexpr size_t kCharSetOffset = 4;
constexpr size_t kAltNameOffset = 5;
constexpr int32_t kMacCharSet = 77;
constexpr int32_t kAnsiCharSet = 0;
constexpr int32_t kWindowsCodePage = 1252;

WideString CutAtZero(WideString name)
{
    const size_t end = name.find(u'\0');
    if (end != WideString::npos)
        name.resize(end);
    return name;
}

bool Installed(const WideString &name)
{
    if (!FontManagerExists())
        return false;
    const ObjectHandle font = FontManager().FindFont(name);
    const TRegFont *entry = font != kNoHandle ? FontManager().Font(font) : nullptr;
    return entry && entry->installed;
}

// The name, or the alternate name when only that one is installed.
WideString ChooseName(const WideString &stored, size_t altIndex)
{
    const WideString name = CutAtZero(stored);
    // The index counts characters of the stored text, zeros included: in "Ab", zero, "Cd" the
    // alternate starts at 3. An index of 0 means there is none.
    if (altIndex == 0 || altIndex >= stored.size())
        return name;
    const WideString alternate = CutAtZero(stored.substr(altIndex));
    return !alternate.empty() && !Installed(name) && Installed(alternate) ? alternate : name;
}

WideString RecordName(const DocReadState &state, std::string_view record)
{
    WideString name;
    if (state.word97) {
        const platform::LittleEndianView v(record);
        // Zeros are kept, as ChooseName needs them to find the alternate. An odd last byte is left
        // out: a 47-byte record gives the units at 40, 42 and 44.
        for (size_t at = kWord97NameOffset; at + 1 < record.size(); at += 2)
            name += static_cast<char16_t>(v.U16(at));
        return name;
    }
    RtfTextDecoder decoder;
    decoder.Decode(kWindowsCodePage, record.substr(std::min(kWord6NameOffset, record.size())),
                   name);
    return name;
}

void AddFont(DocReadState &state, std::string_view record)
{
    const platform::LittleEndianView v(record);
    int32_t charSet = v.U8(kCharSetOffset);
    if (state.word97 && charSet == kMacCharSet)
        charSet = kAnsiCharSet;
    const WideString name = ChooseName(RecordName(state, record), v.U8(kAltNameOffset));
    const int32_t pitchAndFamily = v.U8(kFfidOffset) & kPitchAndFamilyBits;
    const ObjectHandle font =
        FontManagerExists() ? FontManager().GetFont(name, charSet, pitchAndFamily) : kNoHandle;
    // An entry is added even without a font handle; leaving it out would shift the numbers of the
    // fonts after it.
    state.fonts.push_back({font, charSet});
}

} // namespace

void DocReadFonts(DocReadState &state, std::string_view table)
{
    const platform::LittleEndianView v(table);
    const size_t nameOffset = state.word97 ? kWord97NameOffset : kWord6NameOffset;
    // Word 97: a record count; Word 6: the table's length.
    size_t count = state.word97 ? v.U32(0) : SIZE_MAX;
    const size_t end = state.word97 ? table.size() : std::min<size_t>(v.U16(0), table.size());
    for (size_t at = state.word97 ? 4 : 2; count > 0 && at < end; --count) {
        // The size byte does not count itself, so 47 stands for a record of 48 bytes.
        const size_t size = size_t{v.U8(at)} + 1;
        // The minimum size also keeps the character set and alternate index, at 4 and 5, inside
        // the record. As at is below end, the subtraction cannot wrap.
        if (size < nameOffset || size > end - at || state.fonts.size() >= kMaxDocFonts)
            return;
        AddFont(state, table.substr(at, size));
        at += size;
    }
}
