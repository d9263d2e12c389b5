#pragma once
// The Index dialog's preview: the built-in sample document (56 entries of terms from A to
// D over several pages) takes the active document's styles, gets a page as wide as the
// preview, builds its index from the code, keeps only the index in columns, and its page is
// painted.
#include "dialogs/insert/IndexCodeBuilder.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

class QImage;
class TDoc;

constexpr int32_t kIndexPreviewGap = 144;      // twips between columns and at the sides
constexpr int32_t kIndexPreviewHeight = 31680; // twips

// The code the preview builds: no identifier and no bookmark, and "Auto" columns as many
// as the active document's section at the caret has.
WideString IndexPreviewCode(TDoc &active, IndexChoices choices, bool columnsAllowed);
// The sample document with its index built from code on a page widthTwips wide; null when
// the sample does not load.
std::unique_ptr<TDoc> BuildIndexPreviewDocument(TDoc &active, const WideString &code,
                                                int32_t widthTwips);
// The preview picture for a preview widthPixels wide; false when nothing could be painted.
bool RenderIndexPreview(TDoc &active, const WideString &code, int32_t widthPixels, QImage &image);
