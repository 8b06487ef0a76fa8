// The editor bases: a property's editor opened by name, and the exported strings.
#include "EditorTestSupport.h"

#include <VeltaSamplesVcl_Design/MvDesignEditors.h>

using namespace vcl;
using namespace designtest;

namespace designtest {

// Opens property editors by name, as a derived editor's verb does.
template <class Base> class TByName : public Base {
public:
    using Base::Base;
    void Open(const String& Name) { this->EditPropertyByName(Name); }
};

// An editor of TProbe's Index that counts its Edits and its instances alive;
// Edit raises when told to.
class TCountingProperty : public TIntegerProperty {
    VCL_CLASS(TCountingProperty, TIntegerProperty)
public:
    TCountingProperty(const IDesignerPtr& D, Integer N) : inherited(D, N) { ++Alive; }
    ~TCountingProperty() override { --Alive; }
    void Edit() override {
        ++Edits;
        if (Fail) throw EPropertyError("the editor broke");
    }
    static inline Integer Alive = 0;
    static inline Integer Edits = 0;
    static inline bool Fail = false;
};
VCL_IMPLEMENT_CLASS(TCountingProperty, "TCountingProperty", )

} // namespace designtest

namespace {

class EditPropertyByNameTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        BeginPackageRegistration("ByNameTest");
        RegisterPropertyEditor(TypeInfo_TProbeIndex(), ClassOf<TProbe>(), "Index",
                               PropertyEditorClass<TCountingProperty>());
        EndPackageRegistration();
        TCountingProperty::Edits = 0;
        TCountingProperty::Fail = false;
        Probe = AddProbe("Probe1");
        Probe->Lines()->Add("one");
    }
    void TearDown() override {
        WithdrawRegistrations("ByNameTest");
        EditorTest::TearDown();
    }
    // Answers the string-list editor with Text and OK.
    void AnswerLines(const String& Text) {
        OnModal([this, Text](TCustomForm* Dlg) {
            As<TMemo>(Dlg->FindComponent("memLines"))->SetText(Text);
            ClickButton(Dlg, As<TControl>(Dlg->FindComponent("btnOk")));
        });
    }
    TProbe* Probe = nullptr;
};

template <class E> class EditPropertyByNameOf : public EditPropertyByNameTest {};
using Bases = ::testing::Types<TMvComponentEditor, TMvDefaultEditor>;
TYPED_TEST_SUITE(EditPropertyByNameOf, Bases);

TYPED_TEST(EditPropertyByNameOf, OpensTheEditorOfThePropertyOfThatNameIgnoringCase) {
    TByName<TypeParam> editor(this->Probe, this->Designer);
    this->AnswerLines("a\nb");
    editor.Open("lines");
    EXPECT_EQ(this->Probe->Lines()->Text(), "a\nb\n");
    // A second call with another name opens its own editor.
    editor.Open("INDEX");
    EXPECT_EQ(TCountingProperty::Edits, 1);
    // The editor is released once Edit has returned.
    EXPECT_EQ(TCountingProperty::Alive, 0);
}

TYPED_TEST(EditPropertyByNameOf, ANameNoPropertyHasDoesNothing) {
    TByName<TypeParam> editor(this->Probe, this->Designer);
    for (const char* name : {"", "Nothing", "Line"})
        EXPECT_NO_THROW(editor.Open(name)) << name;
    EXPECT_EQ(TCountingProperty::Edits, 0);
    EXPECT_EQ(this->Designer->ModifiedCount, 0);
    EXPECT_EQ(TCountingProperty::Alive, 0);
}

TYPED_TEST(EditPropertyByNameOf, AnEditThatRaisesLeavesNoEditorBehind) {
    TByName<TypeParam> editor(this->Probe, this->Designer);
    TCountingProperty::Fail = true;
    EXPECT_THROW(editor.Open("Index"), EPropertyError);
    EXPECT_EQ(TCountingProperty::Alive, 0);
    TCountingProperty::Fail = false;
    editor.Open("Index");
    EXPECT_EQ(TCountingProperty::Edits, 2);
}

TYPED_TEST(EditPropertyByNameOf, EventsAreFoundToo) {
    // Every type kind is enumerated: an event's editor creates its handler.
    TByName<TypeParam> editor(this->Probe, this->Designer);
    editor.Open("OnClick");
    EXPECT_EQ(this->Probe->OnClick().MethodName(), "Probe1Click");
}

TEST(DesignEditorsStrings, AreThePackagesOwn) {
    EXPECT_EQ(sMvGlyphCategoryName(), "Glyph");
    EXPECT_EQ(sMvBorderStyleName(), "Border Style");
}

} // namespace
