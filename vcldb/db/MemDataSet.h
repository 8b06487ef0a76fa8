// TMemDataSet: a data set in memory, defined by its field definitions.
#pragma once

#include "vcldb/db/DataSet.h"

namespace vcl {

class TReader;
class TWriter;

// Records live in memory and stay across Close and Open. A form stores the field
// definitions (FieldDefs) and the records (Records: the values of each record in
// field order; Null for a null value, dates as ISO 8601 text).
class TMemDataSet : public TDataSet {
    VCL_CLASS(TMemDataSet, TDataSet)
public:
    explicit TMemDataSet(TComponent* AOwner);
    ~TMemDataSet() override;

    // Drops every record and opens, with the fields of FieldDefs.
    void CreateDataSet();
    // Drops every record, open or closed.
    void EmptyDataSet();

    void DefineProperties(TFiler& Filer) override;

protected:
    // Raises EDatabaseError when there are no field definitions, or records that do
    // not match them.
    void InternalOpen() override;
    void InternalClose() override {}
    void InternalInitFieldDefs() override {}
    bool InternalFirst(TRecordBuffer& Buffer) override { return MoveTo(0, Buffer); }
    bool InternalLast(TRecordBuffer& Buffer) override { return MoveTo(Count() - 1, Buffer); }
    bool InternalNext(TRecordBuffer& Buffer) override { return MoveTo(FCurrent + 1, Buffer); }
    bool InternalPrior(TRecordBuffer& Buffer) override { return MoveTo(FCurrent - 1, Buffer); }
    void InternalSetRecNo(Integer RecNo, TRecordBuffer& Buffer) override {
        MoveTo(RecNo - 1, Buffer);
    }
    bool InternalRefresh(TRecordBuffer& Buffer) override { return MoveTo(FCurrent, Buffer); }
    Integer GetRecNo() const override { return FCurrent + 1; }
    Integer GetRecordCount() const override { return Count(); }
    void InternalInsert(bool Append) override;
    void InternalPost(bool Inserting, const TRecordBuffer& OldBuffer,
                      TRecordBuffer& Buffer) override;
    bool InternalDelete(TRecordBuffer& Buffer) override;

private:
    Integer Count() const { return static_cast<Integer>(FRecords.size()); }
    bool MoveTo(Integer Index, TRecordBuffer& Buffer);
    std::vector<std::unique_ptr<TField>> FieldKinds() const;
    void ReadRecords(TReader& Reader);
    void WriteRecords(TWriter& Writer) const;

    std::vector<TRecordBuffer> FRecords;
    Integer FCurrent = -1;
    Integer FInsertAt = 0;
};

} // namespace vcl
