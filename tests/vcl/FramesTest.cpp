#include "ControlsTestSupport.h"

#include <vcl/Classes.h>

using namespace vcl;
using namespace vcltest;

namespace {

// A frame whose constructor builds its controls from its own form text, binding
// the published fields and the handler the text names.
class TTestFrame : public TFrame {
    VCL_CLASS(TTestFrame, TFrame)
public:
    explicit TTestFrame(TComponent* AOwner) : TFrame(AOwner) {
        ReadComponentText(this, R"(object TestFrame: TTestFrame
  Width = 287
  Height = 154
  object edtA: TProbe
    Left = 0
    Top = 0
    Width = 50
    Height = 20
    TabOrder = 1
  end
  object edtB: TProbe
    Left = 60
    Top = 0
    Width = 50
    Height = 20
    TabOrder = 0
  end
end
)",
                          "TTestFrame");
        edtB->SetOnExit(TNotifyEvent(this, &TTestFrame::edtBExit, "edtBExit"));
    }
    TProbe* edtA = nullptr;
    TProbe* edtB = nullptr;
    Integer Exits = 0;
    void edtBExit(TObject*) { ++Exits; }
};

VCL_IMPLEMENT_CLASS(TTestFrame, "TTestFrame",
                    .Field("edtA", &TTestFrame::edtA)
                        .Field("edtB", &TTestFrame::edtB)
                        .Method("edtBExit", &TTestFrame::edtBExit))

class Frames : public HeadlessTest {};

TEST_F(Frames, AFrameBuildsItsControlsAndKeepsTheSizeItIsGiven) {
    std::unique_ptr<TComponent> root(ReadComponentText(R"(object Host: TForm
  ClientWidth = 600
  ClientHeight = 300
  object Frame1: TTestFrame
    Left = 10
    Top = 10
    Width = 500
    Height = 100
    TabOrder = 0
  end
end
)",
                                                       "host.vfm"));
    auto* form = As<TForm>(root.get());
    auto* frame = As<TTestFrame>(form->FindComponent("Frame1"));
    ASSERT_TRUE(frame && frame->edtA && frame->edtB);
    EXPECT_EQ(frame->BoundsRect(), Bounds(10, 10, 500, 100));
    EXPECT_EQ(frame->edtA->Parent(), frame);
    EXPECT_EQ(frame->edtB->TabOrder(), 0);
    frame->SetBounds(0, 0, 50, 50);
    EXPECT_EQ(frame->edtB->BoundsRect(), Bounds(60, 0, 50, 20)); // nothing inside moves
    form->Show();
    EXPECT_EQ(form->ActiveControl(), frame->edtB); // the frame's own tab order counts
    frame->edtA->SetFocus();
    EXPECT_EQ(frame->Exits, 1);
}

TEST_F(Frames, FormsStreamTheirControlsNestedInParentOrder) {
    auto form = MakeForm();
    form->SetName("Form1");
    auto* a = Add<TProbe>(form.get(), "A", {0, 0, 10, 10});
    Add<TProbe>(a, "Inner", {1, 1, 5, 5});
    Add<TPatch>(form.get(), "P", {0, 0, 10, 10});
    const String text = WriteComponentText(form.get());
    const auto at = [&](const char* s) { return text.find(s); };
    ASSERT_NE(at("object A: TProbe"), String::npos);
    EXPECT_LT(at("object P: TPatch"), at("object A: TProbe")); // windowless first, as listed
    EXPECT_LT(at("object A: TProbe"), at("object Inner: TProbe"));
    EXPECT_EQ(text.find("object Inner", at("object P: TPatch")),
              String::npos); // Inner sits inside A
}

// A frame reads its own text with no parent yet: the tab order that text gives
// its root names no place on the form it is put on later; it takes the next one.
TEST_F(Frames, AControlReadWithoutAParentTakesTheNextTabPlaceWhenPlaced) {
    auto form = MakeForm();
    Add<TProbe>(form.get(), "A", {0, 0, 10, 10});
    Add<TProbe>(form.get(), "B", {0, 20, 10, 10});
    std::unique_ptr<TComponent> read(ReadComponentText(R"(object C: TProbe
  TabOrder = 0
end
)",
                                                       "probe"));
    auto* c = As<TProbe>(read.get());
    c->SetParent(form.get());
    EXPECT_EQ(c->TabOrder(), 2);
    EXPECT_EQ(As<TProbe>(form->FindComponent("A"))->TabOrder(), 0);
}

} // namespace
