// TPngImage: a picture decoded from PNG data, drawn with its alpha.
#pragma once

#include "vcl/graphics/Graphic.h"

namespace vcl {

class TPngImage : public TGraphic {
    VCL_CLASS(TPngImage, TGraphic)
public:
    TPngImage();
    ~TPngImage() override;

    // Takes a bitmap's pixels (with their alpha when the bitmap defines it) or another image.
    void Assign(const TPersistent* Source) override;

    bool Empty() const override { return FSurface.Width() == 0 || FSurface.Height() == 0; }
    Integer Width() const override { return FSurface.Width(); }
    Integer Height() const override { return FSurface.Height(); }
    // Keeps the pixels that stay inside; new pixels are fully transparent.
    void SetSize(Integer AWidth, Integer AHeight) override;
    // True while some pixel is not fully opaque.
    bool Transparent() const override;

    // Row Row of the pixels (0xAARRGGBB, straight alpha).
    TPixel* ScanLine(Integer Row);
    const TPixel* ScanLine(Integer Row) const;
    TSurfaceView View() const;

    void LoadFromData(const void* Data, std::size_t Size) override;
    std::vector<Byte> SaveToData() const override;

protected:
    void AssignTo(TPersistent* Dest) const override;
    void Draw(TCanvas& ACanvas, const TRect& Rect) const override;

private:
    TSurface FSurface;
};

} // namespace vcl
