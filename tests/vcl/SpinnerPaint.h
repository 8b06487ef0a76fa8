// The canvas calls of one spinner paint (frame, two separator lines, centred
// value text, two button faces, three glyph bars, focus rectangle), shared by
// the pixel tests and the benchmarks.
#pragma once

#include <vcl/Graphics.h>

namespace vcl::test {

struct TSpinnerLook {
    Integer Width = 85;
    Integer Height = 21;
    Integer ButtonWidth = 18;
    TColor Color = clWindow;
    TColor ButtonColor = clBtnFace;
    bool Focused = true;
};

inline void PaintSpinner(TCanvas& C, const TFont& Font, const TSpinnerLook& L,
                         const String& Value) {
    const Integer W = L.Width, H = L.Height, BW = L.ButtonWidth, H2 = H / 2, B2 = BW / 2;
    // Frame and separators.
    C.Pen()->SetColor(clBtnShadow);
    C.Brush()->SetStyle(TBrushStyle::bsClear);
    C.Rectangle(Rect(0, 0, W, H));
    C.MoveTo(BW - 1, 1);
    C.LineTo(BW - 1, H - 1);
    C.MoveTo(W - BW, 1);
    C.LineTo(W - BW, H - 1);
    C.Brush()->SetStyle(TBrushStyle::bsSolid);
    // Value.
    C.SetFont(&Font);
    SetTextAlign(C.Handle(), TA_CENTER);
    TRect r = Rect(BW - 1, 0, W - BW + 1, H);
    InflateRect(r, -1, -1);
    const Integer y = r.Top + (r.Bottom - r.Top - C.TextHeight(Value)) / 2;
    C.Brush()->SetColor(L.Color);
    C.TextRect(r, W / 2, y, Value);
    // Buttons: faces, then the minus bar and the plus sign.
    for (const TRect& face : {Rect(1, 1, BW - 1, H - 1), Rect(W - BW + 1, 1, W - 1, H - 1)}) {
        C.Brush()->SetColor(L.ButtonColor);
        C.FillRect(face);
        C.Pen()->SetColor(clHotLight);
        C.Brush()->SetColor(clHotLight);
        if (face.Left == 1) {
            C.Rectangle(4, H2 - 1, BW - 4, H2 + 1);
        } else {
            C.Rectangle(W - BW + 4, H2 - 1, W - 4, H2 + 1);
            C.Rectangle(W - B2 - 1, H2 - (B2 - 4), W - B2 + 1, H2 + (B2 - 4));
        }
        C.Pen()->SetColor(clWindowText);
        C.Brush()->SetColor(clWindow);
    }
    if (L.Focused) {
        C.Brush()->SetColor(L.Color);
        C.DrawFocusRect(Rect(BW + 1, 2, W - BW - 1, H - 2));
    }
}

} // namespace vcl::test
