#pragma once
// The field registry of a document kept in step with its text: refreshed when
// sfFieldPositionsStale says positions are stale, and the lookups that read it.
#include "document/fields/TFieldRegistry.h"

#include <string_view>

class TDoc;

// Brings positions and lists up to date when sfFieldPositionsStale is set.
void UpdateFieldPositions(TDoc &doc);
// The partial form layout uses: positions in paragraphs from..to only.
void RefreshFieldPositions(TDoc &doc, int32_t from, int32_t to);
// The field's range from its begin code to its end code; false when it is not in the text.
bool GetFieldRange(TDoc &doc, ObjectHandle field, TTextRange &range);
// The index entries when sfIndexEntriesValid is off, sorted as the option asks.
void BuildIndexEntryList(TDoc &doc);
// TFieldRegistry::FindField with sfFieldEndsInside for closed ends.
ObjectHandle FindField(TDoc &doc, const TTextPos &pos, TTextRange *range, uint8_t kind,
                       uint8_t type, const TFieldTypeSet *excluded);
ObjectHandle FindFieldOfType(TDoc &doc, const TTextPos &pos, uint8_t type);
ObjectHandle FindFieldAt(TDoc &doc, const TTextPos &pos, uint8_t kind);
// The bookmark of that name, case-blind; kNoHandle when none (positions are not
// refreshed while the document loads).
ObjectHandle FindBookmark(TDoc &doc, std::u16string_view name);

// Adds to list, once each, the fields of the kind and type (255: any) whose range shares
// a non-empty stretch with a range of the fragment, or with range when there is none.
void CollectFieldsOfRanges(TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                           uint8_t kind, uint8_t type, std::vector<ObjectHandle> &list);
// Whether the header/footer story holds a code field of one of the types.
bool HasHeaderFooterFieldsOfTypes(TDoc &doc, const TFieldTypeSet &types);

// Bracket an edit of the range from start to end: the begin call lifts out of the text
// the field codes at the range's edges that must survive it (or deletes fields the
// range holds exactly), the end call puts lifted codes back at the position after the
// edit. Both record their changes in the open operation.
void BeginFieldFixup(TDoc &doc, TTextPos start, TTextPos end, bool inserting);
void EndFieldFixup(TDoc &doc, const TTextPos &startAfter, const TTextPos &caretAfter);
