/*
 * Lists the editors of the chosen objects as rows, finds one by its path, and runs changes made
 * through it as undo commands. Rows builds a fresh list on each call and Find searches it, so
 * SetValue and Edit look their editor up anew. SetValue captures each component's state before and
 * after the change and pushes the two together, while Edit leaves the recording to
 * FDesigner.RecordChange.
 */
#include "designide/PropertySheet.h"

#include "designide/FormDesigner.h"
#include "vcl/Graphics.h"

#include <algorithm>

namespace vcl {

namespace {

using enum TPropertyAttribute;

// Sub-properties of sub-properties stop somewhere: a font of a font of ...
constexpr Integer MaxLevel = 4;

void AddRows(std::vector<TPropertySheetRow>& Rows, const IPropertyPtr& Editor, const String& Prefix,
             Integer Level) {
    const String path = Prefix.empty() ? Editor->GetName() : Prefix + "." + Editor->GetName();
    Rows.push_back({path, Level, Editor});
    // Rows run from level 0 to 4: an editor at level 4 is listed but not expanded, which ends the
    // recursion for properties that nest without end.
    if (Level < MaxLevel && Editor->GetAttributes().Contains(paSubProperties))
        Editor->GetProperties(
            [&](const IPropertyPtr& Sub) { AddRows(Rows, Sub, path, Level + 1); });
}

} // namespace

std::vector<TPersistent*> TPropertySheet::Targets(const std::vector<TPersistent*>& Items) const {
    return Items.empty() ? FDesigner.Selection() : Items;
}

std::vector<TPropertySheetRow> TPropertySheet::Rows(const std::vector<TPersistent*>& Items,
                                                    bool Events) {
    auto list = CreateSelectionList();
    for (TPersistent* p : Targets(Items))
        list->Add(p);
    std::vector<TPropertySheetRow> rows;
    if (list->Count() == 0) return rows;
    GetComponentProperties(list, Events ? tkMethods() : tkProperties(),
                           FDesigner.shared_from_this(),
                           [&](const IPropertyPtr& P) { AddRows(rows, P, {}, 0); });
    return rows;
}

IPropertyPtr TPropertySheet::Find(const std::vector<TPersistent*>& Items, const String& Path) {
    // Properties are searched before events, so a property wins when both have the path; SameText
    // ignores case.
    for (bool events : {false, true})
        for (const TPropertySheetRow& r : Rows(Items, events))
            if (SameText(r.Path, Path)) return r.Editor;
    throw EPropertyError("Unknown property: '" + Path + "'");
}

std::vector<String> TPropertySheet::Values(const IPropertyPtr& Editor) {
    std::vector<String> values;
    Editor->GetValues([&](const String& S) { values.push_back(S); });
    // The stable sort keeps the editor's order for values that differ only in case.
    if (Editor->GetAttributes().Contains(paSortList))
        std::stable_sort(values.begin(), values.end(),
                         [](const String& A, const String& B) { return CompareText(A, B) < 0; });
    return values;
}

void TPropertySheet::SetValue(const std::vector<TPersistent*>& Items, const String& Path,
                              const String& Value, bool Typing) {
    // Fixed once, so the lookup and the captures work on the same objects even if the selection
    // changes meanwhile.
    const std::vector<TPersistent*> targets = Targets(Items);
    IPropertyPtr editor = Find(targets, Path);
    std::vector<TComponent*> components;
    for (TPersistent* p : targets)
        if (auto* c = dynamic_cast<TComponent*>(p)) components.push_back(c);
    std::vector<TPropertyCommand::TState> before, after;
    for (TComponent* c : components)
        before.push_back(TPropertyCommand::Capture(FDesigner, c, Path));
    editor->SetValue(Value);
    // This comes before the second capture, so that what these calls alter in the property is part
    // of the after state.
    for (TComponent* c : components) {
        KeepOwnSize(c);
        KeepOwnLayout(c, Path);
    }
    bool changed = false;
    for (TComponent* c : components) {
        after.push_back(TPropertyCommand::Capture(FDesigner, c, Path));
        // after has just grown, so its last index picks the same component's before state; when no
        // text differs, no command is pushed.
        changed = changed || after.back().Text != before[after.size() - 1].Text;
    }
    // A renamed component is found by its new name before and by its old one after.
    if (SameText(Path, "Name"))
        for (std::size_t i = 0; i < before.size(); ++i)
            std::swap(before[i].Component, after[i].Component);
    if (changed)
        FDesigner.Push(std::make_unique<TPropertyCommand>("Set " + Path, std::move(before),
                                                          std::move(after), Typing));
}

void TPropertySheet::Edit(const std::vector<TPersistent*>& Items, const String& Path) {
    // Looked up outside the recorded action, so an unknown path raises before recording starts.
    IPropertyPtr editor = Find(Targets(Items), Path);
    FDesigner.RecordChange("Edit " + Path, [&] { editor->Edit(); });
}

Integer TPropertySheet::RowHeight(TCanvas* Canvas) { return Canvas->TextHeight("Wg") + 3; }

TSize TPropertySheet::MeasureValue(const IPropertyPtr& Editor, const String& Value, TCanvas* Canvas,
                                   TSize& Proposed) {
    // Proposed hands the caller the inspector's own size; only the copy goes to the editor, which
    // may change it.
    Proposed = {Canvas->TextWidth(Value), RowHeight(Canvas)};
    TSize size = Proposed;
    if (auto drawing = std::dynamic_pointer_cast<ICustomPropertyListDrawing>(Editor)) {
        drawing->ListMeasureWidth(Value, Canvas, size.cx);
        drawing->ListMeasureHeight(Value, Canvas, size.cy);
    }
    return size;
}

void TPropertySheet::DrawValue(const IPropertyPtr& Editor, const String& Value, TCanvas* Canvas,
                               const TRect& Rect, bool Selected) {
    if (auto drawing = std::dynamic_pointer_cast<ICustomPropertyListDrawing>(Editor))
        drawing->ListDrawValue(Value, Canvas, Rect, Selected);
    else
        DefaultPropertyListDrawValue(Value, Canvas, Rect, Selected);
}

} // namespace vcl
