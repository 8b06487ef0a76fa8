#include "SpinnerTestSupport.h"

using namespace mvtest;

namespace {

class BarChart : public FormTest {
protected:
    TMvBarChart* C = nullptr;
    void SetUp() override {
        FormTest::SetUp();
        Form->SetBounds(10, 20, 260, 140);
        C = Add<TMvBarChart>("Chart1", 20, 20);
    }
    TColor Back() const { return ColorToRGB(clBtnFace); }
    // The filled rectangle of colour Colour, scanned over the chart.
    TRect Fill(TColor Colour) const {
        TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (Integer y = 0; y < C->Height(); ++y)
            for (Integer x = 0; x < C->Width(); ++x)
                if (Pixel(C, x, y) == ColorToRGB(Colour)) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        return r;
    }
    bool OnlyAxes() const {
        for (Integer y = 0; y < C->Height(); ++y)
            for (Integer x = 0; x < C->Width(); ++x) {
                // LineTo stops before its end: the corner pixel far right stays clear.
                const Integer bottom = C->Height() - 1;
                const bool axis = (x == 0 && y < bottom) || (y == bottom && x < C->Width() - 1);
                if (Pixel(C, x, y) != (axis ? clBlack : Back())) return false;
            }
        return true;
    }
};

} // namespace

TEST_F(BarChart, ANewChartIs200By100WithoutBarsAndDrawsOnlyItsAxes) {
    EXPECT_EQ(200, C->Width());
    EXPECT_EQ(100, C->Height());
    EXPECT_FALSE(C->ShowCaptions());
    EXPECT_EQ(0, C->Bars()->Count());
    EXPECT_EQ(C, C->Bars()->Chart());
    EXPECT_EQ(C, C->Bars()->GetOwner());
    EXPECT_TRUE(OnlyAxes());
    // The base line stops before its end point.
    EXPECT_EQ(clBlack, Pixel(C, 198, 99));
    EXPECT_EQ(Back(), Pixel(C, 199, 99));
}

TEST_F(BarChart, NoPositiveValueDrawsOnlyTheAxes) {
    C->AddBar(0, clRed, "");
    C->AddBar(-5, clLime, "");
    Pump();
    EXPECT_TRUE(OnlyAxes());
}

// Width 200, height 100, values 10, 20, 40: columns 61 wide, 5 apart, scaled to 40.
TEST_F(BarChart, WorkedExample) {
    C->AddBar(10, clRed, "A");
    C->AddBar(20, clLime, "B");
    C->AddBar(40, clBlue, "C");
    Pump();
    EXPECT_EQ(Rect(6, 76, 65, 99), Fill(clRed));
    EXPECT_EQ(Rect(72, 51, 131, 99), Fill(clLime));
    EXPECT_EQ(Rect(138, 1, 197, 99), Fill(clBlue));
    // No background: the form shows between the columns and above them.
    EXPECT_EQ(Back(), Pixel(C, 5, 98));
    EXPECT_EQ(Back(), Pixel(C, 66, 98));
    EXPECT_EQ(Back(), Pixel(C, 100, 20));
    EXPECT_EQ(Back(), Pixel(C, 150, 0));
}

