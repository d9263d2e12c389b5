#pragma once
// The Font dialog's underline style box: one row per underline kind, each a sample line
// drawn as the document draws that underline; nothing is shown while the style is unset.
#include "dialogs/format/SampleComboBox.h"

#include <cstdint>

// The rows' kinds, in the box's order.
constexpr int32_t kUnderlineStyleRows[] = {0,  2,  1, 3,  6,  4,  20, 7,  23,
                                           39, 55, 9, 25, 10, 26, 11, 27, 43};

class UnderlineStyleBox : public SampleComboBox
{
public:
    explicit UnderlineStyleBox(QWidget *parent = nullptr);

    // The kind of the chosen row; kUnsetCharAttr when none is.
    int32_t Kind() const;
    void SetKind(int32_t kind);
};

// Paints the sample of an underline kind into rect of a painter's device; the kinds that
// show a name write it in the font.
void PaintUnderlineSample(QPainter &painter, const QRect &rect, int32_t kind, const QColor &ink,
                          const QFont &font);
