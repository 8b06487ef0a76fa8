// Fields: the columns of a data set's current record, one class per kind of value.
#pragma once

#include "vcl/classes/Component.h"
#include "vcldb/db/DatabaseError.h"

#include <memory>
#include <variant>
#include <vector>

namespace vcl {

enum class TFieldType : std::uint8_t {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraTimeStamp,
    ftOraInterval,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftConnection,
    ftParams,
    ftStream,
    ftTimeStampOffset,
    ftObject,
    ftSingle
};
VCL_DECLARE_TYPEINFO(TFieldType);

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// A value in a record buffer: null, an integer, a float, or text (raw bytes for
// blobs). Each kind of field keeps one of them; a value it cannot convert (text in
// an integer column of a dynamically typed store) is kept as it came.
using TFieldValue = std::variant<std::monostate, Int64, double, String>;
using TRecordBuffer = std::vector<TFieldValue>;

class TDataSet;
class TFields;
class TField;

using TFieldNotifyEvent = TEvent<void(TField* Sender)>;
// Gives the text of the field for showing (DisplayText true) or editing.
using TFieldGetTextEvent = TEvent<void(TField* Sender, String& Text, bool DisplayText)>;
// Takes text typed for the field in place of SetAsString.
using TFieldSetTextEvent = TEvent<void(TField* Sender, const String& Text)>;

// The base of all fields. Reading gives the current record's value (null reads as
// 0, '' or False); writing needs the data set in edit or insert mode, a writable
// field and a value the kind accepts, then runs OnValidate, marks the record
// modified, tells the data links and raises OnChange.
//
// A data set makes default fields for its columns when it opens without fields of
// its own. Fields a form stores (persistent fields) are owned by the form and sit in
// their data set's entry; they are the data set's fields when it opens, each checked
// against its column, and they go with the data set.
class TField : public TComponent {
    VCL_CLASS(TField, TComponent)
public:
    explicit TField(TComponent* AOwner);
    // A persistent field leaves its data set, closing it when open.
    ~TField() override;

    TDataSet* DataSet() const { return FDataSet; }
    // Makes this a persistent field of Value (a closed data set), or of none.
    void SetDataSet(TDataSet* Value);
    const String& FieldName() const { return FFieldName; }
    // Refused while its data set is open.
    void SetFieldName(const String& Value);
    TFieldType DataType() const { return FDataType; }
    // Characters of a string field (0: no limit); 0 for most other kinds.
    Integer Size() const { return FSize; }
    void SetSize(Integer Value) { FSize = Value; }
    // 1-based number of the field's column in the data set's record; 0 while closed.
    Integer FieldNo() const { return FFieldNo; }
    // Position among the data set's fields; -1 when it has none.
    Integer Index() const { return FIndex; }

    // Characters a grid shows: the size of a text field, 10 for other kinds, unless set.
    Integer DisplayWidth() const;
    void SetDisplayWidth(Integer Value) { FDisplayWidth = Value; }
    bool IsDisplayWidthStored() const { return FDisplayWidth > 0; }
    // Hidden fields get no default grid column.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool Value) { FRequired = Value; }
    // Not read-only and its data set can modify records.
    virtual bool CanModify() const;

    // The caption users see; the field name unless set.
    String DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const String& Value) { FDisplayLabel = Value; }
    bool IsDisplayLabelStored() const { return !FDisplayLabel.empty(); }

    bool IsNull() const;
    void Clear();
    const TFieldValue& Value() const;

    String AsString() const { return GetAsString(); }
    virtual void SetAsString(const String& Value);
    // Integers that do not fit raise EDatabaseError; a float rounds to the nearest
    // integer, halves to the even one (2.5 gives 2, 3.5 gives 4).
    Integer AsInteger() const { return GetAsInteger(); }
    void SetAsInteger(Integer Value) { SetAsLargeInt(Value); }
    Int64 AsLargeInt() const { return GetAsLargeInt(); }
    virtual void SetAsLargeInt(Int64 Value);
    double AsFloat() const { return GetAsFloat(); }
    virtual void SetAsFloat(double Value);
    bool AsBoolean() const { return GetAsBoolean(); }
    virtual void SetAsBoolean(bool Value);
    TDateTime AsDateTime() const { return GetAsDateTime(); }
    virtual void SetAsDateTime(TDateTime Value);

    // The text to edit and the text to show; writing Text is writing AsString.
    // OnGetText and OnSetText take their place when assigned.
    String Text() const { return TextOf(false); }
    void SetText(const String& Value);
    String DisplayText() const { return TextOf(true); }

