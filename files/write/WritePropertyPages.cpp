/*
 * Each call resumes at the page and index the last one left, skips pages whose FODs are used up or
 * absent, and returns a run only if its end rises.
 */
#include "files/write/WritePropertyPages.h"

namespace {

constexpr size_t kFirstFod = 4;
constexpr size_t kFodSize = 6;
constexpr size_t kFodCountOffset = 127;

} // namespace

std::optional<WritePropertyRun> WritePropertyPages::Next()
{
    if (stalled_)
        return std::nullopt;
    ++index_;
    // Every pass of the loop moves to a further page, and pages end with the file.
    while (true) {
        if (!image_.HasPage(page_))
            return std::nullopt;
        const WriteFileImage page = image_.Page(page_);
        if (index_ < page.Byte(kFodCountOffset))
            break;
        ++page_;
        index_ = 0;
    }
    const WriteFileImage page = image_.Page(page_);
    // The third FOD, index 2, starts at byte 4 + 2 * 6 = 16.
    const size_t fod = kFirstFod + static_cast<size_t>(index_) * kFodSize;
    WritePropertyRun run;
    run.FcLim = page.Long(fod);
    // Rising ends let the reader's catch-up loops finish.
    if (run.FcLim <= lastEnd_) {
        stalled_ = true;
        return std::nullopt;
    }
    lastEnd_ = run.FcLim;
    run.Bfprop = page.Word(fod + 4);
    if (run.Bfprop != kDefaultProperties) {
        const size_t fprop = kFirstFod + run.Bfprop;
        run.Fprop = page.Bytes(fprop + 1, page.Byte(fprop));
    }
    return run;
}
