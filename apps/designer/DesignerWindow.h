// velta-designer's main window. Its parts and their names, which scripts use:
//   MainMenu, ToolBar        the menus (FileMenu, EditMenu, ...), their items (SaveItem)
//                            and tool buttons (NewButton, SaveButton, ...)
//   Actions                  the commands' actions (NewAction, SaveAction, ...)
//   Palette                  the palette's pages; each class's button is named after it
//   Tree                     the structure tree
//   Inspector                the inspector: InspectorCombo, InspectorTabs, Properties, Events
//   SurfaceBox, Surface      the scroll box with the designed form; the sheet over the form
//   StatusBar                selection, position and size, modified mark
// The window holds no designer state of its own: the form designer holds the
// selection, the document and its undo; the window shows them.
#pragma once

#include "CommandBar.h"
#include "Palette.h"
#include "PropertySheetView.h"
#include "Settings.h"
#include "Surface.h"

#include <designide/FormDesigner.h>
#include <vcl/ComCtrls.h>
#include <vcl/ExtCtrls.h>
#include <vcl/Forms.h>

namespace designer {

class TDesignerWindow : public TForm {
    VCL_CLASS(TDesignerWindow, TForm)
public:
    explicit TDesignerWindow(TComponent* AOwner);
    ~TDesignerWindow() override;

    TFormDesigner* Designer() const { return FDesigner.get(); }
    TCommandBar& Commands() { return *FCommands; }
    TPalette* Palette() const { return FPalette; }
    TTreeView* Tree() const { return FTree; }
    TPropertySheetView* InspectorView() const { return FInspector; }
    TSurfaceBox* SurfaceBox() const { return FSurfaceBox; }
    TDesignSurface* Surface() const { return FSurfaceBox->Sheet(); }
    TStatusBar* StatusBar() const { return FStatusBar; }
    TSettings& Settings() { return FSettings; }
    TTimer* AutosaveTimer() const { return FAutosave; }

    // ---- the document
    const String& FileName() const { return FFileName; }
    bool IsModified() const;
    // Designs Designer's form (FileName empty for a new one).
    void SetDocument(std::shared_ptr<TFormDesigner> Designer, const String& FileName);
    // New, Open, Save, Save As as the commands run them, asking what they need
    // to (the unsaved-changes prompt, the file dialogs); false when cancelled.
    bool NewForm();
    bool OpenForm(const String& FileName = {});
    bool Save();
    bool SaveAs();
    void SaveTo(const String& FileName);
    // Asks to save unsaved changes: false when the user cancels.
    bool ConfirmDiscard();
    // The autosave copy, when the form is modified.
    void Autosave();
    // Offers back a copy an ended session left; true when it was opened.
    bool OfferAutosave();

    // ---- what the window shows follows the designer
    void Sync();
    // The context menu of Component at ScreenPos.
    void ShowContextMenu(TComponent* Component, const TPoint& ScreenPos);
    TPopupMenu* ContextMenu() const { return FContextMenu.get(); }
    // Run: the form read from its text, in a window of its own.
    TCustomForm* RunForm();
    TCustomForm* RunningForm() const { return FRunning; }
    // The Packages dialog, modal.
    void PackagesDialog();
    // Align to Grid: each selected control's corner on the grid, one undo step.
    void AlignToGrid();
    // Tab Order...: the windowed controls beside Component in tab order, moved
    // up and down in a modal dialog; OK applies them as one undo step.
    void TabOrderDialog(TComponent* Component);

    bool CloseQuery() override;
    // Typing in a field keeps its own editing keys from the commands' shortcuts.
    bool IsShortCut(Word Key, TShiftState Shift) override;

private:
    std::vector<TCommand> MakeCommands();
    void SyncTree();
    void SyncStatus();
    void FillRecent();
    void TreeChange();
    bool Selected() const;

    std::shared_ptr<TFormDesigner> FDesigner;
    String FFileName;
    TSettings FSettings;
    std::unique_ptr<TCommandBar> FCommands;
    TPalette* FPalette = nullptr;
    TTreeView* FTree = nullptr;
    TPropertySheetView* FInspector = nullptr;
    TSurfaceBox* FSurfaceBox = nullptr;
    TStatusBar* FStatusBar = nullptr;
    TTimer* FAutosave = nullptr;
    std::unique_ptr<TPopupMenu> FContextMenu;
    std::unique_ptr<TCustomForm> FRunningOwned;
    TCustomForm* FRunning = nullptr;

    // What was shown last, to show again only what changed.
    struct TShown {
        std::vector<TPersistent*> Selection;
        Integer Modified = -1;
        const void* Undo = nullptr;
        const void* Redo = nullptr;
        bool operator==(const TShown&) const = default;
    };
    TShown FShown;
    std::vector<TStructureNode> FTreeNodes;
    // Where the document was last saved: the designer's count and undo step.
    Integer FSavedModified = 0;
    const void* FSavedUndo = nullptr;
    bool FSyncing = false;
    bool FDeferred = false; // the tree and the inspector wait for the end of a drag
};

} // namespace designer
