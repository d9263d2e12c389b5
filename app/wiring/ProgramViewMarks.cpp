#include "app/wiring/ProgramViewMarks.h"

#include "app/core/TCommandManager.h"
#include "app/shell/boards/ProgramFindPanel.h"
#include "document/DocSearchStates.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/SelectionMatches.h"
#include "editing/TemporaryHighlight.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/LocatePosition.h"
#include "layout/PaintTarget.h"
#include "layout/caret/CaretGeometry.h"
#include "platform/fonts/FontFaces.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

ProgramViewMarks::ProgramViewMarks()
    : installedHost_(ViewMarksHostSlot(), *this), installedSource_(HighlightSourceSlot(), *this),
      installedFlash_(FlashPainterSlot(), *this)
{
}

ProgramViewMarks::~ProgramViewMarks() = default;

bool ProgramViewMarks::SpecialSymbolsShown(const TDoc &doc) const
{
    return GetPaintTarget().View(doc).FormattingMarks;
}

void ProgramViewMarks::ToggleSpecialSymbols(TDoc &)
{
    ExecuteCommand(kCmdSpecialSymbols);
}

const TCompoundFragment *ProgramViewMarks::LockedRanges(const TDoc &doc) const
{
    if (doc.FieldRegistry().LockFields().empty())
        return nullptr;
    return &doc.FieldRegistry().LockedRanges();
}

// The matches show once the search has finished.
const TCompoundFragment *ProgramViewMarks::ShownMatches(const TDoc &doc) const
{
    const TSelectionMatches &m = ViewMarksOf(doc).Matches;
    if (m.SearchState != kMatchesFinished || m.MatchCount() == 0)
        return nullptr;
    return &m.Matches;
}

const TCompoundFragment *ProgramViewMarks::FindHits(const TDoc &doc) const
{
    return ShowsFindResults(doc) ? SearchStateOf(doc).PanelHits.get() : nullptr;
}

namespace {

// How far the flash rectangle reaches beyond the character's box, in box heights: the
// largest frames do not fit and are left out, the later ones shrink into it.
constexpr int32_t kFlashReach = 3;

QFont FlashFont(const TDoc &doc, const TCharAttrs &format, int32_t halfPoints)
{
    QFont font;
    if (const TRegFont *face = FontManager().Font(ObjectHandle(format[caFont])))
        font.setFamily(QString::fromStdU16String(platform::SubstituteFamily(face->name)));
    font.setPixelSize(std::max(1, doc.TwipsToPixelsY(halfPoints * 10)));
    font.setBold(format[caBold] > 0);
    font.setItalic(format[caItalic] > 0);
    return font;
}

QColor FlashColor(uint32_t rgb)
{
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

} // namespace

bool ProgramViewMarks::PlaceFlash(TDoc &doc, TFlash &flash)
{
    if (!doc.Window() || flash.Pos.Offset >= doc.ParagraphAt(flash.Pos.Par)->Length())
        return false;
    flash.Char = doc.ParagraphAt(flash.Pos.Par)->CharAt(flash.Pos.Offset);
    flash.Format = doc.TypingFormat.Typing;
    if (flash.Format[caSize] <= 0)
        return false;
    const int32_t color = flash.Format[caColor];
    flash.Color = color == kAutoColor ? 0 : uint32_t(color);
    TTextPos located = flash.Pos;
    LocatePosition(doc, located, false, nullptr);
    TCaretGeometry geometry;
    UpdateCaretShape(doc, flash.Format, TCaretSettings{}, CaretEnvironment{}, 0, nullptr, geometry);
    const TPoint top = ComputeCaretPoint(doc, located, geometry);
    const int32_t height = geometry.Font.Ascent + geometry.Font.Descent;
    if (height <= 0)
        return false;
    const QFontMetrics metrics(FlashFont(doc, flash.Format, flash.Format[caSize]));
    const int32_t width = std::max(1, int32_t(metrics.horizontalAdvance(QChar(flash.Char))));
    const int32_t reach = kFlashReach * height;
    flash.Origin = {top.x, top.y + geometry.Font.Ascent};
    flash.Rect = {top.x + width / 2 - reach, top.y - reach, top.x + width / 2 + reach,
                  top.y + height + reach};
    return true;
}

void ProgramViewMarks::DrawFrame(TDoc &doc, const TFlash &, const TFlashEffect &)
{
    RepaintView(doc);
}

void ProgramViewMarks::RepaintFlashArea(TDoc &doc, const TFlash &)
{
    RepaintView(doc);
}

void PaintFlashOverlay(TDoc &doc, QImage &image)
{
    const std::unique_ptr<TFlashEffect> &effect = FlashEffectObject();
    const TFlash &flash = ViewMarksOf(doc).Flash;
    if (!effect || effect->Serial != doc.SerialNumber() || flash.State < fsFirstFrame)
        return;
    const QFont font = FlashFont(doc, flash.Format, effect->FrameSize);
    const QFontMetrics metrics(font);
    const int32_t width = metrics.horizontalAdvance(QChar(flash.Char));
    const TRect &rect = flash.Rect;
    if (width > rect.Width() || metrics.height() > rect.Height())
        return;
    // Grown about the character's centre and baseline, never above the document area.
    const QFontMetrics own(FlashFont(doc, flash.Format, flash.Format[caSize]));
    const int32_t x = flash.Origin.x - (width - own.horizontalAdvance(QChar(flash.Char))) / 2;
    const int32_t y = std::max(flash.Origin.y, int32_t(metrics.ascent()));
    QPainter painter(&image);
    painter.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    painter.setFont(font);
    painter.setPen(FlashColor(flash.Color));
    painter.drawText(QPoint(x, y), QString(QChar(flash.Char)));
}

bool RunViewMarksIdle(TDoc &doc)
{
    if (HighlightStepDue(doc))
        HighlightTimerStep(doc);
    SearchSelectionMatches(doc);
    PaintFlashFrame(doc);
    const DocumentViewMarks &marks = ViewMarksOf(doc);
    return marks.Highlight.State != 0 || marks.Matches.SearchState >= 0 ||
           marks.Flash.State >= fsRecorded;
}
