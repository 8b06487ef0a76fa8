#include "vcl/classes/Streams.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TStream, "TStream", )

} // namespace vcl
