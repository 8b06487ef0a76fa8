// TDataPage: the customers database at work. The three address controls and a
// data-aware spinner show the current record of one table; buttons move through
// it, post and cancel, and a label tells the record number and the state.
#pragma once

#include <VeltaSamplesVclDb/MvDBAddress.h>
#include <VeltaSamplesVclDb/MvDBAddress_Frame.h>
#include <VeltaSamplesVclDb/MvDBAddress_Sub.h>
#include <VeltaSamplesVclDb/MvDBSpinner.h>
#include <vcl/Forms.h>
#include <vcl/StdCtrls.h>
#include <vcldb/DB.h>

class TDataPage : public vcl::TFrame {
    VCL_CLASS(TDataPage, vcl::TFrame)
public:
    // Opens the customers table of the database file the data folder holds
    // (gallery::CustomersDatabaseFile(); EnsureCustomersDatabase makes it), or of
    // the server gallery::CustomersServer() names.
    explicit TDataPage(vcl::TComponent* AOwner);
    ~TDataPage() override;

    // Handlers the page's form binds.
    void NavigateClick(vcl::TObject* Sender);
    void dsCustomersChange(vcl::TObject* Sender);
    void dsCustomersDataChange(vcl::TObject* Sender, vcl::TField* Field);

    // The form's components, bound by name.
    vcl::TSQLiteConnection* dbCustomers = nullptr;
    vcl::TSQLiteTable* tblCustomers = nullptr;
    vcl::TDataSource* dsCustomers = nullptr;
    TMvDBAddress* adrCode = nullptr;
    TMvDBAddress_Sub* adrSub = nullptr;
    TMvDBAddress_Frame* adrFrame = nullptr;
    TMvDBSpinner* spnQuantity = nullptr;
    vcl::TButton* btnFirst = nullptr;
    vcl::TButton* btnPrior = nullptr;
    vcl::TButton* btnNext = nullptr;
    vcl::TButton* btnLast = nullptr;
    vcl::TButton* btnPost = nullptr;
    vcl::TButton* btnCancel = nullptr;
    vcl::TLabel* lblRecord = nullptr;
    vcl::TLabel* lblDatabase = nullptr;
    vcl::TLabel* lblIntro = nullptr;

private:
    // The record label and which buttons can act, after a move or a state change.
    void ShowRecord();

    // The table shown: the file's or the server's.
    vcl::TDataSet* FCustomers = nullptr;
};
