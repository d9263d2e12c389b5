/*
 * Finds the fields a command should act on, from the selection if there is one and otherwise from
 * the caret.
 */
#include "editing/fields/SelectedFields.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/EditStateFlags.h"

std::vector<ObjectHandle> SelectedFieldsOfType(TDoc &doc, uint8_t type)
{
    std::vector<ObjectHandle> fields;
    if (!IsFragmentEmpty(&doc.Selection())) {
        TTextRange none;
        ClearRange(none);
        CollectFieldsOfRanges(doc, &doc.Selection(), none, fkCode, type, fields);
        return fields;
    }
    ObjectHandle field = FindFieldOfType(doc, doc.Caret, type);
    if (field == kNoHandle) {
        // Only when the first search fails do field ends count as inside, so a field around the
        // caret wins over one ending there.
        StateFlagScope closed(doc, {sfFieldEndsInside});
        field = FindFieldOfType(doc, doc.Caret, type);
    }
    if (field != kNoHandle)
        fields.push_back(field);
    return fields;
}
