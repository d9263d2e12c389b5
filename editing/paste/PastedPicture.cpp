/*
 * Turns a picture file into a shape anchored inline in a temporary document; picture bytes take
 * the same way after being written to a temporary file. The shape is created first, then its
 * handle is looked up, put as an inline code into the last main paragraph, and the shape is scaled
 * to the room measured at the target's caret.
 */
#include "editing/paste/PastedPicture.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/shapes/PictureFileShapes.h"
#include "document/shapes/TShape.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"
#include "foundation/TempFiles.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/AtomicFile.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

ObjectHandle HandleOf(const TDoc &doc, const TShape *shape)
{
    // Handles start at 1, so the search ends before 0 and a shape that isn't listed gives
    // kNoHandle.
    for (ObjectHandle handle = doc.ShapeHandleCount(); handle > 0; --handle)
        if (doc.Shape(handle) == shape)
            return handle;
    return kNoHandle;
}

} // namespace

void GetInsertionAreaSize(TDoc &doc, int32_t &width, int32_t &height)
{
    const int32_t par = std::clamp(doc.Caret.Par, 0, doc.ParagraphCount() - 1);
    const TSection *section = doc.SectionOfPar(par);
    width = height = 0;
    if (section) {
        const TPageSetup &page = section->PageSetup;
        height = page.PageHeight - page.TopMargin - page.BottomMargin;
        width = page.PageWidth - page.LeftMargin - page.RightMargin;
    }
    if (IsParInTable(doc, par) && !IsRowEndPar(doc, par)) {
        const TPoint cell = GetCellBounds(doc, par);
        const TTableRow *row = GetTableRow(doc, par);
        // A negative margin counts as 0: bounds 1000 to 4000 with margins 100 and -50 leave 2900.
        const int32_t gap =
            row ? std::max(0, row->CellMargins[csLeft]) + std::max(0, row->CellMargins[csRight])
                : 0;
        // Bounds without extent keep the page's text width set above.
        if (cell.y > cell.x)
            width = std::max(0, cell.y - cell.x - gap);
    }
}

bool AddPastedPicture(TDoc &temp, TDoc &target, const WideString &fileName, int32_t flags)
{
    TShape *shape = temp.CreatePictureShapeFromFile(fileName, pftDetect, flags);
    const ObjectHandle handle = shape ? HandleOf(temp, shape) : kNoHandle;
    if (handle == kNoHandle)
        return false;
    TPar &par = *temp.ParagraphAt(temp.MainCount() - 1);
    InsertInlineCode(par.MutableText(), par.ByteOffsetOfChar(0), icObject, uint32_t(handle));
    // The code takes several bytes but counts as one character, so the length set here grows by
    // one.
    par.SetLength(par.Length() + 1);
    int32_t width = 0, height = 0;
    GetInsertionAreaSize(target, width, height);
    shape->FitScale(width, height, false);
    return true;
}

bool AddPastedPictureBytes(TDoc &temp, TDoc &target, std::string_view bytes)
{
    if (bytes.empty())
        return false;
    const WideString name = MakeTempFileName(u".pic");
    if (!platform::WriteFileAtomically(platform::WideToUtf8(name), bytes).ok())
        return false;
    return AddPastedPicture(temp, target, name, kPictureFileNoMessage);
}
