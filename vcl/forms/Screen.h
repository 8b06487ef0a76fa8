// TScreen: the display and the forms on it.
#pragma once

#include "vcl/forms/CustomForm.h"
#include "vcl/forms/DataModule.h"

#include <map>

namespace vcl {

class TScreen : public TComponent {
    VCL_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;

    Integer Width() const;
    Integer Height() const;
    Integer PixelsPerInch() const;
    // A cursor that overrides every control's while it is not crDefault.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    // The cursor handle of a cursor identifier (a standard one, or one an
    // application registered with SetCursors).
    HCURSOR Cursors(TCursor Index) const;
    void SetCursors(TCursor Index, HCURSOR Handle);

    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const;
    // Forms in z-order, front first.
    Integer FormCount() const { return static_cast<Integer>(FForms.size()); }
    TCustomForm* Forms(Integer Index) const;
    Integer CustomFormCount() const { return FormCount(); }
    TCustomForm* CustomForms(Integer Index) const { return Forms(Index); }
    // Data modules in the order they were made.
    Integer DataModuleCount() const { return static_cast<Integer>(FDataModules.size()); }
    TDataModule* DataModules(Integer Index) const;
    // The data module or form of that name, for references from other roots.
    TComponent* FindRoot(const String& Name) const;

private:
    friend class TCustomForm;
    friend class TDataModule;
    void AddDataModule(TDataModule* Module) { FDataModules.push_back(Module); }
    void RemoveDataModule(TDataModule* Module) { std::erase(FDataModules, Module); }
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    void BringForward(TCustomForm* Form);
    void SetActiveForm(TCustomForm* Form) { FActiveForm = Form; }

    std::vector<TCustomForm*> FForms;
    std::vector<TDataModule*> FDataModules;
    TCustomForm* FActiveForm = nullptr;
    TCursor FCursor = crDefault;
    std::map<TCursor, HCURSOR> FCursors;
};

} // namespace vcl
