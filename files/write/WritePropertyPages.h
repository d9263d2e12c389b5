#pragma once
// The runs of one kind of property page (character or paragraph pages) of a Write file,
// taken one after the other. A page holds the FODs of its runs from byte 4 (fcLim and
// bfprop, 6 bytes each) and their count in byte 127; bfprop is the offset of the run's
// FPROP (a length byte and that many bytes) counted from byte 4. The pages of a kind are
// consecutive, so the runs go on at the next page after the last FOD of a page.
#include "files/write/WriteFileImage.h"

#include <cstdint>
#include <optional>
#include <string_view>

constexpr uint16_t kDefaultProperties = 0xFFFF;
// The text runs from this file offset.
constexpr uint32_t kWriteTextStart = 128;

struct WritePropertyRun
{
    uint32_t FcLim = 0;                   // file offset just after the run's last character
    uint16_t Bfprop = kDefaultProperties; // offset of the FPROP, or kDefaultProperties
    std::string_view Fprop;               // the FPROP's bytes after its length byte
};

class WritePropertyPages
{
public:
    WritePropertyPages(const WriteFileImage &image, uint32_t firstPage)
        : image_(image), page_(firstPage)
    {
    }

    // The next run; none once the pages leave the file, so that a reader keeps the
    // properties it has, and none from a run that does not end beyond the one before
    // (Stalled). A FOD or FPROP that does not fit its page throws WriteFileDamaged.
    std::optional<WritePropertyRun> Next();
    bool Stalled() const { return stalled_; }

private:
    const WriteFileImage &image_;
    uint32_t page_;
    int32_t index_ = -1; // of the FOD on the current page
    uint32_t lastEnd_ = kWriteTextStart;
    bool stalled_ = false;
};
