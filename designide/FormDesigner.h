// TFormDesigner: the designer model. It holds one root (a form, or a frame or
// other control shown in a host form) in design mode and does everything a front
// end asks of a form designer: the palette, dropping components, selection,
// moving and sizing, the clipboard, undo, the inspector's model, the structure
// tree, context menus and saving. It has no window of its own: `velta design`
// drives it from scripts and velta-designer from a real window.
//
// Every change of the designed root goes through one undo command
// (DesignCommands.h), also those the editors make: the inspector's changes are
// recorded property by property, a dialog's or a verb's as the root's text
// before and after.
#pragma once

#include "designide/DesignCommands.h"
#include "designide/DesignEditors.h"
#include "designide/PropertySheet.h"
#include "vcl/Forms.h"

namespace vcl {

// A node of the structure tree as a front end lists it.
struct TStructureNode {
    Integer Level = 0; // 0 for the root
    TPersistent* Item = nullptr;
    String Caption; // "Name: TClass"
};

// A component that sizes itself (an AutoSize label or edit) takes its own size again
// after the designer sized it, the size it reads back with.
void KeepOwnSize(TComponent* Component);
// A component that lays out its own sub-components (their bounds) does so when it is
// read; after the designer set a property of one of them (Path through a sub-component)
// it settles as it reads back.
void KeepOwnLayout(TComponent* Component, const String& Path);

class TFormDesigner : public IDesigner,
                      public IDesignerHook,
                      public std::enable_shared_from_this<TFormDesigner> {
public:
    // Designs Root (which the designer then owns): in design mode, shown in a host
    // form when it is no form itself.
    static std::shared_ptr<TFormDesigner> Create(std::unique_ptr<TComponent> Root);
    // A new, empty form Form1 of class TForm1, which behaves as a TForm.
    static std::shared_ptr<TFormDesigner> CreateNew();
    // Opens a form file, keeping the classes, properties and handlers this
    // program does not know; raises the reader's errors.
    static std::shared_ptr<TFormDesigner> Open(const String& FileName);
    // A form text read as the designer shows it, keeping what is unknown: each
    // component is designing from its start, so that loading aligns and places
    // them as the surface does (hidden controls keep their place there).
    static std::unique_ptr<TComponent> ReadDesigned(const String& Text, const String& FileName);
    ~TFormDesigner() override;
    TFormDesigner(const TFormDesigner&) = delete;
    TFormDesigner& operator=(const TFormDesigner&) = delete;

    // The form on screen: the root, or the host form of a frame.
    TCustomForm* Form() const { return FForm; }

    // ---- palette
    // Every page in order: the designer's "Standard" and "Data" first, then
    // those of the loaded packages in registration order.
    static std::vector<TPalettePage> Palette();
    // The class of that name on the palette; null when it is none.
    static TClass PaletteClass(const String& ClassName);
    // Creates a component of AClass as the palette does: at P (client
    // coordinates of Parent, or of the form when null) inside the container under
    // P, named uniquely, its caption or text its name; selects it.
    TComponent* DropComponent(TClass AClass, const TPoint& P, TWinControl* Parent = nullptr);

    // ---- selection
    std::vector<TPersistent*> Selection() const { return FSelection; }
    void SetSelection(const std::vector<TPersistent*>& Items);
    // The names of the selection, comma-separated.
    String SelectionText() const;
    // A click at P (form coordinates): selects what is under it; with Shift
    // adds it to the selection or takes it out.
    void ClickAt(const TPoint& P, TShiftState Shift = {});
    // Selects the controls of the container under the band's start that the
    // band touches (form coordinates); with Shift adds them.
    void RubberBand(const TRect& Band, TShiftState Shift = {});
    // Escape: the parent of the selection.
    void SelectParent();
    // The component a path names: a name, or dotted names of inner components
    // ("Address1.FirstNameEdit"); the root by its name. Null when none.
    TComponent* FindComponentPath(const String& Path) const;

    // ---- moving and sizing (one undo command; consecutive moves of one
    // selection merge)
    void MoveSelection(Integer DX, Integer DY);
    void SizeSelection(Integer DW, Integer DH);
    // Ctrl+arrows move by a pixel, Ctrl+Shift+arrows to the next grid line,
    // Shift+arrows size; Delete deletes; Escape selects the parent. True when used.
    bool KeyDown(Word Key, TShiftState Shift);
    Integer GridSize() const { return FGridSize; }
    void SetGridSize(Integer Value) { FGridSize = Value > 0 ? Value : 1; }
    bool SnapToGrid() const { return FSnapToGrid; }
    void SetSnapToGrid(bool Value) { FSnapToGrid = Value; }

    // ---- clipboard (the text form, through the window system's clipboard)
    void CopySelection();
    void CutSelection();
    // Pastes into the selected container (or the parent of the selected control,
    // or the form); the pasted components get unique names and are selected.
    void Paste();
    void DeleteSelection();

    // ---- undo
    TUndoStack& UndoStack() { return FUndo; }
    void Undo();
    void Redo();
    // Runs Change (an editor's Edit, a verb, a dialog) as one undo command "What",
    // recorded as the root's text before and after it.
    template <class F> void RecordChange(const String& What, F&& Change) {
        const String before = RootText();
        try {
            Change();
        } catch (...) {
            EndEditorChange(What, before);
            throw;
        }
        EndEditorChange(What, before);
    }

    // ---- inspector, editors, tree, menus
    TPropertySheet& Inspector() { return *FInspector; }
    // The editor of Component as the designer makes it for one use.
    std::shared_ptr<TComponentEditor> ComponentEditor(TComponent* Component);
    // Double-click: the component editor's Edit.
    void EditComponent(TComponent* Component);
    // The context menu of Component: its editor's verbs, a line, then the
    // designer's own ("Bring to Front", "Send to Back", "Select All", "Delete").
    std::unique_ptr<TPopupMenu> ContextMenu(TComponent* Component);
    // Runs menu item Item as the context menu would, as one undo command.
    void ClickMenuItem(TMenuItem* Item);
    std::vector<TStructureNode> StructureTree() const;

    // ---- the document
    // How often Modified ran.
    Integer ModifiedCount() const { return FModifiedCount; }
    String RootText() const;
    void SaveToFile(const String& FileName);

    // ---- IDesigner
    void Modified() override;
    void SelectComponent(TPersistent* Instance) override;
    void GetSelections(const IDesignerSelectionsPtr& List) override;
    void SetSelections(const IDesignerSelectionsPtr& List) override;
    TComponent* Root() const override { return FRoot; }
    TComponent* CreateComponent(TClass ComponentClass, TComponent* Parent, Integer Left,
                                Integer Top, Integer Width, Integer Height) override;
    String UniqueName(const String& BaseName) override;
    void GetComponentNames(PTypeInfo TypeData, const TGetStrProc& Proc) override;
    TComponent* GetComponent(const String& Name) override;
    String GetComponentName(TComponent* Component) override;
    TMethod CreateMethod(const String& Name, PTypeInfo TypeData) override;
    String GetMethodName(const TMethod& Method) override;
    void GetMethods(PTypeInfo TypeData, const TGetStrProc& Proc) override;
    bool MethodExists(const String& Name) override;
    void RenameMethod(const String& CurName, const String& NewName) override;
    void ShowMethod(const String& Name) override;
    // The handler ShowMethod brought up last.
    const String& ShownMethod() const { return FShownMethod; }

    // ---- IDesignerHook
    bool IsDesignMsg(TControl* Sender, TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    std::vector<TPersistent*> GetSelections() const override { return FSelection; }
    TComponent* GetRoot() const override { return FRoot; }

    // ---- for the undo commands
    // Reads components text (objects of the root's text form) into Parent;
    // with Rename, names taken already get unique ones. Answers the top-level
    // components made.
    std::vector<TComponent*> InsertText(const String& Text, TWinControl* Parent, bool Rename);
    // Replaces the root's components and properties with those of Text.
    void RestoreRootText(const String& Text);
    // Deletes the components (and what they own or parent).
    void DeleteComponents(const std::vector<TComponent*>& Components);
    // The path a component is found again by after undo and redo.
    String PathOf(TComponent* Component) const;
    void Push(std::unique_ptr<TDesignCommand> Command);

private:
    TFormDesigner() = default;
    void Attach(std::unique_ptr<TComponent> Root);
    // Takes the handler names the events of Component and what it owns hold
    // into the root's handlers.
    void NoteMethods(TComponent* Component);
    // The control of the root that a click on Control selects: itself, or the
    // nearest ancestor that the root owns.
    TComponent* SelectableOf(TControl* Control) const;
    TWinControl* ContainerAt(TWinControl* Parent, const TPoint& P) const;
    // What controls are dropped on: the root, or the host form of a root that holds none.
    TWinControl* Surface() const;
    TPoint FormPoint(TControl* Control, const TPoint& P) const;
    std::vector<TControl*> SelectedControls() const;
    void ChangeBounds(const String& What, const std::vector<TRect>& Bounds, bool MergeMoves);
    void EndEditorChange(const String& What, const String& Before);
    String ClipboardTextOf(const std::vector<TComponent*>& Components) const;
    TWinControl* PasteParent() const;

    std::unique_ptr<TComponent> FOwnedRoot;
    std::unique_ptr<TCustomForm> FHostForm;
    TComponent* FRoot = nullptr;
    TCustomForm* FForm = nullptr;
    std::vector<TPersistent*> FSelection;
    std::unique_ptr<TPropertySheet> FInspector;
    TUndoStack FUndo;
    std::vector<String> FMethods;
    String FShownMethod;
    Integer FModifiedCount = 0;
    Integer FGridSize = 8;
    bool FSnapToGrid = true;

    // A press on the design surface: a drag of the selection, a sizing of one
    // control or a rubber band.
    enum class TDrag : std::uint8_t { None, Move, Size, Band };
    TDrag FDrag = TDrag::None;
    TPoint FDragStart;
    TShiftState FDragShift;
    std::vector<TRect> FDragBounds;
};

} // namespace vcl
