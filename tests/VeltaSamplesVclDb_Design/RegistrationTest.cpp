// Registration of the data-aware controls: the palette page, the field-name
// editor by type, the address control's editor, the frame's tree node, and the
// package's attributes.
#include "DbDesignTestSupport.h"

#include <VeltaSamplesVcl/MvBarChart.h>
#include <VeltaSamplesVcl/MvCursorSpinner.h>
#include <VeltaSamplesVcl/MvImageListSpinner.h>
#include <VeltaSamplesVcl/MvSpinner.h>
#include <VeltaSamplesVcl/MvStyleSpinner.h>
#include <VeltaSamplesVclDb/MvDBAddress_Sub.h>
#include <VeltaSamplesVclDb/MvDBSpinner.h>
#include <VeltaSamplesVclDb_Design/MvDBAddressEditor.h>
#include <VeltaSamplesVclDb_Design/MvFieldEditor.h>
#include <designide/DesignPackages.h>
#include <designide/FormDesigner.h>

namespace designtest {

// Field names under names and in a class the registration never heard of.
class TFieldNameProbe : public TComponent {
    VCL_CLASS(TFieldNameProbe, TComponent)
public:
    using TComponent::TComponent;
    const TMvDataField& KeyColumn() const { return FKeyColumn; }
    void SetKeyColumn(const TMvDataField& V) { FKeyColumn = V; }
    const String& DataField() const { return FDataField; }
    void SetDataField(const String& V) { FDataField = V; }

private:
    TMvDataField FKeyColumn;
    String FDataField;
};

// A node class of its own for frames, which the frame variant's registration outranks.
class TFrameProbeSprig : public TComponentSprig {
    VCL_CLASS(TFrameProbeSprig, TComponentSprig)
public:
    using TComponentSprig::TComponentSprig;
};

// KeyColumn is published with the type information of TMvDataField, while DataField is published
// as an ordinary String. This is the only difference that may decide the editor, since the names
// suggest nothing or the opposite.
VCL_IMPLEMENT_CLASS(TFieldNameProbe, "TFieldNameProbe",
                    .Property("KeyColumn", &TFieldNameProbe::KeyColumn,
                              &TFieldNameProbe::SetKeyColumn, TypeInfo_TMvDataField())
                        .Property("DataField", &TFieldNameProbe::DataField,
                                  &TFieldNameProbe::SetDataField))
VCL_IMPLEMENT_CLASS(TFrameProbeSprig, "TFrameProbeSprig", )

} // namespace designtest

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace {

using RegistrationTest = DbDesignTest;

// The page is filled by two packages: the first five classes come from the plain one, the last
// four from the data-aware one. The order expected here therefore also depends on the order in
// which the two are registered.
TEST_F(RegistrationTest, TheNineControlsShareOnePageInOrder) {
    std::vector<TPalettePage> pages;
    // All pages of that name are collected instead of stopping at the first, so a second page with
    // the same name would be noticed.
    for (const TPalettePage& page : DesignRegistry().Pages())
        if (page.Name == "Velta VCL Samples") pages.push_back(page);
    // Has to be an ASSERT, because pages[0] is read next.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0].Classes,
                ElementsAre(ClassOf<TMvSpinner>(), ClassOf<TMvCursorSpinner>(),
                            ClassOf<TMvImageListSpinner>(), ClassOf<TMvStyleSpinner>(),
                            ClassOf<TMvBarChart>(), ClassOf<TMvDBSpinner>(),
                            ClassOf<TMvDBAddress>(), ClassOf<TMvDBAddress_Sub>(),
                            ClassOf<TMvDBAddress_Frame>()));
}

