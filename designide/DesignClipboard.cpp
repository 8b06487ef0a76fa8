// The designer's text operations: components to text (clipboard, undo) and back,
// deleting, and restoring the whole root from its text.
#include "designide/FormDesigner.h"

#include "vcl/backend/WindowSystem.h"
#include "vcl/classes/KeptState.h"

#include <algorithm>
#include <set>

namespace vcl {

namespace {

// The component a selected object belongs to: itself, or the owner of a
// sub-object or collection item.
TComponent* ComponentOf(TPersistent* P) {
    while (P && !dynamic_cast<TComponent*>(P))
        P = P->GetOwner();
    return static_cast<TComponent*>(P);
}

void AddOwned(TComponent* C, std::set<TComponent*>& Into) {
    Into.insert(C);
    for (Integer i = 0; i < C->ComponentCount(); ++i)
        AddOwned(C->Components(i), Into);
}

struct TLine {
    std::size_t Indent;
    String Text; // without the indent
};

std::vector<TLine> SplitLines(const String& Text) {
    std::vector<TLine> lines;
    std::size_t pos = 0;
    while (pos < Text.size()) {
        std::size_t end = Text.find('\n', pos);
        if (end == String::npos) end = Text.size();
        String line = Text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == String::npos) continue;
        lines.push_back({indent, line.substr(indent)});
    }
    return lines;
}

// "object Name: TClass" (or inherited, inline): the name and the class.
bool ParseHeader(const String& Line, String& Keyword, String& Name, String& Class) {
    const std::size_t space = Line.find(' ');
    if (space == String::npos) return false;
    Keyword = Line.substr(0, space);
    if (Keyword != "object" && Keyword != "inherited" && Keyword != "inline") return false;
    const std::size_t colon = Line.find(':', space);
    if (colon == String::npos) return false;
    Name = Trim(Line.substr(space + 1, colon - space - 1));
    Class = Trim(Line.substr(colon + 1));
    if (const std::size_t bracket = Class.find(' '); bracket != String::npos) Class.resize(bracket);
    return !Name.empty();
}

String JoinLines(const std::vector<TLine>& Lines) {
    String text;
    for (const TLine& l : Lines)
        text += String(l.Indent, ' ') + l.Text + "\n";
    return text;
}

// The name the designer gives a component of class Class: "TGadget" gives "Gadget".
String BaseNameOf(const String& Class) {
    return Class.size() > 1 && (Class[0] == 'T' || Class[0] == 't') ? Class.substr(1) : Class;
}

// What the keeping reader kept on Object and its sub-objects: a root read again
// into itself would have it twice.
void ForgetKept(TPersistent* Object) {
    if (TKeptState* kept = Object->KeptState()) {
        kept->Properties.clear();
        kept->Spellings.clear();
    }
    for (const TPropInfo& p : Object->ClassType()->Properties) {
        if (p.PropType->Kind != TTypeKind::tkClass) continue;
        auto* sub = dynamic_cast<TPersistent*>(std::get<TObject*>(p.Get(Object)));
        if (sub && !dynamic_cast<TComponent*>(sub)) ForgetKept(sub);
    }
}

} // namespace

String TFormDesigner::ClipboardTextOf(const std::vector<TComponent*>& Components) const {
    // Each component's block of the root's text: it holds its children, which
    // the root owns and so would be missing from the component's own text.
    const std::vector<TLine> lines = SplitLines(RootText());
    String text;
    for (TComponent* c : Components) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            String keyword, name, cls;
            if (!ParseHeader(lines[i].Text, keyword, name, cls) || !SameText(name, c->Name()) ||
                !SameText(cls, c->ClassName()))
                continue;
            const std::size_t indent = lines[i].Indent;
            for (std::size_t j = i; j < lines.size(); ++j) {
                text +=
                    String(lines[j].Indent - indent, ' ') +
                    (j == i && keyword != "object" ? "object" + lines[j].Text.substr(keyword.size())
                                                   : lines[j].Text) +
                    "\n";
                if (j > i && lines[j].Indent == indent && lines[j].Text == "end") break;
            }
            break;
        }
    }
    return text;
}

std::vector<TComponent*> TFormDesigner::InsertText(const String& Text, TWinControl* Parent,
                                                   bool Rename) {
    std::vector<TLine> lines = SplitLines(Text);
    // The names the text brings, renamed where the root has them already.
    std::set<String> taken;
    for (Integer i = 0; i < FRoot->ComponentCount(); ++i)
        taken.insert(UpperCase(FRoot->Components(i)->Name()));
    taken.insert(UpperCase(FRoot->Name()));
    std::vector<String> topNames;
    const std::size_t topIndent = lines.empty() ? 0 : lines.front().Indent;
    for (TLine& l : lines) {
        String keyword, name, cls;
        if (!ParseHeader(l.Text, keyword, name, cls)) continue;
        if (keyword != "object")
            throw EComponentError("Cannot paste '" + l.Text + "': only new components paste");
        if (Rename && taken.count(UpperCase(name))) {
            const String base = BaseNameOf(cls);
            for (Integer n = 1;; ++n)
                if (!taken.count(UpperCase(base + IntToStr(n)))) {
                    name = base + IntToStr(n);
                    break;
                }
            l.Text = "object " + name + ": " + cls;
        }
        taken.insert(UpperCase(name));
        if (l.Indent == topIndent) topNames.push_back(name);
    }

    // The text is read into the root through the chain of its containers down
    // to Parent, which the reader takes as they are.
    std::vector<TControl*> chain;
    for (TControl* c = Parent; c && c != FRoot && c != FForm; c = c->Parent())
        chain.insert(chain.begin(), c);
    String wrapped = "object " + FRoot->Name() + ": " + FRoot->ClassName() + "\n";
    for (TControl* c : chain)
        wrapped += "object " + c->Name() + ": " + c->ClassName() + "\n";
    wrapped += JoinLines(lines);
    for (std::size_t i = 0; i <= chain.size(); ++i)
        wrapped += "end\n";
    ReadComponentText(FRoot, wrapped, "clipboard", TFormReadMode::rmKeep);

    std::vector<TComponent*> made;
    for (const String& name : topNames)
        if (TComponent* c = FRoot->FindComponent(name)) made.push_back(c);
    for (TComponent* c : made)
        c->SetDesigning(true);
    // Children of a frame root are the frame's; a host form takes the rest.
    if (FHostForm)
        for (TComponent* c : made)
            if (auto* control = dynamic_cast<TControl*>(c); control && !control->Parent())
                control->SetParent(static_cast<TWinControl*>(dynamic_cast<TControl*>(FRoot)));
    for (TComponent* c : made)
        NoteMethods(c);
    return made;
}

