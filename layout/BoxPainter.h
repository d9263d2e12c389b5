#pragma once
// Box and page painting (TBox.Paint): a layout box and everything inside it drawn into a
// device context at a pixel position. A page adds what belongs to it as a whole: the
// margin tint, its header and footer laid out for this page, the note separators,
// column lines, page margin borders and the labels of a header or footer being edited.
#include <cstdint>
#include <vector>

class TBox;
class TCompoundFragment;
namespace platform {
class DeviceContext;
}

// Paints box with its top-left corner at (x, y). fragment asks for a partial repaint:
// only the lines touching its ranges are painted and the bands painted are added to the
// paint session's blit region.
void PaintBox(TBox &box, platform::DeviceContext &dc, int32_t x, const TCompoundFragment *fragment,
              int32_t y);
// Paints the lines of a box that holds lines, all or the listed indices, with all passes.
void PaintBoxLines(TBox &box, platform::DeviceContext &dc, int32_t x, int32_t y,
                   const std::vector<int32_t> *indices = nullptr);
