// TMvImageListSpinner: a cursor spinner whose buttons can show images of a
// linked image list instead of the drawn minus and plus signs.
#pragma once

#include "VeltaSamplesVcl/MvCursorSpinner.h"

#include <vcl/ImgList.h>

#include <array>
#include <memory>

// An image index of a spinner button; a type of its own so that editors can be
// registered for exactly these properties.
using TMvSpinnerImageIndex = vcl::Integer;
const vcl::TTypeInfo* TypeInfo_TMvSpinnerImageIndex();

class TMvImageListSpinner : public TMvCursorSpinner {
    VCL_CLASS(TMvImageListSpinner, TMvCursorSpinner)
public:
    explicit TMvImageListSpinner(vcl::TComponent* AOwner);
    ~TMvImageListSpinner() override;

    vcl::TCustomImageList* Images() const { return FImages; }
    virtual void SetImages(vcl::TCustomImageList* Value);
    TMvSpinnerImageIndex ImageIndexMinus() const { return GetImageIndex(1); }
    void SetImageIndexMinus(TMvSpinnerImageIndex Value) { SetImageIndex(1, Value); }
    TMvSpinnerImageIndex ImageIndexPlus() const { return GetImageIndex(2); }
    void SetImageIndexPlus(TMvSpinnerImageIndex Value) { SetImageIndex(2, Value); }

    // Index 1 is the minus button, 2 the plus button.
    virtual TMvSpinnerImageIndex GetImageIndex(vcl::Integer Index) const;
    virtual void SetImageIndex(vcl::Integer Index, TMvSpinnerImageIndex Value);

protected:
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
    void DrawButton(TMvSpinnerArea Area, bool Pressed, const vcl::TRect& R) override;
    void ImageListChange(vcl::TObject* Sender);
    void CheckMinSize();
    void CalcCenterOffsets(const vcl::TRect& R, vcl::Integer& X, vcl::Integer& Y) const;

private:
    vcl::TCustomImageList* FImages = nullptr;
    std::array<TMvSpinnerImageIndex, 2> FImageIndexes{-1, -1};
    std::unique_ptr<vcl::TChangeLink> FImageChangeLink;
};
