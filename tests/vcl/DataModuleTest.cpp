// Data modules: a root of non-visual components read and written like a form,
// made by the application from its form resource with its create and destroy
// events, and references into it from other roots, made before or after it.
#include "TextFormClasses.h"

#include <vcl/Classes.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>

#include <gtest/gtest.h>

using namespace vcl;
using namespace formtest;

namespace {

std::vector<String> Log;

// A module class of the program's own, built from its form resource.
class TDmSample : public TDataModule {
    VCL_CLASS(TDmSample, TDataModule)
public:
    explicit TDmSample(TComponent* AOwner) : TDataModule(AOwner) {
        InitComponentRes(this, ClassOf<TDmSample>());
    }
    void ModuleCreate(TObject*) { Log.push_back("create " + W->Name()); }
    void ModuleDestroy(TObject*) { Log.push_back("destroy " + W->Name()); }

    TSampleWidget* W = nullptr;
};

// clang-format off
VCL_IMPLEMENT_CLASS(TDmSample, "TDmSample",
    .Method("ModuleCreate", &TDmSample::ModuleCreate)
    .Field("W", &TDmSample::W))
// clang-format on

std::unique_ptr<TComponent> Read(const String& Text, TFormReadMode Mode = TFormReadMode::rmStrict) {
    return std::unique_ptr<TComponent>(ReadComponentText(Text, "module.vfm", nullptr, Mode));
}

const char* const Module = "object Data: TDataModule\n"
                           "  OldCreateOrder = True\n"
                           "  Left = 12\n"
                           "  Top = 34\n"
                           "  Height = 300\n"
                           "  Width = 400\n"
                           "  HorizontalOffset = 5\n"
                           "  VerticalOffset = 6\n"
                           "  PixelsPerInch = 120\n"
                           "  object Timer1: TTimer\n"
                           "    Interval = 500\n"
                           "  end\n"
                           "end\n";

} // namespace

TEST(DataModule, ReadsAndWritesBackWhatItsFormStores) {
    for (TFormReadMode mode : {TFormReadMode::rmStrict, TFormReadMode::rmKeep}) {
        auto module = Read(Module, mode);
        auto* data = As<TDataModule>(module.get());
        ASSERT_TRUE(data);
        EXPECT_EQ(data->ClassName(), "TDataModule");
        EXPECT_EQ(data->Height(), 300);
        EXPECT_EQ(data->DesignValue(TDataModule::dvPixelsPerInch), 120);
        EXPECT_TRUE(data->OldCreateOrder());
        EXPECT_EQ(As<TTimer>(data->FindComponent("Timer1"))->Interval(), 500u);
        EXPECT_EQ(WriteComponentText(module.get()), Module);
    }
    // What a module's form leaves out stays out.
    const String bare = "object Data: TDataModule\n  Height = 90\nend\n";
    auto module = Read(bare);
    EXPECT_EQ(As<TDataModule>(module.get())->Width(), 215);
    EXPECT_EQ(WriteComponentText(module.get()), bare);
}

TEST(DataModule, OneOfAnApplicationsClassReadsAsAModuleKeepingItsClassName) {
    for (const char* text : {"object DataModule1: TDataModule1\n"
                             "  OnCreate = DataModuleCreate\n"
                             "  Height = 150\n"
                             "  Width = 215\n"
                             "  PixelsPerInch = 96\n"
                             "  object Timer1: TTimer\n"
                             "  end\n"
                             "end\n",
                             // Nothing in it yet, but the designer's offsets.
                             "object DataModule2: TDataModule2\n"
                             "  HorizontalOffset = 8\n"
                             "  VerticalOffset = 9\n"
                             "end\n"}) {
        EXPECT_THROW(Read(text), EClassNotFound);
        auto module = Read(text, TFormReadMode::rmKeep);
        EXPECT_TRUE(module->InheritsFrom(ClassOf<TDataModule>())) << text;
        EXPECT_EQ(WriteComponentText(module.get()), text);
    }
}

TEST(DataModule, TheApplicationMakesOneFromItsResourceWithItsEvents) {
    Log.clear();
    TCustomForm* mainForm = Application->MainForm();
    const Integer modules = Screen->DataModuleCount();
    TDmSample* dm = nullptr;
    Application->CreateForm(dm);
    ASSERT_TRUE(dm);
    EXPECT_EQ(dm->Owner(), static_cast<TComponent*>(Application));
    EXPECT_EQ(dm->W->Value(), 7);
    EXPECT_EQ(Log, std::vector<String>{"create W"});
    EXPECT_EQ(Application->MainForm(), mainForm) << "a module never becomes the main form";
    ASSERT_EQ(Screen->DataModuleCount(), modules + 1);
    EXPECT_EQ(Screen->FindRoot("DmSample"), dm);
    // OnDestroy runs while the module's own class still exists, so its handler
    // reads the module's members; once, however it is freed.
    dm->SetOnDestroy([dm](TObject* Sender) { dm->ModuleDestroy(Sender); });
    FreeComponent(dm);
    EXPECT_EQ(Log, (std::vector<String>{"create W", "destroy W"}));
    EXPECT_EQ(Screen->DataModuleCount(), modules);
}

TEST(DataModule, OtherRootsReferToItsComponentsMadeBeforeOrAfterIt) {
    const String form = "object F: TComponent\n"
                        "  object X: TSampleWidget\n"
                        "    Buddy = DmSample.W\n"
                        "  end\n"
                        "end\n";
    // The form first: its reference waits for the module.
    auto first = Read(form);
    auto* x = As<TSampleWidget>(first->FindComponent("X"));
    EXPECT_EQ(x->Buddy(), nullptr);
    TDmSample* dm = nullptr;
    Application->CreateForm(dm);
    EXPECT_EQ(x->Buddy(), dm->W);
    EXPECT_EQ(GetPropText(first.get(), "X.Buddy"), "DmSample.W");

    // The module first: the reference is set as the form is read.
    auto second = Read(form);
    EXPECT_EQ(As<TSampleWidget>(second->FindComponent("X"))->Buddy(), dm->W);
    delete dm;
    EXPECT_EQ(x->Buddy(), nullptr);

    // A form gone before the module comes leaves nothing waiting.
    Read(form).reset();
    Application->CreateForm(dm);
    delete dm;
    // A name of the form's own is not another root's.
    EXPECT_THROW(Read("object F: TComponent\n"
                      "  object X: TSampleWidget\n"
                      "    Buddy = X.Nope\n"
                      "  end\n"
                      "end\n"),
                 EReadError);
}
