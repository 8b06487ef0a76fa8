/*
 * Connects the switches of the page to its four spinners and reports the spinners' events in two
 * labels. The constructor loads the form first and then fills the image list. After that
 * everything runs from handlers: a changing handler may refuse a value before it is taken, and a
 * change handler acts on the value the spinner now has. The step and enabled handlers pass one
 * setting on to all four spinners.
 */
#include "SpinnersPage.h"

#include "ButtonImages.h"

#include <vcl/Classes.h>

using namespace vcl;
using gallery::ImageIndex;
using gallery::TButtonImage;

// clang-format off
VCL_IMPLEMENT_CLASS(TSpinnersPage, "TSpinnersPage",
    .Method("SpinnerChange", &TSpinnersPage::SpinnerChange)
    .Method("SpinnerChanging", &TSpinnersPage::SpinnerChanging)
    .Method("chkEnabledClick", &TSpinnersPage::chkEnabledClick)
    .Method("chkStyleAwareClick", &TSpinnersPage::chkStyleAwareClick)
    .Method("cbxImagesChange", &TSpinnersPage::cbxImagesChange)
    .Method("spnStepChange", &TSpinnersPage::spnStepChange)
    .Method("spnStepChanging", &TSpinnersPage::spnStepChanging)
    .Field("ilsButtons", &TSpinnersPage::ilsButtons)
    .Field("spnPlain", &TSpinnersPage::spnPlain)
    .Field("spnCursor", &TSpinnersPage::spnCursor)
    .Field("spnImages", &TSpinnersPage::spnImages)
    .Field("spnStyle", &TSpinnersPage::spnStyle)
    .Field("chkEnabled", &TSpinnersPage::chkEnabled)
    .Field("chkVeto", &TSpinnersPage::chkVeto)
    .Field("lblChange", &TSpinnersPage::lblChange)
    .Field("lblChanging", &TSpinnersPage::lblChanging)
    .Field("cbxImages", &TSpinnersPage::cbxImages)
    .Field("chkStyleAware", &TSpinnersPage::chkStyleAware)
    .Field("spnStep", &TSpinnersPage::spnStep))
// clang-format on

namespace {

// The picture pairs cbxImages offers, in the order of its items.
struct TImagePair {
    // Indexes into an image list; -1 stands for no picture.
    Integer Minus, Plus;
};
// The row number is the combo box's ItemIndex, so item 1 gives Left and Right. An item added to or
// moved in the form needs the same change here.
constexpr TImagePair ImagePairs[] = {
    {ImageIndex(TButtonImage::Minus), ImageIndex(TButtonImage::Plus)},
    {ImageIndex(TButtonImage::Left), ImageIndex(TButtonImage::Right)},
    {ImageIndex(TButtonImage::Down), ImageIndex(TButtonImage::Up)},
    {-1, -1}, // the drawn signs
};

} // namespace

TSpinnersPage::TSpinnersPage(TComponent* AOwner) : TFrame(AOwner) {
    InitComponentRes(this, ClassOf<TSpinnersPage>());
    // Has to follow InitComponentRes, which binds ilsButtons; before that the pointer is null.
    gallery::AddButtonImages(*ilsButtons);
}

void TSpinnersPage::SpinnerChange(TObject* Sender) {
    // The handler reads everything from Sender, so several spinners can share it and the class
    // name tells them apart.
    auto* spinner = As<TMvSpinner>(Sender);
    lblChange->SetCaption("OnChange: " + String(spinner->ClassName()) + " is now " +
                          IntToStr(spinner->Value()));
}

// Counts every question, refused or not, and touches AllowChange only to refuse. Three questions
// with the box checked for the last one read "asked 3 times, vetoed 1".
void TSpinnersPage::SpinnerChanging(TObject*, Integer, bool& AllowChange) {
    ++FAsked;
    if (chkVeto->Checked()) {
        AllowChange = false;
        ++FVetoed;
    }
    ShowChanging();
}

void TSpinnersPage::ShowChanging() {
    lblChanging->SetCaption("OnChanging: asked " + IntToStr(FAsked) + " times, vetoed " +
                            IntToStr(FVetoed));
}

void TSpinnersPage::chkEnabledClick(TObject*) {
    for (TMvSpinner* s : Spinners())
        s->SetEnabled(chkEnabled->Checked());
}

void TSpinnersPage::chkStyleAwareClick(TObject*) {
    spnStyle->SetVclStyleAware(chkStyleAware->Checked());
}

void TSpinnersPage::cbxImagesChange(TObject*) {
    const Integer i = cbxImages->ItemIndex();
    // Leaves the pictures as they are when no item is chosen (-1) or the item has no row in
    // ImagePairs.
    if (i < 0 || i >= static_cast<Integer>(std::size(ImagePairs))) return;
    spnImages->SetImageIndexMinus(ImagePairs[i].Minus);
    spnImages->SetImageIndexPlus(ImagePairs[i].Plus);
}

void TSpinnersPage::spnStepChange(TObject*) {
    for (TMvSpinner* s : Spinners())
        s->SetIncrement(spnStep->Value());
}

// Keeps the step that spnStepChange hands to the spinners within 1 to 100: 1 and 100 pass, 0 and
// 101 are refused.
void TSpinnersPage::spnStepChanging(TObject*, Integer NewValue, bool& AllowChange) {
    AllowChange = NewValue >= 1 && NewValue <= 100;
}
