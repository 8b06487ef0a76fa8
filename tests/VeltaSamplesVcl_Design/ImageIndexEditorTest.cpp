// The image-index property editor: values, attributes, measures and drawing.
#include "EditorTestSupport.h"

#include <VeltaSamplesVcl/MvImageListSpinner.h>
#include <VeltaSamplesVcl/MvStyleSpinner.h>
#include <VeltaSamplesVcl_Design/MvImageIndexEditor.h>
#include <VeltaSamplesVcl_Design/VeltaSamplesVcl_Reg.h>
#include <vcl/ImgList.h>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace {

// Checks the property editor for image indexes, first on its own and then as the registered
// package hands it out. The first fixture binds an editor to a spinner's ImageIndexMinus; its
// tests swap image lists on that spinner, ask the editor for values, sizes and drawing, and read
// the result back as pixels of a 100 x 40 bitmap. The second fixture registers the package under
// its own name, looks up which editor class serves which property, and withdraws the registration
// again.
const auto Red = static_cast<TColor>(RGB(255, 0, 0));
const auto Window = static_cast<TColor>(RGB(255, 255, 255));

class ImageIndexEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Spinner = new TMvImageListSpinner(Form.get());
        Spinner->SetName("Spinner1");
        // The 1 is the number of edited properties, and SetPropEntry fills that one slot, so the
        // binding has to be done before a test asks the editor for anything.
        Editor = std::make_shared<TMvImageIndexProperty>(Designer, 1);
        Editor->SetPropEntry(0, Spinner, GetPropInfo(Spinner, "ImageIndexMinus"));
        Canvas.SetSize(100, 40);
        // A fixed face and height keep the measured text height steady; the measuring test relies
        // on it being below 16 pixels.
        Canvas.Canvas()->Font()->SetName("DejaVu Sans");
        Canvas.Canvas()->Font()->SetHeight(-11);
    }
    // An image list of Count red images of Width x Height, owned by the form.
    TImageList* Images(Integer Width, Integer Height, Integer Count) {
        // A second call leaves the earlier list alive until the form goes and merely points the
        // spinner at the new one.
        auto* list = new TImageList(Form.get());
        list->SetSize(Width, Height);
        for (Integer i = 0; i < Count; ++i) {
            TBitmap b(Width, Height);
            b.Canvas()->Brush()->SetColor(clRed);
            b.Canvas()->FillRect(Rect(0, 0, Width, Height));
            list->Add(&b, nullptr);
        }
        Spinner->SetImages(list);
        return list;
    }
    TColor Pixel(Integer X, Integer Y) {
        // ColorToRGB turns a system colour into its plain value, so the result compares with Red
        // and Window.
        return static_cast<TColor>(ColorToRGB(Canvas.Canvas()->Pixels(X, Y)));
    }
    // Draws entry Value into (0, 0, 100, Height) on a white background.
    void DrawEntry(const String& Value, Integer Height) {
        Canvas.Canvas()->Brush()->SetColor(clWhite);
        // The whole bitmap is whitened, not just Height rows, so no pixel of an earlier entry can
        // satisfy a later check.
        Canvas.Canvas()->FillRect(Rect(0, 0, 100, 40));
        Editor->ListDrawValue(Value, Canvas.Canvas(), Rect(0, 0, 100, Height), false);
    }
    TMvImageListSpinner* Spinner = nullptr;
    std::shared_ptr<TMvImageIndexProperty> Editor;
    TBitmap Canvas;
};

TEST_F(ImageIndexEditorTest, ValuesAreTheImageIndexesAndNoneWithoutAList) {
    EXPECT_THAT(Values(Editor), ElementsAre());
    Images(16, 16, 3);
    EXPECT_THAT(Values(Editor), ElementsAre("0", "1", "2"));
    // The list is looked up afresh: a new one counts at once.
    Images(16, 16, 1);
    EXPECT_THAT(Values(Editor), ElementsAre("0"));
}

TEST_F(ImageIndexEditorTest, AttributesMakeASortedSingleSelectionValueList) {
    EXPECT_EQ(PropertyAttributesToString(Editor->GetAttributes()),
              "[paValueList, paSortList, paRevertable]");
    // Any integer can still be typed.
    Editor->SetValue("-1");
    EXPECT_EQ(Spinner->ImageIndexMinus(), -1);
    EXPECT_EQ(Editor->GetValue(), "-1");
}

