// Publishing declared and inherited properties by name.
#include "TestSupport.h"

#include <vcl/Classes.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Grids.h>
#include <vcl/StdCtrls.h>
#include <vcl/classes/TextForm.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Declares its looks for descendants and publishes Count itself.
class TGadgetBase : public TComponent {
    VCL_CLASS(TGadgetBase, TComponent)
public:
    using TComponent::TComponent;
    TColor Color() const { return FColor; }
    void SetColor(TColor V) { FColor = V; }
    // The stored predicate of Color: while the parent's colour is in use, a form file leaves Color
    // out.
    bool IsColorStored() const { return !FParentColor; }
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool V) { FParentColor = V; }
    Integer Count() const { return FCount; }
    void SetCount(Integer V) { FCount = V; }
    // Has no setter, and the table passes nullptr for one, which makes the property read-only.
    Integer Serial() const { return 17; }
    TNotifyEvent OnPing() const { return FOnPing; }
    void SetOnPing(TNotifyEvent V) { FOnPing = std::move(V); }

private:
    // Equals the default given for Color in the class table. The two have to agree, because a
    // value equal to the default is not written and a component read back keeps what its
    // constructor set.
    TColor FColor = clWindow;
    bool FParentColor = false;
    Integer FCount = 0;
    TNotifyEvent FOnPing;
};

// Declares no property of its own: its table publishes by name what the base declared, with new
// defaults for Color and Count.
class TGadget : public TGadgetBase {
    VCL_CLASS(TGadget, TGadgetBase)
public:
    // Keeps the starting colour in step with the new default that this class publishes for Color.
    explicit TGadget(TComponent* AOwner) : TGadgetBase(AOwner) { SetColor(clBtnFace); }
};

} // namespace

// clang-format off
VCL_IMPLEMENT_CLASS(TGadgetBase, "TGadgetBase",
    .Property("Count", &TGadgetBase::Count, &TGadgetBase::SetCount).Default(0)
    .DeclareProperty("Color", &TGadgetBase::Color, &TGadgetBase::SetColor, TypeInfo_TColor())
        .Default(clWindow).Stored(&TGadgetBase::IsColorStored)
    .DeclareProperty("ParentColor", &TGadgetBase::ParentColor, &TGadgetBase::SetParentColor)
        .Default(false)
    .DeclareProperty("Serial", &TGadgetBase::Serial, nullptr)
    .DeclareProperty("OnPing", &TGadgetBase::OnPing, &TGadgetBase::SetOnPing))

VCL_IMPLEMENT_CLASS(TGadget, "TGadget",
    .Publish({"OnPing", "ParentColor", "Serial"})
    .Publish("Color").Default(clBtnFace)
    .Publish("Count").Default(5))
// clang-format on

namespace {

// The published names in order, separated by spaces.
String Names(TClass C) {
    String r;
    for (PPropInfo p : GetPropList(C))
        r += (r.empty() ? "" : " ") + p->Name;
    return r;
}

} // namespace

TEST(TypInfoPublish, RunsKeepTheirOrderAndPublishedNamesKeepTheirPlace) {
    // Name and Tag come from TComponent and Count from TGadgetBase. Publishing Count again changes
    // its default but not its place, while the other names follow in the order in which TGadget
    // publishes them.
    EXPECT_EQ(Names(ClassOf<TGadget>()), "Name Tag Count OnPing ParentColor Serial Color");
    // What the declaration says comes along: type, default, predicate, read-only-ness.
    PPropInfo color = GetPropInfo(ClassOf<TGadget>(), "Color");
    EXPECT_EQ(color->PropType, TypeInfo_TColor());
    TGadget g(nullptr);
    EXPECT_TRUE(color->IsStored(&g));
    g.SetParentColor(true);
    EXPECT_FALSE(color->IsStored(&g));
    EXPECT_FALSE(GetPropInfo(ClassOf<TGadget>(), "Serial")->Writable());
    EXPECT_EQ(GetOrdProp(&g, "Serial"), 17);
    // TGadget gives no default when it publishes ParentColor, so this one comes from the
    // declaration.
    EXPECT_TRUE(GetPropInfo(ClassOf<TGadget>(), "ParentColor")->HasDefault);
}

TEST(TypInfoPublish, NewDefaultsOverrideTheAncestorsOnly) {
    EXPECT_EQ(GetPropInfo(ClassOf<TGadget>(), "Color")->Default, clBtnFace);
    // Declared keeps the unpublished declarations, with Color first. Its default is still
    // clWindow, so the new default in TGadget did not reach back into the base.
    EXPECT_EQ(ClassOf<TGadgetBase>()->Declared.front().Name, "Color");
    EXPECT_EQ(ClassOf<TGadgetBase>()->Declared.front().Default, clWindow);
    EXPECT_EQ(GetPropInfo(ClassOf<TGadget>(), "Count")->Default, 5);
    EXPECT_EQ(GetPropInfo(ClassOf<TGadgetBase>(), "Count")->Default, 0);

    // Stored only where the value differs from the new default.
    TGadget g(nullptr);
    g.SetName("Gadget1");
    // Count starts at 0, so the test has to bring it to the new default; Color is there already
    // through the constructor.
    g.SetCount(5);
    EXPECT_EQ(WriteComponentText(&g), "object Gadget1: TGadget\nend\n");
    g.SetColor(clWindow);
    g.SetCount(0);
    // Both values are the base's defaults and are written all the same, because TGadget's own
    // defaults decide. Count comes before Color, as in the published list.
    EXPECT_EQ(WriteComponentText(&g),
              "object Gadget1: TGadget\n  Count = 0\n  Color = clWindow\nend\n");
}

