/*
 * Edits a radio group through a dialog with a live preview, or selects one of its items straight
 * from the context menu. The dialog works on grpPreview: CopyRadioGroup fills it before ShowModal
 * and copies it back only after mrOk. UpdateControls passes the preview to the edit controls, and
 * the change handlers pass edits back. FUpdating breaks that circle for the items while the memo
 * is being filled. Loading a file changes only the memo, from which the preview follows.
 */
#include "VeltaSamplesVcl_Design/MvRadioGroupEditor.h"

#include <vcl/classes/TextForm.h>

using namespace vcl;

// ---------------------------------------------------------------- TMvRadioGroupEditor

VCL_IMPLEMENT_CLASS(TMvRadioGroupEditor, "TMvRadioGroupEditor",
                    .Method("ItemsMenuHandler", &TMvRadioGroupEditor::ItemsMenuHandler))

void CopyRadioGroup(TRadioGroup* Dest, TRadioGroup* Source) {
    // The item index goes last because it points into the items, which must be in place before it
    // is set.
    Dest->SetCaption(Source->Caption());
    Dest->SetColumns(Source->Columns());
    Dest->Items()->Assign(Source->Items());
    Dest->SetItemIndex(Source->ItemIndex());
}

TRadioGroup* TMvRadioGroupEditor::RadioGroup() { return As<TRadioGroup>(Component()); }

// "Select Item" is offered only when there are items, since its submenu would otherwise be empty.
Integer TMvRadioGroupEditor::GetVerbCount() { return RadioGroup()->Items()->Count() > 0 ? 2 : 1; }

String TMvRadioGroupEditor::GetVerb(Integer Index) {
    switch (Index) {
    case 0:
        return "Edit Items...";
    case 1:
        return "Select Item";
    default:
        return {};
    }
}

void TMvRadioGroupEditor::PrepareItem(Integer Index, const IMenuItemPtr& AItem) {
    if (Index != 1) return;
    TRadioGroup* group = RadioGroup();
    const Integer count = group->Items()->Count();
    for (Integer i = 0; i < count; ++i) {
        // One sub-item for each radio item, with the selected one check-marked. An ItemIndex of -1
        // matches no i, so nothing is marked.
        IMenuItemPtr item =
            AItem->AddItem(group->Items()->Strings(i), 0, i == group->ItemIndex(), true,
                           TNotifyEvent(this, &TMvRadioGroupEditor::ItemsMenuHandler), 0, "");
        item->SetTag(i);
    }
}

void TMvRadioGroupEditor::ExecuteVerb(Integer Index) {
    // Index 1 only opens a submenu; its sub-items do their work in ItemsMenuHandler.
    if (Index != 0) return;
    TRadioGroup* group = RadioGroup();
    std::unique_ptr<TMvRadioGroupEditDlg> dialog =
        std::make_unique<TMvRadioGroupEditDlg>(Application);
    // The preview must be filled before UpdateControls, which reads the caption, columns and items
    // from it.
    CopyRadioGroup(dialog->grpPreview, group);
    const TComponent* owner = group->Owner();
    dialog->SetCaption((owner ? owner->Name() + "." : String()) + group->Name() +
                       dialog->Caption());
    dialog->UpdateControls();
    if (dialog->ShowModal() == mrOk) {
        CopyRadioGroup(group, dialog->grpPreview);
        GetDesigner()->Modified();
    }
}

void TMvRadioGroupEditor::ItemsMenuHandler(TObject* Sender) {
    const auto tag = static_cast<Integer>(As<TMenuItem>(Sender)->Tag());
    // With item 1 selected, picking item 2 sets the index to 2, and picking item 2 once more sets
    // it to -1.
    TRadioGroup* group = RadioGroup();
    // The check-marked item, picked again, clears the selection.
    group->SetItemIndex(tag == group->ItemIndex() ? -1 : tag);
    GetDesigner()->Modified();
}

// ---------------------------------------------------------------- TMvRadioGroupEditDlg

VCL_IMPLEMENT_CLASS(TMvRadioGroupEditDlg, "TMvRadioGroupEditDlg",
                    .Field("pnlOptions", &TMvRadioGroupEditDlg::pnlOptions)
                        .Field("Label1", &TMvRadioGroupEditDlg::Label1)
                        .Field("edtCaption", &TMvRadioGroupEditDlg::edtCaption)
                        .Field("Label2", &TMvRadioGroupEditDlg::Label2)
                        .Field("trkColumns", &TMvRadioGroupEditDlg::trkColumns)
                        .Field("Label3", &TMvRadioGroupEditDlg::Label3)
                        .Field("edtItems", &TMvRadioGroupEditDlg::edtItems)
                        .Field("pnlButtons", &TMvRadioGroupEditDlg::pnlButtons)
                        .Field("btnLoad", &TMvRadioGroupEditDlg::btnLoad)
                        .Field("btnClear", &TMvRadioGroupEditDlg::btnClear)
                        .Field("btnOk", &TMvRadioGroupEditDlg::btnOk)
                        .Field("btnCancel", &TMvRadioGroupEditDlg::btnCancel)
                        .Field("pnlPreview", &TMvRadioGroupEditDlg::pnlPreview)
                        .Field("grpPreview", &TMvRadioGroupEditDlg::grpPreview)
                        .Field("dlgOpen", &TMvRadioGroupEditDlg::dlgOpen)
                        .Method("edtCaptionChange", &TMvRadioGroupEditDlg::edtCaptionChange)
                        .Method("trkColumnsChange", &TMvRadioGroupEditDlg::trkColumnsChange)
                        .Method("edtItemsChange", &TMvRadioGroupEditDlg::edtItemsChange)
                        .Method("btnLoadClick", &TMvRadioGroupEditDlg::btnLoadClick)
                        .Method("btnClearClick", &TMvRadioGroupEditDlg::btnClearClick))

