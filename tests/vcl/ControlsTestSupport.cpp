/*
 * Registers the test control classes and publishes TabOrder on the probe.
 */
#include "ControlsTestSupport.h"

namespace vcltest {

VCL_IMPLEMENT_CLASS(TProbe, "TProbe", .Publish("TabOrder"))
VCL_IMPLEMENT_CLASS(TPatch, "TPatch", )
VCL_IMPLEMENT_CLASS(TKeyButton, "TKeyButton", )

} // namespace vcltest
