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

// The base of all fields. Reading gives the current record's value (null reads as
// 0, '' or False); writing needs the data set in edit or insert mode, a writable
// field and a value the kind accepts, then runs OnValidate, marks the record
// modified, tells the data links and raises OnChange.
class TField : public TComponent {
    VCL_CLASS(TField, TComponent)
public:
    explicit TField(TComponent* AOwner);

    TDataSet* DataSet() const { return FDataSet; }
    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& Value) { FFieldName = Value; }
    TFieldType DataType() const { return FDataType; }
    // Characters of a string field (0: no limit); 0 for most other kinds.
    Integer Size() const { return FSize; }
    void SetSize(Integer Value) { FSize = Value; }
    // 1-based position in the data set's record.
    Integer FieldNo() const { return FIndex + 1; }
    Integer Index() const { return FIndex; }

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
    String Text() const { return GetText(false); }
    void SetText(const String& Value) { SetAsString(Value); }
    String DisplayText() const { return GetText(true); }

    const TFieldNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TFieldNotifyEvent Value) { FOnChange = std::move(Value); }
    // Called with the new value in place; raising refuses it and restores the old one.
    const TFieldNotifyEvent& OnValidate() const { return FOnValidate; }
    void SetOnValidate(TFieldNotifyEvent Value) { FOnValidate = std::move(Value); }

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

    TDataSet* FDataSet = nullptr;
    Integer FIndex = -1;
    String FFieldName;
    TFieldType FDataType = TFieldType::ftUnknown;
    Integer FSize = 0;
    bool FReadOnly = false;
    bool FRequired = false;
    String FDisplayLabel;
    TFieldNotifyEvent FOnChange;
    TFieldNotifyEvent FOnValidate;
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

protected:
    // Whole numbers within [Min, Max]; anything else raises EDatabaseError.
    void SetIntegerValue(Int64 Value, Int64 Min, Int64 Max);
    void SetIntegerText(const String& Value, Int64 Min, Int64 Max);
    TFieldValue IntegerFromStorage(TFieldValue Raw) const;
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

protected:
    String GetAsString() const override;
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

// The fields of a data set, in the order of its records. Owns them.
class TFields {
public:
    explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}

    Integer Count() const { return static_cast<Integer>(FList.size()); }
    // Raises EListError for an index outside the list.
    TField* Fields(Integer Index) const;
    TField* operator[](Integer Index) const { return Fields(Index); }
    // Case-insensitive; null when there is none.
    TField* FindField(const String& FieldName) const;
    // Raises EDatabaseError "<DataSet>: Field '<name>' not found".
    TField* FieldByName(const String& FieldName) const;
    Integer IndexOf(const TField* Field) const;

    void Add(std::unique_ptr<TField> Field);
    void Clear();

private:
    TDataSet* FDataSet;
    std::vector<std::unique_ptr<TField>> FList;
};

} // namespace vcl
