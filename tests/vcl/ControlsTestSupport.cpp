#include "ControlsTestSupport.h"

namespace vcltest {

VCL_IMPLEMENT_CLASS(TProbe, "TProbe",
    .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1))
VCL_IMPLEMENT_CLASS(TPatch, "TPatch", )
VCL_IMPLEMENT_CLASS(TKeyButton, "TKeyButton", )

} // namespace vcltest
