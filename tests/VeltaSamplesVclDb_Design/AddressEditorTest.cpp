// The address control's component editor: its one verb, what choosing it
// selects, and the control it refuses.
#include "DbDesignTestSupport.h"

#include <VeltaSamplesVclDb/MvDBAddress_Sub.h>
#include <VeltaSamplesVclDb_Design/MvDBAddressEditor.h>
#include <designide/FormDesigner.h>
#include <vcl/classes/TextForm.h>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace {

using AddressEditorTest = DbDesignTest;

TEST_F(AddressEditorTest, OneVerbThatSelectsTheFirstNameEditAlone) {
    auto* address = Add<TMvDBAddress>("Address1");
    auto* other = Add<TMvDBAddress>("Address2");
    TMvDBAddressEditor editor(address, Designer);
    EXPECT_EQ(editor.GetVerbCount(), 1);
    EXPECT_EQ(editor.GetVerb(0), "Select First Name");
    EXPECT_EQ(editor.GetVerb(1), "");
    EXPECT_EQ(editor.GetVerb(-1), "");
    EXPECT_EQ(editor.DBAddress(), address);

    Designer->Selection = {address, other};
    editor.ExecuteVerb(1);
    EXPECT_THAT(Designer->Selection, ElementsAre(address, other));
    editor.ExecuteVerb(0);
    EXPECT_THAT(Designer->Selection, ElementsAre(address->EdtFirstName()));
    EXPECT_EQ(Designer->ModifiedCount, 0);
}

TEST_F(AddressEditorTest, AnotherControlIsAnInvalidCastBeforeAnythingIsSelected) {
    auto* sub = Add<TMvDBAddress_Sub>("AddressSub1");
    TMvDBAddressEditor editor(sub, Designer);
    Designer->Selection = {sub};
    EXPECT_THROW(editor.ExecuteVerb(0), EInvalidCast);
    EXPECT_THAT(Designer->Selection, ElementsAre(sub));
}

// In the designer: the context menu, the selection, the inspector, the document.
TEST_F(AddressEditorTest, InTheDesignerTheEditsPropertiesShowAndTheFormStaysUnchanged) {
    std::shared_ptr<TFormDesigner> d = TFormDesigner::CreateNew();
    auto* address = static_cast<TMvDBAddress*>(
        d->DropComponent(TFormDesigner::PaletteClass("TMvDBAddress"), {10, 10}));
    const Integer modified = d->ModifiedCount();
    const String text = d->RootText();
    const TDesignCommand* lastCommand = d->UndoStack().NextUndo();

    std::unique_ptr<TPopupMenu> menu = d->ContextMenu(address);
    EXPECT_EQ(menu->Items()->Items(0)->Caption(), "Select First Name");
    EXPECT_EQ(menu->Items()->Items(1)->Caption(), "-");
    d->ClickMenuItem(menu->Items()->Items(0));

    EXPECT_THAT(d->Selection(), ElementsAre(address->EdtFirstName()));
    std::vector<String> rows;
    for (const TPropertySheetRow& r : d->Inspector().Rows({}))
        if (r.Level == 0) rows.push_back(r.Path);
    EXPECT_THAT(rows, ::testing::Contains("DataField"));
    EXPECT_THAT(rows, ::testing::Contains("CharCase"));
    EXPECT_EQ(d->ModifiedCount(), modified);
    EXPECT_EQ(d->RootText(), text);
    EXPECT_EQ(d->UndoStack().NextUndo(), lastCommand);
}

// The control lays its parts out when it is read, so an edit of a part's bounds or
// alignment in the inspector does not last: what the designer holds is what reads back.
TEST_F(AddressEditorTest, InTheDesignerThePartsKeepTheControlsLayout) {
    std::shared_ptr<TFormDesigner> d = TFormDesigner::CreateNew();
    auto* sub = static_cast<TMvDBAddress_Sub*>(
        d->DropComponent(TFormDesigner::PaletteClass("TMvDBAddress_Sub"), {10, 10}));
    const String text = d->RootText();
    const TRect zip = sub->ZIPLabel()->BoundsRect();
    for (const char* path : {"ZIPLabel.Top", "ZIPLabel.Width", "Address1Edit.Top"})
        d->Inspector().SetValue({sub}, path, "3");
    d->Inspector().SetValue({sub}, "ZIPLabel.Alignment", "taRightJustify");
    d->Inspector().SetValue({sub}, "ZIPLabel.Caption", "Postcode");
    EXPECT_EQ(sub->ZIPLabel()->BoundsRect().Top, zip.Top);
    EXPECT_EQ(sub->ZIPLabel()->Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(sub->ZIPLabel()->Caption(), "Postcode");
    EXPECT_GT(sub->Address1Edit()->Top(), 3);
    const String edited = d->RootText();
    d->RestoreRootText(edited);
    EXPECT_EQ(d->RootText(), edited);
    d->Undo();
    EXPECT_EQ(d->RootText(), text);
}

// What the designer holds of one part reads back the same: a colour given and undone
// (ParentColor false with the default colour, which is not stored), and a value of the
// first-name edit alone, which the aggregate properties mirror.
TEST_F(AddressEditorTest, APartsValueReadsBackTheSame) {
    struct TCase {
        const char* ClassName;
        const char* Path;
        const char* Value;
        bool Undone;
    };
    for (const TCase& c :
         {TCase{"TMvDBAddress_Frame", "Color", "clWindow", true},
          TCase{"TMvDBAddress_Sub", "FirstNameLabel.Color", "clWindow", true},
          TCase{"TMvDBAddress_Sub", "FirstNameEdit.Color", "clRed", false},
          TCase{"TMvDBAddress_Sub", "FirstNameEdit.CharCase", "ecUpperCase", false},
          TCase{"TMvDBAddress_Sub", "FirstNameEdit.DataSource", "DataSource1", false}}) {
        std::shared_ptr<TFormDesigner> d = TFormDesigner::CreateNew();
        d->DropComponent(TFormDesigner::PaletteClass("TDataSource"), {300, 200});
        TComponent* address = d->DropComponent(TFormDesigner::PaletteClass(c.ClassName), {10, 10});
        d->Inspector().SetValue({address}, c.Path, c.Value);
        if (c.Undone) d->Undo();
        const String text = d->RootText();
        std::unique_ptr<TComponent> root(
            ReadComponentText(text, "Form1.vfm", nullptr, TFormReadMode::rmKeep));
        EXPECT_EQ(WriteComponentText(root.get()), text) << c.ClassName << ' ' << c.Path;
    }
}

} // namespace
