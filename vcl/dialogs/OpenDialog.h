// TCommonDialog and TOpenDialog: the file-open dialog. Execute shows our own
// file chooser (TFileChooserForm); under the headless window system a test
// supplies the answers instead, as a user would type and confirm them.
#pragma once

#include "vcl/classes/Strings.h"
#include "vcl/dialogs/FileFilter.h"

#include <memory>

namespace vcl {

enum class TOpenOption : std::uint8_t {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden
};
using TOpenOptions = TSet<TOpenOption>;
VCL_DECLARE_TYPEINFO(TOpenOption);
VCL_DECLARE_TYPEINFO(TOpenOptions);

using TCanCloseEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

// A dialog that runs modally and answers whether the user confirmed it.
class TCommonDialog : public TComponent {
    VCL_CLASS(TCommonDialog, TComponent)
public:
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

    virtual bool Execute() = 0;

    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value) { FHelpContext = Value; }
    const TNotifyEvent& OnShow() const { return FOnShow; }
    void SetOnShow(const TNotifyEvent& Value) { FOnShow = Value; }
    const TNotifyEvent& OnClose() const { return FOnClose; }
    void SetOnClose(const TNotifyEvent& Value) { FOnClose = Value; }

protected:
    virtual void DoShow();
    virtual void DoClose();

private:
    Integer FHelpContext = 0;
    TNotifyEvent FOnShow;
    TNotifyEvent FOnClose;
};

class TOpenDialog : public TCommonDialog {
    VCL_CLASS(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    // True when the user chose a file; FileName and Files then name it.
    bool Execute() override;
    // Execute for scripts, which call methods without a result.
    void ExecuteMethod() { Execute(); }

    // Appended to a chosen name that has no extension ("txt", without the dot).
    const String& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
    const String& FileName() const { return FFileName; }
    void SetFileName(const String& Value) { FFileName = Value; }
    TStrings* Files() const { return FFiles.get(); }
    // "Text Files|*.txt|All Files|*.*": descriptions and masks in pairs.
    const String& Filter() const { return FFilter; }
    void SetFilter(const String& Value) { FFilter = Value; }
    // The filter shown first, counted from 1.
    Integer FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
    // Where the dialog starts; empty: FileName's folder, else the working folder.
    const String& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const String& Value) { FInitialDir = Value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions Value) { FOptions = Value; }
    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }
    // Asked before the dialog closes with a file; a handler may refuse.
    const TCanCloseEvent& OnCanClose() const { return FOnCanClose; }
    void SetOnCanClose(const TCanCloseEvent& Value) { FOnCanClose = Value; }

    // What the dialog's Open does with a typed name: a relative name goes into
    // Folder, a name without an extension gets DefaultExt, and Options decide
    // whether its folder and the file must exist. True with the full name in
    // Result; false with the message for the user in Error.
    bool CheckFileName(const String& Typed, const String& Folder, String& Result,
                       String& Error) const;
    // The folder the dialog starts in.
    String StartFolder() const;
    // Takes a checked name as the dialog's answer, if the user confirms it
    // (ConfirmFileName) and OnCanClose agrees.
    bool Accept(const String& FileName);
    // The window's title when Title is empty, and the caption of its button.
    virtual String DefaultTitle() const { return "Open"; }
    virtual String AcceptCaption() const { return "&Open"; }

protected:
    virtual bool DoCanClose();
    // Whether a chosen name's folder must exist.
    virtual bool PathMustExist() const;
    // Asks the user about a checked name before the dialog takes it.
    virtual bool ConfirmFileName(const String&) { return true; }

private:
    bool ExecuteWithAnswers();

    String FDefaultExt;
    String FFileName;
    std::unique_ptr<TStringList> FFiles;
    String FFilter;
    Integer FFilterIndex = 1;
    String FInitialDir;
    TOpenOptions FOptions{TOpenOption::ofHideReadOnly, TOpenOption::ofEnableSizing};
    String FTitle;
    TCanCloseEvent FOnCanClose;
};

} // namespace vcl
