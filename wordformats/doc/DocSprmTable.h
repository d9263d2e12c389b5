#pragma once
// What the SPRMs the reader understands do, as data: one row per effect with its Word
// 97-2003 code and its Word 6/95 code. Every other code is passed over by its length.
#include <cstdint>

enum class TDocSprm : uint8_t
{
    None,
    // Character properties.
    CDeleted, CData, COle2, CBold, CItalic, CStrike, COutline, CShadow, CSmallCaps, CAllCaps,
    CEngrave, CEmboss, CDoubleStrike, CSpecial, CObject, CFontHint, CHighlightIco, CUnderline,
    CColorIco, CVerticalPos, CRaise, CKerning, CScale, CLanguage, CPictureBulletFlag,
    CCharStyle, CSize, CFont, CEastAsianFont, CObjectLocation, CColor, CUnderlineColor,
    CPictureBulletIndex, CPictureLocation, CSymbol, CSpacing, CHighlightShd, CPictureScale,
    // Paragraph properties.
    PStyle, PAlignment, PKeepTogether, PKeepWithNext, PPageBreakBefore, PNoLineNumbers,
    PNoHyphenation, PContextualSpacing, PWidowControl, PInTable, PRowEnd, PSpaceBeforeAuto,
    PSpaceAfterAuto, PListLevel, PNumberingLevel, POutlineLevel, PDropCap, PListOverride,
    PNumbering, PLineSpacing, PBorderTop, PBorderLeft, PBorderBottom, PBorderRight,
    PBorderBetween, PBorderTopBrc, PBorderLeftBrc, PBorderBottomBrc, PBorderRightBrc,
    PBorderBetweenBrc, PHugeList, PRightIndent, PLeftIndent, PFirstIndent, PDropCapDistance,
    PSpaceBefore, PSpaceAfter, PTabsStored, PTabsChange, PShading,
    // Table row properties.
    TAlignment, TLeftEdge, TGapHalf, TCantSplit, THeaderRow, TBorders80, TBorders, THeight,
    TDefTable, TCellShading80, TCellShading, TBorderColorTop, TBorderColorLeft,
    TBorderColorBottom, TBorderColorRight, TVerticalMerge, TVerticalAlignment, TCellMargins,
    TDefaultMargins, TTableShading, TBorderTypes, TRelativeWidth, TInsertCells, TDeleteCells,
    TCellWidths,
};

// The effect of an operation code of the file's version; None for codes not listed.
TDocSprm DocSprmEffect(uint16_t code, bool word97);
