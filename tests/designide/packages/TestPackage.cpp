// A small design package for the loader's tests. One source serves every
// variant; the definitions of CMakeLists.txt choose what Register does.
#include <designide/DesignIntf.h>
#include <designide/DesignPackages.h>
#include <vcl/Controls.h>

namespace {

// A control only this package defines, so a designed form can hold one.
class TTestGadget : public vcl::TGraphicControl {
    VCL_CLASS(TTestGadget, vcl::TGraphicControl)
public:
    explicit TTestGadget(vcl::TComponent* AOwner) : inherited(AOwner) {}
};

VCL_IMPLEMENT_CLASS(TTestGadget, TEST_GADGET_CLASS, )

[[maybe_unused]] void Register() {
    vcl::RegisterComponents(TEST_PAGE, {vcl::ClassOf<TTestGadget>()});
#ifdef TEST_REGISTER_FAILS
    throw vcl::EComponentError("the gadget's registration broke");
#endif
}

} // namespace

#ifndef TEST_NO_REGISTER
VELTA_REGISTRATION_UNITS({"TestPackage_Reg", &Register})
#endif
