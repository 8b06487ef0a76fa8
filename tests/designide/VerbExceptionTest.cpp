// A component editor's verb that raises, run as the user runs it on a designed
// form (a double-click, a click in its context menu), is reported once through
// Application->HandleException; the loop goes on, the form is as it was, no undo
// step is left behind, and the other verbs still run.
#include <designide/FormDesigner.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Menus.h>
#include <vcl/backend/Headless.h>
#include <vcl/menus/MenuPopup.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

class TVerbProbe : public TPanel {
    VCL_CLASS(TVerbProbe, TPanel)
public:
    using TPanel::TPanel;
};

// Verb 0 ("Fail", also the double-click) raises while Failing is set; verb 1
// ("Work") changes the component.
class TVerbProbeEditor : public TComponentEditor {
    VCL_CLASS(TVerbProbeEditor, TComponentEditor)
public:
    using TComponentEditor::TComponentEditor;
    static inline bool Failing = true;

    Integer GetVerbCount() override { return 2; }
    String GetVerb(Integer Index) override { return Index == 0 ? "Fail" : "Work"; }
    void ExecuteVerb(Integer Index) override {
        if (Index == 0 && Failing) throw EInvalidOperation("verb failed");
        static_cast<TVerbProbe*>(Component())->SetCaption(GetVerb(Index));
        GetDesigner()->Modified();
    }
};

VCL_IMPLEMENT_CLASS(TVerbProbe, "TVerbProbe", )
VCL_IMPLEMENT_CLASS(TVerbProbeEditor, "TVerbProbeEditor", )

class DesignerVerbs : public ::testing::Test {
protected:
    THeadlessWindowSystem* H = nullptr;
    std::shared_ptr<TFormDesigner> D;
    TVerbProbe* Probe = nullptr;
    std::vector<String> Errors;

    void SetUp() override {
        auto headless = std::make_unique<THeadlessWindowSystem>();
        H = headless.get();
        SetWindowSystem(std::move(headless));
        // As a package registers them, withdrawn after the case.
        BeginPackageRegistration("VerbProbes");
        RegisterComponents("Verb probes", {ClassOf<TVerbProbe>()});
        RegisterComponentEditor(ClassOf<TVerbProbe>(), ComponentEditorClass<TVerbProbeEditor>());
        EndPackageRegistration();
        TVerbProbeEditor::Failing = true;
        Application->SetOnException(
            [this](TObject*, const Exception& E) { Errors.push_back(E.Message()); });
        D = TFormDesigner::CreateNew();
        Probe = static_cast<TVerbProbe*>(D->DropComponent(ClassOf<TVerbProbe>(), {16, 16}));
        D->Form()->Show();
        Pump();
    }
    void TearDown() override {
        D.reset();
        Application->SetOnException(nullptr);
        WithdrawRegistrations("VerbProbes");
    }
    static void Pump() { Application->ProcessMessages(); }
    TPoint Middle() const { return {Probe->Left() + 10, Probe->Top() + 10}; }
    void DoubleClick() {
        H->MouseDown(D->Form()->Handle(), TRawButton::Left, Middle());
        H->MouseUp(D->Form()->Handle(), TRawButton::Left, Middle());
        H->MouseDown(D->Form()->Handle(), TRawButton::Left, Middle(), {}, 2);
        H->MouseUp(D->Form()->Handle(), TRawButton::Left, Middle());
        Pump();
    }
    // Opens the probe's context menu and clicks the verb of that caption.
    void ChooseVerb(const char* Caption) {
        std::unique_ptr<TPopupMenu> menu = D->ContextMenu(Probe);
        menu->SetPopupComponent(D->Form());
        const TPoint at = D->Form()->ClientToScreen(Middle());
        menu->Popup(at.X, at.Y);
        TMenuPopup* list = menu->PopupList();
        ASSERT_NE(list, nullptr);
        TMenuItem* item = nullptr;
        for (Integer i = 0; i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->Caption() == Caption) item = menu->Items()->Items(i);
        ASSERT_NE(item, nullptr);
        const TRect r = list->ItemRect(item);
        H->Click(D->Form()->Handle(),
                 Point(list->Left() + r.Left + 20, list->Top() + (r.Top + r.Bottom) / 2));
        Pump();
        EXPECT_FALSE(menu->IsOpen());
    }
};

} // namespace

TEST_F(DesignerVerbs, AFailingVerbIsReportedAndLeavesTheFormAndTheUndoAsTheyWere) {
    const String before = D->RootText();
    const TDesignCommand* lastStep = D->UndoStack().NextUndo();
    DoubleClick();
    EXPECT_EQ(Errors, std::vector<String>{"verb failed"});
    ChooseVerb("Fail");
    EXPECT_EQ(Errors, (std::vector<String>{"verb failed", "verb failed"}));
    EXPECT_EQ(D->RootText(), before);
    EXPECT_EQ(D->UndoStack().NextUndo(), lastStep);

    // The loop goes on: the other verb runs.
    ChooseVerb("Work");
    EXPECT_EQ(Probe->Caption(), "Work");
    // Once the verb works the double-click runs it.
    TVerbProbeEditor::Failing = false;
    DoubleClick();
    EXPECT_EQ(Probe->Caption(), "Fail");
    EXPECT_EQ(Errors.size(), 2u);
}
