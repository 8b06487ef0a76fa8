#include "vcl/forms/ApplicationRoot.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TApplicationForm, "TApplicationForm", )
VCL_IMPLEMENT_CLASS(TApplicationFrame, "TApplicationFrame", )
VCL_IMPLEMENT_CLASS(TApplicationDataModule, "TApplicationDataModule", )

void TApplicationDataModule::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    if (Root != this) return;
    for (Integer i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        TComponent* parent = c->GetParentComponent();
        if ((!parent || parent == this) &&
            !c->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent))
            Proc(c);
    }
}

} // namespace vcl
