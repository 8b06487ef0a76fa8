// What render, run and show share: their options, loading a form as a user's
// window (in design mode with a recording designer), and saving its pixels.
#pragma once

#include "Commands.h"

#include <vcl/Classes.h>
#include <vcl/Forms.h>

#include <memory>
#include <optional>
#include <string>

namespace velta {

// A bad command line: the message goes to standard error and velta exits with 2.
struct TUsageError {
    std::string Message;
};

struct TFormOptions {
    std::vector<std::string> Positional;
    std::string Output; // -o OUT.png
    std::string Style;  // --style NAME: the style to paint in
    int Dpi = 96;       // --dpi N
    bool Design = false;
    bool Strict = false; // --strict: what this program does not know is an error
};

// Parses the options common to render, run and show; throws TUsageError.
TFormOptions ParseFormOptions(const TArgs& Args);

// A designer hook that records what a designer would do: each Modified, and the
// selection that clicks on the design surface make (Shift adds to it).
class TRecordingDesigner : public vcl::IDesignerHook {
public:
    explicit TRecordingDesigner(vcl::TComponent* Root) : FRoot(Root) {}
    void Modified() override { ++FModifiedCount; }
    bool IsDesignMsg(vcl::TControl* Sender, vcl::TMessage& Message) override;
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
    void SelectComponent(vcl::TPersistent* Instance) override;
    std::vector<vcl::TPersistent*> GetSelections() const override { return FSelection; }
    vcl::TComponent* GetRoot() const override { return FRoot; }
    int ModifiedCount() const { return FModifiedCount; }
    // The selected components' names, comma-separated.
    std::string SelectionText() const;

private:
    vcl::TComponent* FRoot;
    std::vector<vcl::TPersistent*> FSelection;
    int FModifiedCount = 0;
};

// A loaded form: the form file's root, in a host form when the root is a frame
// or another control (or, read keeping what is unknown, a data module).
class TFormSession {
public:
    // Applies --dpi and --style, loads the form (raising the reader's "FILE:LINE: message"
    // errors) and prepares it for showing. Design mode gives it a recording designer.
    TFormSession(const std::string& FileName, const TFormOptions& Options);
    // A form made elsewhere (a designer's), shown as it is and not owned.
    TFormSession(vcl::TCustomForm* Form, vcl::TComponent* Root) : FRoot(Root), FForm(Form) {}
    ~TFormSession();

    vcl::TCustomForm* Form() const { return FForm; }
    vcl::TComponent* Root() const { return FRoot; }
    TRecordingDesigner* Designer() const { return FDesigner.get(); }
    // The form a user would be looking at: a modal dialog over the main form.
    vcl::TCustomForm* ActiveForm() const;

private:
    vcl::TComponent* FRoot = nullptr;
    vcl::TCustomForm* FForm = nullptr;
    std::unique_ptr<vcl::TCustomForm> FOwnedForm;
    std::shared_ptr<TRecordingDesigner> FDesigner;
};

// The window's presented pixels as a PNG file; raises EFCreateError when the file
// cannot be written.
void SaveWindowPng(vcl::TCustomForm* Form, const std::string& FileName);

// Reports an exception the way the commands print them: "EClass: message".
std::string ErrorText(const std::exception& E);

} // namespace velta
