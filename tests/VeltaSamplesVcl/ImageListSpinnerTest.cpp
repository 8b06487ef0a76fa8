#include "SpinnerTestSupport.h"

#include <VeltaSamplesVcl/MvImageListSpinner.h>
#include <vcl/Classes.h>
#include <vcl/ImgList.h>

using namespace mvtest;

namespace {

class TSpin : public TOpen<TMvImageListSpinner> {
public:
    using TMvImageListSpinner::CalcCenterOffsets;
    using TMvImageListSpinner::ImageListChange;
    using TOpen::TOpen;
};

using A = TMvSpinnerArea;

const TColor Red = Rgb(255, 0, 0);
const TColor Blue = Rgb(0, 0, 255);
const TColor Face = Rgb(240, 240, 240);   // clBtnFace
const TColor Glyph = Rgb(0, 102, 204);    // clHotLight
const TColor Shadow = Rgb(160, 160, 160); // clBtnShadow

// An image list of Size x Size images: red, then blue.
std::unique_ptr<TImageList> RedBlue(TComponent* Owner, Integer Size) {
    auto list = std::make_unique<TImageList>(Owner);
    list->SetSize(Size, Size);
    for (TColor c : {clRed, clBlue}) {
        TBitmap b(Size, Size);
        b.Canvas()->Brush()->SetColor(c);
        b.Canvas()->FillRect(Rect(0, 0, Size, Size));
        list->Add(&b, nullptr);
    }
    return list;
}

class ImageListSpinner : public FormTest {
protected:
    TSpin* S = nullptr;
    void SetUp() override {
        FormTest::SetUp();
        S = Add<TSpin>("Spin1");
    }
    // The bounding box of the pixels of colour C within the control.
    TRect Box(TColor C) const {
        TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (Integer y = 0; y < S->Height(); ++y)
            for (Integer x = 0; x < S->Width(); ++x)
                if (Pixel(S, x, y) == C)
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
                         std::max(r.Bottom, y + 1)};
        return r;
    }
};

} // namespace

TEST_F(ImageListSpinner, WithoutAListTheButtonsLookLikeAPlainSpinners) {
    EXPECT_EQ(nullptr, S->Images());
    EXPECT_EQ(-1, S->ImageIndexMinus());
    EXPECT_EQ(-1, S->ImageIndexPlus());
    auto* plain = Add<TMvSpinner>("Plain", 10, 50);
    Move(S, 40, 60);
    for (Integer y = 0; y < 21; ++y)
        for (Integer x = 0; x < 85; ++x)
            ASSERT_EQ(Pixel(plain, x, y), Pixel(S, x, y)) << x << "," << y;
}

TEST_F(ImageListSpinner, ImageIndexesHaveTheirOwnTypeAndAreAlwaysStored) {
    const PPropInfo minus = GetPropInfo(S, "ImageIndexMinus");
    const PPropInfo plus = GetPropInfo(S, "ImageIndexPlus");
    ASSERT_NE(nullptr, minus);
    ASSERT_NE(nullptr, plus);
    EXPECT_EQ(TypeInfo_TMvSpinnerImageIndex(), minus->PropType);
    EXPECT_EQ(TypeInfo_TMvSpinnerImageIndex(), plus->PropType);
    EXPECT_EQ("TMvSpinnerImageIndex", TypeInfo_TMvSpinnerImageIndex()->Name);
    EXPECT_NE(GetPropInfo(S, "ButtonWidth")->PropType, minus->PropType);
    EXPECT_FALSE(minus->HasDefault);
    EXPECT_FALSE(plus->HasDefault);
    // The full 32-bit range, no check against the list.
    SetOrdProp(S, "ImageIndexPlus", INT32_MIN);
    EXPECT_EQ(INT32_MIN, S->ImageIndexPlus());
    S->SetImageIndexMinus(INT32_MAX);
    EXPECT_EQ(INT32_MAX, GetOrdProp(S, "ImageIndexMinus"));
}

TEST_F(ImageListSpinner, SixteenPixelImagesFitTheDefaultSizeAndSitCentred) {
    auto list = RedBlue(Form.get(), 16);
    S->SetImages(list.get());
    EXPECT_EQ(18, S->ButtonWidth());
    EXPECT_EQ(21, S->Height());
    S->SetImageIndexMinus(0);
    S->SetImageIndexPlus(1);
    Move(S, 40, 60);
    EXPECT_EQ(Rect(1, 2, 17, 18), Box(Red));
    EXPECT_EQ(Rect(68, 2, 84, 18), Box(Blue));
    // Around the images the face keeps the button colour; no glyph is drawn.
    EXPECT_EQ(Face, Pixel(S, 1, 1));
    EXPECT_EQ(Face, Pixel(S, 83, 19));
    EXPECT_GE(Box(Glyph).Left, Box(Glyph).Right);

    Integer x = -7, y = -7;
    S->CalcCenterOffsets(Rect(1, 1, 17, 20), x, y);
    EXPECT_EQ(Point(1, 2), Point(x, y));
    S->SetImages(nullptr);
    S->CalcCenterOffsets(Rect(1, 1, 17, 20), x, y); // no list: untouched
    EXPECT_EQ(Point(1, 2), Point(x, y));
}

