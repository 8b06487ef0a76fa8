/*
 * Tracks the live forms and data modules, resolves names between them and manages the cursor
 * override. Forms and modules enter and leave the lists through the private methods open to them
 * as friends; the lists hold plain pointers and own nothing. While the screen lives, its FindRoot
 * also serves as the global lookup for component references.
 */
#include "vcl/forms/Screen.h"

#include "vcl/classes/GlobalFixup.h"
#include "vcl/forms/Application.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TScreen, "TScreen", )

// References into another root (Data.Source) find the screen's forms and modules.
TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
    // The lambda captures this, so the destructor has to clear the hook.
    SetFindGlobalComponent([this](const String& Name) { return FindRoot(Name); });
}

TScreen::~TScreen() { SetFindGlobalComponent(nullptr); }

// Modules are searched before forms, so a module wins when both carry the name; case is ignored.
TComponent* TScreen::FindRoot(const String& Name) const {
    for (TDataModule* m : FDataModules)
        if (SameText(m->Name(), Name)) return m;
    for (TCustomForm* f : FForms)
        if (SameText(f->Name(), Name)) return f;
    return nullptr;
}

Integer TScreen::Width() const { return ScreenSize().cx; }
Integer TScreen::Height() const { return ScreenSize().cy; }
Integer TScreen::PixelsPerInch() const { return ScreenPixelsPerInch(); }

void TScreen::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    if (Value != crDefault)
        ::vcl::SetCursor(Cursors(Value));
    else if (TControl* c = Application->MouseControl())
        c->Perform(WM_SETCURSOR, 0, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
}

HCURSOR TScreen::Cursors(TCursor Index) const {
    if (auto it = FCursors.find(Index); it != FCursors.end()) return it->second;
    return GetStandardCursor(Index);
}

// A null handle drops the registration, and Cursors falls back to the standard cursor.
void TScreen::SetCursors(TCursor Index, HCURSOR Handle) {
    if (Handle)
        FCursors[Index] = Handle;
    else
        FCursors.erase(Index);
}

TWinControl* TScreen::ActiveControl() const {
    return FActiveForm ? FActiveForm->ActiveControl() : nullptr;
}

TDataModule* TScreen::DataModules(Integer Index) const {
    if (Index < 0 || Index >= DataModuleCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FDataModules[static_cast<std::size_t>(Index)];
}

TCustomForm* TScreen::Forms(Integer Index) const {
    if (Index < 0 || Index >= FormCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FForms[static_cast<std::size_t>(Index)];
}

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form) {
    std::erase(FForms, Form);
    // Keeps ActiveControl from following a pointer to a form that is gone.
    if (FActiveForm == Form) FActiveForm = nullptr;
}

// Moves the form to index 0, the front: with A, B, C listed, bringing C forward gives C, A, B.
void TScreen::BringForward(TCustomForm* Form) {
    std::erase(FForms, Form);
    FForms.insert(FForms.begin(), Form);
}

} // namespace vcl
