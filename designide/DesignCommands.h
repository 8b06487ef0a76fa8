// The designer's undo commands: every change of a designed root is one command
// object that can undo and redo itself. Commands find components again by their
// path (names), never by pointer: undoing a deletion makes new objects.
#pragma once

#include "vcl/Classes.h"

#include <memory>
#include <vector>

namespace vcl {

class TFormDesigner;

class TDesignCommand {
public:
    explicit TDesignCommand(String AText) : FText(std::move(AText)) {}
    virtual ~TDesignCommand() = default;
    virtual void Undo(TFormDesigner& Designer) = 0;
    virtual void Redo(TFormDesigner& Designer) = 0;
    // Takes Next into this command (a further move of the same selection); true
    // when it did, so Next is dropped.
    virtual bool MergeWith(const TDesignCommand& /*Next*/) { return false; }
    // What the command did, as an Undo menu item names it ("Move", "Set Caption").
    const String& Text() const { return FText; }

private:
    String FText;
};

// A property of one or several components: each keeps its own old and new value,
// so a change of one part of a value (Font.Size, Left) on a multi-selection
// leaves the other parts of each component as they were.
class TPropertyCommand : public TDesignCommand {
public:
    struct TState {
        String Component; // path of the component
        String Path;      // property path on it: Font.Size
        String Text;      // the value in the form's syntax (events: a method name)
    };
    // Mergeable: typed live, so that the next keystroke on the same property joins it.
    TPropertyCommand(String AText, std::vector<TState> Before, std::vector<TState> After,
                     bool Mergeable = false)
        : TDesignCommand(std::move(AText)), FBefore(std::move(Before)), FAfter(std::move(After)),
          FMergeable(Mergeable) {}
    void Undo(TFormDesigner& Designer) override { Apply(Designer, FBefore); }
    void Redo(TFormDesigner& Designer) override { Apply(Designer, FAfter); }
    bool MergeWith(const TDesignCommand& Next) override;

    // The state of property Path of Component; a path a sub-property editor
    // makes up (Font.Style.fsBold) is taken at its property (Font.Style).
    static TState Capture(TFormDesigner& Designer, TComponent* Component, const String& Path);

private:
    static void Apply(TFormDesigner& Designer, const std::vector<TState>& States);
    std::vector<TState> FBefore, FAfter;
    bool FMergeable;
};

// Bounds of controls; consecutive moves and sizings of the same controls merge.
class TBoundsCommand : public TDesignCommand {
public:
    struct TState {
        String Component;
        TRect Before, After;
    };
    TBoundsCommand(String AText, std::vector<TState> States, bool Mergeable)
        : TDesignCommand(std::move(AText)), FStates(std::move(States)), FMergeable(Mergeable) {}
    void Undo(TFormDesigner& Designer) override { Apply(Designer, false); }
    void Redo(TFormDesigner& Designer) override { Apply(Designer, true); }
    bool MergeWith(const TDesignCommand& Next) override;

private:
    void Apply(TFormDesigner& Designer, bool After);
    std::vector<TState> FStates;
    bool FMergeable;
};

// Components inserted (dropped, pasted) or, with Insert false, deleted: for each
// parent, its path, the components' text and their paths.
class TInsertCommand : public TDesignCommand {
public:
    struct TGroup {
        String Parent;
        String Text;
        std::vector<String> Names;
    };
    TInsertCommand(String AText, std::vector<TGroup> Groups, bool AInsert)
        : TDesignCommand(std::move(AText)), FGroups(std::move(Groups)), FInsert(AInsert) {}
    void Undo(TFormDesigner& Designer) override { FInsert ? Remove(Designer) : Insert(Designer); }
    void Redo(TFormDesigner& Designer) override { FInsert ? Insert(Designer) : Remove(Designer); }

private:
    void Insert(TFormDesigner& Designer);
    void Remove(TFormDesigner& Designer);
    std::vector<TGroup> FGroups;
    bool FInsert;
};

// Whatever an editor's dialog or verb did: the root's text before and after.
class TRootTextCommand : public TDesignCommand {
public:
    TRootTextCommand(String AText, String ABefore, String AAfter)
        : TDesignCommand(std::move(AText)), FBefore(std::move(ABefore)), FAfter(std::move(AAfter)) {
    }
    void Undo(TFormDesigner& Designer) override;
    void Redo(TFormDesigner& Designer) override;

private:
    String FBefore, FAfter;
};

// Done and undone commands. Pushing drops what could be redone.
class TUndoStack {
public:
    void Push(std::unique_ptr<TDesignCommand> Command);
    bool CanUndo() const { return !FDone.empty(); }
    bool CanRedo() const { return !FUndone.empty(); }
    // The command the next Undo or Redo runs; null when none.
    const TDesignCommand* NextUndo() const { return FDone.empty() ? nullptr : FDone.back().get(); }
    const TDesignCommand* NextRedo() const {
        return FUndone.empty() ? nullptr : FUndone.back().get();
    }
    void Undo(TFormDesigner& Designer);
    void Redo(TFormDesigner& Designer);
    // Ends merging: the next move starts a command of its own.
    void Seal() { FSealed = true; }
    void Clear();

private:
    std::vector<std::unique_ptr<TDesignCommand>> FDone, FUndone;
    bool FSealed = false;
};

} // namespace vcl
