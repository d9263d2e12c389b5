/*
 * Turns a tab of a laid-out paragraph into repeated fill characters in the HTML text. The layout's
 * lines give the tab's start and width, the start picks the leader from the paragraph's tab table,
 * and the width divided by the measured width of one fill character gives the repeat count. The
 * result goes to the writer's Pending text, and a tab with no usable place in the layout becomes a
 * single no-break space.
 */
#include "files/html/HtmlWriterTabs.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "foundation/TTabManager.h"
#include "foundation/TTabTable.h"
#include "layout/lines/TLine.h"
#include "platform/LengthUnits.h"
#include "platform/fonts/FontFaces.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>

namespace {

struct LeaderFill
{
    // Text is markup and Measured the one character whose width stands for it, so "&nbsp;" counts
    // as one character, not six.
    std::string_view Text;
    char16_t Measured;
};

// Leaders 4 and above are glyphs of the layout's own that HTML has no character for.
LeaderFill FillOfLeader(int32_t leader)
{
    switch (leader) {
    case tlDots:
        return {".", u'.'};
    case tlHyphens:
        return {"-", u'-'};
    case tlUnderline:
        return {"_", u'_'};
    default:
        return {"&nbsp;", u' '};
    }
}

// The width of the character in the run's font at the layout's zoom, screen pixels.
double MeasureFillChar(const THtmlParWriter &w, char16_t c)
{
    const WideString face = HtmlFontName(w.Run[caFont]);
    const WideString family = platform::SubstituteFamily(face);
    QFont font(QString::fromStdU16String(family.empty() ? face : family));
    const double points = std::max(1, w.Run[caSize]) / 2.0;
    // Size is in half-points: 24 at 96 dpi and zoom 100 gives 12 points and 16 pixels, at zoom 150
    // it gives 24. Qt needs a pixel size above zero, hence the lower limit of 1.
    font.setPixelSize(std::max(
        1, static_cast<int>(points * w.Doc.ScreenDpi() / kPointsPerInch * w.Doc.Zoom() / 100.0)));
    font.setBold(w.Run[caBold] == 1);
    font.setItalic(w.Run[caItalic] == 1);
    return QFontMetricsF(font).horizontalAdvance(QChar(c));
}

int32_t LeaderAt(const TDoc &doc, const TPar &par, int32_t xPixels)
{
    const int32_t twips = xPixels * kTwipsPerInch / std::max(1, doc.ScreenDpi());
    const TTabTable &table = TabManager().Table(static_cast<int16_t>(par.Attrs().TabTable));
    if (table.empty())
        return tlNone;
    return UnpackTabWord(NextTabStop(table, twips)).Leader;
}

} // namespace

void WriteHtmlTab(THtmlParWriter &w, const TPar &walked, int32_t offset)
{
    const int32_t lineIndex = walked.FindLine(offset, 0, false);
    if (!(walked.Flags() & kParLaidOut) || lineIndex < 0) {
        w.Pending += "&nbsp;";
        return;
    }
    TLine &line = *walked.Lines()[static_cast<size_t>(lineIndex)];
    const int32_t n = offset - line.StartOffset;
    // The width below also reads position n + 1, so n has to be a character of this line.
    if (n < 0 || n >= line.Length) {
        w.Pending += "&nbsp;";
        return;
    }
    const int32_t start = line.GetCharX(n);
    // The fill is measured at the zoom, so the width is scaled to match: 100 at zoom 150 becomes
    // 150, which holds 18 characters 8 pixels wide. The start stays unscaled for the tab table.
    const int32_t width = (line.GetCharX(n + 1) - start) * w.Doc.Zoom() / 100;
    const LeaderFill fill = FillOfLeader(LeaderAt(w.Doc, walked, start));
    const double charWidth = MeasureFillChar(w, fill.Measured);
    const int32_t count = charWidth > 0 ? static_cast<int32_t>(width / charWidth) : 0;
    // A tab narrower than its fill still parts the words on its two sides.
    if (count == 0)
        w.Pending += "&nbsp;";
    for (int32_t i = count; i > 0; --i)
        w.Pending += fill.Text;
}
