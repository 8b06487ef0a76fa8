// The published table the grids share, in the order forms list it; each grid
// class wraps it in its own VCL_IMPLEMENT_CLASS.
#pragma once

#include "vcl/grids/CustomGrid.h"
#include "vcl/stdctrls/Published.h"

// Expands to a chain of Property and Default calls that registers the accessors of whichever class
// is passed as Class, interleaved with the shared VCL_PUBLISH_ macros. A Default belongs to the
// Property just before it, so a new entry must not be slipped between the two. The grid events
// near the end carry no Default. Enum values and type information are named from ::vcl, so the
// text resolves in whatever namespace it is expanded. Lines are joined before comments are
// removed, so a line comment inside the table would swallow the rest of it.
#define VCL_PUBLISH_GRID(Class)                                                                    \
    VCL_PUBLISH_PLACEMENT                                                                          \
        .Property("BorderStyle", &Class::BorderStyle, &Class::SetBorderStyle,                      \
                  ::vcl::TypeInfo_TBorderStyle())                                                  \
        .Default(::vcl::TBorderStyle::bsSingle) VCL_PUBLISH_COLOR(::vcl::clWindow, false)          \
        .Property("ColCount", &Class::ColCount, &Class::SetColCount)                               \
        .Default(5)                                                                                \
        .Property("DefaultColWidth", &Class::DefaultColWidth, &Class::SetDefaultColWidth)          \
        .Default(64)                                                                               \
        .Property("DefaultDrawing", &Class::DefaultDrawing, &Class::SetDefaultDrawing)             \
        .Default(true)                                                                             \
        .Property("DefaultRowHeight", &Class::DefaultRowHeight, &Class::SetDefaultRowHeight)       \
        .Default(24) VCL_PUBLISH_DRAG                                                              \
        .Property("FixedColor", &Class::FixedColor, &Class::SetFixedColor,                         \
                  ::vcl::TypeInfo_TColor())                                                        \
        .Default(::vcl::clBtnFace)                                                                 \
        .Property("FixedCols", &Class::FixedCols, &Class::SetFixedCols)                            \
        .Default(1)                                                                                \
        .Property("RowCount", &Class::RowCount, &Class::SetRowCount)                               \
        .Default(5)                                                                                \
        .Property("FixedRows", &Class::FixedRows, &Class::SetFixedRows)                            \
        .Default(1)                                                                                \
        .Property("GridLineWidth", &Class::GridLineWidth, &Class::SetGridLineWidth)                \
        .Default(1)                                                                                \
        .Property("Options", &Class::Options, &Class::SetOptions)                                  \
        .Default(::vcl::TGridOptions{                                                              \
            ::vcl::TGridOption::goFixedVertLine, ::vcl::TGridOption::goFixedHorzLine,              \
            ::vcl::TGridOption::goVertLine, ::vcl::TGridOption::goHorzLine,                        \
            ::vcl::TGridOption::goRangeSelect})                                                    \
        .Property("ScrollBars", &Class::ScrollBars, &Class::SetScrollBars)                         \
        .Default(::vcl::TScrollStyle::ssBoth) VCL_PUBLISH_STATE VCL_PUBLISH_TABS(true)             \
            VCL_PUBLISH_ONCLICK VCL_PUBLISH_ONDBLCLICK                                             \
        .Property("OnDrawCell", &Class::OnDrawCell, &Class::SetOnDrawCell)                         \
        .Property("OnGetEditText", &Class::OnGetEditText, &Class::SetOnGetEditText)                \
        .Property("OnSelectCell", &Class::OnSelectCell, &Class::SetOnSelectCell)                   \
        .Property("OnSetEditText", &Class::OnSetEditText, &Class::SetOnSetEditText)                \
        .Property("OnTopLeftChanged", &Class::OnTopLeftChanged, &Class::SetOnTopLeftChanged)       \
            VCL_PUBLISH_KEY_EVENTS VCL_PUBLISH_MOUSE_EVENTS
