/*
 * Builds the designer's main window and keeps its palette, structure tree, inspector, surface and
 * status bar in step with one form designer. Commands and context menu clicks change the designer,
 * and Sync then compares a snapshot of its state with the last one shown and refreshes the views
 * when they differ. SetDocument swaps the designer under the views, so it has to detach them
 * before the old one goes. FSyncing keeps the views' own change events from feeding back while
 * they are being filled.
 */
#include "DesignerWindow.h"

#include <vcl/Graphics.h>
#include <vcl/StdCtrls.h>
#include <vcl/menus/MenuBar.h>

namespace designer {

namespace {

// Creates a control owned by Owner, so callers keep a plain pointer and never delete it. The
// bounds and the alignment are set before the parent, so the control already has its far-off
// position when the parent first aligns it. Size is the height for alTop and alBottom, the width
// for alLeft, and is ignored for alClient.
template <class T>
T* Make(TDesignerWindow* Owner, TWinControl* Parent, const String& Name, TAlign Align,
        Integer Size = 0) {
    auto* c = new T(Owner);
    if (!Name.empty()) c->SetName(Name);
    // After the controls aligned the same way before it.
    if (Align == TAlign::alTop) c->SetBounds(0, 9999, Parent->ClientWidth(), Size);
    if (Align == TAlign::alLeft) c->SetBounds(9999, 0, Size, Parent->ClientHeight());
    // Far above the parent, so a later bottom control would stack above the earlier ones.
    if (Align == TAlign::alBottom) c->SetBounds(0, -9999, Parent->ClientWidth(), Size);
    c->SetAlign(Align);
    c->SetParent(Parent);
    return c;
}

// The designed form sits inside the window: a designed control that asks its
// top form for the designer (to say that the form changed) finds the window,
// which passes that on to the form's designer and keeps everything else.
class TWindowHook : public IDesignerHook {
public:
    // Keeps only the window and asks it for the designer on every call. The one hook therefore
    // stays valid across SetDocument, and each call copes with a window that has no designer yet.
    explicit TWindowHook(const TDesignerWindow& Window) : FWindow(Window) {}
    void Modified() override {
        if (TFormDesigner* d = FWindow.Designer()) d->Modified();
    }
    // False leaves the message to the control, so the window's own controls keep working normally
    // instead of being treated as designed ones.
    bool IsDesignMsg(TControl*, TMessage&) override { return false; }
    void Notification(TComponent*, TOperation) override {}
    void SelectComponent(TPersistent* Instance) override {
        if (TFormDesigner* d = FWindow.Designer()) d->SelectComponent(Instance);
    }
    std::vector<TPersistent*> GetSelections() const override {
        TFormDesigner* d = FWindow.Designer();
        return d ? d->GetSelections() : std::vector<TPersistent*>{};
    }
    TComponent* GetRoot() const override {
        TFormDesigner* d = FWindow.Designer();
        return d ? d->GetRoot() : nullptr;
    }

private:
    const TDesignerWindow& FWindow;
};

} // namespace

VCL_IMPLEMENT_CLASS(TDesignerWindow, "TDesignerWindow", )

TDesignerWindow::TDesignerWindow(TComponent* AOwner) : TForm(AOwner) {
    SetName("DesignerWindow");
    SetCaption("Velta Designer");
    SetBounds(0, 0, 1280, 800);
    SetPosition(TPosition::poScreenCenter);
    // Comes first because the menu bar, whose height is read next, and the Reopen item that
    // FillRecent fills both depend on the commands.
    FCommands = std::make_unique<TCommandBar>(this, MakeCommands());
    // The menu bar is part of the window: the window stays 1280 x 800.
    SetHeight(800 - MenuBar()->BarHeight());

    FPalette = Make<TPalette>(this, this, "Palette", TAlign::alTop, 64);
    FPalette->Rebuild();
    FPalette->ShowPage("Velta VCL Samples");

    FStatusBar = Make<TStatusBar>(this, this, "StatusBar", TAlign::alBottom, 22);
    // Five panels, in the order in which SyncStatus addresses them as Items(0) to Items(4).
    for (Integer w : {260, 120, 120, 80, 600})
        FStatusBar->Panels()->Add()->SetWidth(w);

    // The left panel comes before its splitter: both are alLeft and start at x = 9999, so creation
    // order puts the splitter on the panel's right.
    auto* left = Make<TPanel>(this, this, "LeftPanel", TAlign::alLeft, 320);
    left->SetCaption("");
    left->SetBevelOuter(TBevelCut::bvNone);
    FTree = Make<TTreeView>(this, left, "Tree", TAlign::alTop, 220);
    FTree->SetHideSelection(false);
    FTree->SetReadOnly(true);
    FTree->SetOnChange([this](TObject*, TTreeNode*) { TreeChange(); });
    auto* treeSplitter = Make<TSplitter>(this, left, "TreeSplitter", TAlign::alTop, 4);
    treeSplitter->SetMinSize(60);
    FInspector = Make<TPropertySheetView>(this, left, "", TAlign::alClient);
    FInspector->OnChanged = [this] { Sync(); };
    auto* splitter = Make<TSplitter>(this, this, "Splitter", TAlign::alLeft, 4);
    splitter->SetMinSize(160);

    FSurfaceBox = Make<TSurfaceBox>(this, this, "SurfaceBox", TAlign::alClient);
    TDesignSurface* surface = FSurfaceBox->Sheet();
    surface->DropClass = [this] { return FPalette->Chosen(); };
    surface->OnDropped = [this](TComponent*) { FPalette->Release(); };
    surface->OnContextMenu = [this](TComponent* C, const TPoint& P) { ShowContextMenu(C, P); };
    surface->OnChanged = [this] { Sync(); };

    FAutosave = new TTimer(this);
    FAutosave->SetName("AutosaveTimer");
    // The interval is in milliseconds, so this is one minute.
    FAutosave->SetInterval(60 * 1000);
    FAutosave->SetOnTimer([this](TObject*) { Autosave(); });

    SetDesigner(std::make_shared<TWindowHook>(*this));
    // Idle time catches changes that no callback reported. This is cheap because Sync returns
    // early when its snapshot is unchanged.
    Application->SetOnIdle([this](TObject*, bool&) { Sync(); });
    // Needs every control above to exist: SetDocument attaches the surface box and the inspector,
    // and its Sync fills the tree and the status bar.
    SetDocument(TFormDesigner::CreateNew(), {});
    FillRecent();
}

TDesignerWindow::~TDesignerWindow() {
    // The idle handler captures this window, so it is removed before anything that Sync uses is
    // torn down.
    Application->SetOnIdle(nullptr);
    // Drops the hook, which holds a reference to this window.
    SetDesigner(nullptr);
    FContextMenu.reset();
    FRunningOwned.reset();
    // The designer owns its form: the box lets go of it before they go.
    FSurfaceBox->SetDesigner(nullptr);
}

// Builds the command table during construction, before there is a designer. The lambdas read
// FDesigner when they are called, so they follow a later SetDocument, but none that uses it may
// run before the first one.
std::vector<TCommand> TDesignerWindow::MakeCommands() {
    auto selected = [this] { return Selected(); };
    // Turns a designer method into a command that runs it on the current designer and then
    // refreshes the window.
    auto run = [this](void (TFormDesigner::*F)()) {
        return [this, F] {
            (FDesigner.get()->*F)();
            Sync();
        };
    };
    return {
        {"New", "File", "&New", ShortCutOf('N', false, true, false), true, [this] { NewForm(); }},
        {"Open", "File", "&Open...", ShortCutOf('O', false, true, false), true,
         [this] { OpenForm(); }},
        {"Reopen", "File", "&Reopen", 0, false, nullptr},
        {"Save", "-File", "&Save", ShortCutOf('S', false, true, false), true, [this] { Save(); }},
        {"SaveAs", "File", "Save &As...", ShortCutOf('S', true, true, false), true,
         [this] { SaveAs(); }},
        {"Packages", "-File", "&Packages...", 0, false, [this] { PackagesDialog(); }},
        {"Exit", "-File", "E&xit", 0, false, [this] { Close(); }},
        {"Undo", "Edit", "&Undo", ShortCutOf('Z', false, true, false), true,
         run(&TFormDesigner::Undo), [this] { return FDesigner->UndoStack().CanUndo(); }},
        {"Redo", "Edit", "&Redo", ShortCutOf('Z', true, true, false), true,
         run(&TFormDesigner::Redo), [this] { return FDesigner->UndoStack().CanRedo(); }},
        {"Cut", "-Edit", "Cu&t", ShortCutOf('X', false, true, false), true,
         run(&TFormDesigner::CutSelection), selected},
        {"Copy", "Edit", "&Copy", ShortCutOf('C', false, true, false), true,
         run(&TFormDesigner::CopySelection), selected},
        {"Paste", "Edit", "&Paste", ShortCutOf('V', false, true, false), true,
         run(&TFormDesigner::Paste)},
        {"Delete", "Edit", "&Delete", ShortCutOf(VK_DELETE, false, false, false), true,
         run(&TFormDesigner::DeleteSelection), selected},
        {"SelectAll", "-Edit", "Select A&ll", ShortCutOf('A', false, true, false), false,
         [this] {
             // Takes everything the root owns, non-visual components included, but not the root
             // itself.
             std::vector<TPersistent*> all;
             for (Integer i = 0; i < FDesigner->Root()->ComponentCount(); ++i)
                 all.push_back(FDesigner->Root()->Components(i));
             FDesigner->SetSelection(all);
             Sync();
         }},
        {"Align", "-Edit", "&Align to Grid", 0, true, [this] { AlignToGrid(); }, selected},
        {"Run", "Run", "&Run", ShortCutOf(VK_F1 + 8, false, false, false), true,
         [this] { RunForm(); }},
    };
}

// True when something besides the root form is selected; an empty selection gives false. It is the
// condition for Cut, Copy, Delete and Align.
bool TDesignerWindow::Selected() const {
    for (TPersistent* p : FDesigner->Selection())
        if (p != FDesigner->Root()) return true;
    return false;
}

// ---------------------------------------------------------------- following the designer

void TDesignerWindow::SetDocument(std::shared_ptr<TFormDesigner> Designer, const String& FileName) {
    // The old menu's clicks hold components of the old form, so it goes before that form can.
    FContextMenu.reset();
    // Both views let go of the old designer before the assignment below, which may destroy it.
    FSurfaceBox->SetDesigner(nullptr);
    FInspector->SetDesigner(nullptr);
    FDesigner = std::move(Designer);
    FFileName = FileName;
    // The state at this moment becomes the saved one, so a document starts out unmodified.
    FSavedModified = FDesigner->ModifiedCount();
    FSavedUndo = FDesigner->UndoStack().NextUndo();
    FSurfaceBox->SetDesigner(FDesigner.get());
    FInspector->SetDesigner(FDesigner.get());
    // An empty snapshot has a Modified of -1, so the Sync below sees a difference even if the new
    // designer's state resembles the old one's.
    FShown = {};
    // Forces a tree rebuild. New components could be allocated at the old addresses with the same
    // captions and pass for the nodes already shown.
    FTreeNodes.clear();
    Sync();
}

// Either difference counts. Saved at count 4 with step S next to undo, the form is modified once
// the count is 5 or a step other than S is next. The steps are compared by address only.
bool TDesignerWindow::IsModified() const {
    return FDesigner->ModifiedCount() != FSavedModified ||
           FDesigner->UndoStack().NextUndo() != FSavedUndo;
}

void TDesignerWindow::Sync() {
    if (FSyncing || !FDesigner) return;
    const TShown now{FDesigner->Selection(), FDesigner->ModifiedCount(),
                     FDesigner->UndoStack().NextUndo(), FDesigner->UndoStack().NextRedo()};
    // While the mouse drags on the form, the form and the status bar follow it;
    // the tree and the inspector follow once it is released.
    const bool dragging = Surface()->Pressed();
    // An unchanged snapshot still goes on when a drag has just ended. The last move stored its
    // snapshot and set FDeferred, so after the release the two are equal, yet the tree and the
    // inspector are still due.
    if (now == FShown && (!FDeferred || dragging)) return;
    // Filling the views can fire their change events, which lead back here or to TreeChange; the
    // flag makes both return at once.
    FSyncing = true;
    FShown = now;
    FSurfaceBox->Follow();
    Surface()->Invalidate();
    SyncStatus();
    FDeferred = dragging;
    if (dragging) {
        FSyncing = false;
        return;
    }
    SyncTree();
    FInspector->Reload();
    const String name = FFileName.empty() ? FDesigner->Root()->Name() : FFileName;
    SetCaption("Velta Designer - " + name + (IsModified() ? " *" : ""));
    FSyncing = false;
}

void TDesignerWindow::SyncTree() {
    std::vector<TStructureNode> nodes = FDesigner->StructureTree();
    // Rebuilding expands the whole tree, so it is done only when the structure differs; a mere
    // change of selection keeps the nodes the user has collapsed. The size test comes first
    // because std::equal here reads as many elements of FTreeNodes as nodes has.
    const bool same =
        nodes.size() == FTreeNodes.size() &&
        std::equal(nodes.begin(), nodes.end(), FTreeNodes.begin(),
                   [](const TStructureNode& A, const TStructureNode& B) {
                       return A.Level == B.Level && A.Item == B.Item && A.Caption == B.Caption;
                   });
    TTreeNodes& items = *FTree->Items();
    if (!same) {
        FTreeNodes = std::move(nodes);
        items.BeginUpdate();
        items.Clear();
        std::vector<TTreeNode*> parents;
        for (const TStructureNode& n : FTreeNodes) {
            // Cuts the path back to the node's ancestors, leaving its parent last. For levels 0,
            // 1, 1, 2 the third node cuts the path to the root, and the fourth keeps the root and
            // the third node, which becomes its parent. A level may exceed the one before it by at
            // most one.
            parents.resize(static_cast<std::size_t>(n.Level));
            TTreeNode* parent = parents.empty() ? nullptr : parents.back();
            parents.push_back(items.AddChildObject(parent, n.Caption, n.Item));
        }
        items.EndUpdate();
        FTree->FullExpand();
    }
    const std::vector<TPersistent*> selection = FDesigner->Selection();
    TPersistent* first = selection.empty() ? nullptr : selection.front();
    // The tree shows one selected node, so a multiple selection is represented by its first item.
    for (TTreeNode* n = items.GetFirstNode(); n; n = n->GetNext())
        if (n->Data() == first) {
            if (FTree->Selected() != n) FTree->Select(n);
            return;
        }
}

void TDesignerWindow::TreeChange() {
    TTreeNode* n = FTree->Selected();
    // Without the FSyncing test, SyncTree's own Select would come back here and reduce a multiple
    // selection to its first item.
    if (FSyncing || !n || !n->Data()) return;
    FDesigner->SetSelection({static_cast<TPersistent*>(n->Data())});
    Sync();
}

// A single control fills the name, position and size panels. A non-visual component leaves the
// last two blank, and a multiple selection shows only its count.
void TDesignerWindow::SyncStatus() {
    const std::vector<TPersistent*> selection = FDesigner->Selection();
    String what, at, size;
    if (selection.size() == 1) {
        auto* c = dynamic_cast<TComponent*>(selection.front());
        what = c ? c->Name() + ": " + c->ClassName() : String(selection.front()->ClassName());
        if (auto* control = dynamic_cast<TControl*>(selection.front())) {
            at = IntToStr(control->Left()) + ", " + IntToStr(control->Top());
            size = IntToStr(control->Width()) + " x " + IntToStr(control->Height());
        }
    } else if (!selection.empty()) {
        what = IntToStr(static_cast<Integer>(selection.size())) + " components selected";
    }
    TStatusPanels& p = *FStatusBar->Panels();
    p.Items(0)->SetText(what);
    p.Items(1)->SetText(at);
    p.Items(2)->SetText(size);
    p.Items(3)->SetText(IsModified() ? "Modified" : "");
    p.Items(4)->SetText(FFileName);
}

// ---------------------------------------------------------------- menus and keys

void TDesignerWindow::ShowContextMenu(TComponent* Component, const TPoint& ScreenPos) {
    std::unique_ptr<TPopupMenu> menu = FDesigner->ContextMenu(Component);
    // The menu's first items are taken to be the component editor's verbs; this count separates
    // them from the rest when the clicks are wrapped.
    const Integer verbs = FDesigner->ComponentEditor(Component)->GetVerbCount();
    IMenuItemPtr items = MenuItemIntf(menu->Items());
    items->AddItem("Align to Grid", 0, false, Component != FDesigner->Root(),
                   [this](TObject*) { AlignToGrid(); });
    items->AddItem("Tab Order...", 0, false, dynamic_cast<TControl*>(Component) != nullptr,
                   [this, Component](TObject*) { TabOrderDialog(Component); });
    // A verb is one undo step, as the designer records menu clicks; every
    // click shows what it changed.
    auto wrap = [this](auto& Self, TMenuItem* Item, bool Record) -> void {
        if (TNotifyEvent click = Item->OnClick()) {
            const String caption = Item->Caption();
            // The original handler and caption are copied, since SetOnClick replaces the handler
            // that is called from here.
            Item->SetOnClick([this, click, caption, Record](TObject* Sender) {
                if (Record)
                    FDesigner->RecordChange(caption, [&] { click(Sender); });
                else
                    click(Sender);
                Sync();
            });
        }
        for (Integer j = 0; j < Item->Count(); ++j)
            Self(Self, Item->Items(j), Record);
    };
    // With two verbs, items 0 and 1 are recorded and the rest just run. Align to Grid and Tab
    // Order record their own undo step, so wrapping them as well would nest one record in another.
    for (Integer i = 0; i < menu->Items()->Count(); ++i)
        wrap(wrap, menu->Items()->Items(i), i < verbs);
    // The last menu goes once the new one is made: its clicks may still run.
    FContextMenu = std::move(menu);
    FContextMenu->SetPopupComponent(Surface());
    FContextMenu->Popup(ScreenPos.X, ScreenPos.Y);
}

void TDesignerWindow::AlignToGrid() {
    // Adding half a step before the integer division rounds to the nearest grid line. With a grid
    // of 8, a Left of 11 gives 15 / 8 * 8 = 8 and a Left of 13 gives 17 / 8 * 8 = 16. The size is
    // kept, and the root is skipped.
    const Integer g = FDesigner->GridSize();
    FDesigner->RecordChange("Align to Grid", [&] {
        for (TPersistent* p : FDesigner->Selection())
            if (auto* c = dynamic_cast<TControl*>(p); c && c != FDesigner->Root())
                c->SetBounds((c->Left() + g / 2) / g * g, (c->Top() + g / 2) / g * g, c->Width(),
                             c->Height());
    });
    FDesigner->Modified();
    Sync();
}

void TDesignerWindow::TabOrderDialog(TComponent* Component) {
    auto* control = dynamic_cast<TControl*>(Component);
    auto* parent = dynamic_cast<TWinControl*>(Component);
    // A container with controls in it orders its own children; anything else orders the children
    // of its parent.
    if (!parent || parent->ControlCount() == 0) parent = control ? control->Parent() : nullptr;
    if (!parent) return;
    std::vector<TWinControl*> order;
    parent->GetTabOrderList(order);
    // The tab order list also reaches into nested containers, so only direct children are kept,
    // and of those only the ones the designed form owns.
    std::erase_if(order, [&](TWinControl* C) {
        return C->Parent() != parent || C->Owner() != FDesigner->Root();
    });
    // The dialog lives on the stack and owns its controls. The handlers may capture locals by
    // reference because ShowModal returns before those locals go.
    TForm dialog(nullptr);
    dialog.SetName("TabOrderDialog");
    dialog.SetCaption("Edit Tab Order");
    dialog.SetBorderStyle(TFormBorderStyle::bsDialog);
    dialog.SetPosition(TPosition::poMainFormCenter);
    dialog.SetBounds(0, 0, 360, 300);
    auto* list = new TListBox(&dialog);
    list->SetName("TabOrderList");
    list->SetBounds(8, 8, 250, 252);
    list->SetParent(&dialog);
    auto fill = [&] {
        const Integer at = list->ItemIndex();
        list->Items()->Clear();
        for (TWinControl* c : order)
            list->Items()->Add(c->Name() + ": " + c->ClassName());
        list->SetItemIndex(at);
    };
    fill();
    auto button = [&](const String& Name, const String& Caption, Integer Top) {
        auto* b = new TButton(&dialog);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->SetBounds(266, Top, 86, 26);
        b->SetParent(&dialog);
        return b;
    };
    auto move = [&](Integer By) {
        // With nothing selected i is -1 and the move is ignored, as is one past either end: in a
        // list of three, Down on index 2 gives j = 3.
        const Integer i = list->ItemIndex(), j = i + By;
        if (i < 0 || j < 0 || j >= static_cast<Integer>(order.size())) return;
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        fill();
        list->SetItemIndex(j);
    };
    button("UpButton", "&Up", 8)->SetOnClick([&](TObject*) { move(-1); });
    button("DownButton", "&Down", 40)->SetOnClick([&](TObject*) { move(1); });
    TButton* ok = button("OKButton", "OK", 202);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    TButton* cancel = button("CancelButton", "Cancel", 234);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    // Up and Down have only rearranged the local list, so leaving here on Cancel keeps the form
    // untouched.
    if (dialog.ShowModal() != mrOk) return;
    FDesigner->RecordChange("Tab Order", [&] {
        // Ascending order matters: setting a tab order moves the control among its siblings, so
        // each one lands behind those already placed.
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i]->SetTabOrder(static_cast<Integer>(i));
    });
    FDesigner->Modified();
    Sync();
}

