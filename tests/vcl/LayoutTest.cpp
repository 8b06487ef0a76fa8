// Layout of read forms: a form comes back from reading and writing exactly as
// stored, anchored children keep their distances to the client area of bordered
// containers however often these change size, and alignment leaves the margins
// and padding free.
#include "StdCtrlsTestSupport.h"

#include <vcl/Menus.h>
#include <vcl/classes/TextForm.h>

#include <fstream>
#include <iterator>

using namespace vcl;
using namespace vcltest;

namespace {

String FixturePath(const String& Name) {
    return String(VELTA_SOURCE_DIR) + "/tests/forms/layout/" + Name;
}

String FileText(const String& Path) {
    std::ifstream f(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A frame built from its own form text, with controls anchored to its corner.
class TLayoutFrame : public TFrame {
    VCL_CLASS(TLayoutFrame, TFrame)
public:
    explicit TLayoutFrame(TComponent* AOwner) : TFrame(AOwner) {
        ReadComponentText(this, R"(object LayoutFrame: TLayoutFrame
  Width = 287
  Height = 154
  object mmoAll: TMemo
    Left = 8
    Top = 8
    Width = 271
    Height = 105
    Anchors = [akLeft, akTop, akRight, akBottom]
  end
  object btnCorner: TButton
    Left = 204
    Top = 121
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
  end
end
)",
                          "TLayoutFrame");
    }
};

VCL_IMPLEMENT_CLASS(TLayoutFrame, "TLayoutFrame", )

class Layout : public StdCtrlsTest {
protected:
    void TearDown() override {
        SetScreenPixelsPerInch(96);
        StdCtrlsTest::TearDown();
    }
    std::unique_ptr<TComponent> Read(const String& Name) {
        return std::unique_ptr<TComponent>(ReadComponentFile(FixturePath(Name)));
    }
};

// Each fixture is written as the writer writes it, with sizes that agree with
// each other as a designer stores them: reading and writing gives it back byte
// for byte, at the resolution it was designed for and at another.
TEST_F(Layout, FormsComeBackFromReadingAndWritingAsStored) {
    const char* fixtures[] = {"panels.vfm", "groups.vfm",   "aligned.vfm",
                              "frame.vfm",  "high-dpi.vfm", "platform-properties.vfm"};
    for (Integer dpi : {96, 144}) {
        SetScreenPixelsPerInch(dpi);
        for (const char* name : fixtures) {
            SCOPED_TRACE(String(name) + " at " + IntToStr(dpi) + " pixels per inch");
            const String stored = FileText(FixturePath(name));
            ASSERT_FALSE(stored.empty());
            auto root = Read(name);
            const String once = WriteComponentText(root.get());
            EXPECT_EQ(once, stored);
            root.reset(ReadComponentText(once, name));
            EXPECT_EQ(WriteComponentText(root.get()), once);
        }
    }
}

// Every border and bevel setting of a panel, and a group box: the children
// follow the container's size from their stored places, with nothing lost on
// the way back.
TEST_F(Layout, AnchoredChildrenFollowBorderedContainersWithoutDrift) {
    auto panels = Read("panels.vfm");
    auto groups = Read("groups.vfm");
    // Each container with the suffix of its children's names.
    std::vector<std::pair<TWinControl*, String>> containers;
    for (Integer i = 0; i < 9; ++i)
        containers.emplace_back(As<TWinControl>(panels->FindComponent("pnl" + IntToStr(i))),
                                IntToStr(i));
    containers.emplace_back(As<TWinControl>(groups->FindComponent("grpAnchors")), "G");
    for (const auto& container : containers) {
        TWinControl* box = container.first;
        const String& suffix = container.second;
        SCOPED_TRACE(box->Name());
        std::vector<TRect> stored;
        for (Integer i = 0; i < box->ControlCount(); ++i)
            stored.push_back(box->Controls(i)->BoundsRect());
        const TRect home = box->BoundsRect();
        auto child = [&](const char* Kind) {
            return As<TControl>(box->Owner()->FindComponent(Kind + suffix));
        };
        const TRect memo = child("mmo")->BoundsRect(), list = child("lst")->BoundsRect(),
                    button = child("btn")->BoundsRect(), check = child("chk")->BoundsRect(),
                    middle = child("btnMid")->BoundsRect();
        for (Integer round = 0; round < 3; ++round) {
            box->SetBounds(home.Left, home.Top, home.Width() + 37, home.Height() + 23);
            EXPECT_EQ(child("mmo")->BoundsRect(),
                      Rect(memo.Left, memo.Top, memo.Right, memo.Bottom + 23));
            EXPECT_EQ(child("lst")->BoundsRect(),
                      Rect(list.Left, list.Top, list.Right + 37, list.Bottom));
            EXPECT_EQ(child("btn")->BoundsRect(),
                      Bounds(button.Left + 37, button.Top + 23, button.Width(), button.Height()));
            EXPECT_EQ(child("chk")->BoundsRect(),
                      Rect(check.Left, check.Top, check.Right + 37, check.Bottom + 23));
            // Without anchors the centre keeps its share of the client size.
            const Integer centre =
                (middle.Left + middle.Width() / 2) * (home.Width() + 37) / home.Width();
            EXPECT_NEAR(child("btnMid")->Left() + middle.Width() / 2, centre, 1);
            box->SetBoundsRect(home);
            for (Integer i = 0; i < box->ControlCount(); ++i)
                EXPECT_EQ(box->Controls(i)->BoundsRect(), stored[static_cast<std::size_t>(i)]);
        }
        // A container smaller than its children's room gives them none, and all
        // of it back when it grows again.
        box->SetBounds(home.Left, home.Top, 20, 20);
        EXPECT_EQ(child("chk")->Width(), 0);
        box->SetBoundsRect(home);
        EXPECT_EQ(child("chk")->BoundsRect(), check);
    }
}

// A container aligned to a size other than the one stored with its children
// (the form grew since): DesignSize says what the children were placed in, so
// they move by the difference, and the next round stores the new state.
TEST_F(Layout, ChildrenReadAgainstTheStoredDesignSizeFollowTheLoadedSize) {
    const String text = "object frmGrown: TForm\n"
                        "  ClientHeight = 300\n"
                        "  ClientWidth = 400\n"
                        "  object pnlAll: TPanel\n"
                        "    Left = 0\n"
                        "    Top = 0\n"
                        "    Width = 300\n"
                        "    Height = 200\n"
                        "    Align = alClient\n"
                        "    DesignSize = (\n"
                        "      300\n"
                        "      200)\n"
                        "    object btnCorner: TButton\n"
                        "      Left = 217\n"
                        "      Top = 167\n"
                        "      Width = 75\n"
                        "      Height = 25\n"
                        "      Anchors = [akRight, akBottom]\n"
                        "    end\n"
                        "  end\n"
                        "end\n";
    std::unique_ptr<TComponent> root(ReadComponentText(text, "grown.vfm"));
    auto* panel = As<TPanel>(root->FindComponent("pnlAll"));
    auto* button = As<TButton>(root->FindComponent("btnCorner"));
    EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, 400, 300));
    EXPECT_EQ(button->BoundsRect(), Bounds(317, 267, 75, 25));
    const String once = WriteComponentText(root.get());
    EXPECT_NE(once.find("    DesignSize = (\n      400\n      300)\n"), String::npos) << once;
    root.reset(ReadComponentText(once, "grown.vfm"));
    EXPECT_EQ(WriteComponentText(root.get()), once);
    EXPECT_THROW(ReadComponentText("object F: TForm\n object P: TPanel\n  DesignSize = (-1 "
                                   "2)\n end\nend\n",
                                   "bad.vfm"),
                 EReadError);
}

