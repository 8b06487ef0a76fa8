/*
 * Lets an image index be picked in the inspector from a drop-down that shows the images. GetValues
 * lists the indexes as text, and ListDrawValue turns each text back into a number to find its
 * image. Both rely on ImageList, as do the measuring methods; without an image list the drop-down
 * is empty and the measures stay as passed in.
 */
#include "VeltaSamplesVcl_Design/MvImageIndexEditor.h"

#include "VeltaSamplesVcl/MvImageListSpinner.h"

#include <vcl/Graphics.h>
#include <vcl/ImgList.h>

using namespace vcl;

VCL_IMPLEMENT_CLASS(TMvImageIndexProperty, "TMvImageIndexProperty", )

TCustomImageList* TMvImageIndexProperty::ImageList() {
    // Asks the first selected object only. That is enough because GetAttributes excludes
    // paMultiSelect, which keeps the property from being edited for several spinners together.
    return As<TMvImageListSpinner>(GetComponent(0))->Images();
}

TPropertyAttributes TMvImageIndexProperty::GetAttributes() {
    TPropertyAttributes attributes = inherited::GetAttributes();
    attributes.Include(TPropertyAttribute::paValueList);
    attributes.Include(TPropertyAttribute::paSortList);
    for (TPropertyAttribute removed :
         {TPropertyAttribute::paSubProperties, TPropertyAttribute::paDialog,
          TPropertyAttribute::paMultiSelect, TPropertyAttribute::paAutoUpdate,
          TPropertyAttribute::paReadOnly})
        attributes.Exclude(removed);
    return attributes;
}

void TMvImageIndexProperty::GetValues(const TGetStrProc& Proc) {
    TCustomImageList* images = ImageList();
    if (!images) return;
    const Integer count = images->Count();
    for (Integer i = 0; i < count; ++i)
        Proc(std::to_string(i));
}

void TMvImageIndexProperty::ListMeasureWidth(const String&, TCanvas*, Integer& AWidth) {
    if (TCustomImageList* images = ImageList()) AWidth += images->Width();
}

void TMvImageIndexProperty::ListMeasureHeight(const String&, TCanvas* ACanvas, Integer& AHeight) {
    if (TCustomImageList* images = ImageList())
        AHeight = std::max(ACanvas->TextHeight("Wg"), images->Height());
}

void TMvImageIndexProperty::ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect,
                                          bool ASelected) {
    // The image area is as wide as the entry is high: an entry from 0 to 120 across and 0 to 16
    // down has its image at 0 and its text from 16 to 120.
    const TRect square{ARect.Left, ARect.Top, ARect.Left + (ARect.Bottom - ARect.Top),
                       ARect.Bottom};
    const TRect textRect{square.Right, ARect.Top, ARect.Right, ARect.Bottom};
    // The text is drawn also when the image raises (a value that is no number).
    try {
        if (TCustomImageList* images = ImageList())
            images->Draw(ACanvas, square.Left, square.Top, StrToInt(Value), true);
    } catch (...) {
        DefaultPropertyListDrawValue(Value, ACanvas, textRect, ASelected, 0);
        throw;
    }
    DefaultPropertyListDrawValue(Value, ACanvas, textRect, ASelected, 0);
}
