/*
 * Turns a cursor number into a QCursor. The table of system shapes is searched first, then the
 * table of picture names, whose cursors are built once and cached. Both public functions go
 * through CursorOf and differ only when it finds nothing: SetControlCursor leaves the control
 * alone and answers false, while ControlCursor answers the arrow.
 */
#include "forms/ControlCursor.h"

#include "forms/CursorPictures.h"

#include <QCursor>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <map>
#include <optional>
#include <utility>

namespace {

// These numbers have nullptr in kPictureNames; a number added here should have none there either,
// as this table wins.
constexpr std::pair<int32_t, Qt::CursorShape> kSystemCursors[] = {
    {1, Qt::ArrowCursor},     {2, Qt::SizeBDiagCursor}, {3, Qt::SizeVerCursor},
    {4, Qt::SizeFDiagCursor}, {5, Qt::SizeHorCursor},   {6, Qt::WaitCursor},
    {7, Qt::ForbiddenCursor}, {9, Qt::IBeamCursor},     {20, Qt::PointingHandCursor},
};

// The highest number. The name table has one entry more, so that a number is its own index and
// entry 0 stays empty.
constexpr int32_t kCursorCount = 63;

// The picture of each number; nullptr where the system draws the cursor.
constexpr std::array<const char *, kCursorCount + 1> kPictureNames = {
    nullptr,          nullptr,           nullptr,          nullptr,         nullptr,
    nullptr,          nullptr,           nullptr,          "DRAGTEXT",      nullptr,
    "ITCAR",          "SELLINE",         "DUPTEXT",        "FBRNORMCAR",    "FBRITCAR",
    "FBRNORMARR",     "FBRSELLINE",      "HAND",           "FIST",          "MAGNGLASS",
    nullptr,          "HLTNORMCAR",      "HLTITCAR",       "HLTNORMARR",    "HLTSELLINE",
    "FNTCLRNORMCAR",  "FNTCLRITCAR",     "FNTCLRNORMARR",  "FNTCLRSELLINE", "FMTPICK",
    "WHLSCL00",       "WHLSCL01",        "WHLSCL02",       "WHLSCL10",      "WHLSCL11",
    "WHLSCL12",       "WHLSCL20",        "WHLSCL21",       "WHLSCL22",      "WHLSCL11STAT",
    "DRAGRMV",        "SHIFTHOR",        "SELBUL",         "FOOTNOTE",      "HIDEWHITESPACE",
    "SHOWWHITESPACE", "SELECTTABLECELL", "FBRSELCELL",     "HLTSELCELL",    "FNTCLRSELCELL",
    "SELECTTABLECOL", "FBRSELCOL",       "HLTSELCOL",      "FNTCLRSELCOL",  "HSPLIT",
    "VSPLIT",         "MOVETABLE",       "SPOTLIGHTCARET", "SELECTPIC",     "MOVEPIC",
    "MOVEANCHOR",     "ADDWRAPPOINT",    "DELWRAPPOINT",   "MOVEWRAPPOINT",
};

// The number must be within the table and have a name; CursorOf checks both before calling.
std::optional<QCursor> OwnCursor(int32_t cursor)
{
    // Kept to the end of the program: pixmaps must not outlive the application object,
    // which a static map's destructor would make them do.
    static auto *made = new std::map<int32_t, QCursor>;
    if (const auto it = made->find(cursor); it != made->end())
        return it->second;
    const std::optional<CursorPicture> picture = FindCursorPicture(kPictureNames[size_t(cursor)]);
    // A failure is not cached, so the picture is looked for again at the next call.
    if (!picture)
        return std::nullopt;
    // The hot spot comes from the picture's header, in pixels from its top left.
    const QCursor shaped(QPixmap::fromImage(picture->Image), picture->HotSpot.x(),
                         picture->HotSpot.y());
    return made->emplace(cursor, shaped).first->second;
}

std::optional<QCursor> CursorOf(int32_t cursor)
{
    for (const auto &[number, shape] : kSystemCursors)
        if (number == cursor)
            return QCursor(shape);
    // The range tests must come first, as they guard the index into the table.
    if (cursor < 1 || cursor > kCursorCount || !kPictureNames[size_t(cursor)])
        return std::nullopt;
    return OwnCursor(cursor);
}

} // namespace

bool SetControlCursor(QWidget &control, int32_t cursor)
{
    const std::optional<QCursor> shaped = CursorOf(cursor);
    if (!shaped)
        return false;
    control.setCursor(*shaped);
    return true;
}

QCursor ControlCursor(int32_t cursor)
{
    return CursorOf(cursor).value_or(QCursor(Qt::ArrowCursor));
}
