// EDatabaseError and the helper that raises it in the layer's own words.
#pragma once

#include "vcl/SysUtils.h"

namespace vcl {

class TComponent;

VCL_DECLARE_EXCEPTION(EDatabaseError, Exception);

// Raises EDatabaseError with Msg, prefixed "Name: " when Component has a name.
[[noreturn]] void DatabaseError(const String& Msg, const TComponent* Component = nullptr);

} // namespace vcl
