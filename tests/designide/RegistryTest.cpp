// Which editor the registry chooses, and what the registrations record.
#include "DesignTestSupport.h"

#include <vcl/StdCtrls.h>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace designtest {

// Editors that differ only in their class, to see which one was chosen.
class TEditorA : public TIntegerProperty {
    VCL_CLASS(TEditorA, TIntegerProperty)
public:
    using TIntegerProperty::TIntegerProperty;
};
class TEditorB : public TIntegerProperty {
    VCL_CLASS(TEditorB, TIntegerProperty)
public:
    using TIntegerProperty::TIntegerProperty;
};
class TSoloEditor : public TIntegerProperty {
    VCL_CLASS(TSoloEditor, TIntegerProperty)
public:
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() override {
        return TIntegerProperty::GetAttributes() -
               TPropertyAttributes{TPropertyAttribute::paMultiSelect};
    }
};
class TProbeChild : public TProbe {
    VCL_CLASS(TProbeChild, TProbe)
public:
    using TProbe::TProbe;
};
// Two more classes of the tests' own, for palette pages that no other suite fills.
class TProbeLeft : public TProbe {
    VCL_CLASS(TProbeLeft, TProbe)
public:
    using TProbe::TProbe;
};
class TProbeRight : public TProbe {
    VCL_CLASS(TProbeRight, TProbe)
public:
    using TProbe::TProbe;
};
class TProbeEditor : public TComponentEditor {
    VCL_CLASS(TProbeEditor, TComponentEditor)
public:
    using TComponentEditor::TComponentEditor;
};
class TProbeSprig : public TComponentSprig {
    VCL_CLASS(TProbeSprig, TComponentSprig)
public:
    using TComponentSprig::TComponentSprig;
};

VCL_IMPLEMENT_CLASS(TEditorA, "TEditorA", )
VCL_IMPLEMENT_CLASS(TEditorB, "TEditorB", )
VCL_IMPLEMENT_CLASS(TSoloEditor, "TSoloEditor", )
VCL_IMPLEMENT_CLASS(TProbeChild, "TProbeChild", )
VCL_IMPLEMENT_CLASS(TProbeLeft, "TProbeLeft", )
VCL_IMPLEMENT_CLASS(TProbeRight, "TProbeRight", )
VCL_IMPLEMENT_CLASS(TProbeEditor, "TProbeEditor", )
VCL_IMPLEMENT_CLASS(TProbeSprig, "TProbeSprig", )

} // namespace designtest

namespace {

// The palette pages of these names; other suites may have registered pages of their own.
std::vector<TPalettePage> PagesNamed(std::initializer_list<const char*> Names) {
    std::vector<TPalettePage> pages;
    for (const auto& page : DesignRegistry().Pages())
        for (const char* name : Names)
            if (page.Name == name) pages.push_back(page);
    return pages;
}

// Every test registers as a package of its own and withdraws it afterwards.
class Registry : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        BeginPackageRegistration("TestPackage");
    }
    void TearDown() override {
        EndPackageRegistration();
        WithdrawRegistrations("TestPackage");
        DesignTest::TearDown();
    }
    String EditorOf(TPersistent* Object, const String& Prop) {
        auto props = Props({Object});
        return props.count(Prop) ? props[Prop]->EditorClassName() : "(none)";
    }
};

TEST_F(Registry, TheEditorFollowsTypeClassNameAncestorAndRecency) {
    auto* probe = AddProbe("Probe1");
    auto* child = new TProbeChild(Form.get());
    const auto A = PropertyEditorClass<TEditorA>(), B = PropertyEditorClass<TEditorB>();
    EXPECT_EQ(EditorOf(probe, "Count"), "TIntegerProperty"); // nothing registered yet

    RegisterPropertyEditor(TypeInfo_Integer(), nullptr, "", A);
    EXPECT_EQ(EditorOf(probe, "Count"), "TEditorA");
    // A base type's registration does not catch the distinct named type, nor a Byte.
    EXPECT_EQ(EditorOf(probe, "Index"), "TIntegerProperty");
    EXPECT_EQ(EditorOf(probe, "Small"), "TIntegerProperty");
    EXPECT_EQ(EditorOf(probe, "Color"), "TColorProperty");

    RegisterPropertyEditor(TypeInfo_Integer(), nullptr, "", B); // the latest wins
    EXPECT_EQ(EditorOf(probe, "Count"), "TEditorB");

    // A registration for a class serves it and its descendants; the nearer class wins
    // over a later registration for an ancestor.
    RegisterPropertyEditor(TypeInfo_Integer(), ClassOf<TProbeChild>(), "", A);
    RegisterPropertyEditor(TypeInfo_Integer(), ClassOf<TProbe>(), "", B);
    EXPECT_EQ(EditorOf(child, "Count"), "TEditorA");
    EXPECT_EQ(EditorOf(probe, "Count"), "TEditorB");

    // A name narrows it to that property (compared without case).
    RegisterPropertyEditor(TypeInfo_TProbeIndex(), ClassOf<TProbe>(), "index", A);
    EXPECT_EQ(EditorOf(probe, "Index"), "TEditorA");
    EXPECT_EQ(EditorOf(child, "Index"), "TEditorA");
    RegisterPropertyEditor(TypeInfo_TProbeIndex(), ClassOf<TProbe>(), "Other", B);
    EXPECT_EQ(EditorOf(probe, "Index"), "TEditorA");
    // A registration for the named type does not catch plain integers.
    EXPECT_EQ(EditorOf(probe, "Count"), "TEditorB");
    // A class that is no ancestor is not served.
    RegisterPropertyEditor(TypeInfo_Integer(), ClassOf<TButton>(), "Count", A);
    EXPECT_EQ(EditorOf(probe, "Count"), "TEditorB");
}

