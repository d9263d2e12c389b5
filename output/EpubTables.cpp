// Tables, pictures and symbol glyphs inside the ePub chapters. A table is laid on the grid
// of its distinct cell edges; pictures become files in Ops/images (stored JPEGs and PNGs
// copied as they are, others drawn), equal files are kept once.
#include "document/TDoc.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/TDocGraphic.h"
#include "document/shapes/TShape.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "files/html/HtmlVocabulary.h"
#include "files/html/HtmlWriterPictures.h"
#include "foundation/FileFacts.h"
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/PaletteBitmaps.h"
#include "foundation/pictures/TPNGImage.h"
#include "output/EpubNumbers.h"
#include "output/EpubRun.h"
#include "platform/JpegEncoder.h"
#include "platform/Unicode.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

using epub_numbers::Num;

namespace {

// Row heights are in em of 22 half points, as the cell paddings are: 440 twips give 2em.
constexpr int32_t kCellBase = 22;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Gives the index of a position in the grid's edges. With edges 0, 1000 and 2000, position 1400
// gives 1; at equal distance the lower index wins. An empty list gives 0.
int32_t ColumnOf(const std::vector<int32_t> &edges, int32_t position)
{
    for (size_t k = 0; k < edges.size(); ++k)
        if (TwipsNearlyEqual(edges[k], position))
            return static_cast<int32_t>(k);
    // Not an edge (edges closer than 4 twips were merged): the nearest one.
    int32_t best = 0;
    for (size_t k = 1; k < edges.size(); ++k)
        if (std::abs(edges[k] - position) < std::abs(edges[static_cast<size_t>(best)] - position))
            best = static_cast<int32_t>(k);
    return best;
}

// Compares right edges instead of cell indexes, because rows may be divided differently and the
// same index can lie in another column.
bool HasMergedAwayAt(const TTableRow &row, int32_t rightEdge)
{
    for (int32_t c = 0; c < row.CellCount && c < kMaxTableCells; ++c)
        if (TwipsNearlyEqual(row.Cells[c].RightEdge, rightEdge) && IsMergedAway(row.Cells[c]))
            return true;
    return false;
}

// The cell's own margin comes first, then the row's, then 0 when both are unset.
int32_t Margin(const TTableRow &row, const TTableCell &cell, int side)
{
    int32_t value = cell.Margins[side];
    if (value == kUnsetTableValue)
        value = row.CellMargins[side];
    return value == kUnsetTableValue ? 0 : value;
}

// An empty cell without border for grid columns that a row doesn't reach at its left or right end.
// It adds its style to the run's list if needed.
AnsiString Filler(TEpubRun &run, int32_t columns)
{
    return "<td colspan=\"" + Num(columns) + "\" class=\"td" +
           Num(EpubAddStyle(run.CellStyles, "border:none")) + "\"></td>";
}

// Builds the declarations of a cell. The text is also the key in EpubAddStyle, so cells that look
// alike share one class as long as the order here stays fixed.
AnsiString CellStyle(const TTableRow &row, const TTableCell &cell)
{
    AnsiString style = EpubPadding(Margin(row, cell, csTop), Margin(row, cell, csRight),
                                   Margin(row, cell, csBottom), Margin(row, cell, csLeft));
    if (cell.Background != kNoCellBackground)
        style += "background:" + ColorToHtml(static_cast<uint32_t>(cell.Background)) + ";";
    // EpubBorders reads the sides left, right, top, bottom, which is not the order EpubPadding
    // takes above.
    const int32_t types[4] = {cell.Borders[csLeft].Type, cell.Borders[csRight].Type,
                              cell.Borders[csTop].Type, cell.Borders[csBottom].Type};
    const int32_t colors[4] = {cell.Borders[csLeft].Color, cell.Borders[csRight].Color,
                               cell.Borders[csTop].Color, cell.Borders[csBottom].Color};
    style += EpubBorders(types, colors);
    while (!style.empty() && style.back() == ';')
        style.pop_back();
    return style;
}

} // namespace

