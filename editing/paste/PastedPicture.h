#pragma once
// Pictures that a paste brings: a picture file, or the bytes of a picture another program
// offers, become an inline picture in the temporary document, scaled to fit the area a
// picture may take at the target's caret.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

class TDoc;

// TDoc.GetInsertionAreaSize, in twips: the height of the caret section's text area; the
// width of the caret's cell when it lies in a table, else of the page's text.
void GetInsertionAreaSize(TDoc &doc, int32_t &width, int32_t &height);
// Makes a picture of the file (its type recognised from its bytes) and anchors it inline
// at the start of temp's last paragraph, fitted to target's insertion area; flags: those
// of TDoc::CreatePictureShapeFromFile. False when no loader takes the file.
bool AddPastedPicture(TDoc &temp, TDoc &target, const WideString &fileName, int32_t flags);
// The same for picture bytes, kept in a file of the run's temporary folder.
bool AddPastedPictureBytes(TDoc &temp, TDoc &target, std::string_view bytes);
