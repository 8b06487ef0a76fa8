/*
 * Implements the class information that each root's ClassType passes to StandInClassOr as
 * fallback.
 */
#include "vcl/forms/ApplicationRoot.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TApplicationForm, "TApplicationForm", )
VCL_IMPLEMENT_CLASS(TApplicationFrame, "TApplicationFrame", )
VCL_IMPLEMENT_CLASS(TApplicationDataModule, "TApplicationDataModule", )

} // namespace vcl
