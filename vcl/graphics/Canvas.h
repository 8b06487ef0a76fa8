// TCanvas: drawing with a pen, a brush and a font into 32-bit pixels, with the
// platform's pixel rules: a rectangle covers Left <= x < Right and
// Top <= y < Bottom, LineTo stops before its end point, text is clipped to
// TextRect's rectangle. Rectangles whose right or bottom edge lies before
// their left or top edge draw nothing. Everything is clipped to the surface
// and to the clip rectangle.
#pragma once

#include "vcl/graphics/DeviceContext.h"
#include "vcl/graphics/GraphicsObjects.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

namespace vcl {

class TGraphic;

// How pixels land on a canvas: copied, blended by their straight or
// premultiplied alpha, or copied except where they have the key colour.
enum class TPixelCompose : std::uint8_t { Copy, Blend, BlendPremultiplied, Keyed };

class TCanvas : public TPersistent {
    VCL_CLASS(TCanvas, TPersistent)
public:
    // A canvas that draws nothing until it gets a surface or a handle.
    TCanvas();
    explicit TCanvas(const TSurfaceView& Surface);
    ~TCanvas() override;

    // ---- target
    // Draws into Surface: the whole of it visible, the origin at its corner.
    void SetSurface(const TSurfaceView& Surface);
    const TSurfaceView& Surface() const { return FDC->Surface; }
    // The device context that SetTextAlign and DrawText take. The canvas's own
    // unless another one (GetDC(0)) was attached with SetHandle.
    HDC Handle() const { return FDC; }
    // Attaches to DC, or back to the canvas's own context with null.
    void SetHandle(HDC DC);
    bool HandleAllocated() const { return FDC != nullptr; }

    // ---- tools; the setters copy
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value) { FFont->Assign(Value); }
    TPen* Pen() const { return FPen.get(); }
    void SetPen(const TPen* Value) { FPen->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(const TBrush* Value) { FBrush->Assign(Value); }

    TPoint PenPos() const { return FDC->CurrentPosition; }
    void SetPenPos(const TPoint& Value) { FDC->CurrentPosition = Value; }
    // The pixel's colour, or clNone outside the clip or the surface.
    TColor Pixels(Integer X, Integer Y) const;
    void SetPixels(Integer X, Integer Y, TColor Value);

    // ---- clip and origin, for controls painting their children
    // The visible part, in logical coordinates.
    TRect ClipRect() const { return FDC->LogicalClip(); }
    // Narrows the clip to R (logical) and saves the previous clip and origin;
    // false when nothing remains visible. Each PushClip needs one PopClip.
    bool PushClip(const TRect& R);
    void PopClip();
    // The surface position of logical (0, 0).
    TPoint Origin() const { return FDC->Origin; }
    void SetOrigin(const TPoint& Value) { FDC->Origin = Value; }
    void MoveOrigin(Integer DX, Integer DY);

    // ---- lines and shapes
    void MoveTo(Integer X, Integer Y);
    // Draws from the pen position up to, not including, (X, Y) and moves there.
    void LineTo(Integer X, Integer Y);
    // Pen outline on the rectangle's outermost pixels, brush inside.
    void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    // Brush only, pen untouched; nothing with a clear brush.
    void FillRect(const TRect& R);
    // A one-pixel frame in the brush colour.
    void FrameRect(const TRect& R);
    // Filled with the brush (alternate rule), outlined with the pen, closed.
    void Polygon(std::span<const TPoint> Points);
    void Polygon(std::initializer_list<TPoint> Points) {
        Polygon(std::span(Points.begin(), Points.size()));
    }
    // Connected lines through the points; the pen position does not move.
    void Polyline(std::span<const TPoint> Points);
    void Polyline(std::initializer_list<TPoint> Points) {
        Polyline(std::span(Points.begin(), Points.size()));
    }
    void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    // Corners rounded with ellipses X3 wide and Y3 high.
    void RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3);
    // Inverts a dotted one-pixel frame; drawing it twice restores the pixels.
    void DrawFocusRect(const TRect& R);

    // ---- text
    // Text at (X, Y) placed by the handle's text alignment; with a solid brush
    // its cell is filled first.
    void TextOut(Integer X, Integer Y, const String& Text);
    // Text at (X, Y), placed by the text alignment and clipped to R; with a
    // solid brush R is filled first.
    void TextRect(const TRect& R, Integer X, Integer Y, const String& Text);
    Integer TextWidth(const String& Text);
    // The font's line height, whatever the text.
    Integer TextHeight(const String& Text);
    TSize TextExtent(const String& Text);
    // Formats Text into R with the DT_ flags; returns the text's height. With
    // DT_CALCRECT it only measures and sets R's right and bottom.
    Integer DrawText(const String& Text, TRect& R, Cardinal Format);

    // ---- pictures
    void Draw(Integer X, Integer Y, const TGraphic* Graphic);
    void StretchDraw(const TRect& R, const TGraphic* Graphic);
    // Copies (scaling when sizes differ) Source of Canvas into Dest of this canvas.
    void CopyRect(const TRect& Dest, const TCanvas& Canvas, const TRect& Source);
    // Composes the pixels of Source into R, scaled to it (nearest pixel).
    void DrawPixels(const TRect& R, const TSurfaceView& Source, TPixelCompose Compose,
                    TPixel Key = 0);

private:
    void TextAt(Integer X, Integer Y, std::string_view Text, const TRect* Box);

    std::unique_ptr<TDeviceContext> FOwnDC;
    HDC FDC = nullptr;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
};

} // namespace vcl
