/*
 * Compresses an image to JPEG in memory, one row at a time. EncodeJpeg converts the pixels to
 * RGB888 and holds the library state and the output pointer; EncodeInto runs the library's calls
 * under a setjmp, where Fail lands on a fatal library error. The bytes count as a result only when
 * EncodeInto returns true.
 */
#include "platform/JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace platform {

namespace {

// base stays first so that Fail can cast the library's error pointer back to this struct.
struct ErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void Quiet(j_common_ptr) {}

// Everything between setjmp and the end lives in info, rgb or the library's buffer, so
// a jump out of the library skips no destructor.
bool EncodeInto(const QImage &rgb, int quality, jpeg_compress_struct &info, ErrorManager &errors,
                unsigned char *&buffer, unsigned long &size)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space already set, and resets the quality, so jpeg_set_quality has to follow
    // it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library only reads the row; its interface just lacks the const.
        auto *row = const_cast<JSAMPLE *>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

AnsiString EncodeJpeg(const QImage &image, int quality)
{
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = Fail;
    errors.base.output_message = Quiet;
    // Null and 0 make jpeg_mem_dest allocate the buffer itself, with malloc.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool ok = EncodeInto(rgb, quality, info, errors, buffer, size);
    jpeg_destroy_compress(&info);
    AnsiString out =
        ok && buffer ? AnsiString(reinterpret_cast<char *>(buffer), size_t(size)) : AnsiString();
    std::free(buffer);
    return out;
}

} // namespace platform
