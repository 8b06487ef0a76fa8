#include "vcl/controls/PlaceholderControl.h"

#include "vcl/graphics/Canvas.h"

namespace vcl {

// What a placeholder takes from its properties besides its bounds: enough to be
// placed by alignment and anchors, shown or hidden, and reached by Tab.
// clang-format off
VCL_IMPLEMENT_CLASS(TPlaceholderControl, "TPlaceholderControl",
    .Publish({"Align", "Anchors", "Visible", "TabOrder", "TabStop"}))
// clang-format on

TPlaceholderControl::TPlaceholderControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls,
                                                   TControlStyleFlag::csOpaque});
    SetBounds(0, 0, 100, 40);
}

void TPlaceholderControl::Paint() {
    TCanvas& c = *Canvas();
    const TRect r = ClientRect();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(r);
    c.Brush()->SetColor(clBtnShadow);
    c.FrameRect(r);
    c.Brush()->SetColor(clBtnFace);
    c.Font()->SetColor(clWindowText);
    const String label = Name().empty() ? ClassName() : Name() + ": " + ClassName();
    c.TextRect(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), r.Left + 4, r.Top + 3,
               label);
}

} // namespace vcl
