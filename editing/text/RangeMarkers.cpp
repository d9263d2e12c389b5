/*
 * Finds range markers among the document's fields by the first character of their code text, and
 * makes further ones with the same text.
 */
#include "editing/text/RangeMarkers.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"

#include <memory>

bool IsRangeMarker(const TField *field)
{
    return field && field->Kind == fkCode && !field->CodeText.empty() &&
           field->CodeText[0] == kRangeMarkerLead;
}

std::vector<ObjectHandle> CollectRangeMarkers(TDoc &doc)
{
    UpdateFieldPositions(doc);
    std::vector<ObjectHandle> markers;
    for (ObjectHandle field : doc.FieldRegistry().Fields()) {
        if (IsRangeMarker(doc.Field(field)))
            markers.push_back(field);
    }
    return markers;
}

ObjectHandle CopyRangeMarker(TDoc &doc, ObjectHandle marker)
{
    auto copy = std::make_unique<TField>(fkCode);
    // Without an original the copy's code text stays empty, and IsRangeMarker would not accept it.
    if (const TField *original = doc.Field(marker))
        copy->CodeText = original->CodeText;
    return doc.AddField(std::move(copy));
}
