// TMvImageIndexProperty: the inspector's editor of the image-list spinner's
// ImageIndexMinus and ImageIndexPlus. An integer that can be typed, with a
// drop-down of the image list's indexes, each drawn as its image and number.
#pragma once

#include <designide/DesignEditors.h>
#include <vcl/ImgList.h>

class TMvImageIndexProperty : public vcl::TIntegerProperty, public vcl::ICustomPropertyListDrawing {
    VCL_CLASS(TMvImageIndexProperty, vcl::TIntegerProperty)
public:
    using inherited::inherited;

    vcl::TPropertyAttributes GetAttributes() override;
    void GetValues(const vcl::TGetStrProc& Proc) override;

    // ---- ICustomPropertyListDrawing
    // Widens the entry by the image width.
    void ListMeasureWidth(const vcl::String& Value, vcl::TCanvas* ACanvas,
                          vcl::Integer& AWidth) override;
    // The larger of the text height of "Wg" and the image height.
    void ListMeasureHeight(const vcl::String& Value, vcl::TCanvas* ACanvas,
                           vcl::Integer& AHeight) override;
    // The image at the entry's top left, the text one entry height to the right.
    void ListDrawValue(const vcl::String& Value, vcl::TCanvas* ACanvas, const vcl::TRect& ARect,
                       bool ASelected) override;

private:
    // The edited spinner's image list, looked up afresh on every call.
    vcl::TCustomImageList* ImageList();
};
