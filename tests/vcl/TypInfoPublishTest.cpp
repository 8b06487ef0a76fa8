// Publishing declared and inherited properties by name.
#include "TestSupport.h"

#include <vcl/Classes.h>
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
    bool IsColorStored() const { return !FParentColor; }
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool V) { FParentColor = V; }
    Integer Count() const { return FCount; }
    void SetCount(Integer V) { FCount = V; }
    Integer Serial() const { return 17; }
    TNotifyEvent OnPing() const { return FOnPing; }
    void SetOnPing(TNotifyEvent V) { FOnPing = std::move(V); }

private:
    TColor FColor = clWindow;
    bool FParentColor = false;
    Integer FCount = 0;
    TNotifyEvent FOnPing;
};

class TGadget : public TGadgetBase {
    VCL_CLASS(TGadget, TGadgetBase)
public:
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

std::vector<String> Names(TClass C) {
    std::vector<String> r;
    for (PPropInfo p : GetPropList(C))
        r.push_back(p->Name);
    return r;
}

} // namespace

TEST(TypInfoPublish, RunsKeepTheirOrderAndPublishedNamesKeepTheirPlace) {
    EXPECT_EQ(Names(ClassOf<TGadget>()),
              (std::vector<String>{"Name", "Tag", "Count", "OnPing", "ParentColor", "Serial",
                                   "Color"}));
    // What the declaration says comes along: type, default, predicate, read-only-ness.
    PPropInfo color = GetPropInfo(ClassOf<TGadget>(), "Color");
    EXPECT_EQ(color->PropType, TypeInfo_TColor());
    TGadget g(nullptr);
    EXPECT_TRUE(color->IsStored(&g));
    g.SetParentColor(true);
    EXPECT_FALSE(color->IsStored(&g));
    EXPECT_FALSE(GetPropInfo(ClassOf<TGadget>(), "Serial")->Writable());
    EXPECT_EQ(GetOrdProp(&g, "Serial"), 17);
    EXPECT_TRUE(GetPropInfo(ClassOf<TGadget>(), "ParentColor")->HasDefault);
}

TEST(TypInfoPublish, NewDefaultsOverrideTheAncestorsOnly) {
    EXPECT_EQ(GetPropInfo(ClassOf<TGadget>(), "Color")->Default, clBtnFace);
    EXPECT_EQ(ClassOf<TGadgetBase>()->Declared.front().Name, "Color");
    EXPECT_EQ(ClassOf<TGadgetBase>()->Declared.front().Default, clWindow);
    EXPECT_EQ(GetPropInfo(ClassOf<TGadget>(), "Count")->Default, 5);
    EXPECT_EQ(GetPropInfo(ClassOf<TGadgetBase>(), "Count")->Default, 0);

    // Stored only where the value differs from the new default.
    TGadget g(nullptr);
    g.SetName("Gadget1");
    g.SetCount(5);
    EXPECT_EQ(WriteComponentText(&g), "object Gadget1: TGadget\nend\n");
    g.SetColor(clWindow);
    g.SetCount(0);
    EXPECT_EQ(WriteComponentText(&g),
              "object Gadget1: TGadget\n  Count = 0\n  Color = clWindow\nend\n");
}

TEST(TypInfoPublish, DeclaredPropertiesStayUnpublished) {
    TClass base = ClassOf<TGadgetBase>();
    EXPECT_EQ(Names(base), (std::vector<String>{"Name", "Tag", "Count"}));
    EXPECT_EQ(GetPropInfo(base, "Color"), nullptr);
    TGadgetBase b(nullptr);
    EXPECT_FALSE(IsPublishedProp(&b, "ParentColor"));
    EXPECT_EQ(test::MessageOf<EPropertyError>([&] { SetOrdProp(&b, "Color", clRed); }),
              "Unknown property: 'Color'");

    // Streaming sees only the published table, in both directions.
    b.SetName("Base1");
    b.SetColor(clRed);
    EXPECT_EQ(WriteComponentText(&b), "object Base1: TGadgetBase\nend\n");
    String error = test::MessageOf<Exception>([] {
        delete ReadComponentText("object Base1: TGadgetBase\n  Color = clRed\nend\n", "base.vfm");
    });
    EXPECT_NE(error.find("Color"), String::npos) << error;
}

TEST(TypInfoPublish, MistakesFailWhenTheTableIsBuilt) {
    // An unknown name, and a declaration of a name that is already published.
    EXPECT_EQ(test::MessageOf<EPropertyError>(
                  [] { TClassBuilder<TGadget>("TGadget").Publish({"Color", "Colour"}); }),
              "TGadget publishes property 'Colour', which no ancestor declares");
    EXPECT_EQ(test::MessageOf<EPropertyError>([] {
                  TClassBuilder<TGadget>("TGadget").DeclareProperty("Count", &TGadget::Count,
                                                                    &TGadget::SetCount);
              }),
              "TGadget declares property 'Count', which an ancestor published");
    // The platform's classes are no ancestors' declarations either.
    EXPECT_EQ(test::MessageOf<EPropertyError>(
                  [] { TClassBuilder<TEdit>("TEdit").Publish("Colour"); }),
              "TEdit publishes property 'Colour', which no ancestor declares");
}
