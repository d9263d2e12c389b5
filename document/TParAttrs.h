#pragma once
// The 24 paragraph attributes, packed without padding into 40 bytes. The record is
// copied and compared as raw bytes (formatted-text buffers, undo records, styles), so
// its layout must not change. Each field's unset marker is the smallest value of its
// width (0x80, 0x8000, 0x80000000): not given in a patch, mixed in a gathered format.
#include "foundation/UnalignedInt.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t kUnsetParAttr = INT32_MIN; // the 32-bit marker, also GetParAttr's unset
constexpr int8_t kUnsetParByte = INT8_MIN;
constexpr int16_t kUnsetParWord = INT16_MIN;
constexpr int kParAttrsFieldCount = 24;
constexpr int16_t kAutoSpacing = -20; // space before or after chosen automatically
constexpr int8_t kBodyTextOutlineLevel = 9;

// The values of pfAlignment.
enum TParAlignment : int8_t
{
    alLeft = 0,
    alCentre = 1,
    alRight = 2,
    alJustify = 3,
};

enum TParAttrsField : int
{
    pfFirstIndent = 0, // twips relative to the left indent, negative = hanging
    pfLeftIndent,      // twips
    pfLineSpacing,     // 240ths of a line with pfLineMultiple, else twips; negative = exactly
    pfLineMultiple,    // 1 = line spacing is a multiple
    pfRightIndent,     // twips
    pfAlignment,       // 0 left, 1 centred, 2 right, 3 justified
    pfKeepWithNext,
    pfKeepTogether,
    pfPageBreakBefore,
    pfWidowControl,
    pfNoHyphenation,
    pfSpaceBefore, // twips or kAutoSpacing
    pfSpaceAfter,  // twips or kAutoSpacing
    pfContextualSpacing,
    pfNoLineNumbers,
    pfStyle,        // style number
    pfOutlineLevel, // 0-8 headings, 9 body text
    pfTabTable,     // interned tab table number, 0 none
    pfList,         // ObjectHandle of the list, 0 none
    pfListLevel,    // 0-8
    pfInTable,      // 1 = in a table cell
    pfCollapsed,    // 1 = heading shown collapsed
    pfBorderSet,    // interned border set number, 0 none
    pfShading,      // RGB or automatic
};

// Multi-byte fields are unaligned, so the record has no padding and may sit at any
// address.
struct TParAttrs
{
    UnalignedInt<int16_t> FirstIndent;
    UnalignedInt<int16_t> LeftIndent;
    UnalignedInt<int16_t> LineSpacing;
    UnalignedInt<int16_t> LineMultiple;
    UnalignedInt<int16_t> RightIndent;
    int8_t Alignment;
    int8_t KeepWithNext;
    int8_t KeepTogether;
    int8_t PageBreakBefore;
    int8_t WidowControl;
    int8_t NoHyphenation;
    UnalignedInt<int16_t> SpaceBefore;
    UnalignedInt<int16_t> SpaceAfter;
    int8_t ContextualSpacing;
    int8_t NoLineNumbers;
    UnalignedInt<int16_t> Style;
    int8_t OutlineLevel;
    UnalignedInt<int16_t> TabTable;
    UnalignedInt<int32_t> List;
    int8_t ListLevel;
    int8_t InTable;
    int8_t Collapsed;
    UnalignedInt<int16_t> BorderSet;
    UnalignedInt<int32_t> Shading;
};
static_assert(sizeof(TParAttrs) == 40);
static_assert(offsetof(TParAttrs, List) == 27 && offsetof(TParAttrs, Shading) == 36);

// Position and width in bytes of field n in the record.
int ParAttrOffset(int n);
int ParAttrWidth(int n);

void ClearParAttrs(TParAttrs &attrs);
void SetDefaultParAttrs(TParAttrs &attrs);
bool IsParAttrsEmpty(const TParAttrs &attrs);
bool ParAttrsEqual(const TParAttrs &a, const TParAttrs &b);

// Field n sign-extended, or kUnsetParAttr when it holds its marker. Numbers outside
// 0..23 read as unset and are never written.
int32_t GetParAttr(const TParAttrs &attrs, int n);
bool IsParAttrUnset(const TParAttrs &attrs, int n);
// Stores value truncated to the field's width; kUnsetParAttr stores the field's marker.
void SetParAttr(TParAttrs &attrs, int n, int32_t value);
void CopyParAttr(TParAttrs &dest, int n, const TParAttrs &source);
void ClearParAttr(TParAttrs &attrs, int n);

// Field-by-field twins of the character record merges.
void FillUnsetParFields(TParAttrs &dest, const TParAttrs &source);
void OverlayParFields(TParAttrs &dest, const TParAttrs &patch);
void MarkDifferingParFields(TParAttrs &attrs, const TParAttrs &other);
// Unsets what equals reference; indents and line spacing are compared as pairs.
void RemoveEqualParFields(TParAttrs &attrs, const TParAttrs &reference);

// Program-wide records.
const TParAttrs &DefaultParAttrs();
const TParAttrs &AllUnsetParAttrs();
const TParAttrs &TableCellParAttrs();
// Baselines the writers compare against: with widow control (DOC) and without (RTF).
const TParAttrs &WriterBaselineWidowParAttrs();
const TParAttrs &WriterBaselineParAttrs();