// A frame placed in a form at another size than its own text gives it: its
// anchored controls follow, and the form keeps coming back the same.
TEST_F(Layout, AFrameSizedByItsFormMovesItsAnchoredControls) {
    const String text = "object frmHost: TForm\n"
                        "  ClientHeight = 300\n"
                        "  ClientWidth = 600\n"
                        "  object fraLayout: TLayoutFrame\n"
                        "    Left = 10\n"
                        "    Top = 10\n"
                        "    Width = 500\n"
                        "    Height = 200\n"
                        "    TabOrder = 0\n"
                        "  end\n"
                        "end\n";
    std::unique_ptr<TComponent> root(ReadComponentText(text, "host.vfm"));
    auto* frame = As<TLayoutFrame>(root->FindComponent("fraLayout"));
    EXPECT_EQ(As<TControl>(frame->FindComponent("btnCorner"))->BoundsRect(),
              Bounds(500 - 83, 200 - 33, 75, 25));
    EXPECT_EQ(As<TControl>(frame->FindComponent("mmoAll"))->BoundsRect(), Rect(8, 8, 492, 159));
    const String once = WriteComponentText(root.get());
    root.reset(ReadComponentText(once, "host.vfm"));
    EXPECT_EQ(WriteComponentText(root.get()), once);
    frame = As<TLayoutFrame>(root->FindComponent("fraLayout"));
    EXPECT_EQ(As<TControl>(frame->FindComponent("btnCorner"))->Left(), 500 - 83);
}

