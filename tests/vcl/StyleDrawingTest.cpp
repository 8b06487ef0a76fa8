// Speed buttons, tab controls, labeled edits, shapes, images and the save
// dialog's chooser drawn in each style: a few pixels each where the style
// decides the colour, and the greyed look of the disabled ones.
#include "StdCtrlsTestSupport.h"

#include <vcl/Buttons.h>
#include <vcl/Dialogs.h>
#include <vcl/Themes.h>

using namespace vcl;
using namespace vcltest;

namespace {

// Test fixture whose checks read single pixels back after drawing and compare them with the
// colours the current look names, so no colour is written down per style. A new style needs only
// its name in the list below.
class StyleDrawing : public StdCtrlsTest {
protected:
    void TearDown() override {
        // The style is set through static calls and so outlives the test. InEachStyle ends with
        // "Midnight" still set, which later tests would otherwise inherit.
        TStyleManager::SetStyle(TStyleManager::ClassicStyleName);
        StdCtrlsTest::TearDown();
    }
    // Runs Check once in each style, with that style's look.
    template <class F> void InEachStyle(F Check) {
        for (const char* name : {"Classic", "System", "Midnight"}) {
            SCOPED_TRACE(name);
            TStyleManager::SetStyle(name);
            // Pumped before Check runs, so the form has been redrawn when pixels are read. The
            // look is fetched after the switch, so both sides belong to the same style.
            Pump();
            Check(TControlLook::Current());
        }
    }
    // How many pixels of R show Colour.
    Integer Count(const TRect& R, TColor Colour) {
        // Right and Bottom are left out, as for any TRect: Bounds(12, 12, 36, 20) covers x 12 to
        // 47 and y 12 to 31, 720 pixels. An empty rectangle gives 0.
        Integer n = 0;
        for (Integer y = R.Top; y < R.Bottom; ++y)
            for (Integer x = R.Left; x < R.Right; ++x)
                n += PixelAt(x, y) == ColorToRGB(Colour);
        return n;
    }
};

TEST_F(StyleDrawing, SpeedButtonsShowTheirFaceDownStateFlatnessAndGreyedCaption) {
    auto* up = Put<TSpeedButton>("sbtUp", Bounds(10, 10, 40, 24));
    up->SetCaption("W");
    auto* down = Put<TSpeedButton>("sbtDown", Bounds(60, 10, 40, 24));
    down->SetGroupIndex(1);
    down->SetDown(true);
    auto* flat = Put<TSpeedButton>("sbtFlat", Bounds(110, 10, 40, 24));
    flat->SetFlat(true);
    Show();
    InEachStyle([&](const TControlLook& look) {
        // The pass for the previous style ended with the button disabled, so it must be enabled
        // again first.
        up->SetEnabled(true);
        Pump();
        EXPECT_EQ(PixelAt(10 + 3, 10 + 3), ColorToRGB(look.Button(TLookState::Normal).Face));
        EXPECT_EQ(PixelAt(60 + 3, 10 + 3), ColorToRGB(look.Button(TLookState::Pressed).Face));
        // A flat button away from the mouse has no frame, only the face.
        EXPECT_EQ(PixelAt(110, 10), ColorToRGB(look.Face()));
        // Leaves 2 pixels on each side of the 40 by 24 button, which keeps the frame out of the
        // count.
        const TRect caption = Bounds(10 + 2, 10 + 2, 36, 20);
        // A lower bound rather than an exact count, so the test does not hang on the precise shape
        // of the letter.
        EXPECT_GE(Count(caption, look.FaceText()), 3);
        up->SetEnabled(false);
        Pump();
        EXPECT_EQ(Count(caption, look.FaceText()), 0);
        EXPECT_GE(Count(caption, look.DisabledText()), 3);
    });
}

TEST_F(StyleDrawing, TabControlsShowTheChosenTabTheSheetAndTheGreyedAccent) {
    auto* tabs = Put<TTabControl>("tabFilter", Bounds(10, 50, 200, 90));
    tabs->Tabs()->SetCommaText("All,Open,Closed");
    tabs->SetTabIndex(0);
    Show();
    InEachStyle([&](const TControlLook& look) {
        tabs->SetEnabled(true);
        Pump();
        const TRect chosen = tabs->TabRect(0);
        const TRect other = tabs->TabRect(2);
        // TabRect is relative to the control, so the control's origin (10, 50) is added to reach
        // form coordinates. The accent is the tab's top row, and turns into the line colour once
        // disabled.
        EXPECT_EQ(PixelAt(10 + chosen.Left + 4, 50 + chosen.Top), ColorToRGB(look.Highlight()));
        EXPECT_EQ(PixelAt(10 + other.Left + 2, 50 + other.Top + 3),
                  ColorToRGB(look.Button(TLookState::Normal).Face));
        EXPECT_EQ(PixelAt(10 + 100, 50 + 70), ColorToRGB(look.Face()));
        EXPECT_EQ(PixelAt(10, 50 + 70), ColorToRGB(look.Line()));
        tabs->SetEnabled(false);
        Pump();
        EXPECT_EQ(PixelAt(10 + chosen.Left + 4, 50 + chosen.Top), ColorToRGB(look.Line()));
    });
}

TEST_F(StyleDrawing, LabeledEditsShowTheFieldItsFocusAndTheGreyedLabel) {
    auto* edit = Put<TLabeledEdit>("edtCity", Bounds(10, 180, 100, 21));
    edit->EditLabel()->SetCaption("WWW");
    auto* other = Put<TEdit>("edtOther", Bounds(200, 180, 100, 21));
    Show();
    InEachStyle([&](const TControlLook& look) {
        edit->SetEnabled(true);
        // Focus goes elsewhere first, since the normal border can be seen only while the edit is
        // unfocused.
        other->SetFocus();
        Pump();
        EXPECT_EQ(PixelAt(10 + 90, 180 + 10), ColorToRGB(look.Field(TLookState::Normal).Face));
        EXPECT_EQ(PixelAt(10, 180 + 10), ColorToRGB(look.Field(TLookState::Normal).Border));
        const TRect label = edit->EditLabel()->BoundsRect();
        EXPECT_GE(Count(label, look.FaceText()), 3);
        edit->SetFocus();
        Pump();
        EXPECT_EQ(PixelAt(10, 180 + 10), ColorToRGB(look.Field(TLookState::Focused).Border));
        edit->SetEnabled(false);
        Pump();
        EXPECT_EQ(PixelAt(10 + 90, 180 + 10), ColorToRGB(look.Field(TLookState::Disabled).Face));
        // Only the edit was disabled, yet its label must lose the normal text colour too.
        EXPECT_EQ(Count(label, look.FaceText()), 0);
        EXPECT_GE(Count(label, look.DisabledText()), 3);
    });
}

TEST_F(StyleDrawing, ShapesAndImagesKeepTheirColoursOnTheStylesFace) {
    auto* shape = Put<TShape>("shpMark", Bounds(10, 10, 40, 40));
    shape->SetShape(TShapeType::stCircle);
    shape->Brush()->SetColor(clRed);
    auto* image = Put<TImage>("imgLogo", Bounds(80, 10, 40, 20));
    TBitmap bitmap; // lime, its bottom-left corner white: the transparent colour
    bitmap.SetSize(40, 20);
    bitmap.Canvas()->Brush()->SetColor(clLime);
    bitmap.Canvas()->FillRect(Rect(0, 0, 40, 20));
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(Rect(0, 19, 40, 20));
    image->Picture()->SetGraphic(&bitmap);
    image->SetTransparent(true);
    Show();
    InEachStyle([&](const TControlLook& look) {
        shape->SetEnabled(true);
        Pump();
        EXPECT_EQ(PixelAt(10 + 20, 10 + 20), clRed);
        // The circle has its centre near (30, 30) and a radius of about 20. The point (11, 11) is
        // about 27 away, so it lies in the square's uncovered corner.
        EXPECT_EQ(PixelAt(10 + 1, 10 + 1), ColorToRGB(look.Face())); // outside the circle
        EXPECT_EQ(PixelAt(80 + 20, 10 + 5), clLime);
        // Row 19 of the image is the white one, so the form's face shows through there, while row
        // 5 stays lime.
        EXPECT_EQ(PixelAt(80 + 20, 10 + 19), ColorToRGB(look.Face()));
        shape->SetEnabled(false);
        Pump();
        EXPECT_EQ(PixelAt(10 + 20, 10), ColorToRGB(look.DisabledText()));
    });
}

TEST_F(StyleDrawing, TheSaveDialogsChooserIsDrawnInTheStyle) {
    TSaveDialog dialog(Form.get());
    InEachStyle([&](const TControlLook& look) {
        TColor face = clNone, field = clNone;
        // Execute does not return until the chooser closes, so the pixels are taken from this hook
        // while it is open.
        H.OnWait = [&] {
            TCustomForm* chooser = Application->ModalForm();
            ASSERT_NE(chooser, nullptr);
            // Still clNone means nothing was sampled yet, so a repeated call keeps the first
            // colours and just sends Escape again.
            if (face == clNone) {
                TWinControl* name = static_cast<TFileChooserForm*>(chooser)->NameEdit();
                const TPoint o = name->WindowOrigin();
                face = PixelToColor(H.Pixel(chooser->Handle(), 2, 2));
                field = PixelToColor(H.Pixel(chooser->Handle(), o.X + name->Width() - 4, o.Y + 4));
            }
            H.Key(chooser->Handle(), VK_ESCAPE);
        };
        EXPECT_FALSE(dialog.Execute());
        // The hook refers to face and field, which end with this pass, so it must not stay
        // installed.
        H.OnWait = nullptr;
        EXPECT_EQ(face, ColorToRGB(look.Face()));
        EXPECT_EQ(field, ColorToRGB(look.Field(TLookState::Focused).Face));
    });
}

} // namespace
