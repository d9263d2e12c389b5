/*
 * Turns each section of the written text into a length-prefixed list of SPRMs in the WordDocument
 * stream and gathers the start of each list into one block for the table stream. DocWriteSections
 * walks the writer's section list in order. For each section Sepx runs the Put helpers, which
 * append to one shared string, so their call order is the order in the file. Several properties
 * are written only when they differ from the format's default.
 */
#include "wordformats/doc/DocWriteSections.h"

#include "document/TDoc.h"
#include "document/TSection.h"
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/WordFormatDefaults.h"
#include "wordformats/doc/WordNumberFormats.h"

#include <algorithm>

namespace {

constexpr size_t kHeaderDistance = 7; // places in the default section record
constexpr size_t kFooterDistance = 8;
constexpr uint8_t kLandscape = 2;
constexpr uint8_t kNewPageBkc = 2;
constexpr int32_t kDefaultColumnGap = 720;

void PutColumns(std::string &out, const TSection &section)
{
    const TSectionFormat &format = section.Format;
    // Stored as the count less one: three columns give 2, while a single column, or a count below
    // 1, writes nothing.
    const int32_t count = std::clamp(format.ColumnCount, 1, kMaxColumns);
    if (count > 1)
        PutValue(out, kSprmSCcolumns, 2, count - 1);
}

void PutColumnDetails(std::string &out, const TSection &section)
{
    const TSectionFormat &format = section.Format;
    const int32_t count = std::clamp(format.ColumnCount, 1, kMaxColumns);
    if (count <= 1)
        return;
    if (format.EqualWidths != 1)
        PutValue(out, kSprmSFEvenlySpaced, 1, format.EqualWidths);
    if (format.ColumnGap != kDefaultColumnGap)
        PutValue(out, kSprmSDxaColumns, 2, format.ColumnGap);
    TPageSetup setup = section.PageSetup;
    setup.TextWidth = setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    for (int32_t i = 0; i < count; ++i) {
        TColumnGeometry column{};
        GetColumnGeometry(format, setup, i, column);
        // The operand is three bytes, the column index and a 16-bit value, a size PutValue does
        // not write, so it is put together by hand. The last column's spacing is 0 because no
        // column follows it.
        PutWord(out, kSprmSDxaColWidth);
        PutByte(out, static_cast<uint32_t>(i));
        PutWord(out, static_cast<uint32_t>(column.Width));
        PutWord(out, kSprmSDxaColSpacing);
        PutByte(out, static_cast<uint32_t>(i));
        PutWord(out, static_cast<uint32_t>(i < count - 1 ? column.Gap : 0));
    }
    if (format.LineBetween != 0)
        PutValue(out, kSprmSLBetween, 1, format.LineBetween);
}

void PutPageSetup(std::string &out, const TPageSetup &page)
{
    const TWordSection &defaults = WordDefaultSection();
    if (page.Orientation == poLandscape)
        PutValue(out, kSprmSBOrientation, 1, kLandscape);
    PutValue(out, kSprmSXaPage, 2, page.PageWidth);
    PutValue(out, kSprmSYaPage, 2, page.PageHeight);
    PutValue(out, kSprmSDxaLeft, 2, page.LeftMargin);
    PutValue(out, kSprmSDxaRight, 2, page.RightMargin);
    PutValue(out, kSprmSDyaTop, 2, page.TopMargin);
    PutValue(out, kSprmSDyaBottom, 2, page.BottomMargin);
    if (page.HeaderDistance != defaults[kHeaderDistance])
        PutValue(out, kSprmSDyaHdrTop, 2, page.HeaderDistance);
    if (page.FooterDistance != defaults[kFooterDistance])
        PutValue(out, kSprmSDyaHdrBottom, 2, page.FooterDistance);
    if (page.DifferentFirstPage)
        PutValue(out, kSprmSFTitlePage, 1, 1);
    // The flag says that endnotes are shown here, the opposite of the setting, so 0 is written to
    // suppress them.
    if (page.SuppressEndnotes)
        PutValue(out, kSprmSFEndnote, 1, 0);
}

void PutNumbering(std::string &out, const TSection &section)
{
    PutValue(out, kSprmSNfcPgn, 1,
             PageNumberFormatToNfc(static_cast<uint8_t>(section.PageNumberFormat)));
    // At -1 neither the restart flag nor a start number is written, so the page numbers run on
    // from the section before.
    if (section.PageNumberStart != -1) {
        PutValue(out, kSprmSFPgnRestart, 1, 1);
        PutValue(out, kSprmSPgnStart97, 2, section.PageNumberStart);
    }
    const TNoteSettings &foot = section.Footnotes;
    PutValue(out, kSprmSFpc, 1, foot.Position);
    PutValue(out, kSprmSNfcFtnRef, 2, foot.NumberFormat);
    PutValue(out, kSprmSNFtn, 2, foot.StartNumber);
    PutValue(out, kSprmSRncFtn, 1, foot.Restart);
    const TNoteSettings &end = section.Endnotes;
    PutValue(out, kSprmSNfcEdnRef, 2, end.NumberFormat);
    PutValue(out, kSprmSNEdn, 2, end.StartNumber);
    PutValue(out, kSprmSRncEdn, 1, end.Restart);
    const TPageSetup &page = section.PageSetup;
    if (page.LineNumberStep > 0) {
        PutValue(out, kSprmSNLnnMod, 2, page.LineNumberStep);
        PutValue(out, kSprmSLnc, 1, page.LineNumberRestart);
        PutValue(out, kSprmSDxaLnn, 2, page.LineNumberDistance);
        // Stored one below the first number, so lines counted from 1 give 0.
        PutValue(out, kSprmSLnnMin, 2, page.LineNumberStart - 1);
    }
}

// breakKind: that of the section before this one (its own for the first).
std::string Sepx(const TSection &section, uint8_t breakKind)
{
    std::string sprms;
    PutPageSetup(sprms, section.PageSetup);
    PutColumns(sprms, section);
    if (const uint8_t bkc = DocSectionBreakToBkc(breakKind); bkc != kNewPageBkc)
        PutValue(sprms, kSprmSBkc, 1, bkc);
    PutColumnDetails(sprms, section);
    PutNumbering(sprms, section);
    std::string sepx;
    // The length counts the SPRMs alone, not its own two bytes.
    PutWord(sepx, static_cast<uint32_t>(sprms.size()));
    return sepx + sprms;
}

} // namespace

