#include "DataPage.h"

#include "CustomersDatabase.h"

#include <vcl/Classes.h>

#include <cstdlib>

using namespace vcl;

// clang-format off
VCL_IMPLEMENT_CLASS(TDataPage, "TDataPage",
    .Method("NavigateClick", &TDataPage::NavigateClick)
    .Method("dsCustomersChange", &TDataPage::dsCustomersChange)
    .Method("dsCustomersDataChange", &TDataPage::dsCustomersDataChange)
    .Field("dbCustomers", &TDataPage::dbCustomers)
    .Field("tblCustomers", &TDataPage::tblCustomers)
    .Field("dsCustomers", &TDataPage::dsCustomers)
    .Field("adrCode", &TDataPage::adrCode)
    .Field("adrSub", &TDataPage::adrSub)
    .Field("adrFrame", &TDataPage::adrFrame)
    .Field("spnQuantity", &TDataPage::spnQuantity)
    .Field("btnFirst", &TDataPage::btnFirst)
    .Field("btnPrior", &TDataPage::btnPrior)
    .Field("btnNext", &TDataPage::btnNext)
    .Field("btnLast", &TDataPage::btnLast)
    .Field("btnPost", &TDataPage::btnPost)
    .Field("btnCancel", &TDataPage::btnCancel)
    .Field("lblRecord", &TDataPage::lblRecord)
    .Field("lblDatabase", &TDataPage::lblDatabase)
    .Field("lblIntro", &TDataPage::lblIntro))
// clang-format on

namespace {

String StateText(TDataSetState State) {
    switch (State) {
    case TDataSetState::dsBrowse:
        return "browsing";
    case TDataSetState::dsEdit:
        return "editing";
    case TDataSetState::dsInsert:
        return "inserting";
    case TDataSetState::dsInactive:
        return "closed";
    default:
        return "busy";
    }
}

// The path as a user reads it: the home folder as "~".
String DisplayPath(const String& Path) {
    const char* home = std::getenv("HOME");
    const String prefix = home && *home ? String(home) + "/" : String();
    return !prefix.empty() && Path.starts_with(prefix) ? "~/" + Path.substr(prefix.size()) : Path;
}

} // namespace

TDataPage::TDataPage(TComponent* AOwner) : TFrame(AOwner) {
    InitComponentRes(this, ClassOf<TDataPage>());
    // The file lives in the user's data folder, which only the running
    // application knows; the form binds everything else.
    if (const auto& server = gallery::CustomersServer()) {
        // On a server, the same controls bind to its table through the same source.
        auto* db = new TPgConnection(this);
        db->SetConnectionString(*server);
        auto* table = new TPgTable(this);
        table->SetConnection(db);
        table->SetTableName("customers");
        dsCustomers->SetDataSet(table);
        FCustomers = table;
        lblIntro->SetCaption("Customers on a PostgreSQL server, shared with its other users. The "
                             "three address controls and the spinner all edit the current record.");
        lblDatabase->SetCaption("Database: PostgreSQL " + (server->empty()
                                                               ? String("(libpq's defaults)")
                                                               : db->ConnectionString()));
    } else {
        const String file = gallery::CustomersDatabaseFile().string();
        dbCustomers->SetDatabaseName(file);
        lblDatabase->SetCaption("Database: " + DisplayPath(file));
        FCustomers = tblCustomers;
    }
    FCustomers->Open();
    ShowRecord();
}

TDataPage::~TDataPage() {
    // A server's table is made after the form's controls and would outlive them:
    // it lets go of the source while they are still there.
    dsCustomers->SetDataSet(nullptr);
}

void TDataPage::NavigateClick(TObject* Sender) {
    TDataSet& t = *FCustomers;
    if (Sender == btnFirst)
        t.First();
    else if (Sender == btnPrior)
        t.Prior();
    else if (Sender == btnNext)
        t.Next();
    else if (Sender == btnLast)
        t.Last();
    else if (Sender == btnPost)
        t.Post();
    else if (Sender == btnCancel)
        t.Cancel();
}

void TDataPage::dsCustomersChange(TObject*) { ShowRecord(); }

void TDataPage::dsCustomersDataChange(TObject*, TField* Field) {
    // A field's change leaves the record where it is.
    if (!Field) ShowRecord();
}

void TDataPage::ShowRecord() {
    const TDataSet& t = *FCustomers;
    const Integer at = t.RecNo(), count = t.RecordCount();
    const bool editing = IsEditState(t.State());
    lblRecord->SetCaption("Record " + IntToStr(at) + " of " + IntToStr(count) + ", " +
                          StateText(t.State()));
    btnFirst->SetEnabled(at > 1);
    btnPrior->SetEnabled(at > 1);
    btnNext->SetEnabled(at < count);
    btnLast->SetEnabled(at < count);
    btnPost->SetEnabled(editing);
    btnCancel->SetEnabled(editing);
}
