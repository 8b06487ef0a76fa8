/*
 * Runs designer changes backwards and forwards. The undo stack moves commands between a done and
 * an undone list, and the commands put recorded property text, bounds, component text or the whole
 * root text back through the designer. Components are looked up by path at the moment of use, so a
 * command still works after its objects were deleted and built again. A new command can be folded
 * into the last one when both have the same targets, which turns a run of small changes into one
 * undo step; sealing the stack prevents that.
 */
#include "designide/DesignCommands.h"

#include "designide/FormDesigner.h"
#include "vcl/Controls.h"

namespace vcl {

namespace {

// The object that holds the last property of Path (Font of Font.Size) and that
// property; null when the path leads nowhere.
std::pair<TObject*, PPropInfo> Resolve(TObject* Instance, const String& Path) {
    // Font.Size takes two rounds: the first finds Font, steps into its object and sets pos to 5;
    // the second finds Size, sees no further dot and returns it with the Font object. A null
    // sub-object makes the next round return a null property.
    std::size_t pos = 0;
    for (;;) {
        const std::size_t dot = Path.find('.', pos);
        const String name = Path.substr(pos, dot == String::npos ? String::npos : dot - pos);
        PPropInfo p = Instance ? GetPropInfo(Instance, name) : nullptr;
        if (!p || dot == String::npos) return {Instance, p};
        Instance = GetObjectProp(Instance, name);
        pos = dot + 1;
    }
}

} // namespace

// ---------------------------------------------------------------- TPropertyCommand

TPropertyCommand::TState TPropertyCommand::Capture(TFormDesigner& Designer, TComponent* Component,
                                                   const String& Path) {
    // Each failed read cuts the last segment, so the loop ends either at a readable property or by
    // rethrowing once no dot is left. The state records the shortened path, which is the one Apply
    // later writes to.
    String path = Path;
    for (;;) {
        try {
            return {Designer.PathOf(Component), path,
                    GetPropText(Component, path, Designer.Root())};
        } catch (const EPropertyError&) {
            const std::size_t dot = path.rfind('.');
            if (dot == String::npos) throw;
            path.resize(dot);
        }
    }
}

void TPropertyCommand::Apply(TFormDesigner& Designer, const std::vector<TState>& States) {
    for (const TState& s : States) {
        TComponent* c = Designer.FindComponentPath(s.Component);
        // A component whose path finds nothing is skipped, and the remaining states are still
        // applied.
        if (!c) continue;
        auto [owner, prop] = Resolve(c, s.Path);
        if (prop && prop->PropType->Kind == TTypeKind::tkMethod) {
            // Handlers of a designed form exist only as names.
            const bool none = s.Text.empty() || SameText(s.Text, "nil");
            // The event is set on the object that directly holds it, hence the resolved owner;
            // SetPropText below takes the component and the full path instead.
            SetMethodProp(owner, prop->Name,
                          none ? TMethod{} : Designer.CreateMethod(s.Text, prop->PropType));
        } else {
            SetPropText(c, s.Path, s.Text, Designer.Root());
        }
        KeepOwnSize(c);
        KeepOwnLayout(c, s.Path);
    }
}

// Only the after values move over. Typing A and then AB gives a first command from empty to A and
// a second from A to AB; merged, it runs from empty to AB, and one Undo removes both keystrokes.
bool TPropertyCommand::MergeWith(const TDesignCommand& Next) {
    auto* next = dynamic_cast<const TPropertyCommand*>(&Next);
    if (!FMergeable || !next || !next->FMergeable || next->FBefore.size() != FAfter.size())
        return false;
    for (std::size_t i = 0; i < FAfter.size(); ++i)
        if (FAfter[i].Component != next->FBefore[i].Component ||
            FAfter[i].Path != next->FBefore[i].Path)
            return false;
    FAfter = next->FAfter;
    return true;
}

// ---------------------------------------------------------------- TBoundsCommand

bool TBoundsCommand::MergeWith(const TDesignCommand& Next) {
    auto* next = dynamic_cast<const TBoundsCommand*>(&Next);
    if (!FMergeable || !next || !next->FMergeable || next->Text() != Text() ||
        next->FStates.size() != FStates.size())
        return false;
    // All components are compared before an After is changed, so a refused merge leaves this
    // command as it was.
    for (std::size_t i = 0; i < FStates.size(); ++i)
        if (FStates[i].Component != next->FStates[i].Component) return false;
    for (std::size_t i = 0; i < FStates.size(); ++i)
        FStates[i].After = next->FStates[i].After;
    return true;
}

void TBoundsCommand::Apply(TFormDesigner& Designer, bool After) {
    for (const TState& s : FStates)
        if (auto* c = dynamic_cast<TControl*>(Designer.FindComponentPath(s.Component))) {
            const TRect& r = After ? s.After : s.Before;
            c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        }
}

// ---------------------------------------------------------------- TInsertCommand

void TInsertCommand::Insert(TFormDesigner& Designer) {
    // The last argument turns renaming off: the components must come back under their recorded
    // names, or Remove would not find them by path.
    for (const TGroup& g : FGroups)
        Designer.InsertText(
            g.Text, dynamic_cast<TWinControl*>(Designer.FindComponentPath(g.Parent)), false);
}

void TInsertCommand::Remove(TFormDesigner& Designer) {
    std::vector<TComponent*> components;
    for (const TGroup& g : FGroups)
        for (const String& name : g.Names)
            if (TComponent* c = Designer.FindComponentPath(name)) components.push_back(c);
    Designer.DeleteComponents(components);
}

// ---------------------------------------------------------------- TRootTextCommand

void TRootTextCommand::Undo(TFormDesigner& Designer) { Designer.RestoreRootText(FBefore); }
void TRootTextCommand::Redo(TFormDesigner& Designer) { Designer.RestoreRootText(FAfter); }

// ---------------------------------------------------------------- TUndoStack

void TUndoStack::Push(std::unique_ptr<TDesignCommand> Command) {
    // What could be redone is dropped even when the command is merged below, since the root no
    // longer matches the state those commands started from.
    FUndone.clear();
    if (!FSealed && !FDone.empty() && FDone.back()->MergeWith(*Command)) return;
    FDone.push_back(std::move(Command));
    FSealed = false;
}

void TUndoStack::Undo(TFormDesigner& Designer) {
    if (FDone.empty()) return;
    std::unique_ptr<TDesignCommand> c = std::move(FDone.back());
    FDone.pop_back();
    c->Undo(Designer);
    FUndone.push_back(std::move(c));
    // After undoing the second of two moves, the first is on top again; without the seal a new
    // move could merge into it and lose its own undo step.
    FSealed = true;
}

void TUndoStack::Redo(TFormDesigner& Designer) {
    if (FUndone.empty()) return;
    std::unique_ptr<TDesignCommand> c = std::move(FUndone.back());
    FUndone.pop_back();
    c->Redo(Designer);
    FDone.push_back(std::move(c));
    FSealed = true;
}

void TUndoStack::Clear() {
    FDone.clear();
    FUndone.clear();
    FSealed = false;
}

} // namespace vcl