    const TFieldNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TFieldNotifyEvent Value) { FOnChange = std::move(Value); }
    // Called with the new value in place; raising refuses it and restores the old one.
    const TFieldNotifyEvent& OnValidate() const { return FOnValidate; }
    void SetOnValidate(TFieldNotifyEvent Value) { FOnValidate = std::move(Value); }
    const TFieldGetTextEvent& OnGetText() const { return FOnGetText; }
    void SetOnGetText(TFieldGetTextEvent Value) { FOnGetText = std::move(Value); }
    const TFieldSetTextEvent& OnSetText() const { return FOnSetText; }
    void SetOnSetText(TFieldSetTextEvent Value) { FOnSetText = std::move(Value); }

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    // Read from a form: a field inside a data set's entry is that data set's.
    void SetParentComponent(TComponent* Value) override;

    // Asks the data-aware control bound to this field to take the focus.
    void FocusControl();

    // A value from a store (a file, a form) in this kind's own form; what cannot be
    // converted is kept as it came, so reading it never loses it.
    virtual TFieldValue FromStorage(TFieldValue Raw) const { return Raw; }
    // A value of this kind as a store keeps it (dates as ISO 8601 text).
    virtual TFieldValue ToStorage(const TFieldValue& Value) const { return Value; }

protected:
    void SetDataType(TFieldType Value) { FDataType = Value; }
    virtual String GetAsString() const;
    virtual Integer GetAsInteger() const;
    virtual Int64 GetAsLargeInt() const;
    virtual double GetAsFloat() const;
    virtual bool GetAsBoolean() const;
    virtual TDateTime GetAsDateTime() const;
    virtual String GetText(bool /*DisplayText*/) const { return GetAsString(); }
    // Stores a value of this kind's own form: the checks, OnValidate and the notices.
    void SetData(TFieldValue Value);
    [[noreturn]] void RangeError(const String& Value, const String& Min, const String& Max) const;

private:
    friend class TFields;
    friend class TDataSet;

    String TextOf(bool DisplayText) const;

    TDataSet* FDataSet = nullptr;
    Integer FIndex = -1;
    Integer FFieldNo = 0;
    String FFieldName;
    TFieldType FDataType = TFieldType::ftUnknown;
    Integer FSize = 0;
    Integer FDisplayWidth = 0;
    bool FReadOnly = false;
    bool FRequired = false;
    bool FVisible = true;
    String FDisplayLabel;
    TFieldNotifyEvent FOnChange;
    TFieldNotifyEvent FOnValidate;
    TFieldGetTextEvent FOnGetText;
    TFieldSetTextEvent FOnSetText;
};

// Text: ftString, and ftWideString, ftFixedChar, ftGuid through the same class.
class TStringField : public TField {
    VCL_CLASS(TStringField, TField)
public:
    explicit TStringField(TComponent* AOwner);
};

class TWideStringField : public TStringField {
    VCL_CLASS(TWideStringField, TStringField)
public:
    explicit TWideStringField(TComponent* AOwner);
};

class TNumericField : public TField {
    VCL_CLASS(TNumericField, TField)
public:
    explicit TNumericField(TComponent* AOwner) : TField(AOwner) {}

    // Kept as the form gives them for the programs that format with them.
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }
    const String& EditFormat() const { return FEditFormat; }
    void SetEditFormat(const String& Value) { FEditFormat = Value; }

protected:
    // Whole numbers within [Min, Max]; anything else raises EDatabaseError.
    void SetIntegerValue(Int64 Value, Int64 Min, Int64 Max);
    void SetIntegerText(const String& Value, Int64 Min, Int64 Max);
    TFieldValue IntegerFromStorage(TFieldValue Raw) const;

private:
    String FDisplayFormat, FEditFormat;
};

// 32-bit integers; the smallint, word and auto-increment kinds narrow the range.
class TIntegerField : public TNumericField {
    VCL_CLASS(TIntegerField, TNumericField)
public:
    explicit TIntegerField(TComponent* AOwner);
    Int64 MinValue() const { return FMinValue; }
    Int64 MaxValue() const { return FMaxValue; }

    void SetAsString(const String& Value) override;
    void SetAsLargeInt(Int64 Value) override;
    void SetAsFloat(double Value) override;
    void SetAsBoolean(bool Value) override { SetAsLargeInt(Value ? 1 : 0); }
    TFieldValue FromStorage(TFieldValue Raw) const override {
        return IntegerFromStorage(std::move(Raw));
    }

protected:
    void SetRange(Int64 Min, Int64 Max);

private:
    Int64 FMinValue = INT32_MIN;
    Int64 FMaxValue = INT32_MAX;
};

class TSmallintField : public TIntegerField {
    VCL_CLASS(TSmallintField, TIntegerField)
public:
    explicit TSmallintField(TComponent* AOwner);
};

class TWordField : public TIntegerField {
    VCL_CLASS(TWordField, TIntegerField)
public:
    explicit TWordField(TComponent* AOwner);
};

class TAutoIncField : public TIntegerField {
    VCL_CLASS(TAutoIncField, TIntegerField)
public:
    explicit TAutoIncField(TComponent* AOwner);
};

class TLargeintField : public TNumericField {
    VCL_CLASS(TLargeintField, TNumericField)
public:
    explicit TLargeintField(TComponent* AOwner);