bool TDesignerWindow::IsShortCut(Word Key, TShiftState Shift) {
    const bool typing = dynamic_cast<TCustomEdit*>(FocusedControl()) != nullptr;
    // The function keys (F9 runs, F10 selects the menu bar) are never a field's.
    const bool functionKey = Key >= VK_F1 && Key < VK_F1 + 24;
    // In an edit field, Ctrl+S still reaches the commands, while Ctrl+Z and plain characters stay
    // with the field.
    const bool editKey = !functionKey && (!Shift.Contains(TShiftStateFlag::ssCtrl) || Key == 'C' ||
                                          Key == 'V' || Key == 'X' || Key == 'Z' || Key == 'A');
    // Delete is the surface's own key: elsewhere it deletes text or nothing.
    if ((typing && editKey) || Key == VK_DELETE) return false;
    return inherited::IsShortCut(Key, Shift);
}

bool TDesignerWindow::CloseQuery() {
    // The copy is cleared only once the close is certain; a refusal by the base class or a
    // cancelled prompt leaves it in place.
    if (!inherited::CloseQuery() || !ConfirmDiscard()) return false;
    FSettings.ClearAutosave();
    return true;
}

void TDesignerWindow::FillRecent() {
    TMenuItem* reopen = FCommands->Item("Reopen");
    reopen->Clear();
    for (const String& f : FSettings.Recent()) {
        auto* item = new TMenuItem(reopen->Owner());
        item->SetCaption(f);
        // The file name is captured by value, as the click comes long after the loop has ended.
        item->SetOnClick([this, f](TObject*) { OpenForm(f); });
        reopen->Add(item);
    }
    // An empty list leaves Reopen disabled.
    reopen->SetEnabled(reopen->Count() > 0);
}

} // namespace designer