TMvRadioGroupEditDlg::TMvRadioGroupEditDlg(TComponent* AOwner) : inherited(AOwner) {
    // Binds the control fields to the form resource by their registered names, so they can be used
    // only after this call.
    InitComponentRes(this, ClassOf<TMvRadioGroupEditDlg>());
}

void TMvRadioGroupEditDlg::UpdateControls() {
    // Filling the memo can run edtItemsChange in the middle of the copy. Without the flag that
    // handler would assign the half-filled memo to the preview's items, the very list being copied
    // from.
    FUpdating = true;
    // The destructor clears the flag even when an assignment raises; left set, it would stop the
    // preview from following the memo.
    struct TDone {
        bool& Updating;
        ~TDone() { Updating = false; }
    } done{FUpdating};
    edtCaption->SetText(grpPreview->Caption());
    trkColumns->SetPosition(grpPreview->Columns());
    edtItems->Lines()->Assign(grpPreview->Items());
}

void TMvRadioGroupEditDlg::edtCaptionChange(TObject*) {
    grpPreview->SetCaption(edtCaption->Text());
}

void TMvRadioGroupEditDlg::trkColumnsChange(TObject*) {
    grpPreview->SetColumns(trkColumns->Position());
}

void TMvRadioGroupEditDlg::edtItemsChange(TObject*) {
    // Outside UpdateControls, a change in the memo replaces the preview's whole item list.
    if (!FUpdating) grpPreview->Items()->Assign(edtItems->Lines());
}

namespace {

// Raises EReadError when Text is not a list of items: a NUL byte or bytes that
// are no UTF-8 mark a binary file.
void CheckItemsText(const String& FileName, const String& Text) {
    for (std::size_t pos = 0; pos < Text.size();) {
        // Utf8Next moves pos on, so the start of the character is kept for the comparison below.
        // U+FFFD stands for bytes that cannot be decoded, but a file may also contain that
        // character itself, as EF BF BD. For "A" followed by the byte FF, the A passes, and the FF
        // yields U+FFFD without those three bytes and raises. An empty text passes.
        const std::size_t at = pos;
        const Char c = Utf8Next(Text, pos);
        if (c == 0 || (c == 0xFFFD && Text.compare(at, 3, "\xEF\xBF\xBD") != 0))
            throw EReadError("Cannot load " + FileName + ": it is not a text file");
    }
}

} // namespace

void TMvRadioGroupEditDlg::btnLoadClick(TObject*) {
    if (!dlgOpen->Execute()) return;
    const String& fileName = dlgOpen->FileName();
    // Everything is read and checked before the memo changes, so a file that
    // fails leaves the memo and the preview as they were.
    String text(static_cast<std::size_t>(MaxLoadBytes) + 1, '\0');
    {
        // The inner scope closes the file as soon as its bytes are in memory.
        TFileStream file(fileName, fmOpenRead);
        // Read with a bound rather than trusting the size: a device or a file
        // that grows has none.
        text.resize(static_cast<std::size_t>(file.Read(text.data(), MaxLoadBytes + 1)));
    }
    // The buffer has one byte more than the limit so that an oversized file shows itself: exactly
    // MaxLoadBytes is accepted, while a longer file fills the extra byte and is refused.
    if (static_cast<Int64>(text.size()) > MaxLoadBytes)
        throw EReadError("Cannot load " + fileName + ": a list of items has at most " +
                         std::to_string(MaxLoadBytes / 1024) + " KB");
    CheckItemsText(fileName, text);
    TStringList lines;
    TStringStream stream(text);
    lines.LoadFromStream(stream);
    // The byte limit alone does not bound the lines, as a small file of bare line breaks can hold
    // very many.
    if (lines.Count() > MaxLoadLines)
        throw EReadError("Cannot load " + fileName + ": a list of items has at most " +
                         std::to_string(MaxLoadLines) + " lines");
    // The preview is not set here: it follows through edtItemsChange, as FUpdating is false at
    // this point.
    edtItems->Lines()->Assign(&lines);
}

void TMvRadioGroupEditDlg::btnClearClick(TObject*) {
    edtItems->Lines()->Clear();
    // The preview is emptied directly as well, so it does not depend on the memo's change handler.
    grpPreview->Items()->Clear();
}
