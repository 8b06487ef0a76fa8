// PNG through libpng's simplified interface, which reports errors as messages
// instead of jumping out of our frames.
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/ImageCodecs.h"

#include <png.h>

#include <cstring>

namespace vcl::detail {

// Tests for null and for 8 bytes come first, so memcmp never reads past short data.
bool IsPng(const Byte* Data, std::size_t Size) {
    static constexpr Byte signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return Data && Size >= 8 && std::memcmp(Data, signature, 8) == 0;
}

namespace {

// Releases libpng's read state on each way out of DecodePng, also when the size check or Fail
// throws.
struct TPngReadGuard {
    png_image& Image;
    ~TPngReadGuard() { png_image_free(&Image); }
};

[[noreturn]] void Fail(const png_image& Image) {
    throw EInvalidGraphic(String("PNG image is invalid: ") + Image.message);
}

} // namespace

TImageData DecodePng(const Byte* Data, std::size_t Size) {
    if (!IsPng(Data, Size)) throw EInvalidGraphic("PNG image is invalid: no PNG signature");
    png_image image;
    // libpng expects a zeroed structure with only the version set before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, Data, Size)) Fail(image);
    TPngReadGuard guard{image};
    // The header's size is checked before memory for the pixels is requested.
    CheckImageSize(image.width, image.height, "PNG image");
    TImageData out;
    out.Width = static_cast<Integer>(image.width);
    out.Height = static_cast<Integer>(image.height);
    // Must run before format is overwritten below: until then it describes the file. A palette
    // image reports 8, others 32, though the decoded pixels are 32-bit either way.
    out.BitsPerPixel = (image.format & PNG_FORMAT_FLAG_COLORMAP) ? 8 : 32;
    image.format = PNG_FORMAT_BGRA; // 0xAARRGGBB in memory order on little-endian machines
    out.Pixels.resize(static_cast<std::size_t>(out.Width) * static_cast<std::size_t>(out.Height));
    if (!png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr)) Fail(image);
    // Alpha is judged by the pixels, not by the file's format: an alpha channel that is 255
    // throughout leaves HasAlpha at its default.
    for (TPixel p : out.Pixels)
        if ((p >> 24) != 255) {
            out.HasAlpha = true;
            break;
        }
    return out;
}

std::vector<Byte> EncodePng(const TImageData& Image) {
    CheckImageSize(Image.Width, Image.Height, "PNG image");
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(Image.Width);
    image.height = static_cast<png_uint_32>(Image.Height);
    // One pixel below alpha 255 selects four bytes per pixel; otherwise three are written, blue
    // first. 0xFF102030 becomes 0x30, 0x20, 0x10.
    bool alpha = false;
    for (TPixel p : Image.Pixels)
        alpha |= (p >> 24) != 255;
    std::vector<Byte> bgr;
    const void* buffer = Image.Pixels.data();
    if (alpha) {
        image.format = PNG_FORMAT_BGRA;
    } else {
        image.format = PNG_FORMAT_BGR;
        bgr.reserve(Image.Pixels.size() * 3);
        for (TPixel p : Image.Pixels) {
            bgr.push_back(static_cast<Byte>(p));
            bgr.push_back(static_cast<Byte>(p >> 8));
            bgr.push_back(static_cast<Byte>(p >> 16));
        }
        buffer = bgr.data();
    }
    // The first call has no memory to write to and only reports the size needed; the second fills
    // the buffer, and the resize cuts it to what was written.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer, 0, nullptr))
        throw EInvalidGraphic(String("PNG image cannot be written: ") + image.message);
    std::vector<Byte> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, buffer, 0, nullptr))
        throw EInvalidGraphic(String("PNG image cannot be written: ") + image.message);
    out.resize(size);
    return out;
}

} // namespace vcl::detail
