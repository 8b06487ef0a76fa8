/*
 * Shows a picture in a windowless control, scaled and placed according to a few flags. The
 * picture's change event and the flag setters all end in PictureChanged, which hands the
 * transparency to the graphic, fits the control under AutoSize and asks for a repaint. Paint takes
 * its target from DestRect, which works it out afresh from the current sizes, so no layout is
 * stored.
 */
#include "vcl/extctrls/Image.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TImage, "TImage",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false)
    .Property("Center", &TImage::Center, &TImage::SetCenter).Default(false)
    .Publish({"DragCursor", "DragKind", "DragMode", "Enabled", "ParentShowHint"})
    .Property("Picture", &TImage::Picture, &TImage::SetPicture)
    .Publish("PopupMenu")
    .Property("Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false)
    .Publish("ShowHint")
    .Property("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false)
    .Property("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false)
    .Publish({"Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag",
              "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp",
              "OnStartDrag"}))
// clang-format on

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csReplicatable});
    SetBounds(0, 0, 105, 105);
    // SetPicture merely assigns to the picture, so this event is how a new image reaches the
    // control.
    FPicture->SetOnChange([this](TObject*) { PictureChanged(); });
}

// The handler captures this, so it is detached before the picture and the base class are torn
// down.
TImage::~TImage() { FPicture->SetOnChange(nullptr); }

#define VCL_IMAGE_SETTER(Name, Field)                                                              \
    void TImage::Set##Name(bool Value) {                                                           \
        if (Field == Value) return;                                                                \
        Field = Value;                                                                             \
        PictureChanged();                                                                          \
    }
VCL_IMAGE_SETTER(AutoSize, FAutoSize)
VCL_IMAGE_SETTER(Center, FCenter)
VCL_IMAGE_SETTER(Proportional, FProportional)
VCL_IMAGE_SETTER(Stretch, FStretch)
VCL_IMAGE_SETTER(Transparent, FTransparent)
#undef VCL_IMAGE_SETTER

void TImage::PictureChanged() {
    // Applied on every change, because a newly assigned graphic may not carry the control's
    // setting yet.
    if (TGraphic* g = FPicture->Graphic()) g->SetTransparent(FTransparent);
    // An empty picture leaves the control's size alone instead of shrinking it to nothing.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    Invalidate();
}

TRect TImage::DestRect() const {
    Integer w = FPicture->Width(), h = FPicture->Height();
    const Integer cw = Width(), ch = Height();
    // Proportional alone only shrinks a picture that is too large; together with Stretch it
    // enlarges a small one too. Stretch alone ignores the shape.
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            // As large as fits with the picture's own shape.
            const Int64 byWidth = Int64{h} * cw / w;
            // In a 105 by 105 control, a 200 by 100 picture gives 100 * 105 / 200 = 52, which
            // fits, so it lands as 105 by 52. The products are taken in Int64 so that large sizes
            // do not overflow.
            if (byWidth <= ch) {
                h = static_cast<Integer>(byWidth);
                w = cw;
            } else {
                // Needs the picture's own height, so it must come before h is overwritten.
                w = static_cast<Integer>(Int64{w} * ch / h);
                h = ch;
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    TRect r = Rect(0, 0, w, h);
    // A picture larger than the control gets a negative offset and loses both sides evenly: 205
    // wide in 105 starts at -50.
    if (FCenter) OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
    return r;
}

void TImage::Paint() {
    TCanvas& c = *Canvas();
    const TGraphic* g = FPicture->Graphic();
    if (g && !g->Empty()) {
        c.StretchDraw(DestRect(), g);
    } else if (IsDesigning()) {
        // An empty image shows its place in the designer.
        c.Pen()->SetColor(clBlack);
        c.Pen()->SetStyle(TPenStyle::psDash);
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        c.Rectangle(ClientRect());
    }
}

} // namespace vcl
