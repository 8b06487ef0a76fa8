/*
 * Sets up the frame classes: TCustomFrame registers no properties and holds the constructor
 * defaults, and TFrame adds only the list of inherited properties it publishes.
 */
#include "vcl/forms/Frame.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomFrame, "TCustomFrame", )

// clang-format off
VCL_IMPLEMENT_CLASS(TFrame, "TFrame",
    .Publish({"Align", "Anchors"})
    .Publish("Color").Default(clBtnFace)
    .Publish({"Constraints", "Ctl3D"})
    .Publish("DoubleBuffered").Default(false).Stored(true)
    .Publish({"DragCursor", "DragKind", "DragMode", "Enabled", "Font", "Padding",
              "ParentBackground", "ParentColor", "ParentCtl3D", "ParentDoubleBuffered",
              "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch", "TabOrder",
              "TabStop", "Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver",
              "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
              "OnMouseMove", "OnMouseUp", "OnMouseWheel", "OnMouseWheelDown", "OnMouseWheelUp",
              "OnResize", "OnStartDrag"}))
// clang-format on

TCustomFrame::TCustomFrame(TComponent* AOwner) : TWinControl(AOwner) {
    SetControlStyle({TControlStyleFlag::csAcceptsControls, TControlStyleFlag::csCaptureMouse,
                     TControlStyleFlag::csClickEvents, TControlStyleFlag::csSetCaption,
                     TControlStyleFlag::csDoubleClicks, TControlStyleFlag::csParentBackground});
    // Matches the Default(clBtnFace) that TFrame declares for Color; change both together, or an
    // untouched frame no longer agrees with its declared default.
    InitColor(clBtnFace);
    // A starting size only, 320 by 240 at the origin; bounds set later replace it.
    SetBounds(0, 0, 320, 240);
}

TFrame::TFrame(TComponent* AOwner) : TCustomFrame(AOwner) {}

} // namespace vcl
