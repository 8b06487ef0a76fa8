#include "vcldb/db/FieldNames.h"

#include "vcldb/db/DatabaseError.h"

namespace vcl {

namespace {

// Reading the definitions of a store-backed data set connects its connection:
// only one that is connected already may be asked. The layer's data sets name
// theirs through a published Connection with a published Connected.
bool ConnectionReady(const TDataSet& DataSet) {
    if (!IsPublishedProp(&DataSet, "Connection")) return true;
    const TObject* connection = GetObjectProp(&DataSet, "Connection");
    if (!connection) return false;
    return !IsPublishedProp(connection, "Connected") || GetOrdProp(connection, "Connected") != 0;
}

} // namespace

void GetFieldNamesWithoutOpening(TDataSet* DataSet, TStrings* List) {
    if (DataSet->Fields()->Count() == 0) {
        if (!ConnectionReady(*DataSet)) return;
        // Definitions read before may be of another database or an older table.
        DataSet->FieldDefs()->SetUpdated(false);
    }
    TStringList names;
    try {
        DataSet->GetFieldNames(&names);
    } catch (const EDatabaseError&) {
        return;
    }
    List->AddStrings(names);
}

} // namespace vcl
