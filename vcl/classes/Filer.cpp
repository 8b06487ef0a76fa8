#include "vcl/classes/Filer.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TFiler, "TFiler", )
VCL_IMPLEMENT_CLASS(TReader, "TReader", )
VCL_IMPLEMENT_CLASS(TWriter, "TWriter", )

} // namespace vcl
