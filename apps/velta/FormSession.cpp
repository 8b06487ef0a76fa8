/*
 * Turns a form file into a window that can be shown, driven and saved as a picture.
 * ParseFormOptions makes the options, and TFormSession applies them, reads the file and makes sure
 * there is a form, wrapping a root that is not one. In design mode a TRecordingDesigner is
 * attached to that form and keeps the selection from the mouse messages it is handed.
 * SaveWindowPng reads pixels from the headless window system, so that one must be in use when it
 * is called.
 */
#include "FormSession.h"

#include <vcl/Graphics.h>
#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace velta {

using namespace vcl;

TFormOptions ParseFormOptions(const TArgs& Args) {
    TFormOptions o;
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string& a = Args[i];
        // Moves i past the value, so the loop never takes it for an option, even when it starts
        // with a dash.
        auto value = [&](const char* Name) -> const std::string& {
            if (i + 1 >= Args.size()) throw TUsageError{std::string(Name) + " needs a value"};
            return Args[++i];
        };
        if (a == "-o") {
            o.Output = value("-o");
        } else if (a == "--style") {
            o.Style = value("--style");
        } else if (a == "--dpi") {
            const std::string& v = value("--dpi");
            Integer dpi = 0;
            // Both limits are allowed: 24 and 960 pass, 23 and 961 are refused, as is text that is
            // no number.
            if (!TryStrToInt(v, dpi) || dpi < 24 || dpi > 960)
                throw TUsageError{"--dpi takes a number from 24 to 960, not '" + v + "'"};
            o.Dpi = dpi;
        } else if (a == "--design") {
            o.Design = true;
        } else if (a == "--strict") {
            o.Strict = true;
        } else if (a.size() > 1 && a[0] == '-') {
            throw TUsageError{"unknown option '" + a + "'"};
        } else {
            o.Positional.push_back(a);
        }
    }
    return o;
}

// ---------------------------------------------------------------- the designer

bool TRecordingDesigner::IsDesignMsg(TControl* Sender, TMessage& Message) {
    const Cardinal m = Message.Msg;
    const bool mouse = m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
    const bool key = m >= WM_KEYDOWN && m <= WM_SYSCHAR;
    // Only a left or right button press changes the selection. Without Shift it is replaced; with
    // Shift the control is added, and one already selected stays selected. Other mouse and key
    // messages are claimed by the result without further effect.
    if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN) {
        if (!(TWMMouse(Message).Keys() & MK_SHIFT)) FSelection.clear();
        SelectComponent(Sender);
    }
    return mouse || key;
}

void TRecordingDesigner::Notification(TComponent* AComponent, TOperation Operation) {
    // Drops the pointer of a removed component, which GetSelections and SelectionText would
    // otherwise still use.
    if (Operation == TOperation::opRemove) std::erase(FSelection, AComponent);
}

void TRecordingDesigner::SelectComponent(TPersistent* Instance) {
    // Null and duplicates are ignored, so the list keeps the order in which items were first
    // selected.
    if (Instance && std::find(FSelection.begin(), FSelection.end(), Instance) == FSelection.end())
        FSelection.push_back(Instance);
}

std::string TRecordingDesigner::SelectionText() const {
    std::string s;
    for (TPersistent* p : FSelection) {
        if (!s.empty()) s += ",";
        auto* c = dynamic_cast<TComponent*>(p);
        s += c ? c->Name() : p->GetNamePath();
    }
    return s;
}

// ---------------------------------------------------------------- the session

TFormSession::TFormSession(const std::string& FileName, const TFormOptions& Options) {
    // Resolution and style are set before the form is read, so its controls are created under
    // them.
    SetScreenPixelsPerInch(Options.Dpi);
    if (!Options.Style.empty()) TStyleManager::SetStyle(Options.Style);
    FRoot = ReadComponentFile(FileName, nullptr,
                              Options.Strict ? TFormReadMode::rmStrict : TFormReadMode::rmKeep);
    if (auto* form = dynamic_cast<TCustomForm*>(FRoot)) {
        FForm = form;
        // Here FRoot and FForm are the same object, owned through FOwnedForm; in the cases below
        // the host form is owned and takes the root in by InsertComponent.
        FOwnedForm.reset(form);
    } else if (auto* control = dynamic_cast<TControl*>(FRoot)) {
        // A frame or a single control shows in a form of its size.
        FOwnedForm = std::make_unique<TForm>(nullptr);
        FForm = FOwnedForm.get();
        FForm->SetCaption(FRoot->Name());
        // Left and Top count too, because the control keeps its place: at left 8 with width 100
        // the form is 108 wide.
        FForm->SetBounds(0, 0, control->Left() + control->Width(),
                         control->Top() + control->Height());
        FForm->InsertComponent(FRoot);
        control->SetParent(FForm);
    } else if (!Options.Strict) {
        // Non-visual components alone show as an empty form.
        FOwnedForm = std::make_unique<TForm>(nullptr);
        FForm = FOwnedForm.get();
        FForm->SetCaption(FRoot->Name());
        FForm->InsertComponent(FRoot);
    } else {
        // The name is copied before the delete, as it comes from the object. No form owns the root
        // yet, so it has to be freed here before the throw.
        const std::string name = FRoot->ClassName();
        delete FRoot;
        throw EInvalidOperation(FileName + ": the form's root " + name + " is no control");
    }
    if (Options.Design) {
        // Design mode and designer are in place before AfterConstruction runs on the form.
        FForm->SetDesigning(true);
        FDesigner = std::make_shared<TRecordingDesigner>(FRoot);
        FForm->SetDesigner(FDesigner);
    }
    FForm->AfterConstruction();
}

TFormSession::~TFormSession() {
    // Members are destroyed in reverse order, FDesigner before FOwnedForm, so the form is detached
    // from its designer first. This also happens to a form the session does not own.
    if (FForm) FForm->SetDesigner(nullptr);
}

TCustomForm* TFormSession::ActiveForm() const {
    if (TCustomForm* modal = Application->ModalForm()) return modal;
    return FForm;
}

// ---------------------------------------------------------------- PNG

void SaveWindowPng(TCustomForm* Form, const std::string& FileName) {
    const TSurface& s = Headless().Presented(Form->Handle());
    TPngImage png;
    png.SetSize(s.Width(), s.Height());
    // Rows are copied one at a time; row 2 of a window 300 pixels wide starts at pixel 600.
    for (Integer y = 0; y < s.Height(); ++y)
        std::copy_n(s.Pixels() + static_cast<std::ptrdiff_t>(y) * s.Width(), s.Width(),
                    png.ScanLine(y));
    png.SaveToFile(FileName);
}

std::string ErrorText(const std::exception& E) {
    // Only a vcl Exception knows its class name; other exceptions are printed under the plain name
    // "Exception".
    if (auto* e = dynamic_cast<const Exception*>(&E))
        return std::string(e->ClassName()) + ": " + e->Message();
    return std::string("Exception: ") + E.what();
}

} // namespace velta