// Writes the table around CurrentPar into Lines and leaves CurrentPar on the paragraph after it.
// If no rows are found, the paragraph is written as ordinary text.
void WriteEpubTable(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    TTextRange range;
    const std::vector<TTableRow *> rows = GetTableRows(doc, run.CurrentPar, range);
    if (rows.empty()) {
        WriteEpubParagraphs(run, run.CurrentPar);
        return;
    }
    const std::vector<int32_t> edges = GetTableColumnEdges(doc, run.CurrentPar, &rows, true);
    // Four edges make three columns; the minimum of 1 covers a grid with fewer than two edges.
    const int32_t gridColumns = std::max<int32_t>(1, static_cast<int32_t>(edges.size()) - 1);
    bool anyHeight = false;
    bool anyFull = false;
    // One row with a height gives each written row an extra narrow cell at the end. A row is full
    // when it has as many cells as the grid has columns, counting the merged-away ones.
    for (const TTableRow *row : rows) {
        anyHeight = anyHeight || row->Height != 0;
        int32_t cells = 0;
        for (int32_t c = 0; c < row->CellCount && c < kMaxTableCells; ++c)
            ++cells;
        anyFull = anyFull || cells == gridColumns;
    }
    run.Lines.push_back("<table style=\"border-spacing:0;border-collapse:collapse\">");
    int32_t par = std::max(range.Start.Par, run.CurrentPar);
    for (size_t r = 0; r < rows.size() && par <= range.End.Par; ++r) {
        const TTableRow &row = *rows[r];
        const int32_t height = std::abs(row.Height);
        run.Lines.push_back(height != 0
                                ? "<tr style=\"height:" + TwipsToEm(height, kCellBase) + "\">"
                                : AnsiString("<tr>"));
        const int32_t leftColumn = ColumnOf(edges, row.LeftEdge);
        if (leftColumn > 0)
            run.Lines.push_back(Filler(run, leftColumn));
        // Holds the right edge of the cell before, which is the left edge of the next one.
        int32_t previous = row.LeftEdge;
        for (int32_t c = 0; c < row.CellCount && c < kMaxTableCells; ++c) {
            // A row can run out of paragraphs before its cell descriptions end; going on would
            // take content from the following row.
            if (par > range.End.Par || IsRowEndPar(doc, par))
                break;
            TTextRange cellRange;
            GetCellRange(doc, par, cellRange);
            const TTableCell &cell = row.Cells[c];
            // A merged-away cell gets no markup, since the rowspan of the cell above covers its
            // place. It still moves previous and par on, or the cells after it would get the wrong
            // column and text.
            if (!IsMergedAway(cell)) {
                static const char *const valign[] = {"top", "middle", "bottom"};
                AnsiString start = AnsiString("<td  valign=\"") +
                                   valign[std::clamp(cell.VerticalAlignment, 0, 2)] + "\"";
                if (cell.MergeStart) {
                    // Counts down while the next row has a merged-away cell at the same right
                    // edge. If r is 2 and rows 3 and 4 match, below stops at 5 and the rowspan is
                    // 3.
                    size_t below = r + 1;
                    while (below < rows.size() && HasMergedAwayAt(*rows[below], cell.RightEdge))
                        ++below;
                    start += " rowspan=\"" + Num(static_cast<int64_t>(below - r)) + "\"";
                }
                // With edges 0, 1000, 2000 and 3000, a cell from 1000 to 3000 gives 3 - 1 = 2
                // columns. A difference of 1 or less needs no colspan.
                const int32_t columns = ColumnOf(edges, cell.RightEdge) - ColumnOf(edges, previous);
                if (columns > 1)
                    start += " colspan=\"" + Num(columns) + "\"";
                start +=
                    " class=\"td" + Num(EpubAddStyle(run.CellStyles, CellStyle(row, cell))) + "\">";
                run.Lines.push_back(start);
                // WriteEpubParagraphs is given just the last paragraph, so its start has to be set
                // here first.
                run.CurrentPar = cellRange.Start.Par;
                WriteEpubParagraphs(run, cellRange.End.Par);
                run.Lines.push_back("</td>");
            }
            previous = cell.RightEdge;
            par = cellRange.End.Par + 1;
        }
        const int32_t lastColumn = static_cast<int32_t>(edges.size()) - 1;
        if (const int32_t rest = lastColumn - ColumnOf(edges, previous); rest > 0)
            run.Lines.push_back(Filler(run, rest));
        // The extra cell carries the row's height. Rows without a height get it too, with height
        // 0, so that the rows agree in their number of columns.
        if (anyHeight)
            run.Lines.push_back(
                "<td class=\"td" +
                Num(EpubAddStyle(run.CellStyles, "width:0;height:" + TwipsToEm(height, kCellBase) +
                                                     ";border:none")) +
                "\"></td>");
        run.Lines.push_back("</tr>");
        // Passes any paragraphs left in the row and then its end mark, so par stands at the first
        // cell of the next row.
        while (par <= range.End.Par && !IsRowEndPar(doc, par))
            ++par;
        ++par;
    }
    // If no row has a cell for every grid column, some columns may exist only inside colspans.
    // This row of height 0 gives each of them a cell of its own.
    if (!anyFull) {
        run.Lines.push_back("<tr style=\"height:0;border:none\">");
        const AnsiString none =
            "<td class=\"td" + Num(EpubAddStyle(run.CellStyles, "border:none")) + "\"></td>";
        for (int32_t k = 0; k < gridColumns; ++k)
            run.Lines.push_back(none);
        if (anyHeight)
            run.Lines.push_back("<td class=\"td" +
                                Num(EpubAddStyle(run.CellStyles, "width:0;border:none")) +
                                "\"></td>");
        run.Lines.push_back("</tr>");
    }
    run.Lines.push_back("</table>");
    // Set from the table's range, because the cells have moved CurrentPar along while they were
    // written.
    run.CurrentPar = range.End.Par + 1;
}