// The worked example with a caption text height of 16: the captions are drawn
// at (36, 80), (102, 67) and (168, 42), clipped to their columns.
TEST_F(BarChart, WorkedExampleCaptionsSitWhereTheArithmeticPutsThem) {
    TBitmap probe(1, 1);
    for (Integer h = -8; h > -40 && probe.Canvas()->TextHeight("C") != 16; --h) {
        C->Font()->SetHeight(h);
        probe.Canvas()->SetFont(C->Font());
    }
    ASSERT_EQ(16, probe.Canvas()->TextHeight("C"));
    C->AddBar(10, clRed, "A");
    C->AddBar(20, clLime, "B");
    C->AddBar(40, clBlue, "C");
    C->SetShowCaptions(true);
    Pump();
    struct Column {
        TRect R;
        Integer X, Y;
        TColor Colour;
        const char* Caption;
    } columns[] = {{Rect(6, 76, 65, 99), 36, 80, clRed, "A"},
                   {Rect(72, 51, 131, 99), 102, 67, clLime, "B"},
                   {Rect(138, 1, 197, 99), 168, 42, clBlue, "C"}};
    for (const Column& col : columns) {
        SCOPED_TRACE(col.Caption);
        // The same caption drawn by hand on a bitmap, where the arithmetic says.
        TBitmap ref(200, 100);
        TCanvas& c = *ref.Canvas();
        c.SetFont(C->Font());
        c.Font()->SetColor(clWhite);
        c.Brush()->SetColor(col.Colour);
        SetTextAlign(c.Handle(), TA_CENTER);
        c.TextRect(col.R, col.X, col.Y, col.Caption);
        Integer ink = 0;
        for (Integer y = col.R.Top; y < col.R.Bottom; ++y)
            for (Integer x = col.R.Left; x < col.R.Right; ++x) {
                const TColor want = PixelToColor(ref.ScanLine(y)[x]);
                ink += want != ColorToRGB(col.Colour);
                ASSERT_EQ(want, Pixel(C, x, y)) << x << "," << y;
            }
        EXPECT_GT(ink, 10);
    }
}

TEST_F(BarChart, CaptionsAreCentredInTheirColumnsInBlackOnWhiteOnly) {
    C->Font()->SetHeight(-13);
    C->AddBar(10, clRed, "W");
    C->AddBar(20, clWhite, "W");
    C->AddBar(40, clWindow, "W"); // looks white, yet is no clWhite: a white caption
    C->SetShowCaptions(true);
    Pump();
    // Pixels other than the column's colour, within its fill rows.
    auto inkBox = [&](const TRect& Column, TColor Background) {
        TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (Integer y = Column.Top; y < Column.Bottom; ++y)
            for (Integer x = Column.Left; x < Column.Right; ++x)
                if (Pixel(C, x, y) != Background)
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1)};
        return box;
    };
    // Red column: white text centred on 6 + 61 div 2 = 36, around the middle of rows 75..100.
    const TRect red = inkBox(Rect(6, 76, 65, 99), ColorToRGB(clRed));
    ASSERT_LT(red.Left, red.Right);
    EXPECT_LE(std::abs(red.Left + red.Right - 72), 2);
    bool white = false;
    for (Integer y = red.Top; y < red.Bottom; ++y)
        white |= Pixel(C, 36, y) == clWhite;
    EXPECT_TRUE(white);
    // clWhite: black text; clWindow: white text on white, invisible.
    const TRect whiteCol = inkBox(Rect(72, 51, 131, 99), clWhite);
    ASSERT_LT(whiteCol.Left, whiteCol.Right);
    EXPECT_LE(std::abs(whiteCol.Left + whiteCol.Right - 2 * 102), 2);
    bool black = false;
    for (Integer y = 1; y < 99; ++y)
        for (Integer x = 138; x < 197; ++x)
            black |= Pixel(C, x, y) == clBlack;
    EXPECT_FALSE(black);
    const TRect windowCol = inkBox(Rect(138, 1, 197, 99), clWhite);
    EXPECT_GE(windowCol.Left, windowCol.Right);
}

TEST_F(BarChart, ColumnHeightsRoundHalvesToEven) {
    C->AddBar(1, clRed, "");
    C->AddBar(8, clLime, "");
    Pump();
    EXPECT_EQ(100 - 12 + 1, Fill(clRed).Top); // Round(12.5) = 12
    C->Bars()->Items(0)->SetValue(3);
    EXPECT_EQ(100 - 38 + 1, Fill(clRed).Top); // Round(37.5) = 38
    EXPECT_EQ(1, Fill(clLime).Top);
}

TEST_F(BarChart, ZeroAndNegativeBarsKeepTheirSlots) {
    C->AddBar(0, clRed, "");
    C->AddBar(-3, clYellow, "");
    C->AddBar(5, clLime, "");
    Pump();
    EXPECT_EQ(Rect(138, 1, 197, 99), Fill(clLime));
    EXPECT_GT(Fill(clRed).Left, Fill(clRed).Right); // nothing of it drawn
    EXPECT_GT(Fill(clYellow).Left, Fill(clYellow).Right);
}

