#pragma once
// The results of number, date and reference fields formed from their code texts, the
// display names of field types, and the note-mark text of automatically numbered notes.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

class TDoc;
class TField;
class TSection;

// The display name of the field's type; for types without one the code's first word.
WideString GetFieldTypeName(const TField &field);
// The text in the case of the first case word (Upper, Lower, FirstCap, Caps) of the code.
WideString ApplyCaseSwitchOf(const TField &field, std::u16string_view text);
// The number in the code's number style (defaultStyle when it names none), then its case.
WideString FormatNumberResult(const TField &field, int32_t number, uint8_t defaultStyle);
// value: days since 30 December 1899; exactly 0 gives an empty text. The picture is the
// code's \@ argument, else the language's first date format (time format for TIME).
WideString FormatDateResult(const TField &field, int32_t language, double value);
bool IsHyperlinkedRef(const TField &field);
// The note reference (fkNoteReference) at the bookmark a NOTEREF code names; kNoHandle when none.
ObjectHandle FindReferencedNote(TDoc &doc, const TField &field);
// Stores the number and the mark text in the section's footnote (or endnote) number
// format; returns whether the text changed.
bool UpdateNoteMarkText(TDoc &doc, TField &mark, const TSection &section, int32_t number);
// Whether the section's last paragraph ends before the range's end.
bool EndsBeforeRangeEnd(const TDoc &doc, const TSection &section, const TTextRange &range);
