/*
 * Finds the page a scroll position stands for and builds the tip text for it. ThumbTipPage picks
 * the page by the distance between page centres and viewCentre. ThumbTipText then collects that
 * page's main-text lines, finds the heading in force and fills an array with one slot per heading
 * level. Levels without a heading stay null and are skipped when the text is written, so the
 * array's order alone puts parents above children.
 */
#include "docwindow/ThumbTip.h"

#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/styles/TStyle.h"
#include "layout/BoxQueries.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

#include <QFontMetrics>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kHeadingLevels = 9;
constexpr int32_t kIndentPerLine = 7;

// 1 to 9 for a paragraph of a built-in heading style, else 0.
int32_t HeadingLevel(const TPar &par)
{
    // FillLevels uses this result minus 1 as an array index, so the ids of the heading styles have
    // to run without gaps from bsHeading1.
    const TStyle *style = par.GetStyle();
    return style && style->IsHeading() ? style->BuiltInId - bsHeading1 + 1 : 0;
}

std::vector<TLine *> MainLines(TDoc &doc, int32_t page)
{
    const TPage *built = PageAt(doc, page);
    return built ? CollectLines(built, StoryBit(spMain)) : std::vector<TLine *>{};
}

WideString ParagraphText(const TPar &par)
{
    const ScopedPlainText plain(par);
    WideString text;
    // The last character, the paragraph mark, is left out. Control characters become spaces, so
    // none inside a heading can split its line of the tip, where a carriage return separates
    // lines.
    for (int32_t i = 0; i + 1 < par.Length(); ++i)
        text += plain.Text()[i] < u' ' ? u' ' : plain.Text()[i];
    return text;
}

int32_t LineTop(TDoc &doc, const TLine &line)
{
    return GetViewOrigin(line.Box).y + doc.TwipsToPixelsY(line.Top);
}

// The index in lines of the heading in force on the page; -1 when none of them is one.
int32_t HeadingLineOnPage(TDoc &doc, const std::vector<TLine *> &lines, int32_t viewCentre)
{
    const bool printLayout = doc.ViewMode() == vmPrintLayout;
    int32_t found = -1;
    for (int32_t i = 0; i < int32_t(lines.size()); ++i) {
        if (HeadingLevel(*lines[size_t(i)]->Par) == 0)
            continue;
        if (!printLayout)
            return i;
        // The last heading that starts above the centre wins. If every heading starts at or below
        // it, the result stays -1 and ThumbTipText searches the paragraphs before the page.
        if (LineTop(doc, *lines[size_t(i)]) < viewCentre)
            found = i;
    }
    return found;
}

// Fills the heading found at par with its parents before it and the deeper headings on
// the page's lines from next on.
void FillLevels(TDoc &doc, const TPar &found, const std::vector<TLine *> &lines, size_t next,
                std::array<const TPar *, kHeadingLevels> &levels)
{
    const int32_t level = HeadingLevel(found);
    levels[size_t(level - 1)] = &found;
    int32_t parent = level;
    // Walks back and takes only levels higher than the last one taken. From a level 3 heading,
    // preceding headings 3, 2, 2, 1 (nearest first) give the nearest 2 and then the 1.
    for (int32_t i = found.GetIndex() - 1; i >= 0 && parent > 1; --i) {
        const int32_t l = HeadingLevel(*doc.ParagraphAt(i));
        if (l > 0 && l < parent) {
            levels[size_t(l - 1)] = doc.ParagraphAt(i);
            parent = l;
        }
    }
    int32_t deepest = level;
    const TPar *previous = &found;
    for (size_t i = next; i < lines.size() && deepest < kHeadingLevels; ++i) {
        const TPar *par = lines[i]->Par;
        // A wrapped heading has several lines with the same Par. Without this test its second line
        // would count as a heading of equal level and end the scan.
        const int32_t l = par == previous ? 0 : HeadingLevel(*par);
        previous = par;
        if (l == 0)
            continue;
        if (l <= deepest)
            break;
        levels[size_t(l - 1)] = par;
        deepest = l;
    }
}

} // namespace

int32_t ThumbTipPage(TDoc &doc, int32_t viewCentre)
{
    const int32_t count = PageCount(doc);
    if (count == 0)
        return -1;
    const int32_t perRow = std::max(LayoutStateOf(doc).PagesPerRow, 1);
    const auto distance = [&](int32_t page) {
        const TRect rect = GetPageRect(doc, page);
        return std::abs((rect.top + rect.bottom) / 2 - viewCentre);
    };
    int32_t page = 0;
    int32_t nearest = distance(0);
    // Rows are compared by their first page, and the search stops at the first row that is no
    // nearer. With 2 pages per row, centres at 500, 1500 and 2500 and a viewCentre of 1700, the
    // distances 1200, 200 and 800 give page 2.
    for (int32_t next = perRow; next < count; next += perRow) {
        const int32_t d = distance(next);
        if (d >= nearest)
            break;
        page = next;
        nearest = d;
    }
    while (page >= 0 && MainLines(doc, page).empty())
        --page;
    return page;
}

WideString ThumbTipText(TDoc &doc, int32_t page, int32_t viewCentre, const QFontMetrics &metrics,
                        int32_t lineWidth)
{
    const std::vector<TLine *> lines = MainLines(doc, page);
    WideString text;
    if (doc.ViewMode() == vmPrintLayout)
        text = u"Page " + QString::number(page + 1).toStdU16String();
    std::array<const TPar *, kHeadingLevels> levels{};
    const int32_t onPage = HeadingLineOnPage(doc, lines, viewCentre);
    if (onPage >= 0) {
        FillLevels(doc, *lines[size_t(onPage)]->Par, lines, size_t(onPage) + 1, levels);
    } else if (!lines.empty()) {
        for (int32_t i = lines.front()->Par->GetIndex() - 1; i >= 0; --i) {
            if (HeadingLevel(*doc.ParagraphAt(i)) > 0) {
                // The heading stands before this page, so the scan for deeper ones starts at the
                // page's first line.
                FillLevels(doc, *doc.ParagraphAt(i), lines, 0, levels);
                break;
            }
        }
    }
    int32_t written = 0;
    for (const TPar *heading : levels) {
        if (heading == nullptr)
            continue;
        // Together with the return added below, this leaves an empty line between the page number
        // and the first heading.
        if (written == 0 && doc.ViewMode() == vmPrintLayout)
            text += u'\r';
        // The indent counts lines written, not levels: headings of levels 1 and 3 alone get 0 and
        // 7 spaces. The spaces use up part of lineWidth.
        const QString line = QString(kIndentPerLine * written, u' ') +
                             QString::fromStdU16String(ParagraphText(*heading));
        text += u'\r' + metrics.elidedText(line, Qt::ElideRight, lineWidth).toStdU16String();
        ++written;
    }
    // Without a page number the text starts with the first heading's separator, which is dropped
    // here.
    if (!text.empty() && text.front() == u'\r')
        text.erase(0, 1);
    return text;
}
