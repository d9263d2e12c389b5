/*
 * Reads, writes and merges the packed paragraph record by field number, so that callers can loop
 * over its fields. Two tables give the byte position and width of a field; the raw helpers reach
 * the bytes through them, and the functions above them translate between the unset marker of each
 * width and the single 32-bit one. The merges build on those calls and decide field by field
 * whether a value is kept, copied or unset. The shared constant records are built on first use and
 * handed out by const reference.
 */
#include "document/TParAttrs.h"

#include "document/TCharAttrs.h"

#include <cstring>

namespace {

// Indexed by TParAttrsField. An offset is the previous offset plus the previous width: pfTabTable
// sits at 25 and is 2 wide, so pfList starts at 27; pfShading at 36 with 4 bytes ends the record
// at 40.
constexpr int kFieldOffset[kParAttrsFieldCount] = {0,  2,  4,  6,  8,  10, 11, 12, 13, 14, 15, 16,
                                                   18, 20, 21, 22, 24, 25, 27, 31, 32, 33, 34, 36};
constexpr int kFieldWidth[kParAttrsFieldCount] = {2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2,
                                                  2, 1, 1, 2, 1, 2, 4, 1, 1, 1, 2, 4};

static_assert(offsetof(TParAttrs, ListLevel) == kFieldOffset[pfListLevel]);
static_assert(offsetof(TParAttrs, BorderSet) == kFieldOffset[pfBorderSet]);
static_assert(offsetof(TParAttrs, TabTable) == kFieldOffset[pfTabTable]);
static_assert(offsetof(TParAttrs, OutlineLevel) == kFieldOffset[pfOutlineLevel]);

uint8_t *FieldBytes(TParAttrs &attrs, int n)
{
    return reinterpret_cast<uint8_t *>(&attrs) + kFieldOffset[n];
}

const uint8_t *FieldBytes(const TParAttrs &attrs, int n)
{
    return reinterpret_cast<const uint8_t *>(&attrs) + kFieldOffset[n];
}

// The raw field, sign-extended, marker included.
int32_t ReadField(const TParAttrs &attrs, int n)
{
    const uint8_t *p = FieldBytes(attrs, n);
    switch (kFieldWidth[n]) {
    case 1:
        // The signed cast extends the sign, so 0x80 reads as -128 and matches MarkerOfWidth(1).
        return static_cast<int8_t>(p[0]);
    case 2: {
        int16_t v;
        // Copied rather than dereferenced because a field may start at an odd address, such as
        // pfTabTable at 25.
        std::memcpy(&v, p, 2);
        return v;
    }
    default: {
        int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

int32_t MarkerOfWidth(int width)
{
    return width == 1 ? kUnsetParByte : width == 2 ? kUnsetParWord : kUnsetParAttr;
}

// Keeps only the low bytes: 300 in a one-byte field is stored as 44, and 128 becomes 0x80, which
// reads back as unset.
void WriteField(TParAttrs &attrs, int n, int32_t value)
{
    uint8_t *p = FieldBytes(attrs, n);
    switch (kFieldWidth[n]) {
    case 1:
        p[0] = static_cast<uint8_t>(value);
        break;
    case 2: {
        const auto v = static_cast<int16_t>(value);
        std::memcpy(p, &v, 2);
        break;
    }
    default:
        std::memcpy(p, &value, 4);
    }
}

TParAttrs MakeAllUnset()
{
    TParAttrs a;
    // The fields leave no gaps, so this loop sets all 40 bytes and the record can be compared with
    // memcmp.
    for (int n = 0; n < kParAttrsFieldCount; ++n)
        WriteField(a, n, MarkerOfWidth(kFieldWidth[n]));
    return a;
}

TParAttrs MakeDefault()
{
    TParAttrs a;
    std::memset(&a, 0, sizeof a);
    a.LineSpacing = 240;
    a.LineMultiple = 1;
    a.OutlineLevel = kBodyTextOutlineLevel;
    a.Shading = kAutoColor;
    return a;
}

TParAttrs MakeTableCell()
{
    TParAttrs a = MakeDefault();
    a.InTable = 1;
    return a;
}

TParAttrs MakeWriterBaseline(int8_t widowControl)
{
    TParAttrs a;
    std::memset(&a, 0, sizeof a);
    // Unset here, so that an explicit zero indent or left alignment differs from the baseline and
    // RemoveEqualParFields keeps it.
    a.FirstIndent = kUnsetParWord;
    a.LeftIndent = kUnsetParWord;
    a.RightIndent = kUnsetParWord;
    a.Alignment = kUnsetParByte;
    a.LineSpacing = 240;
    a.LineMultiple = 1;
    a.OutlineLevel = kBodyTextOutlineLevel;
    a.WidowControl = widowControl;
    return a;
}

// Field numbers also come from stored undo records; others are ignored.
bool IsField(int n)
{
    return n >= 0 && n < kParAttrsFieldCount;
}

bool SameField(const TParAttrs &a, const TParAttrs &b, int n)
{
    return GetParAttr(a, n) == GetParAttr(b, n);
}

} // namespace

int ParAttrOffset(int n)
{
    return kFieldOffset[n];
}

int ParAttrWidth(int n)
{
    return kFieldWidth[n];
}

void ClearParAttrs(TParAttrs &attrs)
{
    attrs = AllUnsetParAttrs();
}

void SetDefaultParAttrs(TParAttrs &attrs)
{
    attrs = DefaultParAttrs();
}

bool IsParAttrsEmpty(const TParAttrs &attrs)
{
    return ParAttrsEqual(attrs, AllUnsetParAttrs());
}

bool ParAttrsEqual(const TParAttrs &a, const TParAttrs &b)
{
    return std::memcmp(&a, &b, sizeof(TParAttrs)) == 0;
}

int32_t GetParAttr(const TParAttrs &attrs, int n)
{
    if (!IsField(n))
        return kUnsetParAttr;
    const int32_t v = ReadField(attrs, n);
    // The marker depends on the width: -128 means unset in a one-byte field but is an ordinary
    // value in a two-byte one.
    return v == MarkerOfWidth(kFieldWidth[n]) ? kUnsetParAttr : v;
}

bool IsParAttrUnset(const TParAttrs &attrs, int n)
{
    return !IsField(n) || ReadField(attrs, n) == MarkerOfWidth(kFieldWidth[n]);
}

void SetParAttr(TParAttrs &attrs, int n, int32_t value)
{
    if (IsField(n))
        WriteField(attrs, n, value == kUnsetParAttr ? MarkerOfWidth(kFieldWidth[n]) : value);
}

void CopyParAttr(TParAttrs &dest, int n, const TParAttrs &source)
{
    // Copies the raw bytes, so an unset source field also unsets the one in dest.
    if (IsField(n))
        std::memcpy(FieldBytes(dest, n), FieldBytes(source, n), kFieldWidth[n]);
}

void ClearParAttr(TParAttrs &attrs, int n)
{
    SetParAttr(attrs, n, kUnsetParAttr);
}

// Values already in dest win; a field unset in both stays unset.
void FillUnsetParFields(TParAttrs &dest, const TParAttrs &source)
{
    for (int n = kParAttrsFieldCount - 1; n >= 0; --n)
        if (IsParAttrUnset(dest, n))
            CopyParAttr(dest, n, source);
}

// The reverse priority of FillUnsetParFields: what the patch gives replaces the value in dest.
void OverlayParFields(TParAttrs &dest, const TParAttrs &patch)
{
    for (int n = kParAttrsFieldCount - 1; n >= 0; --n)
        if (!IsParAttrUnset(patch, n))
            CopyParAttr(dest, n, patch);
}

// A field set on one side only also counts as different. Once unset, a field stays unset in later
// calls, so a common format can be gathered by calling this for one paragraph after another.
void MarkDifferingParFields(TParAttrs &attrs, const TParAttrs &other)
{
    for (int n = kParAttrsFieldCount - 1; n >= 0; --n)
        if (!SameField(attrs, other, n))
            ClearParAttr(attrs, n);
}

void RemoveEqualParFields(TParAttrs &attrs, const TParAttrs &reference)
{
    // The first-line indent is relative to the left indent, so the two go together or stay
    // together. With -360/720 against -360/360 both are kept, although the first indents match.
    // Only a first indent of 0 on both sides may go alone.
    if (SameField(attrs, reference, pfFirstIndent) && SameField(attrs, reference, pfLeftIndent)) {
        ClearParAttr(attrs, pfFirstIndent);
        ClearParAttr(attrs, pfLeftIndent);
    } else if (attrs.FirstIndent == 0 && reference.FirstIndent == 0) {
        ClearParAttr(attrs, pfFirstIndent);
    }
    // LineMultiple decides the unit of LineSpacing, so neither value means anything without the
    // other.
    if (SameField(attrs, reference, pfLineSpacing) && SameField(attrs, reference, pfLineMultiple)) {
        ClearParAttr(attrs, pfLineSpacing);
        ClearParAttr(attrs, pfLineMultiple);
    }
    // Starts behind the two pairs, fields 0 to 3, which are settled above.
    for (int n = pfRightIndent; n < kParAttrsFieldCount; ++n)
        if (SameField(attrs, reference, n))
            ClearParAttr(attrs, n);
}

const TParAttrs &DefaultParAttrs()
{
    static const TParAttrs record = MakeDefault();
    return record;
}

const TParAttrs &AllUnsetParAttrs()
{
    static const TParAttrs record = MakeAllUnset();
    return record;
}

const TParAttrs &TableCellParAttrs()
{
    static const TParAttrs record = MakeTableCell();
    return record;
}

const TParAttrs &WriterBaselineWidowParAttrs()
{
    static const TParAttrs record = MakeWriterBaseline(1);
    return record;
}

const TParAttrs &WriterBaselineParAttrs()
{
    static const TParAttrs record = MakeWriterBaseline(0);
    return record;
}
