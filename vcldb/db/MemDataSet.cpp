/*
 * Keeps records in a vector and serves them to TDataSet through the Internal overrides, with
 * FCurrent as the zero-based index of the current record and -1 for none. The navigation overrides
 * go through MoveTo, which copies a record into the caller's buffer, so an edit reaches FRecords
 * only through InternalPost. An insert takes two steps: InternalInsert fixes the position and
 * InternalPost stores there. Streaming writes one flat list of values, and reading cuts it into
 * records by the number of field definitions, which therefore must be loaded before it.
 */
#include "vcldb/db/MemDataSet.h"

#include "vcl/classes/Filer.h"

#include <type_traits>
#include <utility>

namespace vcl {

VCL_IMPLEMENT_CLASS(TMemDataSet, "TMemDataSet", .Publish({"FieldDefs", "ReadOnly"}))

TMemDataSet::TMemDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

// Closing has to happen here: in the base destructor virtual calls no longer reach this class's
// overrides.
TMemDataSet::~TMemDataSet() { CloseForDestroy(); }

void TMemDataSet::CreateDataSet() {
    Close();
    FRecords.clear();
    Open();
}

void TMemDataSet::EmptyDataSet() {
    if (!Active()) {
        FRecords.clear();
        return;
    }
    // Comes before the clearing: an edit still pending could otherwise be posted at an index that
    // is gone.
    CheckBrowseMode();
    FRecords.clear();
    Refresh();
}

void TMemDataSet::InternalOpen() {
    const Integer width = FieldDefs()->Count();
    if (width == 0) DatabaseError("No fields defined", this);
    // Records outlive Close, so FieldDefs may have changed since. Only the number of values is
    // compared, not their kinds.
    for (const TRecordBuffer& r : FRecords)
        if (static_cast<Integer>(r.size()) != width)
            DatabaseError("The records do not match the field definitions", this);
    FCurrent = -1;
}

bool TMemDataSet::MoveTo(Integer Index, TRecordBuffer& Buffer) {
    // A refused move leaves FCurrent and Buffer as they were. An empty set needs no case of its
    // own: InternalLast asks for -1 and is refused here.
    if (Index < 0 || Index >= Count()) return false;
    FCurrent = Index;
    Buffer = FRecords[static_cast<std::size_t>(Index)];
    return true;
}

void TMemDataSet::InternalInsert(bool Append) {
    // With five records and FCurrent 2, an insert goes to 2 and an append to 5. FCurrent itself
    // stays until the post.
    FInsertAt = Append || FCurrent < 0 ? Count() : FCurrent;
}

void TMemDataSet::InternalPost(bool Inserting, const TRecordBuffer&, TRecordBuffer& Buffer) {
    if (Inserting) {
        FRecords.insert(FRecords.begin() + FInsertAt, Buffer);
        FCurrent = FInsertAt;
    } else {
        FRecords[static_cast<std::size_t>(FCurrent)] = Buffer;
    }
}

bool TMemDataSet::InternalDelete(TRecordBuffer& Buffer) {
    FRecords.erase(FRecords.begin() + FCurrent);
    // The following record has slid into FCurrent, so only deleting the last one needs a step
    // back. Deleting the only record gives -1, which MoveTo refuses.
    if (FCurrent >= Count()) FCurrent = Count() - 1;
    return MoveTo(FCurrent, Buffer);
}

// ---------------------------------------------------------------- streaming

// Fields of the defined kinds, unbound: they convert values to and from the form.
std::vector<std::unique_ptr<TField>> TMemDataSet::FieldKinds() const {
    std::vector<std::unique_ptr<TField>> kinds;
    for (Integer i = 0; i < FieldDefs()->Count(); ++i)
        kinds.push_back(FieldDefs()->Items(i)->CreateField());
    return kinds;
}

void TMemDataSet::DefineProperties(TFiler& Filer) {
    TDataSet::DefineProperties(Filer);
    Filer.DefineProperty(
        "Records", [this](TReader& Reader) { ReadRecords(Reader); },
        [this](TWriter& Writer) { WriteRecords(Writer); }, !FRecords.empty());
}

void TMemDataSet::WriteRecords(TWriter& Writer) const {
    const std::vector<std::unique_ptr<TField>> kinds = FieldKinds();
    Writer.WriteListBegin();
    for (const TRecordBuffer& r : FRecords)
        for (std::size_t i = 0; i < r.size(); ++i) {
            const TField& kind = *kinds[i];
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::monostate>)
                        Writer.WriteIdent("Null");
                    else if constexpr (std::is_same_v<V, Int64>) {
                        // Booleans are held as Int64 too, so the field's kind decides how the
                        // number is written.
                        if (kind.DataType() == TFieldType::ftBoolean)
                            Writer.WriteBoolean(v != 0);
                        else
                            Writer.WriteInteger(v);
                    } else if constexpr (std::is_same_v<V, double>)
                        Writer.WriteFloat(v);
                    else
                        Writer.WriteString(v);
                },
                kind.ToStorage(r[i]));
        }
    Writer.WriteListEnd();
}

void TMemDataSet::ReadRecords(TReader& Reader) {
    const std::vector<std::unique_ptr<TField>> kinds = FieldKinds();
    if (kinds.empty()) throw EReadError("Records need field definitions before them");

    std::vector<TRecordBuffer> records;
    TRecordBuffer record;
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
        TFieldValue v;
        switch (Reader.NextValue()) {
        case TValueType::vaInteger:
            v = Reader.ReadInteger();
            break;
        case TValueType::vaExtended:
            v = Reader.ReadFloat();
            break;
        case TValueType::vaTrue:
        case TValueType::vaFalse:
            v = Int64{Reader.ReadBoolean() ? 1 : 0};
            break;
        case TValueType::vaIdent:
            if (!SameText(Reader.ReadIdent(), "Null")) throw EReadError("Invalid record value");
            break;
        default:
            v = Reader.ReadString();
            break;
        }
        // The size of the unfinished record is the index of the next field; the exchange below
        // empties it, so the next value starts again at field 0.
        record.push_back(kinds[record.size()]->FromStorage(std::move(v)));
        if (record.size() == kinds.size()) records.push_back(std::exchange(record, {}));
    }
    Reader.ReadListEnd();
    if (!record.empty()) throw EReadError("The records do not match the field definitions");
    // Replaced only after the whole list was read: an error before this keeps the old records.
    FRecords = std::move(records);
}

} // namespace vcl