TEST(TypInfoPublish, DeclaredPropertiesStayUnpublished) {
    TClass base = ClassOf<TGadgetBase>();
    EXPECT_EQ(Names(base), "Name Tag Count");
    EXPECT_EQ(GetPropInfo(base, "Color"), nullptr);
    TGadgetBase b(nullptr);
    EXPECT_FALSE(IsPublishedProp(&b, "ParentColor"));
    // SetColor exists and works from C++, but access by name goes through the published table and
    // fails.
    EXPECT_EQ(test::MessageOf<EPropertyError>([&] { SetOrdProp(&b, "Color", clRed); }),
              "Unknown property: 'Color'");

    // Streaming sees only the published table, in both directions.
    b.SetName("Base1");
    b.SetColor(clRed);
    // Red differs from the declared default, so Color would appear here if it were published.
    EXPECT_EQ(WriteComponentText(&b), "object Base1: TGadgetBase\nend\n");
    String error = test::MessageOf<Exception>([] {
        // Reading is expected to throw; the delete frees the component should it be read after
        // all.
        delete ReadComponentText("object Base1: TGadgetBase\n  Color = clRed\nend\n", "base.vfm");
    });
    EXPECT_NE(error.find("Color"), String::npos) << error;
}

TEST(TypInfoPublish, MistakesFailWhenTheTableIsBuilt) {
    // An unknown name, and a declaration of a name that is already published.
    EXPECT_EQ(test::MessageOf<EPropertyError>([] {
                  // Color is found among the base's declarations, so the message names the second
                  // entry of the run.
                  TClassBuilder<TGadget>("TGadget").Publish({"Color", "Colour"});
              }),
              "TGadget publishes property 'Colour', which no ancestor declares");
    EXPECT_EQ(test::MessageOf<EPropertyError>([] {
                  // Count can be given a new default with Publish, as TGadget does, but not
                  // declared a second time.
                  TClassBuilder<TGadget>("TGadget").DeclareProperty("Count", &TGadget::Count,
                                                                    &TGadget::SetCount);
              }),
              "TGadget declares property 'Count', which an ancestor published");
}

// The platform's controls publish what their ancestors declare, in the order
// forms store it, with the defaults of each class.
TEST(TypInfoPublish, ControlsRepublishWithTheirOwnDefaults) {
    EXPECT_EQ(Names(ClassOf<TEdit>()),
              "Name Tag AlignWithMargins Left Top Width Height Cursor Hint HelpType HelpKeyword "
              "HelpContext Margins Alignment Align Anchors Constraints AutoSelect AutoSize "
              "BorderStyle CharCase Color ParentColor Ctl3D ParentCtl3D DoubleBuffered "
              "ParentDoubleBuffered DragCursor DragKind DragMode HideSelection MaxLength "
              "PasswordChar ReadOnly ImeName Enabled Font ParentFont ParentShowHint PopupMenu "
              "ShowHint Touch Visible TabOrder TabStop Text OnChange OnClick OnDblClick OnEnter "
              "OnExit OnKeyDown OnKeyPress OnKeyUp OnDragDrop OnDragOver OnEndDrag OnMouseDown "
              "OnMouseEnter OnMouseLeave OnMouseMove OnMouseUp OnStartDrag");
    // The string grid publishes the same names in the same order as the draw grid.
    EXPECT_EQ(Names(ClassOf<TStringGrid>()), Names(ClassOf<TDrawGrid>()));
    // A lookup on the ancestor finds nothing, although TEdit, which descends from it, has Color in
    // its list above.
    EXPECT_EQ(GetPropInfo(ClassOf<TCustomEdit>(), "Color"), nullptr);

    struct TCase {
        TClass Class;
        const char* Prop;
        // One integer type holds colours, cursors, numbers and booleans alike, with 0 for False
        // and 1 for True.
        Int64 Default;
    };
    // Several rows set the same property of two classes side by side: TabStop is 1 for a button
    // but 0 for a radio button, and Left is 3 for margins but 0 for padding.
    const TCase cases[] = {
        {ClassOf<TEdit>(), "Color", clWindow},      {ClassOf<TEdit>(), "ParentColor", 0},
        {ClassOf<TLabel>(), "Color", clBtnFace},    {ClassOf<TLabel>(), "ParentColor", 1},
        {ClassOf<TButton>(), "TabStop", 1},         {ClassOf<TRadioButton>(), "TabStop", 0},
        {ClassOf<TSplitter>(), "Cursor", crHSplit}, {ClassOf<TMargins>(), "Left", 3},
        {ClassOf<TPadding>(), "Left", 0},
    };
    for (const TCase& c : cases) {
        PPropInfo p = GetPropInfo(c.Class, c.Prop);
        // Ends the test on a missing property, since the lines below go through the pointer.
        ASSERT_NE(p, nullptr) << c.Class->Name << "." << c.Prop;
        EXPECT_TRUE(p->HasDefault) << c.Class->Name << "." << c.Prop;
        EXPECT_EQ(p->Default, c.Default) << c.Class->Name << "." << c.Prop;
    }
}
