#include "vcldb/db/SQLiteDataSet.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TSQLiteDataSet, "TSQLiteDataSet",
                    .Property("Connection", &TSQLiteDataSet::Connection,
                              &TSQLiteDataSet::SetConnection))

TSQLiteDataSet::~TSQLiteDataSet() { SetConnection(nullptr); }

void TSQLiteDataSet::SetConnection(TSQLiteConnection* Value) {
    if (Value == FConnection) return;
    // Not Close() while loading: that would forget a streamed Active = True.
    if (Active()) Close();
    if (FConnection) {
        std::erase(FConnection->FDataSets, this);
        FConnection->RemoveFreeNotification(this);
    }
    FConnection = Value;
    if (FConnection) {
        FConnection->FDataSets.push_back(this);
        FConnection->FreeNotification(this);
    }
    FieldDefs()->SetUpdated(false);
}

void TSQLiteDataSet::ConnectionDestroyed() noexcept {
    CloseForDestroy();
    std::erase(FConnection->FDataSets, this);
    FConnection = nullptr;
}

void TSQLiteDataSet::Notification(TComponent* AComponent, TOperation Operation) {
    TDataSet::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FConnection && FConnection)
        ConnectionDestroyed();
}

TSQLiteConnection& TSQLiteDataSet::Connect() {
    if (!FConnection) DatabaseError("No Connection given", this);
    FConnection->Open();
    return *FConnection;
}

void TSQLiteDataSet::ReadRow(const TSQLiteStatement& Statement, int First,
                             TRecordBuffer& Buffer) const {
    const Integer n = Fields()->Count();
    Buffer.resize(static_cast<std::size_t>(n));
    for (Integer i = 0; i < n; ++i)
        Buffer[static_cast<std::size_t>(i)] =
            Fields()->Fields(i)->FromStorage(Statement.Column(First + i));
}

TFieldDef* TSQLiteDataSet::AddColumnDef(const String& Name, const String& DeclaredType) {
    Integer size = 0;
    const TFieldType type = SQLiteFieldType(DeclaredType, size);
    return FieldDefs()->Add(UniqueFieldName(*FieldDefs(), Name), type, size);
}

} // namespace vcl
