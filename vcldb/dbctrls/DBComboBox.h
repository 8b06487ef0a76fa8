// TDBComboBox: a combo box bound to one field of the current record of a data set.
#pragma once

#include "vcl/StdCtrls.h"
#include "vcldb/db/DataLink.h"

#include <memory>

namespace vcl {

// Shows the field's text: in the edit part (csDropDown), or as the item of that
// text (csDropDownList; no item when the list lacks it). Typing, choosing an item
// with the keys, the wheel or the open list first puts the data set into edit
// mode, and is refused with a beep when it cannot be edited. Every change marks
// the link modified, and OnChange runs whenever the text changes, also when a
// record is loaded. Leaving the control writes the text into the field; when the
// field refuses it, the control keeps the focus and the error goes on. Escape
// brings the field's text back (or first closes an open list). MaxLength follows
// the field's size.
class TDBComboBox : public TCustomComboBox {
    VCL_CLASS(TDBComboBox, TCustomComboBox)
public:
    explicit TDBComboBox(TComponent* AOwner);
    ~TDBComboBox() override;

    // The bound field; null while unbound.
    TField* Field() const { return FDataLink->Field(); }
    const String& DataField() const { return FDataLink->FieldName(); }
    // While the data set is open, a name it lacks raises its error.
    void SetDataField(const String& Value) { FDataLink->SetFieldName(Value); }
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* Value);
    // Refuses typing and choosing; the link's flag.
    bool ReadOnly() const override { return FDataLink->ReadOnly(); }
    void SetReadOnly(bool Value) override { FDataLink->SetReadOnly(Value); }

protected:
    void Change() override;
    void DropDown() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void CMExit(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    void ItemsChanged() override;

private:
    void DataChange(TObject* Sender);
    void EditingChange(TObject* Sender);
    void UpdateData(TObject* Sender);

    std::unique_ptr<TFieldDataLink> FDataLink;
};

} // namespace vcl
