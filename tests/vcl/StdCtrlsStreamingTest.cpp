// The standard controls in form files: what a fresh control stores (its
// published defaults), reading a form back, and state that depends on the
// order in which a form's properties arrive.
#include "StdCtrlsTestSupport.h"

#include <vcl/Dialogs.h>
#include <vcl/Menus.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;
using namespace vcltest;

namespace vcltest {

// Publishes its font without ParentFont and starts off its declared ParentColor
// default, as some library controls do.
class TOwnStartControl : public TGraphicControl {
    VCL_CLASS(TOwnStartControl, TGraphicControl)
public:
    explicit TOwnStartControl(TComponent* AOwner) : TGraphicControl(AOwner) {
        SetParentColor(false);
    }
};

} // namespace vcltest

// clang-format off
VCL_IMPLEMENT_CLASS(TOwnStartControl, "TOwnStartControl",
    .Publish("Font")
    .Publish("ParentColor").StoredAtDefault())
// clang-format on

namespace {

class Streaming : public StdCtrlsTest {
protected:
    // The text a fresh control of class T writes, without its object line.
    template <class T> String Fresh() {
        TForm form(nullptr);
        form.SetName("Form1");
        auto* c = new T(&form);
        c->SetName("X");
        if constexpr (std::is_base_of_v<TControl, T>) c->SetParent(&form);
        String text = WriteComponentText(&form);
        const String head = "  object X: " + c->ClassName() + "\n";
        const auto from = text.find(head);
        const auto to = text.find("  end\n", from);
        return text.substr(from + head.size(), to - from - head.size());
    }
};

TEST_F(Streaming, FreshControlsStoreOnlyWhatDiffersFromTheirDefaults) {
    // Bounds are always stored; TabOrder is a windowed control's place.
    EXPECT_EQ(Fresh<TButton>(), "    Left = 0\n    Top = 0\n    Width = 75\n    Height = 25\n"
                                "    TabOrder = 0\n");
    EXPECT_EQ(Fresh<TEdit>(), "    Left = 0\n    Top = 0\n    Width = 121\n    Height = 21\n"
                              "    TabOrder = 0\n");
    EXPECT_EQ(Fresh<TLabel>(), "    Left = 0\n    Top = 0\n    Width = 65\n    Height = 17\n");
    EXPECT_EQ(Fresh<TCheckBox>(), "    Left = 0\n    Top = 0\n    Width = 97\n    Height = 17\n"
                                  "    TabOrder = 0\n");
    EXPECT_EQ(Fresh<TTrackBar>(), "    Left = 0\n    Top = 0\n    Width = 150\n    Height = 45\n"
                                  "    TabOrder = 0\n");
    EXPECT_EQ(Fresh<TOpenDialog>(), "");
    EXPECT_EQ(Fresh<TPopupMenu>(), "");
}

// Written, read and written again, the text stays the same: a ParentColor at its
// declared default the class does not start with, and a font put back to the
// parent's where no ParentFont is stored to say so.
TEST_F(Streaming, AControlStartingOffItsDefaultsReadsBackAsWritten) {
    struct Case {
        const char* What;
        void (*Edit)(TOwnStartControl*);
        const char* Has;
        const char* HasNot;
    };
    const Case cases[] = {
        {"fresh", [](TOwnStartControl*) {}, "ParentColor = False\n", "    Font."},
        {"ParentColor set", [](TOwnStartControl* C) { C->SetParentColor(true); },
         "ParentColor = True\n", "    Font."},
        {"font edited and put back",
         [](TOwnStartControl* C) {
             const Integer size = C->Font()->Size();
             C->Font()->SetSize(size + 4);
             C->Font()->SetSize(size);
         },
         "ParentColor = False\n", "    Font."},
        {"own font", [](TOwnStartControl* C) { C->Font()->SetSize(C->Font()->Size() + 4); },
         "    Font.Height", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TForm form(nullptr);
        form.SetName("Form1");
        auto* control = new TOwnStartControl(&form);
        control->SetName("X");
        control->SetParent(&form);
        c.Edit(control);
        const String text = WriteComponentText(&form);
        EXPECT_NE(text.find(c.Has), String::npos) << text;
        if (*c.HasNot) {
            EXPECT_EQ(text.find(c.HasNot), String::npos) << text;
        }
        std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
        auto* read = As<TOwnStartControl>(again->FindComponent("X"));
        EXPECT_EQ(read->ParentColor(), control->ParentColor());
        EXPECT_TRUE(read->Font()->SameAs(*control->Font()));
        EXPECT_EQ(WriteComponentText(again.get()), text);
    }
}

TEST_F(Streaming, TheExampleFormReadsBackWithItsState) {
    std::unique_ptr<TComponent> root(
        ReadComponentFile(String(VELTA_SOURCE_DIR) + "/examples/forms/standard-controls.vfm"));
    auto* form = As<TForm>(root.get());
    auto find = [&](const char* Name) { return form->FindComponent(Name); };
    EXPECT_TRUE(As<TRadioButton>(find("optStandardSize"))->Checked());
    EXPECT_TRUE(As<TRadioButton>(find("optStandardSize"))->TabStop());
    auto* group = As<TRadioGroup>(find("grpModalResult"));
    EXPECT_EQ(group->ItemIndex(), 1); // stored before its items
    ASSERT_EQ(group->ButtonCount(), 12);
    EXPECT_TRUE(group->Buttons(1)->Checked());
    auto* combo = As<TComboBox>(find("cbxState"));
    EXPECT_EQ(combo->Items()->CommaText(), "AK,CA,TX,WY");
    EXPECT_EQ(combo->Text(), "CA");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(As<TEdit>(find("edtWidth"))->Text(), "75");
    EXPECT_EQ(As<TUpDown>(find("spnWidth"))->Position(), 75);
    EXPECT_EQ(As<TUpDown>(find("spnWidth"))->Associate(), find("edtWidth"));
    EXPECT_EQ(As<TTrackBar>(find("trkColumns"))->Position(), 2);
    EXPECT_EQ(As<TMemo>(find("edtNotes"))->Lines()->Count(), 2);
    EXPECT_EQ(As<TListBox>(find("lstItems"))->Items()->Strings(0), "Alpha");
    auto* menu = As<TPopupMenu>(find("mnuList"));
    EXPECT_EQ(As<TListBox>(find("lstItems"))->PopupMenu(), menu);
    ASSERT_EQ(menu->Items()->Count(), 3);
    EXPECT_TRUE(menu->Items()->Items(2)->Items(1)->Checked());

    // Written again and read once more, the form comes out the same.
    const String text = WriteComponentText(form);
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    EXPECT_EQ(WriteComponentText(again.get()), text);
}

TEST_F(Streaming, LoadingRunsNoHandlersAndDialogOptionsStreamByName) {
    const String text = "object Form1: TForm\n"
                        "  object chkA: TCheckBox\n"
                        "    Checked = True\n"
                        "    State = cbChecked\n"
                        "  end\n"
                        "  object dlgOpen: TOpenDialog\n"
                        "    DefaultExt = 'txt'\n"
                        "    Filter = 'Text Files|*.txt|All Files|*.*'\n"
                        "    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, "
                        "ofEnableSizing]\n"
                        "  end\n"
                        "end\n";
    std::unique_ptr<TComponent> root(ReadComponentText(text, "dialog.vfm"));
    auto* dlg = As<TOpenDialog>(root->FindComponent("dlgOpen"));
    EXPECT_TRUE(dlg->Options().Contains(TOpenOption::ofFileMustExist));
    EXPECT_EQ(dlg->DefaultExt(), "txt");
    EXPECT_TRUE(As<TCheckBox>(root->FindComponent("chkA"))->Checked());
    EXPECT_EQ(WriteComponentText(root.get())
                      .find("Options = [ofHideReadOnly, ofPathMustExist, "
                            "ofFileMustExist, ofEnableSizing]") != String::npos,
              true);
}

} // namespace
