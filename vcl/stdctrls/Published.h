// Entries of the published tables that the standard controls share. Each macro
// expands to builder calls inside VCL_IMPLEMENT_CLASS; a class lists its own
// properties around them, so its table still reads as one block.
#pragma once

#include "vcl/Controls.h"

// Placement: Align, Anchors, Constraints.
#define VCL_PUBLISH_PLACEMENT                                                                      \
    .Property("Align", &::vcl::TControl::Align, &::vcl::TControl::SetAlign)                        \
        .Default(::vcl::TAlign::alNone)                                                            \
        .Property("Anchors", &::vcl::TControl::Anchors, &::vcl::TControl::SetAnchors)              \
        .Default(::vcl::TAnchors{::vcl::TAnchorKind::akLeft, ::vcl::TAnchorKind::akTop})           \
        .Property("Constraints", &::vcl::TControl::Constraints, &::vcl::TControl::SetConstraints)

// Colour: Color with its default, and ParentColor with its default.
#define VCL_PUBLISH_COLOR(DefaultColor, DefaultParentColor)                                        \
    .Property("Color", &::vcl::TControl::Color, &::vcl::TControl::SetColor,                        \
              ::vcl::TypeInfo_TColor())                                                            \
        .Default(DefaultColor)                                                                     \
        .Stored(&::vcl::TControl::IsColorStored)                                                   \
        .Property("ParentColor", &::vcl::TControl::ParentColor, &::vcl::TControl::SetParentColor)  \
        .Default(DefaultParentColor)

// Dragging: DragCursor, DragKind, DragMode.
#define VCL_PUBLISH_DRAG                                                                           \
    .Property("DragCursor", &::vcl::TControl::DragCursor, &::vcl::TControl::SetDragCursor,         \
              ::vcl::TypeInfo_TCursor())                                                           \
        .Default(::vcl::crDrag)                                                                    \
        .Property("DragKind", &::vcl::TControl::DragKind, &::vcl::TControl::SetDragKind)           \
        .Default(::vcl::TDragKind::dkDrag)                                                         \
        .Property("DragMode", &::vcl::TControl::DragMode, &::vcl::TControl::SetDragMode)           \
        .Default(::vcl::TDragMode::dmManual)

// The looks of windowed controls that forms store and this library does not
// draw: Ctl3D and DoubleBuffered, each following the parent by default.
#define VCL_PUBLISH_CTL3D                                                                          \
    .Property("Ctl3D", &::vcl::TControl::Ctl3D, &::vcl::TControl::SetCtl3D)                        \
        .Stored(&::vcl::TControl::IsCtl3DStored)                                                   \
        .Property("ParentCtl3D", &::vcl::TControl::ParentCtl3D, &::vcl::TControl::SetParentCtl3D)  \
        .Default(true)
// DoubleBuffered and ParentDoubleBuffered belong together: the first names IsDoubleBufferedStored
// to say whether its value needs storing, while the second has the plain default true. Stored and
// Default qualify the Property call just before them, so a new entry must not come between a
// property and its qualifier. Do not put a "//" comment inside the macro: the backslashes join the
// lines before comments are removed, so it would swallow the rest of the definition.
#define VCL_PUBLISH_DOUBLEBUFFERED                                                                 \
    .Property("DoubleBuffered", &::vcl::TWinControl::DoubleBuffered,                               \
              &::vcl::TWinControl::SetDoubleBuffered)                                              \
        .Stored(&::vcl::TWinControl::IsDoubleBufferedStored)                                       \
        .Property("ParentDoubleBuffered", &::vcl::TWinControl::ParentDoubleBuffered,               \
                  &::vcl::TWinControl::SetParentDoubleBuffered)                                    \
        .Default(true)
// One entry without Default or Stored, so the table gives no rule here for leaving the value out.
// The accessors belong to TWinControl, so the macro suits classes derived from it and not a plain
// TControl. The text begins with a dot and ends without a semicolon because it continues a chain
// of calls; it means nothing outside one.
#define VCL_PUBLISH_IMENAME                                                                        \
    .Property("ImeName", &::vcl::TWinControl::ImeName, &::vcl::TWinControl::SetImeName)

// Containers: Padding around the aligned children, and ParentBackground.
#define VCL_PUBLISH_CONTAINER                                                                      \
    .Property("Padding", &::vcl::TWinControl::Padding, &::vcl::TWinControl::SetPadding)            \
        .Property("ParentBackground", &::vcl::TWinControl::ParentBackground,                       \
                  &::vcl::TWinControl::SetParentBackground)                                        \
        .Default(true)

