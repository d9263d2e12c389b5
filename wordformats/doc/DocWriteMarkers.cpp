/*
 * Sends the marker codes met in the text walk to the writers of fields, bookmarks, notes and
 * shapes, according to the field's kind. A begin code puts the marker on Markers.Open, and an end
 * code takes it off and runs the matching end step. DocCloseOpenMarkers does the same for what is
 * left when a range stops inside a marker.
 */
#include "wordformats/doc/DocWriteMarkers.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/TField.h"
#include "wordformats/doc/DocWriteBookmarks.h"
#include "wordformats/doc/DocWriteDrawings.h"
#include "wordformats/doc/DocWriteFields.h"
#include "wordformats/doc/DocWriteNotes.h"

#include <algorithm>

namespace {

void BeginMarker(TDocWriter &writer, TStyleGroup &group, ObjectHandle marker, const TField &field,
                 const TTextPos &at)
{
    switch (field.Kind) {
    case fkCode:
        DocBeginField(writer, group, marker, field, at);
        break;
    case fkBookmark:
        if (!(field.Flags & kBookmarkHidden))
            DocBeginBookmark(writer, marker, field.CodeText);
        break;
    case fkNoteReference:
        DocBeginNoteReference(writer, group, marker, field);
        break;
    case fkNoteMark:
        DocBeginNoteMark(writer, group, at.Par);
        break;
    case fkShape:
        if (const auto anchor = WriteShapeAnchor(writer, field.Shape,
                                                 static_cast<TStoryPart>(writer.Markers.Story)))
            DocWriteObjectChar(writer, group, *anchor);
        break;
    default:
        break;
    }
    // Pushed for every kind, including those that wrote nothing, so a hidden bookmark's end still
    // reaches DocEndBookmark.
    writer.Markers.Open.push_back(marker);
}

void EndMarker(TDocWriter &writer, TStyleGroup &group, ObjectHandle marker, const TField &field)
{
    switch (field.Kind) {
    case fkCode:
        DocEndField(writer, group, marker, field);
        break;
    case fkBookmark:
        DocEndBookmark(writer, marker);
        break;
    case fkNoteReference:
    case fkNoteMark:
        DocEndNoteReference(writer, group);
        break;
    default:
        break;
    }
}

} // namespace

void DocWriteMarkerCode(TDocWriter &writer, TStyleGroup &group, uint8_t code, ObjectHandle marker,
                        const TTextPos &at)
{
    const TField *field = DocMarkerField(writer, marker);
    if (field == nullptr)
        return;
    if (code == icFieldBegin)
        return BeginMarker(writer, group, marker, *field, at);
    std::vector<ObjectHandle> &open = writer.Markers.Open;
    // Markers may overlap instead of nesting, so the end is searched for in the whole list, from
    // the latest opened back.
    const auto it = std::find(open.rbegin(), open.rend(), marker);
    if (it == open.rend())
        return;
    // A reverse iterator's base() lies one element further on, so next(it).base() is the element
    // found: with 5, 7, 9 open and 7 ending, it erases 7 and not 9.
    open.erase(std::next(it).base());
    EndMarker(writer, group, marker, *field);
}

void DocCloseOpenMarkers(TDocWriter &writer, TStyleGroup &group)
{
    std::vector<ObjectHandle> &open = writer.Markers.Open;
    while (!open.empty()) {
        const ObjectHandle marker = open.back();
        // Removed before the field is looked up, so a marker without a field cannot keep the loop
        // going.
        open.pop_back();
        if (const TField *field = DocMarkerField(writer, marker))
            EndMarker(writer, group, marker, *field);
    }
}
