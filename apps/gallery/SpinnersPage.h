// TSpinnersPage: the four spinners side by side, each derived from the one
// before, with the switches and reports that show their events at work: a check
// box that disables them, one whose OnChanging handler vetoes every change, a
// label that reports OnChange, the image list of the image-list spinner and the
// style-aware spinner's VclStyleAware.
#pragma once

#include <VeltaSamplesVcl/MvCursorSpinner.h>
#include <VeltaSamplesVcl/MvImageListSpinner.h>
#include <VeltaSamplesVcl/MvSpinner.h>
#include <VeltaSamplesVcl/MvStyleSpinner.h>
#include <vcl/Forms.h>
#include <vcl/ImgList.h>
#include <vcl/StdCtrls.h>

#include <array>

class TSpinnersPage : public vcl::TFrame {
    VCL_CLASS(TSpinnersPage, vcl::TFrame)
public:
    explicit TSpinnersPage(vcl::TComponent* AOwner);

    // The four spinners, plain first.
    std::array<TMvSpinner*, 4> Spinners() const {
        return {spnPlain, spnCursor, spnImages, spnStyle};
    }

    // Handlers the page's form binds.
    void SpinnerChange(vcl::TObject* Sender);
    void SpinnerChanging(vcl::TObject* Sender, vcl::Integer NewValue, bool& AllowChange);
    void chkEnabledClick(vcl::TObject* Sender);
    void chkStyleAwareClick(vcl::TObject* Sender);
    void cbxImagesChange(vcl::TObject* Sender);
    void spnStepChange(vcl::TObject* Sender);
    void spnStepChanging(vcl::TObject* Sender, vcl::Integer NewValue, bool& AllowChange);

    // The form's components, bound by name.
    vcl::TImageList* ilsButtons = nullptr;
    TMvSpinner* spnPlain = nullptr;
    TMvCursorSpinner* spnCursor = nullptr;
    TMvImageListSpinner* spnImages = nullptr;
    TMvStyleSpinner* spnStyle = nullptr;
    vcl::TCheckBox* chkEnabled = nullptr;
    vcl::TCheckBox* chkVeto = nullptr;
    vcl::TLabel* lblChange = nullptr;
    vcl::TLabel* lblChanging = nullptr;
    vcl::TComboBox* cbxImages = nullptr;
    vcl::TCheckBox* chkStyleAware = nullptr;
    TMvSpinner* spnStep = nullptr;

private:
    void ShowChanging();

    vcl::Integer FAsked = 0;
    vcl::Integer FVetoed = 0;
};
