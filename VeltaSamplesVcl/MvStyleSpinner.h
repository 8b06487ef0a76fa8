// TMvStyleSpinner: an image-list spinner that paints with the application's
// active style when styling is in effect and VclStyleAware is set.
#pragma once

#include "VeltaSamplesVcl/MvImageListSpinner.h"

class TMvStyleSpinner : public TMvImageListSpinner {
    VCL_CLASS(TMvStyleSpinner, TMvImageListSpinner)
public:
    explicit TMvStyleSpinner(vcl::TComponent* AOwner);

    bool VclStyleAware() const { return FVclStyleAware; }
    virtual void SetVclStyleAware(bool Value);

protected:
    void DrawFrame() override;
    void DrawValue() override;
    void DrawButton(TMvSpinnerArea Area, bool Pressed, const vcl::TRect& R) override;

private:
    // Styling is in effect for this control.
    bool Styled() const;

    bool FVclStyleAware = true;
};
