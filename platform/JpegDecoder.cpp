/*
 * Decodes a JPEG held in memory row by row into a QImage. DecodeJpeg owns the library state and
 * the image, DecodeInto does the work under a setjmp, and Fail, set as error_exit, jumps back
 * there on a fatal library error. Jump or return, the way out of DecodeInto leads to the one
 * jpeg_destroy_decompress in DecodeJpeg.
 */
#include "platform/JpegDecoder.h"

#include "platform/PictureBudget.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

namespace {

// Progressive files can be made of endless tiny scans; no real picture has this many.
constexpr int kMaxScans = 1000;

// base must stay the first member: the library knows only its address, and Fail casts that back to
// the whole struct.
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

void LimitScans(j_common_ptr info)
{
    const auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->is_decompressor && decompress->input_scan_number > kMaxScans)
        Fail(info);
}

// Both ways scale the light left by the colour by the light left by black: inverted 200 with black
// 128 gives 200 * 128 / 255 = 100, and so do the plain inks 55 and 127.
uint8_t Ink(unsigned value, unsigned black, bool inverted)
{
    // Adobe's files store ink inverted: 255 is no ink.
    return inverted ? uint8_t(value * black / 255) : uint8_t((255 - value) * (255 - black) / 255);
}

void CmykToRgb(const JSAMPLE *in, uint8_t *out, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3)
        for (int c = 0; c < 3; ++c)
            out[c] = Ink(in[c], in[3], inverted);
}

// Everything between setjmp and the end lives in info or in the caller's image, so a
// jump out of the library skips no destructor.
bool DecodeInto(std::string_view bytes, jpeg_decompress_struct &info, ErrorManager &errors,
                jpeg_progress_mgr &progress, QImage &image)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    // The limit and the progress hook go in after jpeg_create_decompress, which makes the memory
    // manager and clears info except for err and client_data.
    info.mem->max_memory_to_use = long(kPictureMemoryLimit);
    progress.progress_monitor = LimitScans;
    info.progress = &progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !FitsPictureBudget(info.image_width, info.image_height))
        return false;
    // libjpeg turns YCCK into CMYK but neither into RGB, so these files are read as CMYK and
    // converted row by row.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (image.isNull())
        return false;
    // The row belongs to the library's image pool, so it is freed with info even after a jump.
    JSAMPARRAY cmykRow = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                          JPOOL_IMAGE, info.output_width * 4, 1)
                              : nullptr;
    while (info.output_scanline < info.output_height) {
        uint8_t *out = image.scanLine(int(info.output_scanline));
        JSAMPROW row = cmyk ? cmykRow[0] : out;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
        if (cmyk)
            CmykToRgb(row, out, info.output_width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::optional<QImage> DecodeJpeg(std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = Fail;
    errors.base.output_message = Quiet;
    QImage image;
    const bool ok = DecodeInto(bytes, info, errors, progress, image);
    jpeg_destroy_decompress(&info);
    if (!ok)
        return std::nullopt;
    return image;
}

} // namespace platform