void TFormDesigner::RestoreRootText(const String& Text) {
    FSelection.clear();
    FRoot->DestroyComponents();
    ForgetKept(FRoot);
    ReadComponentText(FRoot, Text, FRoot->Name(), TFormReadMode::rmKeep);
    FRoot->SetDesigning(true);
    NoteMethods(FRoot);
    FSelection = {FRoot};
}

void TFormDesigner::DeleteComponents(const std::vector<TComponent*>& Components) {
    // By path, one at a time: deleting a container takes its children with it.
    std::vector<String> paths;
    for (TComponent* c : Components)
        if (c && c != FRoot) paths.push_back(PathOf(c));
    // What goes with them leaves the selection too, whether or not its owner
    // tells the designer (a frame root does not): asked while all is alive.
    std::vector<std::pair<TPersistent*, TComponent*>> held;
    for (TPersistent* p : FSelection)
        held.emplace_back(p, ComponentOf(p));
    for (const String& path : paths)
        if (TComponent* c = FindComponentPath(path)) delete c;
    std::set<TComponent*> alive;
    AddOwned(FRoot, alive);
    FSelection.clear();
    for (const auto& [p, owner] : held)
        if (alive.contains(owner)) FSelection.push_back(p);
    if (FSelection.empty()) FSelection = {FRoot};
}

// ---------------------------------------------------------------- clipboard

void TFormDesigner::CopySelection() {
    std::vector<TComponent*> components;
    for (TPersistent* p : FSelection)
        if (auto* c = dynamic_cast<TComponent*>(p); c && c != FRoot) components.push_back(c);
    if (components.empty()) return;
    CurrentWindowSystem().SetClipboardText(ClipboardTextOf(components));
}

void TFormDesigner::CutSelection() {
    CopySelection();
    DeleteSelection();
}

TWinControl* TFormDesigner::PasteParent() const {
    TWinControl* base = Surface();
    if (FSelection.size() != 1) return base;
    if (auto* w = dynamic_cast<TWinControl*>(FSelection.front());
        w && w != FRoot && w->ControlStyle().Contains(TControlStyleFlag::csAcceptsControls))
        return w;
    if (auto* c = dynamic_cast<TControl*>(FSelection.front()); c && c != FRoot && c->Parent())
        return c->Parent();
    return base;
}

void TFormDesigner::Paste() {
    const String text = CurrentWindowSystem().ClipboardText();
    if (Trim(text).empty()) return;
    TWinControl* parent = PasteParent();
    const std::vector<TComponent*> made = InsertText(text, parent, true);
    if (made.empty()) return;
    // A pasted control takes the focus last in its new parent, as a dropped one
    // does; the copied TabOrder belongs to the old place.
    for (TComponent* c : made)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Parent())
            w->SetTabOrder(w->Parent()->ControlCount());
    std::vector<String> names;
    for (TComponent* c : made)
        names.push_back(PathOf(c));
    Push(std::make_unique<TInsertCommand>(
        "Paste",
        std::vector<TInsertCommand::TGroup>{{PathOf(parent), ClipboardTextOf(made), names}}, true));
    SetSelection(std::vector<TPersistent*>(made.begin(), made.end()));
}

void TFormDesigner::DeleteSelection() {
    // Grouped by parent, so undo puts each back where it was.
    std::vector<TInsertCommand::TGroup> groups;
    std::vector<TComponent*> doomed;
    for (TPersistent* p : FSelection) {
        auto* c = dynamic_cast<TComponent*>(p);
        if (!c || c == FRoot) continue;
        // A child of another selected component goes with it.
        auto* control = dynamic_cast<TControl*>(c);
        bool inside = false;
        for (TControl* up = control ? control->Parent() : nullptr; up; up = up->Parent())
            inside =
                inside || std::find(FSelection.begin(), FSelection.end(), up) != FSelection.end();
        if (inside) continue;
        const String parent = control && control->Parent() ? PathOf(control->Parent()) : String();
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const TInsertCommand::TGroup& G) { return G.Parent == parent; });
        if (g == groups.end()) g = groups.insert(groups.end(), {parent, {}, {}});
        g->Text += ClipboardTextOf({c});
        g->Names.push_back(PathOf(c));
        doomed.push_back(c);
    }
    if (doomed.empty()) return;
    DeleteComponents(doomed);
    Push(std::make_unique<TInsertCommand>("Delete", std::move(groups), false));
}

} // namespace vcl
