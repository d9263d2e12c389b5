#include "platform/SolidBrushCache.h"

#include <QBrush>
#include <QColor>

#include <unordered_map>

namespace platform {

const QBrush &SharedSolidBrush(uint32_t color)
{
    // Elements of an unordered_map keep their address when it grows.
    static std::unordered_map<uint32_t, QBrush> brushes;
    color &= 0xFFFFFF;
    auto [it, added] = brushes.try_emplace(color);
    if (added)
        it->second = QBrush(QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16)));
    return it->second;
}

} // namespace platform
