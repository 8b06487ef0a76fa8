/*
 * Lends a style a canvas for one drawing call: the constructor records the context's state and the
 * destructor puts it back.
 */
#include "vcl/themes/StyleCanvas.h"

namespace vcl::detail {

TStyleCanvas::TStyleCanvas(HDC DC, const TRect* Clip) : FDC(DC) {
    if (!DC) return;
    if (DC->Canvas) {
        FCanvas = DC->Canvas;
    } else {
        FOwn.emplace();
        FOwn->SetHandle(DC);
        FCanvas = &*FOwn;
    }
    FBrush.Assign(FCanvas->Brush());
    FFontColor = FCanvas->Font()->Color();
    FSaved = DC->Save();
    if (Clip) DC->IntersectClip(*Clip);
}

TStyleCanvas::~TStyleCanvas() {
    if (!FCanvas) return;
    FDC->Restore(FSaved);
    FCanvas->SetBrush(&FBrush);
    FCanvas->Font()->SetColor(FFontColor);
    // Unhooks the context before the temporary canvas is destroyed with this object.
    if (FOwn) FOwn->SetHandle(nullptr);
}

} // namespace vcl::detail