namespace {

// Succeeds only if all bytes were written and the file closed without error. The close comes first
// in the condition, so the file is closed after a short write too.
bool SaveBytes(const AnsiString &path, std::string_view bytes)
{
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// The picture's pixels, decoded (raster, SVG) or drawn (metafile).
QImage PictureImage(TShape &shape)
{
    TBitmap bitmap = shape.Picture().RenderToBitmap();
    return bitmap.ToImage();
}

// An image that couldn't be made becomes one white pixel, so there is still a PNG for the markup
// to refer to.
AnsiString PaletteBytes(QImage image)
{
    if (image.isNull())
        image = QImage(1, 1, QImage::Format_RGB32), image.fill(Qt::white);
    TBitmap bitmap = TBitmap::FromImage(image);
    ConvertToPaletteBitmap(bitmap);
    return TPNGImage(std::move(bitmap)).SaveToBytes();
}

// Converts a wrap distance to em; unset and zero both give "0". A distance of 180 twips at base 24
// gives .75em.
AnsiString WrapEm(const TShapeProps &props, int32_t number, int32_t base)
{
    const int32_t value = props.GetProp(number);
    if (value == kPropUnset || value == 0)
        return "0";
    return TwipsToEm(value / kEmuPerTwip, base);
}

// Counts 96 pixels to the inch of 1440 twips and cuts off the fraction: 1440 gives 96, 100 gives
// 6. The 64-bit product can't overflow.
int32_t Pixels(int32_t twips)
{
    return static_cast<int32_t>(static_cast<int64_t>(twips) * 96 / 1440);
}

} // namespace

// Saves the picture's file, lists it for the package and returns its img element. The steps depend
// on each other: the bytes decide whether an earlier file is reused, and that decides the name in
// the markup.
AnsiString WriteEpubPicture(TEpubRun &run, TShape &shape, int32_t par, bool inTable)
{
    TDoc &doc = run.Doc;
    TDocGraphic &picture = shape.Picture();
    // Noted before the picture is read, so that it can be put back into this state at the end if
    // memory is over the limit.
    const bool wasUnloaded = picture.Unloaded();
    ObjectHandle handle = kNoHandle;
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
        if (doc.Shape(h) == &shape) {
            handle = h;
            break;
        }
    // Without a cover CoverShape is kNoHandle; the first test keeps a shape whose handle wasn't
    // found from matching it.
    const bool cover = handle != kNoHandle && handle == run.CoverShape;
    AnsiString id;
    if (cover) {
        id = "cover";
    } else {
        ++run.PictureCounter;
        id = "img" + Num(run.PictureCounter);
    }
    std::filesystem::create_directories(run.Folder + "Ops/images");
    AnsiString bytes;
    AnsiString fileName;
    AnsiString mediaType;
    QImage decoded;
    // The cover becomes a .jpg whatever its kind. A stored JPEG is copied, and decoded then stays
    // null, which matters for the size below.
    if (picture.ImageKind == gkJpeg || cover) {
        fileName = id + ".jpg";
        mediaType = "image/jpeg";
        if (picture.ImageKind == gkJpeg) {
            bytes = picture.ReadSourceBytes();
        } else {
            decoded = PictureImage(shape);
            if (!decoded.isNull())
                bytes = platform::EncodeJpeg(decoded.convertToFormat(QImage::Format_RGB32));
        }
    } else {
        fileName = id + ".png";
        mediaType = "image/png";
        const AnsiString source =
            picture.ImageKind == gkPng ? picture.ReadSourceBytes() : AnsiString();
        const TBitmap *graphic =
            picture.ImageKind == gkPng ? picture.GetGraphicForExport() : nullptr;
        // Only a stored PNG can be copied as a .png; other raster files are drawn again.
        if (picture.ImageKind == gkPng && source.starts_with(kPngSignature) &&
            !(graphic && graphic->BitsPerPixel() == 4)) {
            bytes = source;
        } else {
            decoded = PictureImage(shape);
            bytes = PaletteBytes(decoded);
        }
    }
    // The size in pixels of the file as written: that of the image drawn here, else the size the
    // picture reports.
    TPoint own = picture.DecodedSize();
    if (!decoded.isNull())
        own = {decoded.width(), decoded.height()};
    const AnsiString path = run.Folder + "Ops/images/" + fileName;
    SaveBytes(path, bytes);
    run.PictureItems.push_back({id, "images/" + fileName, mediaType});
    // The cover and pictures of the cover chapter are neither compared nor remembered, so their
    // files are not shared.
    if (!cover && !run.InCoverChapter) {
        // Size and checksum only narrow the search. Different pictures can agree in both, so
        // FilesEqual decides, and it needs the new file on disk already.
        const std::pair<size_t, uint32_t> digest{bytes.size(), Crc32Update(0, bytes)};
        const auto [first, last] = run.WrittenPictures.equal_range(digest);
        bool duplicate = false;
        for (auto it = std::make_reverse_iterator(last); it != std::make_reverse_iterator(first);
             ++it) {
            if (FilesEqual(platform::Utf8ToWide(run.Folder + "Ops/images/" + it->second),
                           platform::Utf8ToWide(path))) {
                // Takes back the file, the number and the list entry of this picture. The entry is
                // the last one, added just above, and the next picture gets the freed number.
                std::filesystem::remove(path);
                --run.PictureCounter;
                run.PictureItems.pop_back();
                fileName = it->second;
                duplicate = true;
                break;
            }
        }
        if (!duplicate)
            run.WrittenPictures.emplace(digest, fileName);
    }
    if (wasUnloaded && IsPictureMemoryOverLimit())
        picture.SetUnloaded(true);

    const TShapeProps &props = shape.Props;
    const bool fullPage = props.FitToTextWidth || run.FullPageShapes.count(handle) > 0;
    // The markup keeps the last attribute's quote open: each addition starts by closing it, and
    // the return closes the final one.
    AnsiString markup = "<img src=\"images/" + fileName;
    auto [width, height] = shape.ScaledSize();
    const bool floating = props.WrapKind != kWrapInline;
    if (floating) {
        const ShapeRect &rect = props.Rect;
        // A floating picture takes the size of its rectangle if all four sides are set, else the
        // scaled size stays.
        if (rect.Left != kPropUnset && rect.Right != kPropUnset && rect.Top != kPropUnset &&
            rect.Bottom != kPropUnset) {
            width = rect.Right - rect.Left;
            height = rect.Bottom - rect.Top;
        }
    }
    // Cleared where percentages in the style already set the size, since fixed width and height
    // would compete with them.
    bool sized = true;
    if (fullPage && inTable) {
        markup += "\" style=\"width:100%;max-height:100%";
        sized = false;
    } else if (run.InCoverChapter) {
        // The longer side fills the page: a tall picture takes the full height, a wide or square
        // one the full width.
        markup += width < height ? "\" style=\"height:100%;max-width:100%"
                                 : "\" style=\"width:100%;max-height:100%";
        sized = false;
    } else if (floating) {
        const int32_t base = EpubSlotBaseSize(run, par);
        const int32_t align = props.GetProp(kSpPosH);
        const AnsiString top = WrapEm(props, kSpWrapDistTop, base);
        const AnsiString bottom = WrapEm(props, kSpWrapDistBottom, base);
        // The margins place the block: 0 on the aligned side and auto on the other push it there,
        // and auto on both centers it. With text at its sides the picture floats instead.
        if (props.WrapKind == kWrapTopBottom) {
            markup += "\" style=\"display:block;margin:" + top + " " +
                      (align == kPosRight ? AnsiString("0") : AnsiString("auto")) + " " + bottom +
                      " " + (align == kPosLeft ? AnsiString("0") : AnsiString("auto"));
        } else {
            // Only right alignment floats right; the rest, centered ones included, float left. The
            // wrap distance goes on the side facing the text and the outer side gets 0.
            const bool right = align == kPosRight;
            markup +=
                AnsiString("\" style=\"float:") + (right ? "right" : "left") + ";margin:" + top +
                " " + (right ? AnsiString("0") : WrapEm(props, kSpWrapDistRight, base)) + " " +
                bottom + " " + (right ? WrapEm(props, kSpWrapDistLeft, base) : AnsiString("0"));
        }
    }
    if (sized) {
        const int32_t w = Pixels(width);
        const int32_t h = Pixels(height);
        // The attributes are left out when the file already has this size, or when a side comes to
        // zero pixels. A width of 2880 twips is 192 pixels.
        if (w > 0 && h > 0 && (w != own.x || h != own.y))
            markup += "\" width=\"" + Num(w) + "\" height=\"" + Num(h);
    }
    return markup + "\" alt=\"" + fileName + "\"/>";
}

// Returns just the file name of a picture of the character, drawing it on first use; the caller
// makes the markup.
AnsiString WriteEpubSymbolGlyph(TEpubRun &run, char16_t code, const TCharAttrs &format)
{
    // The key holds the five attributes kept here and clears the rest, so a difference in
    // underline, for example, doesn't produce a second file.
    TCharAttrs key;
    ClearCharAttrs(key);
    for (int attr : {caFont, caSize, caBold, caItalic, caColor})
        key[attr] = format[attr];
    for (const TEpubGlyph &glyph : run.Glyphs)
        if (glyph.Code == code && CharAttrsEqual(glyph.Key, key))
            return glyph.FileName;
    const TRegFont *font = FontManagerExists() && key[caFont] != kUnsetCharAttr
                               ? FontManager().Font(static_cast<ObjectHandle>(key[caFont]))
                               : nullptr;
    // An unset or automatic color is drawn as color 0.
    const bool colored = key[caColor] != kUnsetCharAttr && key[caColor] != kAutoColor;
    const AnsiString png =
        DrawSymbolGlyphPng(font ? font->name : WideString(), key,
                           colored ? static_cast<uint32_t>(key[caColor]) : 0, code);
    // Shares the counter with WriteEpubPicture, so their ids and file names can't clash.
    ++run.PictureCounter;
    const AnsiString id = "img" + Num(run.PictureCounter);
    const AnsiString name = id + ".png";
    std::filesystem::create_directories(run.Folder + "Ops/images");
    SaveBytes(run.Folder + "Ops/images/" + name, png);
    run.PictureItems.push_back({id, "images/" + name, "image/png"});
    run.Glyphs.push_back({key, code, name});
    return name;
}
