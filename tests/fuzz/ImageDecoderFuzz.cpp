// Fuzz target of the picture decoders: any bytes either decode as a BMP, a PNG,
// a cursor file or a cursor's bitmap, or raise EInvalidGraphic; whatever
// decodes saves and decodes back to the same pixels.
#include <vcl/Graphics.h>
#include <vcl/graphics/ImageCodecs.h>

#include <cstddef>
#include <cstdint>

namespace {

template <class G> void RoundTrip(const std::uint8_t* Data, std::size_t Size) {
    G image;
    try {
        image.LoadFromData(Data, Size);
    } catch (const vcl::EInvalidGraphic&) {
        return;
    }
    const std::vector<vcl::Byte> saved = image.SaveToData();
    G again;
    again.LoadFromData(saved.data(), saved.size());
    if (again.Width() != image.Width() || again.Height() != image.Height()) __builtin_trap();
    for (vcl::Integer y = 0; y < image.Height(); ++y)
        for (vcl::Integer x = 0; x < image.Width(); ++x)
            if (again.ScanLine(y)[x] != image.ScanLine(y)[x]) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    RoundTrip<vcl::TBitmap>(Data, Size);
    RoundTrip<vcl::TPngImage>(Data, Size);
    try {
        vcl::DestroyCursor(vcl::CreateCursorFromData("FUZZ", Data, Size));
    } catch (const vcl::EInvalidGraphic&) {
    }
    try {
        (void)vcl::detail::DecodeCursorImage(Data, Size);
    } catch (const vcl::EInvalidGraphic&) {
    }
    return 0;
}
