#pragma once
// A scroll bar whose thumb is as long, relative to the track, as the page is to the range,
// with positions of the full 32 bits.
#include <QScrollBar>

#include <cstdint>

class TScrollBar95 : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

    int32_t PageSize() const { return pageStep(); }
    // The page both sizes the thumb and is one page step.
    void SetPageSize(int32_t page) { setPageStep(page); }
};