uint8_t DocSectionBreakToBkc(uint8_t kind)
{
    switch (kind) {
    case sbContinuous:
        return 0;
    case sbNewPage:
        return kNewPageBkc;
    case sbEvenPage:
        return 3;
    default:
        return 4;
    }
}

void DocWriteSections(TDocWriter &writer)
{
    constexpr uint32_t kNoFile = 0;
    std::string cps;
    std::string seds;
    // The PLC holds one CP more than it has records: 0, then the CP after each section. Two
    // sections give three CPs of 4 bytes and two records of 12, 36 bytes in all. Two strings are
    // kept because the CPs must all come before the records.
    PutLong(cps, 0);
    const TSection *previous = nullptr;
    for (const auto &[cp, section] : writer.Sections) {
        // A null entry stands for the document's first section, so the document must then have at
        // least one.
        const TSection *own = section ? section : writer.Doc.Sections().front();
        const uint8_t breakKind = (previous ? previous : own)->Format.BreakFlag;
        PutLong(cps, static_cast<uint32_t>(cp));
        PutWord(seds, kNoFile);
        // Read before the SEPX is written, since the record must point to its first byte.
        PutLong(seds, static_cast<uint32_t>(writer.Main->Position()));
        PutWord(seds, kNoFile);
        PutLong(seds, 0);
        writer.Main->Write(Sepx(*own, breakKind));
        previous = own;
    }
    DocWriteTableBlock(writer, DocFibBlockOffset(fbPlcfSed), cps + seds);
}
