#pragma once
// Formats of the selection and at positions (replayed from the attribute codes, since
// paragraphs keep no run list), the typing format, and the small constructors of
// positions, ranges and fragments that operations use.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "document/TTextPos.h"

#include <cstdint>
#include <memory>

class TDoc;
class TCompoundFragment;

// State flags read here.
constexpr uint8_t sfBeforeFieldRules = 88; // formats of the character before, no field rules
constexpr uint8_t sfTypingAtParEnd = 129;  // typing takes the format at the paragraph end

// The format typed text takes and the formats on each side of the insertion point.
struct TypingFormats
{
    TCharAttrs Typing{};
    TCharAttrs Before{};
    TCharAttrs After{};
    // At the start and end of the range an edit is about to delete.
    TCharAttrs RangeStart{};
    TCharAttrs RangeEnd{};
};

// Over every paragraph of fragment (or of range when fragment is nullptr), end-of-row
// paragraphs left out; differing fields unset.
void GetCommonParFormat(const TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                        TParAttrs &out);
// Likewise the characters, empty paragraphs left out too.
void GetCommonCharFormat(const TDoc &doc, const TCompoundFragment *fragment,
                         const TTextRange &range, TCharAttrs &out);
// The format of the character before offset, with the field-boundary rules unless
// sfBeforeFieldRules is on: next to a note mark, a SYMBOL or a HYPERLINK field the format outside
// the field gives the vertical position, the font, or underline and colour.
void GetParCharFormatAt(TDoc &doc, int32_t par, int32_t offset, TCharAttrs &out);
void GetCharFormatAt(TDoc &doc, const TTextPos &pos, TCharAttrs &out);
int32_t GetFontAt(TDoc &doc, int32_t par, int32_t offset);
// flag 1: the position is not where the caret types (formats taken at the position).
void UpdateTypingFormat(TDoc &doc, TypingFormats &formats, TTextPos pos, int flag);
void SaveRangeEndFormats(TDoc &doc, TypingFormats &formats, const TTextRange &range);

// A negative paragraph means the one before the position's paragraph.
void SetPosBeforeParMark(const TDoc &doc, TTextPos &pos, int32_t par);
void SetPosAtParEnd(const TDoc &doc, TTextPos &pos, int32_t par);
void MakeParRange(const TDoc &doc, TTextRange &range, int32_t par);
void MakeDocumentRange(const TDoc &doc, TTextRange &range);
void MakeStoryRange(const TDoc &doc, uint8_t story, TTextRange &range);
void MakeMainTextRange(const TDoc &doc, TTextRange &range);
// The edited header/footer field's range; false when none is edited.
bool MakeEditedHeaderFooterRange(TDoc &doc, TTextRange &range);
void MakeCurrentStoryRange(TDoc &doc, TTextRange &range);
void MakeBodyAndNotesRange(TDoc &doc, TTextRange &range);
void MakeStoriesFragment(TDoc &doc, TCompoundFragment &fragment);
// A pooled copy of the selection, or the caret's whole paragraph; release it.
std::unique_ptr<TCompoundFragment> SelectionOrCaretPar(const TDoc &doc);
int32_t SelectionFirstPar(const TDoc &doc);
