#pragma once
// Run and paragraph properties of the DOCX writer: every set attribute or field of the
// record it is given, in the model's units.
#include "document/TBorderSet.h"
#include "wordformats/docx/TDocxWriterState.h"

// A drop-cap frame that ends a paragraph's properties.
struct TDocxDropFrame
{
    int32_t Position = 0; // 0 none, 1 drop, 2 in the margin
    int32_t Lines = 0;
    int32_t Distance = 0; // from the text, twips
};

// "auto" for the automatic colour, else RRGGBB in lower case.
AnsiString DocxColorText(int32_t color);
// A bare element for on, "w:val"="0" for off.
void DocxAddToggle(TXML *parent, const AnsiString &name, int32_t value);
void DocxAddValInt(TXML *parent, const AnsiString &name, int32_t value);
void DocxAddVal(TXML *parent, const AnsiString &name, std::string_view value);
// Takes the parent's last child out of the tree and gives it back to the pool.
void DocxRemoveLastChild(TXML *parent);

void DocxWriteRunProps(TDocxWriterState &state, const TCharAttrs &attrs, TXML *parent);
// The "w:pPr" made, or nullptr when nothing is set and no frame is given.
TXML *DocxWriteParProps(TDocxWriterState &state, const TParAttrs &attrs, TXML *parent,
                        const TDocxDropFrame *frame = nullptr);
void DocxWriteBorder(const TBorderLine &line, TXML *element, bool paragraph);