TEST_F(RegistrationTest, EveryDataFieldPropertyAndNoPlainStringGetsTheFieldEditor) {
    auto* probe = new TFieldNameProbe(Form.get());
    auto* spinner = Add<TMvDBSpinner>("Spinner1");
    auto* sub = Add<TMvDBAddress_Sub>("AddressSub1");
    EXPECT_EQ(Props({probe})["KeyColumn"]->EditorClassName(), "TMvDataFieldProperty");
    // Four owners whose DataField is a plain string: the probe, the spinner, and an edit and a
    // combo box inside the compound control.
    for (TPersistent* owner : std::initializer_list<TPersistent*>{
             probe, spinner, sub->FirstNameEdit(), sub->StateCombo()}) {
        IPropertyPtr prop = Props({owner})["DataField"];
        ASSERT_TRUE(prop) << owner->ClassName();
        // Only the field editor is ruled out. Which other editor the property gets is left open.
        EXPECT_NE(prop->EditorClassName(), "TMvDataFieldProperty") << owner->ClassName();
    }
}

TEST_F(RegistrationTest, OnlyTheAddressControlGetsAComponentEditor) {
    EXPECT_EQ(DesignRegistry().FindComponentEditor(ClassOf<TMvDBAddress>()).Class,
              ClassOf<TMvDBAddressEditor>());
    // The lookup result converts to false when no editor is registered for the class.
    for (TClass c :
         {ClassOf<TMvDBSpinner>(), ClassOf<TMvDBAddress_Sub>(), ClassOf<TMvDBAddress_Frame>()})
        EXPECT_FALSE(DesignRegistry().FindComponentEditor(c)) << c->Name;
}

TEST_F(RegistrationTest, TheStructureTreeShowsTheFrameWithThePlainNode) {
    // A package identity of its own groups the test's registration, so that it can be withdrawn by
    // that name at the end.
    const TPackageId other = "FrameSprigs";
    BeginPackageRegistration(other);
    // Registered later than the package's own entry and for TFrame in general. The frame variant
    // must still get TComponentSprig, from the entry made for its own class.
    RegisterSprigType(ClassOf<TFrame>(), SprigClass<TFrameProbeSprig>());
    EndPackageRegistration();
    EXPECT_EQ(DesignRegistry().FindSprigClass(ClassOf<TMvDBAddress_Frame>()).Class,
              ClassOf<TComponentSprig>());
    // Shows that the probe's registration did take effect; without this the check above would
    // prove little.
    EXPECT_EQ(DesignRegistry().FindSprigClass(ClassOf<TFrame>()).Class,
              ClassOf<TFrameProbeSprig>());

    // A full form designer with its own new form, separate from the fixture's, since the tree is
    // read from it.
    std::shared_ptr<TFormDesigner> d = TFormDesigner::CreateNew();
    d->DropComponent(TFormDesigner::PaletteClass("TMvDBAddress_Frame"), {10, 10});
    std::vector<String> tree;
    // Two spaces are put in front for each level, so the form at level 0 starts at the margin and
    // the frame at level 1 is indented by two. Exactly two lines are expected: the controls inside
    // the frame do not appear.
    for (const TStructureNode& node : d->StructureTree())
        tree.push_back(std::string(2 * static_cast<std::size_t>(node.Level), ' ') + node.Caption);
    EXPECT_THAT(tree, ElementsAre("Form1: TForm1", "  MvDBAddress_Frame1: TMvDBAddress_Frame"));
    // The registry outlives the test, so the probe's entry would otherwise affect later ones.
    WithdrawRegistrations(other);
}

// Reads the built package file, so no form or designer is needed. The suffix belongs to the
// package's own name and to each name it requires.
TEST(VeltaSamplesVclDb_Design, PackageAttributes) {
    const String suffix = VELTA_LIBSUFFIX;
    const auto a = ReadPackageAttributes(VELTA_PACKAGE_FILE);
    // Has to be an ASSERT, because a is dereferenced from here on.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Name, "VeltaSamplesVclDb_Design" + suffix);
    EXPECT_EQ(a->Description, "Velta Sample VCL Controls (Data-Aware)");
    EXPECT_EQ(a->Kind, TPackageKind::pkDesignOnly);
    EXPECT_THAT(a->Requires,
                ElementsAre("VeltaSamplesVclDb" + suffix, "VeltaSamplesVcl_Design" + suffix,
                            "designide" + suffix, "vcl" + suffix));
    EXPECT_FALSE(a->ImplicitBuild);
}

} // namespace