// What the platform's designer stores beside the layout reads into the
// properties it names and applies nothing that would move a control.
TEST_F(Layout, PlatformPropertiesReadAsStored) {
    auto root = Read("platform-properties.vfm");
    auto* form = As<TForm>(root.get());
    EXPECT_TRUE(form->OldCreateOrder());
    EXPECT_EQ(form->TextHeight(), 13);
    EXPECT_EQ(form->FormStyle(), TFormStyle::fsStayOnTop);
    EXPECT_EQ(form->Menu(), form->FindComponent("mnuMain"));
    EXPECT_EQ(form->Constraints()->MinWidth(), 300);
    EXPECT_EQ(form->Padding()->Left(), 2);
    EXPECT_FALSE(form->Ctl3D());
    auto* panel = As<TPanel>(form->FindComponent("pnlTop"));
    EXPECT_EQ(panel->BoundsRect(), Bounds(2, 0, 498, 41));
    EXPECT_EQ(panel->ExplicitLeft(), 8);
    EXPECT_EQ(panel->ExplicitWidth(), 185);
    EXPECT_TRUE(panel->Ctl3D());
    EXPECT_FALSE(panel->ParentBackground());
    EXPECT_EQ(panel->Margins()->Left(), 0);
    EXPECT_EQ(panel->Margins()->Right(), 3);
    auto* group = As<TGroupBox>(form->FindComponent("grpOptions"));
    EXPECT_FALSE(group->Ctl3D()); // the form's
    auto* edit = As<TEdit>(form->FindComponent("edtName"));
    EXPECT_EQ(edit->ImeName(), "Chinese (Simplified) - US Keyboard");
    EXPECT_FALSE(edit->Touch()->ParentTabletOptions());
    EXPECT_EQ(edit->Touch()->TabletOptions(), TTabletOptions{TTabletOption::toPressAndHold});
    // The menu goes: the form lets go of it.
    delete form->FindComponent("mnuMain");
    EXPECT_EQ(form->Menu(), nullptr);
    // A form made in code stores its client size and none of the kept values.
    TForm fresh(nullptr);
    fresh.SetName("frmFresh");
    const String text = WriteComponentText(&fresh);
    EXPECT_NE(text.find("  ClientHeight = 240\n  ClientWidth = 320\n"), String::npos) << text;
    for (const char* absent : {"  Width", "  Height", "OldCreateOrder", "TextHeight", "Touch",
                               "Explicit", "DesignSize", "  Color ="})
        EXPECT_EQ(text.find(absent), String::npos) << absent;
}

// Coordinates of any size read from a file are brought within what the layout
// can add up, and the form then comes back the same.
TEST_F(Layout, HugeBoundsAreBroughtWithinRange) {
    const String path = String(VELTA_SOURCE_DIR) + "/tests/forms/extremes/huge-bounds.vfm";
    std::unique_ptr<TComponent> root(ReadComponentFile(path));
    auto* form = As<TForm>(root.get());
    EXPECT_EQ(form->Left(), -MaxControlExtent);
    EXPECT_EQ(form->Height(), MaxControlExtent);
    auto* inner = As<TControl>(form->FindComponent("pnlInner"));
    EXPECT_EQ(inner->Width(), MaxControlExtent);
    EXPECT_LE(inner->Left(), 2 * MaxControlExtent);
    auto* top = As<TControl>(form->FindComponent("pnlTop"));
    EXPECT_EQ(top->Margins()->Left(), MaxMarginSize);
    top->Margins()->SetRight(INT32_MAX);
    EXPECT_EQ(top->Margins()->Right(), MaxMarginSize);
    const String once = WriteComponentText(root.get());
    root.reset(ReadComponentText(once, path));
    EXPECT_EQ(WriteComponentText(root.get()), once);
}

// Alignment inside a container with padding: each side's controls take their
// margins with them when they align with margins, and the client control fills
// what is left less its own.
TEST_F(Layout, AlignmentLeavesMarginsAndPaddingFree) {
    auto* box = Put<TPanel>("pnlBox", Bounds(0, 0, 200, 150));
    box->SetBevelOuter(TBevelCut::bvNone);
    box->Padding()->SetBounds(5, 6, 7, 8);
    struct Case {
        const char* Name;
        TAlign Align;
        bool WithMargins;
        TRect Expected;
    };
    // Padding leaves (5, 6)-(193, 142); margins are 3 unless changed below.
    const Case cases[] = {
        {"Top", TAlign::alTop, true, Bounds(5 + 3, 6 + 3, 188 - 6, 20)},
        {"TopPlain", TAlign::alTop, false, Bounds(5, 32, 188, 20)},
        {"Bottom", TAlign::alBottom, true, Bounds(5 + 1, 142 - 2 - 20, 188 - 1 - 4, 20)},
        // The bottom one took 5 + 20 + 2: (5, 52)-(193, 115) is left.
        {"Left", TAlign::alLeft, true, Bounds(5 + 3, 52 + 3, 20, 115 - 52 - 6)},
        {"Right", TAlign::alRight, false, Bounds(193 - 20, 52, 20, 115 - 52)},
        {"Client", TAlign::alClient, true, Rect(31 + 3, 52 + 3, 173 - 3, 115 - 3)},
    };
    std::vector<TControl*> made;
    for (const Case& c : cases) {
        // Controls on one side line up in the order of their places before.
        auto* p =
            Put<TPanel>(c.Name, Bounds(0, 40 * static_cast<Integer>(made.size()), 20, 20), box);
        if (std::string_view(c.Name) == "Bottom") p->Margins()->SetBounds(1, 5, 4, 2);
        p->SetAlignWithMargins(c.WithMargins);
        p->SetAlign(c.Align);
        made.push_back(p);
    }
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->BoundsRect(), cases[i].Expected) << cases[i].Name;
    // Changing a margin or the padding lays the children out again.
    made[0]->Margins()->SetTop(10);
    EXPECT_EQ(made[0]->Top(), 6 + 10);
    box->Padding()->SetLeft(0);
    EXPECT_EQ(made[1]->Left(), 0);
}

} // namespace
