// TCustomFrame and TFrame: a group of controls designed like a form, placed inside
// other windows, built from the form resource of its class.
#pragma once

#include "vcl/controls/WinControl.h"

namespace vcl {

class TCustomFrame : public TWinControl {
    VCL_CLASS(TCustomFrame, TWinControl)
public:
    explicit TCustomFrame(TComponent* AOwner);
};

class TFrame : public TCustomFrame {
    VCL_CLASS(TFrame, TCustomFrame)
public:
    explicit TFrame(TComponent* AOwner);
};

} // namespace vcl