TEST_F(ImageIndexEditorTest, MeasuresAddTheImageWidthAndFitTextAndImage) {
    const Integer text = Canvas.Canvas()->TextHeight("Wg");
    // The 16 x 16 case expects the image to decide the height, which holds only while the text is
    // lower.
    ASSERT_LT(text, 16);
    struct Case {
        Integer Width, Height; // 0: no image list
        Integer ExpectedWidth, ExpectedHeight;
    };
    // The image's width is added to the incoming 50: 50 + 16 = 66, 50 + 32 = 82, 50 + 8 = 58. The
    // height is that of the taller of text and image. The case without a list has to come first,
    // since the later ones leave their list on the spinner.
    for (const Case c :
         {Case{0, 0, 50, 10}, Case{16, 16, 66, 16}, Case{32, 16, 82, 16}, Case{8, 8, 58, text}}) {
        if (c.Width) Images(c.Width, c.Height, 2);
        Integer w = 50, h = 10;
        Editor->ListMeasureWidth("0", Canvas.Canvas(), w);
        Editor->ListMeasureHeight("0", Canvas.Canvas(), h);
        EXPECT_EQ(w, c.ExpectedWidth) << c.Width << "x" << c.Height;
        EXPECT_EQ(h, c.ExpectedHeight) << c.Width << "x" << c.Height;
    }
}

TEST_F(ImageIndexEditorTest, EntriesShowTheImageAtTheTopLeftAndTheTextOneEntryHeightRight) {
    struct Case {
        Integer Width, Height; // image size; the entry is 16 high
    };
    for (const Case c : {Case{16, 16}, Case{32, 16}}) {
        Images(c.Width, c.Height, 2);
        DrawEntry("1", 16);
        EXPECT_EQ(Pixel(0, 0), Red);
        EXPECT_EQ(Pixel(15, 15), Red);
        // The text cell starts at 16 whatever the image's width: the wide image
        // runs under it and the text cell paints over the rest.
        EXPECT_EQ(Pixel(16, 8), Window) << c.Width;
        bool text = false;
        // Looks for a single pixel that is not white in columns 16 to 39, so the check does not
        // depend on the shape of the glyphs.
        for (Integer x = 16; x < 40; ++x)
            for (Integer y = 0; y < 16; ++y)
                text = text || Pixel(x, y) != Window;
        EXPECT_TRUE(text) << c.Width;
    }
}

TEST_F(ImageIndexEditorTest, WithoutAListOrWithBadTextTheTextIsStillDrawn) {
    DrawEntry("0", 16);
    EXPECT_EQ(Pixel(0, 0), Window);
    Images(16, 16, 1);
    // The exception leaves the draw call, yet the checks below find the text already painted and
    // no image at the left.
    EXPECT_THROW(DrawEntry("x", 16), EConvertError);
    EXPECT_EQ(Pixel(0, 0), Window);
    bool text = false;
    for (Integer x = 16; x < 40; ++x)
        for (Integer y = 0; y < 16; ++y)
            text = text || Pixel(x, y) != Window;
    EXPECT_TRUE(text);
}

class RegisteredImageIndexTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        BeginPackageRegistration("ImageIndexTest");
        VeltaSamplesVcl_Reg::Register();
        EndPackageRegistration();
    }
    void TearDown() override {
        WithdrawRegistrations("ImageIndexTest");
        EditorTest::TearDown();
    }
};

TEST_F(RegisteredImageIndexTest, ServesBothIndexesOfImageListSpinnersAndDescendantsOnly) {
    auto* plain = new TMvImageListSpinner(Form.get());
    auto* styled = new TMvStyleSpinner(Form.get());
    // The list's type is spelled out because the two pointers have different classes and no common
    // type would be deduced.
    for (TPersistent* spinner : std::initializer_list<TPersistent*>{plain, styled}) {
        auto props = Props({spinner});
        EXPECT_EQ(props["ImageIndexMinus"]->EditorClassName(), "TMvImageIndexProperty");
        EXPECT_EQ(props["ImageIndexPlus"]->EditorClassName(), "TMvImageIndexProperty");
        // Increment is an integer too, but keeps the plain editor: the registration does not take
        // over integers in general.
        EXPECT_EQ(props["Increment"]->EditorClassName(), "TIntegerProperty");
    }
    // Two spinners together: the property is not offered.
    EXPECT_EQ(Props({plain, styled}).count("ImageIndexMinus"), 0u);
}

} // namespace
