// The roots a form of an application's own class reads into when this program
// does not have that class (object Form1: TForm1, inherited FrmOrders:
// TFrmOrders): a form, a frame or a data module of the library, each reporting the
// class name the form gives, so that it is written back as it was read.
#pragma once

#include "vcl/classes/Placeholder.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/forms/DataModule.h"
#include "vcl/forms/Frame.h"

namespace vcl {

class TApplicationForm : public TForm, public TStandIn {
public:
    using inherited = TForm;
    static TClass StaticClass();
    TClass ClassType() const override { return StandInClassOr(StaticClass()); }
    explicit TApplicationForm(TComponent* AOwner) : TForm(AOwner) {}
};

class TApplicationFrame : public TFrame, public TStandIn {
public:
    using inherited = TFrame;
    static TClass StaticClass();
    TClass ClassType() const override { return StandInClassOr(StaticClass()); }
    explicit TApplicationFrame(TComponent* AOwner) : TFrame(AOwner) {}
};

class TApplicationDataModule : public TDataModule, public TStandIn {
public:
    using inherited = TDataModule;
    static TClass StaticClass();
    TClass ClassType() const override { return StandInClassOr(StaticClass()); }
    explicit TApplicationDataModule(TComponent* AOwner) : TDataModule(AOwner) {}
};

} // namespace vcl
