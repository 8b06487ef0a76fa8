// Small types the standard controls share: text alignment and layout, sides,
// scroll bars.
#pragma once

#include "vcl/TypInfo.h"

namespace vcl {

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
VCL_DECLARE_TYPEINFO(TAlignment);

// The two sides a check box may put its box on.
using TLeftRight = TAlignment;
const TTypeInfo* TypeInfo_TLeftRight();

enum class TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
VCL_DECLARE_TYPEINFO(TTextLayout);

enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
VCL_DECLARE_TYPEINFO(TScrollStyle);

enum class TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
VCL_DECLARE_TYPEINFO(TCheckBoxState);

} // namespace vcl