TEST_F(Registry, ClassTypedRegistrationsServeDescendantTypes) {
    auto* probe = AddProbe("Probe1");
    EXPECT_EQ(EditorOf(probe, "Font"), "TFontProperty");
    EXPECT_EQ(EditorOf(probe, "Lines"), "TStringListProperty");
    EXPECT_EQ(EditorOf(probe, "Items"), "TCollectionProperty");
    EXPECT_EQ(EditorOf(probe, "Buddy"), "TComponentProperty");
    EXPECT_EQ(EditorOf(probe, "Caption"), "TCaptionProperty");
    EXPECT_EQ(EditorOf(probe, "Text"), "TStringProperty");
    EXPECT_EQ(EditorOf(probe, "OnClick"), "TMethodProperty");
    // The nearer type keeps its editor over a later registration for an ancestor type.
    RegisterPropertyEditor(TypeInfo<TPersistent*>(), nullptr, "", PropertyEditorClass<TEditorA>());
    EXPECT_EQ(EditorOf(probe, "Font"), "TFontProperty");
    // A registration for a descendant type does not catch its ancestor.
    RegisterPropertyEditor(TypeInfo<TStringList*>(), nullptr, "", PropertyEditorClass<TEditorB>());
    EXPECT_EQ(EditorOf(probe, "Lines"), "TStringListProperty");
    RegisterPropertyEditor(TypeInfo<TStrings*>(), nullptr, "", PropertyEditorClass<TEditorB>());
    EXPECT_EQ(EditorOf(probe, "Lines"), "TEditorB");
}

TEST_F(Registry, WithdrawingAPackageRestoresWhatWasThere) {
    auto* probe = AddProbe("Probe1");
    EndPackageRegistration();
    BeginPackageRegistration("Other");
    RegisterPropertyEditor(TypeInfo_Integer(), nullptr, "", PropertyEditorClass<TEditorA>());
    RegisterComponents("Probes", {ClassOf<TProbeChild>()});
    EndPackageRegistration();
    BeginPackageRegistration("TestPackage");
    RegisterPropertyEditor(TypeInfo_Integer(), nullptr, "", PropertyEditorClass<TEditorB>());
    RegisterComponents("Probes", {ClassOf<TProbe>()});
    EXPECT_EQ(EditorOf(probe, "Count"), "TEditorB");
    EXPECT_EQ(DesignRegistry().PackageOf(ClassOf<TProbe>()), "TestPackage");
    EXPECT_THAT(DesignRegistry().PackageClasses("Other"), ElementsAre(ClassOf<TProbeChild>()));
    WithdrawRegistrations("Other");
    EXPECT_EQ(EditorOf(probe, "Count"), "TEditorB");
    ASSERT_EQ(PagesNamed({"Probes"}).size(), 1u);
    EXPECT_THAT(PagesNamed({"Probes"})[0].Classes, ElementsAre(ClassOf<TProbe>()));
    WithdrawRegistrations("TestPackage");
    EXPECT_EQ(EditorOf(probe, "Count"), "TIntegerProperty");
    EXPECT_TRUE(PagesNamed({"Probes"}).empty());
    // Brackets do not nest.
    EXPECT_THROW(BeginPackageRegistration("Third"), EInvalidOperation);
}