// Value / Max * Height of this bar is -4294967200, which as a 32-bit integer
// would wrap around to a column 96 pixels high.
TEST_F(BarChart, AHugelyNegativeBarNeverShowsAsAColumn) {
    C->AddBar(-42949672, clRed, "");
    C->AddBar(INT32_MIN, clYellow, "x");
    C->AddBar(1, clLime, "");
    C->SetShowCaptions(true);
    Pump();
    EXPECT_GT(Fill(clRed).Left, Fill(clRed).Right);
    EXPECT_GT(Fill(clYellow).Left, Fill(clYellow).Right);
    EXPECT_EQ(1, Fill(clLime).Top);
}

TEST_F(BarChart, DegenerateWidthsDrawNoColumns) {
    for (Integer i = 0; i < 40; ++i)
        C->AddBar(10, clRed, "x"); // width 0
    C->SetShowCaptions(true);
    Pump();
    EXPECT_TRUE(OnlyAxes());
    C->AddBar(10, clRed, "x"); // width -1
    C->SetWidth(10);
    Pump();
    EXPECT_EQ(clBlack, Pixel(C, 0, 50));
}

TEST_F(BarChart, EveryChangeRepaintsAtOnceAndEqualValuesDoNot) {
    TMvBar* bar = C->Bars()->Add();
    EXPECT_EQ(5, bar->Value());
    EXPECT_EQ(clHighlight, bar->Color());
    EXPECT_EQ("", bar->Caption());
    Integer paints = C->PaintCount();
    bar->SetValue(5);
    bar->SetColor(clHighlight);
    bar->SetCaption("");
    C->SetShowCaptions(false);
    EXPECT_EQ(paints, C->PaintCount());
    bar->SetValue(6);
    EXPECT_EQ(paints + 1, C->PaintCount());
    C->SetShowCaptions(true);
    EXPECT_EQ(paints + 2, C->PaintCount());

    paints = C->PaintCount();
    C->Bars()->AddBar(5, clHighlight, ""); // the insertion only
    EXPECT_EQ(paints + 1, C->PaintCount());
    C->Bars()->AddBar(7, clRed, "A"); // insertion and three setters
    EXPECT_EQ(paints + 5, C->PaintCount());
}

// Built with new, a bar joins at once and repaints the chart when the message
// loop next runs, as Add would have.
TEST_F(BarChart, ABarBuiltDirectlyRepaintsTheChartOnce) {
    Application->ProcessMessages();
    const Integer paints = C->PaintCount();
    auto* bar = new TMvBar(C->Bars());
    EXPECT_EQ(bar, C->Bars()->Items(0));
    Application->ProcessMessages();
    EXPECT_EQ(paints + 1, C->PaintCount());
    Application->ProcessMessages();
    EXPECT_EQ(paints + 1, C->PaintCount());
}

TEST_F(BarChart, BarsAssignAndDisplayNames) {
    TMvBar* a = C->Bars()->AddBar(7, clRed, "Q1");
    TMvBar* b = C->Bars()->Add();
    EXPECT_EQ("Q1", a->DisplayName());
    EXPECT_EQ("TMvBar", b->DisplayName());
    Integer paints = C->PaintCount();
    b->Assign(a);
    EXPECT_EQ("Q1", b->Caption());
    EXPECT_EQ(clRed, b->Color());
    EXPECT_EQ(7, b->Value());
    EXPECT_EQ(paints + 3, C->PaintCount());

    TFont font;
    EXPECT_THROW(b->Assign(&font), EConvertError);
    EXPECT_EQ(7, b->Value());

    // Writing Items copies into the existing item.
    TMvBars other(nullptr);
    TMvBar* src = other.AddBar(3, clBlue, "Z");
    C->Bars()->SetItems(0, src);
    EXPECT_EQ(a, C->Bars()->Items(0));
    EXPECT_EQ("Z", a->Caption());

    // SetBars copies the whole collection in one bracket: one repaint.
    paints = C->PaintCount();
    C->SetBars(&other);
    EXPECT_EQ(1, C->Bars()->Count());
    EXPECT_NE(src, C->Bars()->Items(0));
    EXPECT_EQ(3, C->Bars()->Items(0)->Value());
    EXPECT_EQ(paints + 1, C->PaintCount());
}
