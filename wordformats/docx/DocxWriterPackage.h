#pragma once
// The package side of the DOCX writer: part roots, content types, relationships and
// media, each part's namespace declarations.
#include "wordformats/docx/TDocxWriterState.h"

#include <string_view>

class TShape;

// The namespace declaration sets put on part roots.
enum TDocxNamespaceSet : int32_t
{
    nsDocument = 0,
    nsCore,
    nsExtended,
    nsSettings,
    nsNumbering,
    nsStyles,
};

// A new part root named rootName whose file is fileName inside the parts' folder.
TXML *DocxNewPart(TDocxWriterState &state, const AnsiString &rootName, const WideString &fileName);
void DocxAddNamespaces(TXML *root, TDocxNamespaceSet set);
// The "Default" of the index, once per package.
void DocxAddDefaultType(TDocxWriterState &state, TDocxDefaultType index);
void DocxAddOverride(TDocxWriterState &state, const AnsiString &partName,
                     const AnsiString &contentType);
// The id of the owner's relationship of that type to the target: an internal target
// related before keeps its id. type beginning with "/" is completed by
// MakeRelationshipType.
AnsiString DocxAddRelationship(TDocxWriterState &state, TXML *owner, std::string_view type,
                               const WideString &target, bool external);
// Stores the source file under the target path unless a stored file has the same bytes;
// name becomes the stored file's name then.
void DocxStoreMedia(TDocxWriterState &state, const WideString &source, const WideString &target,
                    WideString &name);
// The shape's picture as a PNG or JPEG medium related to the current part; empty when the
// picture has no bytes to store.
AnsiString DocxAddPicture(TDocxWriterState &state, TShape &shape);
// A file of the parts' folder stored as it is, related from the current part: the SVG
// picture's own file in the SVG extension.
AnsiString DocxAddMediaFile(TDocxWriterState &state, const WideString &source,
                            TDocxDefaultType type);
// The temporary files and the placeholders' sources go; the media lists are emptied.
void DocxReleaseMedia(TDocxWriterState &state);
