#include "vcl/forms/Frame.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomFrame, "TCustomFrame", )

VCL_IMPLEMENT_CLASS(
    TFrame, "TFrame",
    .Property("Align", &TControl::Align, &TControl::SetAlign)
        .Default(TAlign::alNone)
        .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors)
        .Default(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop})
        .Property("Color", &TControl::Color, &TControl::SetColor, TypeInfo_TColor())
        .Default(clBtnFace)
        .Stored(&TControl::IsColorStored)
        .Property("Constraints", &TControl::Constraints, &TControl::SetConstraints)
        .Property("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D)
        .Stored(&TControl::IsCtl3DStored)
        .Property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
        .Default(false)
        .Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, TypeInfo_TCursor())
        .Default(crDrag)
        .Property("DragKind", &TControl::DragKind, &TControl::SetDragKind)
        .Default(TDragKind::dkDrag)
        .Property("DragMode", &TControl::DragMode, &TControl::SetDragMode)
        .Default(TDragMode::dmManual)
        .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)
        .Default(true)
        .Property("Font", &TControl::Font, &TControl::SetFont)
        .Stored(&TControl::IsFontStored)
        .Property("Padding", &TWinControl::Padding, &TWinControl::SetPadding)
        .Property("ParentBackground", &TWinControl::ParentBackground,
                  &TWinControl::SetParentBackground)
        .Default(true)
        .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Default(true)
        .Property("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D)
        .Default(true)
        .Property("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered,
                  &TWinControl::SetParentDoubleBuffered)
        .Default(true)
        .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
        .Default(true)
        .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
        .Default(true)
        .Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu, TypeInfo_TPopupMenu())
        .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Stored(&TControl::IsShowHintStored)
        .Property("Touch", &TControl::Touch, &TControl::SetTouch)
        .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Default(-1)
        .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
        .Default(false)
        .Property("Visible", &TControl::Visible, &TControl::SetVisible)
        .Default(true)
        .Property("OnClick", &TControl::OnClick, &TControl::SetOnClick)
        .Property("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick)
        .Property("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop)
        .Property("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver)
        .Property("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag)
        .Property("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter)
        .Property("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit)
        .Property("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown)
        .Property("OnMouseEnter", &TControl::OnMouseEnter, &TControl::SetOnMouseEnter)
        .Property("OnMouseLeave", &TControl::OnMouseLeave, &TControl::SetOnMouseLeave)
        .Property("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove)
        .Property("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp)
        .Property("OnMouseWheel", &TControl::OnMouseWheel, &TControl::SetOnMouseWheel)
        .Property("OnMouseWheelDown", &TControl::OnMouseWheelDown, &TControl::SetOnMouseWheelDown)
        .Property("OnMouseWheelUp", &TControl::OnMouseWheelUp, &TControl::SetOnMouseWheelUp)
        .Property("OnResize", &TControl::OnResize, &TControl::SetOnResize)
        .Property("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag))

TCustomFrame::TCustomFrame(TComponent* AOwner) : TWinControl(AOwner) {
    SetControlStyle({TControlStyleFlag::csAcceptsControls, TControlStyleFlag::csCaptureMouse,
                     TControlStyleFlag::csClickEvents, TControlStyleFlag::csSetCaption,
                     TControlStyleFlag::csDoubleClicks, TControlStyleFlag::csParentBackground});
    SetBounds(0, 0, 320, 240);
}

TFrame::TFrame(TComponent* AOwner) : TCustomFrame(AOwner) {}

} // namespace vcl
