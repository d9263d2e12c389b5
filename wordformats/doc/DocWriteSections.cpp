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

void Put8(std::string &out, uint16_t sprm, int32_t value)
{
    PutWord(out, sprm);
    PutByte(out, static_cast<uint32_t>(value));
}

void Put16(std::string &out, uint16_t sprm, int32_t value)
{
    PutWord(out, sprm);
    PutWord(out, static_cast<uint32_t>(value));
}

void PutColumns(std::string &out, const TSection &section)
{
    const TSectionFormat &format = section.Format;
    const int32_t count = std::clamp(format.ColumnCount, 1, kMaxColumns);
    if (count > 1)
        Put16(out, kSprmSCcolumns, count - 1);
}

void PutColumnDetails(std::string &out, const TSection &section)
{
    const TSectionFormat &format = section.Format;
    const int32_t count = std::clamp(format.ColumnCount, 1, kMaxColumns);
    if (count <= 1)
        return;
    if (format.EqualWidths != 1)
        Put8(out, kSprmSFEvenlySpaced, format.EqualWidths);
    if (format.ColumnGap != kDefaultColumnGap)
        Put16(out, kSprmSDxaColumns, format.ColumnGap);
    TPageSetup setup = section.PageSetup;
    setup.TextWidth = setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    for (int32_t i = 0; i < count; ++i) {
        TColumnGeometry column{};
        GetColumnGeometry(format, setup, i, column);
        PutWord(out, kSprmSDxaColWidth);
        PutByte(out, static_cast<uint32_t>(i));
        PutWord(out, static_cast<uint32_t>(column.Width));
        PutWord(out, kSprmSDxaColSpacing);
        PutByte(out, static_cast<uint32_t>(i));
        PutWord(out, static_cast<uint32_t>(i < count - 1 ? column.Gap : 0));
    }
    if (format.LineBetween != 0)
        Put8(out, kSprmSLBetween, format.LineBetween);
}

void PutPageSetup(std::string &out, const TPageSetup &page)
{
    const TWordSection &defaults = WordDefaultSection();
    if (page.Orientation == poLandscape)
        Put8(out, kSprmSBOrientation, kLandscape);
    Put16(out, kSprmSXaPage, page.PageWidth);
    Put16(out, kSprmSYaPage, page.PageHeight);
    Put16(out, kSprmSDxaLeft, page.LeftMargin);
    Put16(out, kSprmSDxaRight, page.RightMargin);
    Put16(out, kSprmSDyaTop, page.TopMargin);
    Put16(out, kSprmSDyaBottom, page.BottomMargin);
    if (page.HeaderDistance != defaults[kHeaderDistance])
        Put16(out, kSprmSDyaHdrTop, page.HeaderDistance);
    if (page.FooterDistance != defaults[kFooterDistance])
        Put16(out, kSprmSDyaHdrBottom, page.FooterDistance);
    if (page.DifferentFirstPage)
        Put8(out, kSprmSFTitlePage, 1);
    if (page.SuppressEndnotes)
        Put8(out, kSprmSFEndnote, 0);
}

void PutNumbering(std::string &out, const TSection &section)
{
    Put8(out, kSprmSNfcPgn, PageNumberFormatToNfc(static_cast<uint8_t>(section.PageNumberFormat)));
    if (section.PageNumberStart != -1) {
        Put8(out, kSprmSFPgnRestart, 1);
        Put16(out, kSprmSPgnStart97, section.PageNumberStart);
    }
    const TNoteSettings &foot = section.Footnotes;
    Put8(out, kSprmSFpc, foot.Position);
    Put16(out, kSprmSNfcFtnRef, foot.NumberFormat);
    Put16(out, kSprmSNFtn, foot.StartNumber);
    Put8(out, kSprmSRncFtn, foot.Restart);
    const TNoteSettings &end = section.Endnotes;
    Put16(out, kSprmSNfcEdnRef, end.NumberFormat);
    Put16(out, kSprmSNEdn, end.StartNumber);
    Put8(out, kSprmSRncEdn, end.Restart);
    const TPageSetup &page = section.PageSetup;
    if (page.LineNumberStep > 0) {
        Put16(out, kSprmSNLnnMod, page.LineNumberStep);
        Put8(out, kSprmSLnc, page.LineNumberRestart);
        Put16(out, kSprmSDxaLnn, page.LineNumberDistance);
        Put16(out, kSprmSLnnMin, page.LineNumberStart - 1);
    }
}

// breakKind: that of the section before this one (its own for the first).
std::string Sepx(const TSection &section, uint8_t breakKind)
{
    std::string sprms;
    PutPageSetup(sprms, section.PageSetup);
    PutColumns(sprms, section);
    if (const uint8_t bkc = DocSectionBreakToBkc(breakKind); bkc != kNewPageBkc)
        Put8(sprms, kSprmSBkc, bkc);
    PutColumnDetails(sprms, section);
    PutNumbering(sprms, section);
    std::string sepx;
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
    PutLong(cps, 0);
    const TSection *previous = nullptr;
    for (const auto &[cp, section] : writer.Sections) {
        const TSection *own = section ? section : writer.Doc.Sections().front();
        const uint8_t breakKind = (previous ? previous : own)->Format.BreakFlag;
        PutLong(cps, static_cast<uint32_t>(cp));
        PutWord(seds, kNoFile);
        PutLong(seds, static_cast<uint32_t>(writer.Main->Position()));
        PutWord(seds, kNoFile);
        PutLong(seds, 0);
        writer.Main->Write(Sepx(*own, breakKind));
        previous = own;
    }
    DocWriteTableBlock(writer, DocFibBlockOffset(fbPlcfSed), cps + seds);
}
