/*
 * Ties a spinner's integer value to a data set field through a field data link. From the field,
 * the link calls DataChange, which sets the value. From the user, a step passes CanStep, which
 * puts the data set into edit mode, then the inherited step runs and Change marks the link
 * modified; UpdateRecord later has the link call UpdateData to write the field. The link lives
 * from the constructor to the start of the destructor, hence the tests of FDataLink in several
 * methods.
 */
#include "VeltaSamplesVclDb/MvDBSpinner.h"

#include <vcl/classes/Resources.h>

using namespace vcl;

String SInvalidFieldType() { return LoadResString(HInstance(), SInvalidFieldTypeId); }

VCL_IMPLEMENT_CLASS(TMvDBSpinner, "TMvDBSpinner",
                    .Property("DataField", &TMvDBSpinner::DataField, &TMvDBSpinner::SetDataField)
                        .Property("DataSource", &TMvDBSpinner::DataSource,
                                  &TMvDBSpinner::SetDataSource)
                        .Property("ReadOnly", &TMvDBSpinner::ReadOnly, &TMvDBSpinner::SetReadOnly)
                        .Default(false))

TMvDBSpinner::TMvDBSpinner(TComponent* AOwner) : inherited(AOwner) {
    FDataLink = std::make_unique<TFieldDataLink>();
    FDataLink->SetControl(this);
    FDataLink->SetOnDataChange(TNotifyEvent(this, &TMvDBSpinner::DataChange));
    FDataLink->SetOnUpdateData(TNotifyEvent(this, &TMvDBSpinner::UpdateData));
    FDataLink->SetOnActiveChange(TNotifyEvent(this, &TMvDBSpinner::ActiveChange));
}

// The link goes first: what the ancestors' destructors set off must find it gone.
TMvDBSpinner::~TMvDBSpinner() { FDataLink.reset(); }

// ---------------------------------------------------------------- binding

TField* TMvDBSpinner::GetField() const { return FDataLink->Field(); }

String TMvDBSpinner::GetDataField() const { return FDataLink->FieldName(); }

void TMvDBSpinner::SetDataField(const String& Value) {
    CheckFieldType(Value);
    FDataLink->SetFieldName(Value);
}

TDataSource* TMvDBSpinner::GetDataSource() const { return FDataLink->DataSource(); }

void TMvDBSpinner::SetDataSource(TDataSource* Value) {
    if (Value == FDataLink->DataSource()) return;
    FDataLink->SetDataSource(Value);
    // Asks the data source to report its destruction, so that Notification can clear the link
    // before its pointer dangles.
    if (Value) Value->FreeNotification(this);
}

bool TMvDBSpinner::GetReadOnly() const { return FDataLink->ReadOnly(); }

void TMvDBSpinner::SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }

void TMvDBSpinner::CheckFieldType(const String& Value) {
    if (Value.empty() || !FDataLink) return;
    TDataSet* dataSet = FDataLink->DataSet();
    if (!dataSet || !dataSet->Active()) return;
    // FieldByName raises an error of its own for a name the data set lacks. Only the four types
    // listed pass: ftWord is accepted, while ftCurrency, though numeric, raises EInvalidFieldType.
    switch (dataSet->FieldByName(Value)->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftFloat:
        return;
    default:
        throw EInvalidFieldType(SInvalidFieldType());
    }
}

void TMvDBSpinner::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && FDataLink && AComponent == FDataLink->DataSource())
        SetDataSource(nullptr);
}

// ---------------------------------------------------------------- the link's callbacks

void TMvDBSpinner::DataChange(TObject*) {
    if (TField* field = FDataLink->Field()) SetValue(field->AsInteger());
}

void TMvDBSpinner::UpdateData(TObject*) { FDataLink->Field()->SetAsInteger(Value()); }

void TMvDBSpinner::ActiveChange(TObject*) {
    // A name set while the data set was closed went unchecked, so it is tested once the data set
    // opens; the error then comes out of the opening, not out of SetDataField.
    if (FDataLink && FDataLink->Active()) CheckFieldType(DataField());
}

// ---------------------------------------------------------------- editing

bool TMvDBSpinner::CanStep() {
    if (GetReadOnly() || !FDataLink->CanModify()) {
        MessageBeep(0);
        return false;
    }
    // Answers false, without a beep, when the data set does not enter edit mode, for instance with
    // the data source's AutoEdit off; the step is then dropped before the value moves.
    return FDataLink->Edit();
}

void TMvDBSpinner::DecValue(Integer Amount) {
    if (CanStep()) inherited::DecValue(Amount);
}

void TMvDBSpinner::IncValue(Integer Amount) {
    if (CanStep()) inherited::IncValue(Amount);
}

void TMvDBSpinner::Change() {
    // Without this mark UpdateRecord finds nothing to write, and the new value never reaches the
    // field.
    if (FDataLink) FDataLink->Modified();
    inherited::Change();
}

void TMvDBSpinner::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    // The inherited call may have changed Key, so an Escape used up there no longer reloads the
    // field. Setting Key to 0 afterwards keeps Escape from being processed further.
    if (Key == 27) {
        FDataLink->Reset();
        Key = 0;
    }
}

// ---------------------------------------------------------------- messages

void TMvDBSpinner::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_EXIT:
        CMExit(Message);
        break;
    case CM_DESIGNHITTEST:
        CMDesignHitTest(Message);
        break;
    default:
        inherited::Dispatch(Message);
    }
}

// A value the record refuses keeps the focus here, still marked modified, and the
// error goes on to the caller; OnExit runs only once the value is written.
void TMvDBSpinner::CMExit(TMessage& Message) {
    try {
        FDataLink->UpdateRecord();
    } catch (...) {
        SetFocus();
        throw;
    }
    inherited::Dispatch(Message);
}

// In the designer every click selects the control; the buttons never step there.
void TMvDBSpinner::CMDesignHitTest(TMessage& Message) { Message.Result = 0; }
