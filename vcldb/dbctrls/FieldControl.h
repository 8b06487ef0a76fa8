// TFieldControl: what the data-aware edit and combo box share, a text control of
// the standard controls bound to one field of the current record of a data set.
#pragma once

#include "vcl/StdCtrls.h"
#include "vcldb/db/DataLink.h"

#include <memory>

namespace vcl::detail {

// The most characters a field takes: the size of a sized string field, else 0
// (no limit).
Integer FieldMaxLength(const TField* Field);
// A key that changes the text of an edit (Delete, Ctrl+Backspace, cutting,
// pasting, undoing), as opposed to one that moves the caret or selects.
bool IsTextEditingKey(Word Key, TShiftState Shift);

// Base is TCustomEdit or TCustomComboBox. The control owns a field data link and
// follows its data source through free notification. Its own read-only state
// follows the link (user edits are taken only while the data set edits the
// field), apart from the ReadOnly property, which is the link's flag. Every
// change of the text marks the link modified; leaving the control writes the
// text into the field, and when the field refuses it the control keeps the
// focus, its text selected, and the error goes on.
template <class Base> class TFieldControl : public Base {
public:
    explicit TFieldControl(TComponent* AOwner)
        : Base(AOwner), FDataLink(std::make_unique<TFieldDataLink>()) {
        FDataLink->SetControl(this);
        FDataLink->SetOnDataChange([this](TObject*) { DataChange(); });
        FDataLink->SetOnEditingChange(
            [this](TObject*) { Base::SetReadOnly(!FDataLink->Editing()); });
        FDataLink->SetOnUpdateData([this](TObject*) { FDataLink->Field()->SetText(this->Text()); });
        Base::SetReadOnly(true);
    }
    ~TFieldControl() override { FDataLink.reset(); }

    // The bound field; null while unbound.
    TField* Field() const { return FDataLink->Field(); }
    const String& DataField() const { return FDataLink->FieldName(); }
    // While the data set is open, a name it lacks raises its error.
    void SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* Value) {
        if (Value == DataSource()) return;
        FDataLink->SetDataSource(Value);
        if (Value) Value->FreeNotification(this);
    }
    // Refuses every edit from the user: the link's flag.
    bool ReadOnly() const override { return FDataLink->ReadOnly(); }
    void SetReadOnly(bool Value) override { FDataLink->SetReadOnly(Value); }

protected:
    // Shows the field (the link calls it when the record or the field changes).
    virtual void DataChange() = 0;
    TFieldDataLink& DataLink() const { return *FDataLink; }

    // Asks for edit mode before a user's change; false, with a beep, when the
    // data set cannot edit the field.
    bool BeginEdit() {
        if (FDataLink->Edit()) return true;
        MessageBeep(0);
        return false;
    }
    // Escape: the field's text again, selected.
    void Reset() {
        FDataLink->Reset();
        this->SelectAll();
    }

    void Change() override {
        FDataLink->Modified();
        Base::Change();
    }
    void CMExit(TMessage& Message) override {
        try {
            FDataLink->UpdateRecord();
        } catch (...) {
            this->SelectAll();
            if (this->CanFocus()) this->SetFocus();
            throw;
        }
        Base::CMExit(Message);
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        Base::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove && FDataLink && AComponent == DataSource())
            SetDataSource(nullptr);
    }

private:
    std::unique_ptr<TFieldDataLink> FDataLink;
};

} // namespace vcl::detail
