// TSpinnersPage: the four spinners side by side, with the image list of the
// image-list spinner, and the switches that show their events at work.
#pragma once

#include <VeltaSamplesVcl/MvCursorSpinner.h>
#include <VeltaSamplesVcl/MvSpinner.h>
#include <vcl/Forms.h>

class TSpinnersPage : public vcl::TFrame {
    VCL_CLASS(TSpinnersPage, vcl::TFrame)
public:
    explicit TSpinnersPage(vcl::TComponent* AOwner);

    TMvSpinner* spnPlain = nullptr;
    TMvCursorSpinner* spnCursor = nullptr;
};