    void SetAsString(const String& Value) override;
    void SetAsLargeInt(Int64 Value) override;
    void SetAsFloat(double Value) override;
    void SetAsBoolean(bool Value) override { SetAsLargeInt(Value ? 1 : 0); }
    TFieldValue FromStorage(TFieldValue Raw) const override {
        return IntegerFromStorage(std::move(Raw));
    }
};

class TFloatField : public TNumericField {
    VCL_CLASS(TFloatField, TNumericField)
public:
    explicit TFloatField(TComponent* AOwner);

    void SetAsString(const String& Value) override;
    void SetAsLargeInt(Int64 Value) override { SetAsFloat(static_cast<double>(Value)); }
    void SetAsFloat(double Value) override;
    void SetAsBoolean(bool Value) override { SetAsFloat(Value ? 1 : 0); }
    TFieldValue FromStorage(TFieldValue Raw) const override;

    // The value is money; kept for the programs that format with it.
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool Value) { FCurrency = Value; }

private:
    bool FCurrency = false;
};

class TCurrencyField : public TFloatField {
    VCL_CLASS(TCurrencyField, TFloatField)
public:
    explicit TCurrencyField(TComponent* AOwner);
};

// Shows and parses "True" and "False" (case-insensitive); stores 0 or 1.
class TBooleanField : public TField {
    VCL_CLASS(TBooleanField, TField)
public:
    explicit TBooleanField(TComponent* AOwner);

    void SetAsString(const String& Value) override;
    void SetAsLargeInt(Int64 Value) override { SetAsBoolean(Value != 0); }
    void SetAsFloat(double Value) override { SetAsBoolean(Value != 0); }
    void SetAsBoolean(bool Value) override;
    TFieldValue FromStorage(TFieldValue Raw) const override;

protected:
    String GetAsString() const override;
};

// Date and time as TDateTime; text is ISO 8601 ("2024-05-31", "14:05:09",
// "2024-05-31 14:05:09"). A date field drops the time, a time field the date.
class TDateTimeField : public TField {
    VCL_CLASS(TDateTimeField, TField)
public:
    explicit TDateTimeField(TComponent* AOwner);

    void SetAsString(const String& Value) override;
    void SetAsLargeInt(Int64 Value) override { SetAsDateTime(static_cast<double>(Value)); }
    void SetAsFloat(double Value) override { SetAsDateTime(Value); }
    void SetAsDateTime(TDateTime Value) override;
    TFieldValue FromStorage(TFieldValue Raw) const override;
    TFieldValue ToStorage(const TFieldValue& Value) const override;

    // Kept as the form gives it for the programs that format with it.
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }

protected:
    String GetAsString() const override;

private:
    String FDisplayFormat;
};

class TDateField : public TDateTimeField {
    VCL_CLASS(TDateField, TDateTimeField)
public:
    explicit TDateField(TComponent* AOwner);
};

class TTimeField : public TDateTimeField {
    VCL_CLASS(TTimeField, TDateTimeField)
public:
    explicit TTimeField(TComponent* AOwner);
};

// Raw bytes, read and written as a string of bytes.
class TBlobField : public TField {
    VCL_CLASS(TBlobField, TField)
public:
    explicit TBlobField(TComponent* AOwner);
};

// Long text.
class TMemoField : public TBlobField {
    VCL_CLASS(TMemoField, TBlobField)
public:
    explicit TMemoField(TComponent* AOwner);
};

// Text of a date, a time or both (by Kind: ftDate, ftTime, else both) in ISO 8601:
// "2024-05-31", "14:05:09" (".250" when there are milliseconds), "2024-05-31 14:05:09".
String FormatISODateTime(TDateTime Value, TFieldType Kind);
// Reads a date, a time, or both separated by 'T' or a space.
bool TryParseISODateTime(const String& Text, TDateTime& Value);

// The field class for a type; null for a type this layer has no field for.
TClass FieldClassOf(TFieldType Type);

// The fields of a data set: the default ones it made and owns, or the persistent
// ones a form owns.
class TFields {
public:
    explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
    TFields(const TFields&) = delete;
    TFields& operator=(const TFields&) = delete;

    Integer Count() const { return static_cast<Integer>(FList.size()); }
    // Raises EListError for an index outside the list.
    TField* Fields(Integer Index) const;
    TField* operator[](Integer Index) const { return Fields(Index); }
    // Case-insensitive; null when there is none.
    TField* FindField(const String& FieldName) const;
    // Raises EDatabaseError "<DataSet>: Field '<name>' not found".
    TField* FieldByName(const String& FieldName) const;
    Integer IndexOf(const TField* Field) const;

    // A default field, owned from now on.
    void Add(std::unique_ptr<TField> Field);
    // A persistent field; names are checked when the data set opens.
    void Add(TField* Field);
    // Unbinds Field; an owned one is handed back to the caller to delete.
    void Remove(TField* Field);
    // Deletes the owned fields and unbinds the others.
    void Clear();

private:
    void Bind(TField* Field);
    static void Unbind(TField* Field);

    TDataSet* FDataSet;
    std::vector<TField*> FList;
    std::vector<std::unique_ptr<TField>> FOwned;
};

} // namespace vcl
