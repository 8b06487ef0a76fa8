// TDBEdit: an edit bound to one field of the current record of a data set.
#pragma once

#include "vcl/StdCtrls.h"
#include "vcldb/db/DataLink.h"

#include <memory>

namespace vcl {

// Shows the field's text: its DisplayText, or its Text while focused and
// editable. The first keystroke that changes the text puts the data set into edit
// mode (or is refused with a beep when it cannot be edited); every change marks
// the link modified, and OnChange runs whenever the text changes, also when a
// record is loaded. Leaving the control writes the text into the field; when the
// field refuses it, the control keeps the focus and the error goes on. Escape
// brings the field's text back. MaxLength follows the field's size.
class TDBEdit : public TCustomEdit {
    VCL_CLASS(TDBEdit, TCustomEdit)
public:
    explicit TDBEdit(TComponent* AOwner);
    ~TDBEdit() override;

    // The bound field; null while unbound.
    TField* Field() const { return FDataLink->Field(); }
    const String& DataField() const { return FDataLink->FieldName(); }
    // While the data set is open, a name it lacks raises its error.
    void SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* Value);
    // Refuses every edit from the user; the link's flag.
    bool ReadOnly() const override { return FDataLink->ReadOnly(); }
    void SetReadOnly(bool Value) override { FDataLink->SetReadOnly(Value); }

protected:
    void Change() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void DoEnter() override;
    void CMExit(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void DataChange(TObject* Sender);
    void EditingChange(TObject* Sender);
    void UpdateData(TObject* Sender);
    // Shows the field's edit text while focused, its display text otherwise.
    void SetFocused(bool Value);

    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FFocused = false;
};

} // namespace vcl
