/*
 * Finds the line a list of fields should have as current, first by the remembered handle and then
 * by distance from the caret in document order. Only the caret fallback marks the list's top
 * memory, so a remembered line leaves the scroll position alone.
 */
#include "sideboard/board/CaretNearestItem.h"

#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "sideboard/board/TopIndexMemory.h"

#include <optional>

namespace {

ObjectHandle CaretNearestField(TDoc &doc, const std::vector<TListPageLine> &lines)
{
    // Brings the field positions up to date before GetFieldRange reads them.
    UpdateFieldPositions(doc);
    ObjectHandle before = kNoHandle;
    ObjectHandle after = kNoHandle;
    std::optional<TTextPos> beforeStart;
    std::optional<TTextPos> afterStart;
    for (const TListPageLine &line : lines) {
        TTextRange range;
        if (!GetFieldRange(doc, line.object, range))
            continue;
        const TTextPos &start = range.Start;
        // The lines need not be in document order, so the whole list is scanned. With starts at
        // 10, 30 and 50, a caret at 30 takes the field at 30, and a caret at 5 takes the one at
        // 10. Of several fields with the same start before the caret the last line wins, after it
        // the first.
        if (ComparePos(start, doc.Caret) <= 0) {
            if (!beforeStart || ComparePos(start, *beforeStart) >= 0) {
                before = line.object;
                beforeStart = start;
            }
        } else if (!afterStart || ComparePos(start, *afterStart) < 0) {
            after = line.object;
            afterStart = start;
        }
    }
    return before != kNoHandle ? before : after;
}

} // namespace

int32_t LineOfObject(const std::vector<TListPageLine> &lines, ObjectHandle object)
{
    // kNoHandle matches no line, not even one that carries no object itself.
    for (size_t i = 0; i < lines.size(); ++i)
        if (object != kNoHandle && lines[i].object == object)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t CurrentOrCaretLine(TDoc &doc, const std::vector<TListPageLine> &lines,
                           ObjectHandle remembered, int32_t &topMemory)
{
    const int32_t line = LineOfObject(lines, remembered);
    if (line >= 0)
        return line;
    // Marked even if no field turns out to have a range, in which case the result is -1.
    topMemory = MarkTopIndexForScroll(topMemory);
    return LineOfObject(lines, CaretNearestField(doc, lines));
}
