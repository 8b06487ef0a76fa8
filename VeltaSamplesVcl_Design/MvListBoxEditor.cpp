/*
 * Builds a list box's context menu from fixed indexes. GetVerb names an entry, PrepareItem sets
 * its check mark or sub-items, and ExecuteVerb acts on it, so an index must mean the same entry in
 * all three. The column choices bypass ExecuteVerb: their sub-items call ColumnsMenuHandler.
 */
#include "VeltaSamplesVcl_Design/MvListBoxEditor.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TMvListBoxEditor, "TMvListBoxEditor",
                    .Method("ColumnsMenuHandler", &TMvListBoxEditor::ColumnsMenuHandler))

namespace {

struct TColumnsChoice {
    Integer Tag;
    const char* Caption;
};
constexpr TColumnsChoice ColumnsChoices[] = {
    {0, "None"}, {1, "1 - One"}, {2, "2 - Two"}, {3, "3 - Three"}};

} // namespace

TListBox* TMvListBoxEditor::ListBox() { return As<TListBox>(Component()); }

// The count includes the separator at index 1.
Integer TMvListBoxEditor::GetVerbCount() { return 5; }

String TMvListBoxEditor::GetVerb(Integer Index) {
    switch (Index) {
    case 0:
        return "Edit Items...";
    case 1:
        return "-";
    case 2:
        return "Sorted";
    case 3:
        return "MultiSelect";
    case 4:
        return "Columns";
    default:
        return {};
    }
}

void TMvListBoxEditor::PrepareItem(Integer Index, const IMenuItemPtr& AItem) {
    switch (Index) {
    case 2:
        AItem->SetChecked(ListBox()->Sorted());
        break;
    case 3:
        AItem->SetChecked(ListBox()->MultiSelect());
        break;
    case 4:
        for (const TColumnsChoice& choice : ColumnsChoices) {
            // The choice equal to the current column count is check-marked; a list box with 5
            // columns shows no mark.
            IMenuItemPtr item =
                AItem->AddItem(choice.Caption, 0, ListBox()->Columns() == choice.Tag, true,
                               TNotifyEvent(this, &TMvListBoxEditor::ColumnsMenuHandler), 0, "");
            // The sub-items share one handler, which learns the chosen count from this tag.
            item->SetTag(choice.Tag);
        }
        break;
    default:
        break;
    }
}

void TMvListBoxEditor::ExecuteVerb(Integer Index) {
    switch (Index) {
    case 0:
        EditPropertyByName("Items");
        break;
    case 2:
        ListBox()->SetSorted(!ListBox()->Sorted());
        GetDesigner()->Modified();
        break;
    case 3:
        ListBox()->SetMultiSelect(!ListBox()->MultiSelect());
        GetDesigner()->Modified();
        break;
    // The separator and the Columns entry itself do nothing when executed.
    default:
        break;
    }
}

void TMvListBoxEditor::ColumnsMenuHandler(TObject* Sender) {
    const NativeInt tag = As<TMenuItem>(Sender)->Tag();
    if (tag >= 0 && tag <= 3) ListBox()->SetColumns(static_cast<Integer>(tag));
    GetDesigner()->Modified();
}
