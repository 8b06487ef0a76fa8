// A small design package for the loader's tests. One source serves every
// variant; the definitions of CMakeLists.txt choose what Register does.
#include <designide/DesignEditors.h>
#include <designide/DesignIntf.h>
#include <designide/DesignPackages.h>
#include <vcl/Controls.h>
#ifdef TEST_WITH_CHART
#include <VeltaSamplesVcl/MvBarChart.h>
#endif

namespace {

// A control only this package defines, so a designed form can hold one.
class TTestGadget : public vcl::TGraphicControl {
    VCL_CLASS(TTestGadget, vcl::TGraphicControl)
public:
    explicit TTestGadget(vcl::TComponent* AOwner) : inherited(AOwner) {}
    vcl::Integer Mode() const { return FMode; }
    void SetMode(vcl::Integer Value) { FMode = Value; }

private:
    vcl::Integer FMode = 0;
};

VCL_IMPLEMENT_CLASS(TTestGadget, TEST_GADGET_CLASS,
                    .Property("Mode", &TTestGadget::Mode, &TTestGadget::SetMode).Default(0))

#ifdef TEST_WITH_CHART
// Verbs for the context menu's scripts: a plain one (disabled while there is
// nothing to reset), a separator, and one with checked sub-items.
class TTestGadgetEditor : public vcl::TComponentEditor {
    VCL_CLASS(TTestGadgetEditor, vcl::TComponentEditor)
public:
    using TComponentEditor::TComponentEditor;
    vcl::Integer GetVerbCount() override { return 3; }
    vcl::String GetVerb(vcl::Integer Index) override {
        return Index == 0 ? "Reset Mode" : Index == 1 ? "-" : "Mode";
    }
    void ExecuteVerb(vcl::Integer Index) override {
        if (Index == 0) SetMode(0);
    }
    void PrepareItem(vcl::Integer Index, const vcl::IMenuItemPtr& AItem) override {
        const vcl::Integer mode = static_cast<TTestGadget*>(Component())->Mode();
        if (Index == 0) AItem->SetEnabled(mode != 0);
        if (Index != 2) return;
        const char* const names[] = {"Zero", "One", "Two"};
        for (vcl::Integer i = 0; i < 3; ++i)
            AItem->AddItem(names[i], 0, mode == i, true, [this, i](vcl::TObject*) { SetMode(i); })
                ->SetTag(i);
    }

private:
    void SetMode(vcl::Integer Value) {
        static_cast<TTestGadget*>(Component())->SetMode(Value);
        GetDesigner()->Modified();
    }
};

VCL_IMPLEMENT_CLASS(TTestGadgetEditor, "TTestGadgetEditor", )
#endif

[[maybe_unused]] void Register() {
    vcl::RegisterComponents(TEST_PAGE, {vcl::ClassOf<TTestGadget>()});
#ifdef TEST_WITH_CHART
    // A control with a collection, for the collection editor's scripts.
    vcl::RegisterComponents(TEST_PAGE, {vcl::ClassOf<TMvBarChart>()});
    vcl::RegisterComponentEditor(vcl::ClassOf<TTestGadget>(),
                                 vcl::ComponentEditorClass<TTestGadgetEditor>());
#endif
#ifdef TEST_REGISTER_FAILS
    throw vcl::EComponentError("the gadget's registration broke");
#endif
}

} // namespace

#ifndef TEST_NO_REGISTER
VELTA_REGISTRATION_UNITS({"TestPackage_Reg", &Register})
#endif