TEST_F(Registry, PalettePagesKeepTheirOrderAndRefuseAClassTwice) {
    RegisterComponents("Second", {ClassOf<TProbe>()});
    RegisterComponents("First", {ClassOf<TEventProbe>(), ClassOf<TProbeLeft>()});
    RegisterComponents("Second", {ClassOf<TProbeChild>()});
    auto pages = PagesNamed({"Second", "First", "Third"});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Name, "Second");
    EXPECT_THAT(pages[0].Classes, ElementsAre(ClassOf<TProbe>(), ClassOf<TProbeChild>()));
    EXPECT_EQ(pages[1].Name, "First");
    EXPECT_THAT(pages[1].Classes, ElementsAre(ClassOf<TEventProbe>(), ClassOf<TProbeLeft>()));
    try {
        RegisterComponents("Third", {ClassOf<TProbeRight>(), ClassOf<TProbeLeft>()});
        FAIL() << "registered twice";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "Class TProbeLeft is already registered");
    }
    // Refused as a whole: neither the page nor the first class came.
    EXPECT_EQ(PagesNamed({"Second", "First", "Third"}).size(), 2u);
    EXPECT_FALSE(DesignRegistry().IsRegistered(ClassOf<TProbeRight>()));
}

TEST_F(Registry, ComponentEditorsAndSprigsComeFromTheNearestClass) {
    auto* probe = AddProbe("Probe1");
    auto* child = new TProbeChild(Form.get());
    EXPECT_EQ(GetComponentEditor(probe, Designer)->ClassName(), "TDefaultEditor");
    EXPECT_EQ(CreateSprig(probe)->ClassName(), "TComponentSprig");
    RegisterComponentEditor(ClassOf<TProbe>(), ComponentEditorClass<TProbeEditor>());
    RegisterSprigType(ClassOf<TProbeChild>(), SprigClass<TProbeSprig>());
    auto editor = GetComponentEditor(child, Designer);
    EXPECT_EQ(editor->ClassName(), "TProbeEditor");
    EXPECT_EQ(editor->Component(), child);
    EXPECT_EQ(editor->GetDesigner(), Designer);
    EXPECT_EQ(CreateSprig(child)->ClassName(), "TProbeSprig");
    EXPECT_EQ(CreateSprig(probe)->ClassName(), "TComponentSprig");
    EXPECT_EQ(CreateSprig(child)->Caption(), ": TProbeChild");
    EXPECT_EQ(CreateSprig(probe)->Caption(), "Probe1: TProbe");
    EXPECT_EQ(CreateSprig(probe)->ParentItem(), Form.get());
}

TEST_F(Registry, SeveralSelectedShareOnlyCommonMultiSelectProperties) {
    auto* a = AddProbe("A");
    auto* b = AddProbe("B");
    auto* e = new TEventProbe(Form.get());
    a->SetCount(3);
    b->SetCount(3);
    auto both = Props({a, b});
    ASSERT_TRUE(both.count("Count"));
    EXPECT_EQ(both["Count"]->PropCount(), 2);
    EXPECT_TRUE(both["Count"]->AllEqual());
    EXPECT_FALSE(both.count("Name")); // names are never shared
    b->SetCount(4);
    EXPECT_FALSE(both["Count"]->AllEqual());
    both["Count"]->SetValue("9");
    EXPECT_EQ(a->Count(), 9);
    EXPECT_EQ(b->Count(), 9);
    EXPECT_EQ(Designer->ModifiedCount, 1);
    // A probe and an event probe share only Tag (Name goes one at a time).
    EXPECT_THAT(Names({a, e}), ElementsAre("Tag"));
    // An editor without paMultiSelect serves one object only.
    RegisterPropertyEditor(TypeInfo_Integer(), ClassOf<TProbe>(), "Count",
                           PropertyEditorClass<TSoloEditor>());
    EXPECT_EQ(Props({a})["Count"]->EditorClassName(), "TSoloEditor");
    EXPECT_FALSE(Props({a, b}).count("Count"));
    // The kind filter.
    EXPECT_THAT(Names({a}, tkMethods()), ElementsAre("OnClick", "OnChange"));
    // An editor filter.
    std::vector<String> names;
    GetComponentProperties(
        std::make_shared<TDesignerSelections>(std::initializer_list<TPersistent*>{a}),
        tkProperties(), Designer, [&](const IPropertyPtr& P) { names.push_back(P->GetName()); },
        [](const IPropertyPtr& P) { return P->GetName().starts_with("C"); });
    EXPECT_THAT(names, ElementsAre("Count", "Caption", "Color", "Cursor"));
}

} // namespace
