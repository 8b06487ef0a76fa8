/*
 * Shows pictures from a linked image list on the spinner's buttons. A change link reports edits of
 * the list to ImageListChange, and Notification lets go of the list when it is removed. Linking a
 * list and editing it both lead to CheckMinSize, which makes room for the images.
 */
#include "VeltaSamplesVcl/MvImageListSpinner.h"

using namespace vcl;

const TTypeInfo* TypeInfo_TMvSpinnerImageIndex() {
    // Created on the first call and then reused, so both index properties carry the same type
    // pointer.
    static const TTypeInfo* info = MakeIntegerType("TMvSpinnerImageIndex");
    return info;
}

VCL_IMPLEMENT_CLASS(
    TMvImageListSpinner, "TMvImageListSpinner",
    .Property("Images", &TMvImageListSpinner::Images, &TMvImageListSpinner::SetImages)
        .IndexedProperty("ImageIndexMinus", 1, &TMvImageListSpinner::GetImageIndex,
                         &TMvImageListSpinner::SetImageIndex, TypeInfo_TMvSpinnerImageIndex())
        .NoDefault()
        .IndexedProperty("ImageIndexPlus", 2, &TMvImageListSpinner::GetImageIndex,
                         &TMvImageListSpinner::SetImageIndex, TypeInfo_TMvSpinnerImageIndex())
        .NoDefault())

TMvImageListSpinner::TMvImageListSpinner(TComponent* AOwner) : inherited(AOwner) {
    FImageChangeLink = std::make_unique<TChangeLink>();
    FImageChangeLink->SetOnChange(TNotifyEvent(this, &TMvImageListSpinner::ImageListChange));
    FImageIndexes = {-1, -1};
}

// The change link leaves the image list it is registered with when it goes.
TMvImageListSpinner::~TMvImageListSpinner() { FImageChangeLink.reset(); }

// Index must be 1 or 2: it maps to slot 0 or 1 of the array, with no range check.
TMvSpinnerImageIndex TMvImageListSpinner::GetImageIndex(Integer Index) const {
    return FImageIndexes[static_cast<std::size_t>(Index - 1)];
}

void TMvImageListSpinner::SetImageIndex(Integer Index, TMvSpinnerImageIndex Value) {
    TMvSpinnerImageIndex& slot = FImageIndexes[static_cast<std::size_t>(Index - 1)];
    if (Value == slot) return;
    slot = Value;
    Invalidate();
}

// Always relinks, even the list already linked: this re-registers the change
// link and makes room for the images again.
void TMvImageListSpinner::SetImages(TCustomImageList* Value) {
    TCustomImageList::Relink(FImages, Value, FImageChangeLink.get(), this);
    if (FImages) CheckMinSize();
    Invalidate();
}

void TMvImageListSpinner::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // Without this, DrawButton would go on using a list that no longer exists.
    if (Operation == TOperation::opRemove && AComponent == FImages) SetImages(nullptr);
}

void TMvImageListSpinner::ImageListChange(TObject* Sender) {
    if (Sender != FImages) return;
    CheckMinSize();
    Update();
}

// Grows the control and does not shrink it: 16-pixel images leave a button width of 18 alone,
// while 32-pixel ones raise both button width and height to 32.
void TMvImageListSpinner::CheckMinSize() {
    if (!FImages) return;
    if (FImages->Width() > ButtonWidth()) SetButtonWidth(FImages->Width());
    if (FImages->Height() > Height()) SetHeight(FImages->Height());
}

void TMvImageListSpinner::CalcCenterOffsets(const TRect& R, Integer& X, Integer& Y) const {
    if (!FImages) return;
    // A face from 1 to 17 with a 16-pixel image gives 1 + 8 - 8 = 1. The difference is taken in 64
    // bits because the edges may lie at opposite ends of the 32-bit range.
    X = MvCoord(R.Left + (Int64{R.Right} - R.Left) / 2 - FImages->Width() / 2);
    Y = MvCoord(R.Top + (Int64{R.Bottom} - R.Top) / 2 - FImages->Height() / 2);
}

void TMvImageListSpinner::DrawButton(TMvSpinnerArea Area, bool Pressed, const TRect& R) {
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Pressed ? clInactiveCaption : ButtonColor());
    c.FillRect(R);
    // An index of -1 means no image for this button, which then gets the inherited face and sign
    // even if the other one shows a picture.
    const TMvSpinnerImageIndex index = GetImageIndex(Area == TMvSpinnerArea::saMinusButton ? 1 : 2);
    if (FImages && index != -1) {
        Integer x = 0, y = 0;
        CalcCenterOffsets(R, x, y);
        FImages->Draw(&c, x, y, index, Enabled());
    } else {
        inherited::DrawButton(Area, Pressed, R);
    }
}