// Enabled, Font and ParentFont, hints, the popup menu, Touch and Visible.
#define VCL_PUBLISH_STATE                                                                          \
    .Property("Enabled", &::vcl::TControl::Enabled, &::vcl::TControl::SetEnabled)                  \
        .Default(true)                                                                             \
        .Property("Font", &::vcl::TControl::Font, &::vcl::TControl::SetFont)                       \
        .Stored(&::vcl::TControl::IsFontStored)                                                    \
        .Property("ParentFont", &::vcl::TControl::ParentFont, &::vcl::TControl::SetParentFont)     \
        .Default(true)                                                                             \
        .Property("ParentShowHint", &::vcl::TControl::ParentShowHint,                              \
                  &::vcl::TControl::SetParentShowHint)                                             \
        .Default(true)                                                                             \
        .Property("PopupMenu", &::vcl::TControl::PopupMenu, &::vcl::TControl::SetPopupMenu,        \
                  ::vcl::TypeInfo_TPopupMenu())                                                    \
        .Property("ShowHint", &::vcl::TControl::ShowHint, &::vcl::TControl::SetShowHint)           \
        .Stored(&::vcl::TControl::IsShowHintStored)                                                \
        .Property("Touch", &::vcl::TControl::Touch, &::vcl::TControl::SetTouch)                    \
        .Property("Visible", &::vcl::TControl::Visible, &::vcl::TControl::SetVisible)              \
        .Default(true)

// TabOrder and TabStop with its default.
#define VCL_PUBLISH_TABS(DefaultTabStop)                                                           \
    .Property("TabOrder", &::vcl::TWinControl::TabOrder, &::vcl::TWinControl::SetTabOrder)         \
        .Default(-1)                                                                               \
        .Property("TabStop", &::vcl::TWinControl::TabStop, &::vcl::TWinControl::SetTabStop)        \
        .Default(DefaultTabStop)

// Mouse and drag events, OnClick apart (not every control has one).
#define VCL_PUBLISH_MOUSE_EVENTS                                                                   \
    .Property("OnDragDrop", &::vcl::TControl::OnDragDrop, &::vcl::TControl::SetOnDragDrop)         \
        .Property("OnDragOver", &::vcl::TControl::OnDragOver, &::vcl::TControl::SetOnDragOver)     \
        .Property("OnEndDrag", &::vcl::TControl::OnEndDrag, &::vcl::TControl::SetOnEndDrag)        \
        .Property("OnMouseDown", &::vcl::TControl::OnMouseDown, &::vcl::TControl::SetOnMouseDown)  \
        .Property("OnMouseEnter", &::vcl::TControl::OnMouseEnter,                                  \
                  &::vcl::TControl::SetOnMouseEnter)                                               \
        .Property("OnMouseLeave", &::vcl::TControl::OnMouseLeave,                                  \
                  &::vcl::TControl::SetOnMouseLeave)                                               \
        .Property("OnMouseMove", &::vcl::TControl::OnMouseMove, &::vcl::TControl::SetOnMouseMove)  \
        .Property("OnMouseUp", &::vcl::TControl::OnMouseUp, &::vcl::TControl::SetOnMouseUp)        \
        .Property("OnStartDrag", &::vcl::TControl::OnStartDrag, &::vcl::TControl::SetOnStartDrag)

// Focus and key events of windowed controls.
#define VCL_PUBLISH_KEY_EVENTS                                                                     \
    .Property("OnEnter", &::vcl::TWinControl::OnEnter, &::vcl::TWinControl::SetOnEnter)            \
        .Property("OnExit", &::vcl::TWinControl::OnExit, &::vcl::TWinControl::SetOnExit)           \
        .Property("OnKeyDown", &::vcl::TWinControl::OnKeyDown, &::vcl::TWinControl::SetOnKeyDown)  \
        .Property("OnKeyPress", &::vcl::TWinControl::OnKeyPress,                                   \
                  &::vcl::TWinControl::SetOnKeyPress)                                              \
        .Property("OnKeyUp", &::vcl::TWinControl::OnKeyUp, &::vcl::TWinControl::SetOnKeyUp)

// The name in quotes and the two accessors are tied together only by standing in the same entry.
// Renaming OnClick or SetOnClick in TControl means changing them here too, but the quoted name is
// what the table publishes and can stay as it is. A misspelt accessor shows up as an error where a
// class expands the macro, not where this header is included.
#define VCL_PUBLISH_ONCLICK                                                                        \
    .Property("OnClick", &::vcl::TControl::OnClick, &::vcl::TControl::SetOnClick)
// Apart from VCL_PUBLISH_ONCLICK so that a class can publish either event without the other. Both
// are also left out of VCL_PUBLISH_MOUSE_EVENTS, so a class that uses that macro and wants clicks
// has to list them itself.
#define VCL_PUBLISH_ONDBLCLICK                                                                     \
    .Property("OnDblClick", &::vcl::TControl::OnDblClick, &::vcl::TControl::SetOnDblClick)
// Caption passes its type information explicitly, as Color, DragCursor and PopupMenu do in the
// macros above, where most entries leave that argument out. The names are qualified from the
// global namespace, so the macro expands the same way in whatever namespace a control's source
// uses it. It sets no Default and no Stored; a class that needs one can add the call right after
// the macro, where it applies to Caption.
#define VCL_PUBLISH_CAPTION                                                                        \
    .Property("Caption", &::vcl::TControl::Caption, &::vcl::TControl::SetCaption,                  \
              ::vcl::TypeInfo_TCaption())