TEST_F(ImageListSpinner, LargerImagesGrowTheButtonsAndTheHeightButNeverShrinkThem) {
    auto list = RedBlue(Form.get(), 24);
    S->SetImages(list.get());
    EXPECT_EQ(24, S->ButtonWidth());
    EXPECT_EQ(24, S->Height());
    EXPECT_EQ(85, S->Width());

    auto small = RedBlue(Form.get(), 8);
    S->SetImages(small.get());
    EXPECT_EQ(24, S->ButtonWidth());
    EXPECT_EQ(24, S->Height());

    // A list that grows afterwards grows the control through its change link.
    small->SetSize(30, 12);
    EXPECT_EQ(30, S->ButtonWidth());
    EXPECT_EQ(24, S->Height());
}

TEST_F(ImageListSpinner, OneImageAndOneDrawnSign) {
    auto list = RedBlue(Form.get(), 16);
    S->SetImages(list.get());
    S->SetImageIndexMinus(0);
    Move(S, 40, 60);
    EXPECT_EQ(Rect(1, 2, 17, 18), Box(Red));
    EXPECT_EQ(Glyph, Pixel(S, 75, 5)); // the plus sign, drawn

    // Hovering: the image button keeps its face, the drawn one turns hot.
    Move(S, 5, 10);
    EXPECT_EQ(Face, Pixel(S, 1, 1));
    Move(S, 80, 10);
    EXPECT_EQ(Rgb(255, 255, 255), Pixel(S, 70, 2));

    // Pressed: the image button shows clInactiveCaption behind its image, the
    // drawn one its darker face.
    Press(S, 5, 10);
    EXPECT_EQ(ColorToRGB(clInactiveCaption), Pixel(S, 1, 1));
    EXPECT_EQ(Red, Pixel(S, 8, 8));
    Release(S, 40, 10);
    EXPECT_EQ(Face, Pixel(S, 1, 1));
    Press(S, 80, 10);
    EXPECT_EQ(Rgb(210, 210, 210), Pixel(S, 70, 2));
    Release(S, 40, 10);

    // Disabled: the list's disabled rendering, grey, on the button colour.
    S->SetEnabled(false);
    Pump();
    const TColor grey = Pixel(S, 8, 8);
    EXPECT_NE(Red, grey);
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
    EXPECT_EQ(Face, Pixel(S, 1, 1));
    EXPECT_EQ(Shadow, Pixel(S, 75, 5)); // the drawn sign in its disabled colour
}

TEST_F(ImageListSpinner, IndexesOutsideTheListGoToTheListAndOnlyMinusOneMeansNone) {
    auto list = RedBlue(Form.get(), 16);
    S->SetImages(list.get());
    S->SetImageIndexMinus(-2); // not -1: the list is asked, and draws nothing
    S->SetImageIndexPlus(7);
    Move(S, 40, 60);
    EXPECT_EQ(Face, Pixel(S, 8, 9));  // no minus bar
    EXPECT_EQ(Face, Pixel(S, 75, 5)); // no plus sign
}

TEST_F(ImageListSpinner, FreeingTheListUnlinksItAndTheSignsReturn) {
    auto* list = RedBlue(Form.get(), 16).release(); // owned by the form
    S->SetImages(list);
    S->SetImageIndexMinus(0);
    S->SetImageIndexPlus(1);
    delete list;
    EXPECT_EQ(nullptr, S->Images());
    EXPECT_EQ(0, S->ImageIndexMinus()); // the indexes survive
    Move(S, 40, 60);
    EXPECT_EQ(Glyph, Pixel(S, 8, 9));
    EXPECT_EQ(Glyph, Pixel(S, 75, 5));
}

TEST_F(ImageListSpinner, RelinkingTheSameListRunsTheWholeSequence) {
    auto list = RedBlue(Form.get(), 16);
    S->SetImages(list.get());
    Pump();
    S->SetButtonWidth(10); // below the images
    Pump();
    const Integer paints = S->PaintCount();
    S->SetImages(list.get());
    EXPECT_EQ(16, S->ButtonWidth()); // CheckMinSize ran
    Pump();
    EXPECT_EQ(paints + 1, S->PaintCount()); // and it invalidated
    // Registered once only: one change reaches the spinner once.
    Integer changes = 0;
    list->SetOnChange([&](TObject*) { ++changes; });
    S->SetButtonWidth(4);
    list->Delete(1);
    EXPECT_EQ(1, changes);
    EXPECT_EQ(16, S->ButtonWidth());
}

// A list change paints only what is already invalid: new pictures of the same
// size wait for the next repaint that something else causes.
TEST_F(ImageListSpinner, ListChangesPaintOnlyWhatIsAlreadyInvalid) {
    auto list = RedBlue(Form.get(), 16);
    S->SetImages(list.get());
    S->SetImageIndexMinus(0);
    Move(S, 40, 60);
    Integer paints = S->PaintCount();
    TBitmap blue(16, 16);
    blue.Canvas()->Brush()->SetColor(clBlue);
    blue.Canvas()->FillRect(Rect(0, 0, 16, 16));
    list->Replace(0, &blue, nullptr);
    Pump();
    EXPECT_EQ(paints, S->PaintCount());
    EXPECT_EQ(Red, Pixel(S, 8, 8));
    S->Repaint();
    EXPECT_EQ(Blue, Pixel(S, 8, 8));

    // A change that grows the control paints at once, without the message loop.
    paints = S->PaintCount();
    list->SetSize(20, 20);
    EXPECT_EQ(20, S->ButtonWidth());
    EXPECT_EQ(paints + 1, S->PaintCount());

    // Notices from another list are ignored.
    auto other = RedBlue(Form.get(), 40);
    S->ImageListChange(other.get());
    EXPECT_EQ(20, S->ButtonWidth());
}
