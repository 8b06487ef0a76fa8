/*
 * Lets a live component tree be edited as a document. Attach takes a root, puts a control or data
 * module on a host form and hooks the designer into the form, so that mouse and key messages come
 * to IsDesignMsg. From there clicks set the selection, while drags and arrow keys go through
 * ChangeBounds. Drops and changes of bounds act on the components first, then go into the undo
 * list, and Modified follows. Those commands name components by owner path; the selection holds
 * plain pointers, which Notification clears of removed components.
 */
#include "designide/FormDesigner.h"

#include "designide/DesignPackages.h"
#include "designide/TreeIntf.h"
#include "vcl/StdCtrls.h"
#include "vcl/backend/WindowSystem.h"
#include "vcl/classes/FormReader.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vcl {

namespace {

// TButton gives Button, from which UniqueName makes Button1. A class named just T keeps its name,
// as nothing would be left.
String BaseNameOf(TClass C) {
    String name = C->Name;
    if (name.size() > 1 && (name[0] == 'T' || name[0] == 't')) name.erase(0, 1);
    return name;
}

bool IsStringKind(TTypeKind Kind) {
    using enum TTypeKind;
    return Kind == tkString || Kind == tkLString || Kind == tkWString || Kind == tkUString;
}

bool IsArrow(Word Key) {
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

} // namespace

// ---------------------------------------------------------------- making

std::shared_ptr<TFormDesigner> TFormDesigner::Create(std::unique_ptr<TComponent> Root) {
    RegisterStandardPages();
    // Held by a shared_ptr from the start, because ComponentEditor calls shared_from_this.
    std::shared_ptr<TFormDesigner> d(new TFormDesigner());
    d->Attach(std::move(Root));
    return d;
}

std::shared_ptr<TFormDesigner> TFormDesigner::CreateNew() {
    // A form of the application's own class, whose code is not here yet.
    auto form = std::make_unique<TApplicationForm>(nullptr);
    form->StandFor(ClassOf<TApplicationForm>(), "TForm1");
    form->SetName("Form1");
    form->SetCaption("Form1");
    form->SetBounds(0, 0, 480, 320);
    return Create(std::move(form));
}

namespace {

// Components take the designing state from their owner as they are made.
template <class F> std::unique_ptr<TComponent> ReadDesigning(F Read) {
    // The temporary owner is there only to pass on the designing state. If Read raises, the owner
    // destroys the components it has by then; if it succeeds, the root must leave before the owner
    // goes out of scope, or it would be destroyed with it.
    TComponent owner(nullptr);
    owner.SetDesigning(true);
    std::unique_ptr<TComponent> root(Read(&owner));
    owner.RemoveComponent(root.get());
    return root;
}

} // namespace

std::shared_ptr<TFormDesigner> TFormDesigner::Open(const String& FileName) {
    return Create(ReadDesigning([&](TComponent* Owner) {
        return ReadComponentFile(FileName, Owner, TFormReadMode::rmKeep);
    }));
}

std::unique_ptr<TComponent> TFormDesigner::ReadDesigned(const String& Text,
                                                        const String& FileName) {
    return ReadDesigning([&](TComponent* Owner) {
        return ReadComponentText(Text, FileName, Owner, TFormReadMode::rmKeep);
    });
}

// The order of the tests matters: a form is a control too, but must be its own surface and not the
// child of a host. When the kind of root is refused, ownership has not been taken yet, and Root is
// freed with the parameter.
void TFormDesigner::Attach(std::unique_ptr<TComponent> Root) {
    FRoot = Root.get();
    if (auto* form = dynamic_cast<TCustomForm*>(FRoot)) {
        FForm = form;
    } else if (auto* control = dynamic_cast<TControl*>(FRoot)) {
        // A frame or another control shows in a form of its size.
        FHostForm = std::make_unique<TForm>(nullptr);
        FForm = FHostForm.get();
        FForm->SetCaption(FRoot->Name());
        FForm->SetBounds(0, 0, control->Left() + control->Width(),
                         control->Top() + control->Height());
        control->SetParent(FForm);
    } else if (auto* module = dynamic_cast<TDataModule*>(FRoot)) {
        // A data module's components show on a surface of its designed size.
        FHostForm = std::make_unique<TForm>(nullptr);
        FForm = FHostForm.get();
        FForm->SetCaption(FRoot->Name());
        FForm->SetBounds(0, 0, module->Width(), module->Height());
    } else {
        throw EInvalidOperation("The designer designs forms, controls and data modules, not a " +
                                String(FRoot->ClassName()));
    }
    FOwnedRoot = std::move(Root);
    FRoot->SetDesigning(true);
    FForm->SetDesigning(true);
    // The form only points at its designer: the designer owns the form, and
    // an owning pointer back would keep both alive for ever.
    FForm->SetDesigner(
        IDesignerHookPtr(std::shared_ptr<void>(), static_cast<IDesignerHook*>(this)));
    FInspector = std::make_unique<TPropertySheet>(*this);
    FSelection = {FRoot};
    NoteMethods(FRoot);
    AddDesignedRoot(FRoot);
}

TFormDesigner::~TFormDesigner() {
    RemoveDesignedRoot(FRoot);
    // Cut before the components go, so that their destruction does not call back into a designer
    // that is itself being destroyed. FForm is null when Attach refused the root.
    if (FForm) FForm->SetDesigner(nullptr);
    FSelection.clear();
    // The root before its host form, which would destroy it as a child.
    FOwnedRoot.reset();
    FHostForm.reset();
}

// ---------------------------------------------------------------- palette

std::vector<TPalettePage> TFormDesigner::Palette() {
    RegisterStandardPages();
    return DesignRegistry().Pages();
}

TClass TFormDesigner::PaletteClass(const String& ClassName) {
    for (const TPalettePage& p : Palette())
        for (TClass c : p.Classes)
            if (SameText(c->Name, ClassName)) return c;
    return nullptr;
}

// P is relative to Parent, or to the surface when Parent is null. The component goes into the
// innermost container at P, and P is converted to match: dropped at (53, 37) over a panel at (20,
// 10), it lands at (33, 27), or with a grid of 8 at (32, 24). Width and height 0 keep the size the
// component is made with.
TComponent* TFormDesigner::DropComponent(TClass AClass, const TPoint& P, TWinControl* Parent) {
    if (!AClass || !DesignRegistry().IsRegistered(AClass))
        throw EComponentError(String("Class ") + (AClass ? AClass->Name : String("?")) +
                              " is not on the palette");
    TWinControl* base = Parent ? Parent : Surface();
    TWinControl* container = ContainerAt(base, P);
    TPoint at = P;
    for (TControl* c = container; c && c != base; c = c->Parent())
        at = {at.X - c->Left(), at.Y - c->Top()};
    if (FSnapToGrid) at = {at.X / FGridSize * FGridSize, at.Y / FGridSize * FGridSize};
    TComponent* c = CreateComponent(AClass, container, at.X, at.Y, 0, 0);
    Push(std::make_unique<TInsertCommand>(
        "Drop " + c->Name(),
        std::vector<TInsertCommand::TGroup>{{PathOf(container), ClipboardTextOf({c}), {PathOf(c)}}},
        true));
    SetSelection({c});
    return c;
}

// A root that is no windowed control, such as a data module or a graphic control, cannot be the
// parent of controls, so the form it is shown in takes that part.
TWinControl* TFormDesigner::Surface() const {
    auto* w = dynamic_cast<TWinControl*>(FRoot);
    return w ? w : FForm;
}

// Goes from the last child to the first, since later ones lie in front. Children the root does not
// own are passed over, which keeps a drop out of the inner parts of a frame. Left and top edges
// belong to a child, right and bottom do not: with Left 10 and Width 50, x = 59 is inside and 60
// is not.
TWinControl* TFormDesigner::ContainerAt(TWinControl* Parent, const TPoint& P) const {
    for (Integer i = Parent->ControlCount() - 1; i >= 0; --i) {
        auto* w = dynamic_cast<TWinControl*>(Parent->Controls(i));
        if (!w || !w->Visible() || w->Owner() != FRoot ||
            !w->ControlStyle().Contains(TControlStyleFlag::csAcceptsControls))
            continue;
        if (P.X >= w->Left() && P.X < w->Left() + w->Width() && P.Y >= w->Top() &&
            P.Y < w->Top() + w->Height())
            return ContainerAt(w, {P.X - w->Left(), P.Y - w->Top()});
    }
    return Parent;
}

// ---------------------------------------------------------------- IDesigner

void TFormDesigner::Modified() {
    ++FModifiedCount;
    // A reference kept as text finds what a drop, paste or rename brought.
    if (FRoot) ResolveKeptReferences(FRoot);
}

// Null empties the selection. The collection editor relies on this before it deletes an item.
void TFormDesigner::SelectComponent(TPersistent* Instance) {
    SetSelection(Instance ? std::vector<TPersistent*>{Instance} : std::vector<TPersistent*>{});
}

void TFormDesigner::GetSelections(const IDesignerSelectionsPtr& List) {
    for (TPersistent* p : FSelection)
        List->Add(p);
}

void TFormDesigner::SetSelections(const IDesignerSelectionsPtr& List) {
    std::vector<TPersistent*> items;
    for (Integer i = 0; i < List->Count(); ++i)
        items.push_back(List->Items(i));
    SetSelection(items);
}

// Makes the component owned by the root, named and designing, but records nothing for undo; that
// is left to the caller. An exception while it is set up deletes it again, which also takes it out
// of the root.
TComponent* TFormDesigner::CreateComponent(TClass ComponentClass, TComponent* Parent, Integer Left,
                                           Integer Top, Integer Width, Integer Height) {
    if (!ComponentClass || !ComponentClass->Create)
        throw EComponentError("Cannot create a component of that class");
    TObject* made = ComponentClass->Create(FRoot);
    auto* c = dynamic_cast<TComponent*>(made);
    if (!c) {
        delete made;
        throw EComponentError(ComponentClass->Name + " is no component");
    }
    try {
        c->SetDesigning(true);
        c->SetName(UniqueName(BaseNameOf(ComponentClass)));
        if (auto* control = dynamic_cast<TControl*>(c)) {
            auto* parent = dynamic_cast<TWinControl*>(Parent);
            if (!parent) parent = Surface();
            control->SetParent(parent);
            control->SetBounds(Left, Top, Width > 0 ? Width : control->Width(),
                               Height > 0 ? Height : control->Height());
            // What the platform's designer does: a new label reads "Label1".
            if (control->ControlStyle().Contains(TControlStyleFlag::csSetCaption)) {
                for (const char* prop : {"Caption", "Text"})
                    if (PPropInfo p = GetPropInfo(c, prop); p && IsStringKind(p->PropType->Kind)) {
                        SetStrProp(c, prop, c->Name());
                        break;
                    }
            }
        }
    } catch (...) {
        delete c;
        throw;
    }
    return c;
}

// Takes the first free number, so gaps are filled: with Button1 and Button3 present the next is
// Button2. The root's own name is tested apart, as FindComponent looks at what the root owns.
String TFormDesigner::UniqueName(const String& BaseName) {
    for (Integer i = 1;; ++i) {
        const String name = BaseName + IntToStr(i);
        if (!FRoot->FindComponent(name) && !SameText(FRoot->Name(), name)) return name;
    }
}

void TFormDesigner::GetComponentNames(PTypeInfo TypeData, const TGetStrProc& Proc) {
    TClass wanted = TypeData ? TypeData->ClassType() : nullptr;
    for (Integer i = 0; i < FRoot->ComponentCount(); ++i) {
        TComponent* c = FRoot->Components(i);
        if (!c->Name().empty() && (!wanted || c->InheritsFrom(wanted))) Proc(c->Name());
    }
}

TComponent* TFormDesigner::GetComponent(const String& Name) { return FindComponentPath(Name); }

String TFormDesigner::GetComponentName(TComponent* Component) {
    return Component ? PathOf(Component) : String();
}

TMethod TFormDesigner::CreateMethod(const String& Name, PTypeInfo TypeData) {
    if (!TypeData || TypeData->Kind != TTypeKind::tkMethod)
        throw EPropertyError("Not an event type");
    if (!MethodExists(Name)) FMethods.push_back(Name);
    // The handler's code is written by the developer: here it is its name alone.
    return {FRoot, Name, nullptr, TypeData->Signature};
}

void TFormDesigner::NoteMethods(TComponent* Component) {
    auto note = [this](TComponent* C) {
        for (const TPropInfo& p : C->ClassType()->Properties)
            if (p.PropType->Kind == TTypeKind::tkMethod)
                if (const String name = GetMethodProp(C, p.Name).Name;
                    !name.empty() && !MethodExists(name))
                    FMethods.push_back(name);
    };
    note(Component);
    for (Integer i = 0; i < Component->ComponentCount(); ++i)
        NoteMethods(Component->Components(i));
}

String TFormDesigner::GetMethodName(const TMethod& Method) { return Method.Name; }

void TFormDesigner::GetMethods(PTypeInfo, const TGetStrProc& Proc) {
    // Handlers are names without code, so each fits every event.
    for (const String& m : FMethods)
        Proc(m);
}

bool TFormDesigner::MethodExists(const String& Name) {
    return std::any_of(FMethods.begin(), FMethods.end(),
                       [&](const String& M) { return SameText(M, Name); });
}

void TFormDesigner::RenameMethod(const String& CurName, const String& NewName) {
    for (String& m : FMethods)
        if (SameText(m, CurName)) m = NewName;
}

void TFormDesigner::ShowMethod(const String& Name) { FShownMethod = Name; }

// ---------------------------------------------------------------- IDesignerHook

TPoint TFormDesigner::FormPoint(TControl* Control, const TPoint& P) const {
    // Adds the offset of each parent below the form: (5, 5) in a button at (10, 20) on a panel at
    // (100, 50) is (115, 75).
    TPoint at = P;
    for (TControl* c = Control; c && c != FForm; c = c->Parent())
        at = {at.X + c->Left(), at.Y + c->Top()};
    return at;
}

// Answers true for a message the designer takes, which is then not meant for the control. That
// covers the mouse and keyboard ranges tested here, also messages it does nothing with, so a
// button being designed is not pressed by a click. Positions are turned into form coordinates,
// because Sender can differ between the messages of one drag.
bool TFormDesigner::IsDesignMsg(TControl* Sender, TMessage& Message) {
    const Cardinal m = Message.Msg;
    if (m >= WM_KEYDOWN && m <= WM_SYSCHAR) {
        if (m != WM_KEYDOWN) return true;
        TShiftState shift;
        if (GetKeyState(VK_SHIFT) < 0) shift << TShiftStateFlag::ssShift;
        if (GetKeyState(VK_CONTROL) < 0) shift << TShiftStateFlag::ssCtrl;
        KeyDown(TWMKey(Message).CharCode(), shift);
        return true;
    }
    if (m < WM_MOUSEFIRST || m > WM_MOUSELAST) return false;
    TWMMouse mouse(Message);
    const TPoint p = FormPoint(Sender, mouse.Pos());
    TShiftState shift;
    if (mouse.Keys() & MK_SHIFT) shift << TShiftStateFlag::ssShift;
    if (mouse.Keys() & MK_CONTROL) shift << TShiftStateFlag::ssCtrl;
    switch (m) {
    case WM_LBUTTONDOWN: {
        FDragStart = p;
        FDragShift = shift;
        TComponent* hit = SelectableOf(Sender);
        if (hit == FRoot || !hit) {
            FDrag = TDrag::Band;
            return true;
        }
        auto* control = dynamic_cast<TControl*>(hit);
        // The bottom-right corner of a selected control sizes it.
        const TPoint corner = FormPoint(control, {control->Width(), control->Height()});
        const bool selected =
            std::find(FSelection.begin(), FSelection.end(), hit) != FSelection.end();
        // The 5 pixels are measured from the corner inward: with the corner at (100, 50) the
        // sizing area begins at x 95 and y 45. Sizing by mouse needs a single selected control.
        if (selected && FSelection.size() == 1 && p.X >= corner.X - 5 && p.Y >= corner.Y - 5) {
            FDrag = TDrag::Size;
        } else {
            ClickAt(p, shift);
            FDrag = TDrag::Move;
        }
        // Taken after ClickAt, which may have changed the selection. The bounds are matched to
        // SelectedControls by position, so the two must stay in step during the drag.
        FDragBounds.clear();
        for (TControl* c : SelectedControls())
            FDragBounds.push_back(c->BoundsRect());
        FUndo.Seal();
        return true;
    }
    case WM_MOUSEMOVE: {
        if (FDrag != TDrag::Move && FDrag != TDrag::Size) return true;
        // Measured from where the drag began, not from the last move, so that steps lost to the
        // grid do not add up: with a grid of 8, distances of 5 and then 13 pixels from the start
        // shift the control by 0 and then 8.
        Integer dx = p.X - FDragStart.X, dy = p.Y - FDragStart.Y;
        if (FSnapToGrid) {
            dx = dx / FGridSize * FGridSize;
            dy = dy / FGridSize * FGridSize;
        }
        const std::vector<TControl*> controls = SelectedControls();
        std::vector<TRect> bounds;
        for (std::size_t i = 0; i < controls.size() && i < FDragBounds.size(); ++i) {
            TRect r = FDragBounds[i];
            if (FDrag == TDrag::Move)
                r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
            else
                r = {r.Left, r.Top, std::max(r.Left + 1, r.Right + dx),
                     std::max(r.Top + 1, r.Bottom + dy)};
            bounds.push_back(r);
        }
        if (dx != 0 || dy != 0) ChangeBounds(FDrag == TDrag::Move ? "Move" : "Size", bounds, true);
        return true;
    }
    case WM_LBUTTONUP: {
        const TDrag drag = FDrag;
        FDrag = TDrag::None;
        FUndo.Seal();
        // A band that spans less than 2 pixels both ways counts as a click. min and max put the
        // corners in order, so a band can be drawn in any direction.
        if (drag == TDrag::Band) {
            if (std::abs(p.X - FDragStart.X) < 2 && std::abs(p.Y - FDragStart.Y) < 2)
                ClickAt(p, FDragShift);
            else
                RubberBand({std::min(p.X, FDragStart.X), std::min(p.Y, FDragStart.Y),
                            std::max(p.X, FDragStart.X), std::max(p.Y, FDragStart.Y)},
                           FDragShift);
        }
        return true;
    }
    case WM_LBUTTONDBLCLK:
        if (auto* c = SelectableOf(Sender); c && c != FRoot) EditComponent(c);
        return true;
    case WM_RBUTTONDOWN:
        if (TComponent* c = SelectableOf(Sender);
            c && std::find(FSelection.begin(), FSelection.end(), c) == FSelection.end())
            SetSelection({c});
        return true;
    default:
        return true;
    }
}

// Without this the selection would keep a pointer to a destroyed component. Collection items are
// not components, so whoever deletes one has to clear the selection first.
void TFormDesigner::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == TOperation::opRemove) std::erase(FSelection, AComponent);
}

// ---------------------------------------------------------------- selection

void TFormDesigner::SetSelection(const std::vector<TPersistent*>& Items) {
    // Nulls and duplicates are dropped and the order is kept. Items must not be FSelection itself,
    // which is emptied before Items is read. Sealing the undo list here separates the changes made
    // to one selection from those made to the next.
    FSelection.clear();
    for (TPersistent* p : Items)
        if (p && std::find(FSelection.begin(), FSelection.end(), p) == FSelection.end())
            FSelection.push_back(p);
    FUndo.Seal();
}

String TFormDesigner::SelectionText() const {
    String s;
    for (TPersistent* p : FSelection) {
        if (!s.empty()) s += ",";
        auto* c = dynamic_cast<TComponent*>(p);
        s += c ? PathOf(c) : p->GetNamePath();
    }
    return s;
}

// Climbs from the control to the first one the root owns, so a click on a part inside a frame
// selects the frame. Reaching the host form stands for the root. Null when the control is not in
// this form.
TComponent* TFormDesigner::SelectableOf(TControl* Control) const {
    for (TControl* c = Control; c; c = c->Parent()) {
        if (c == FRoot) return FRoot;
        if (c->Owner() == FRoot) return c;
        if (c == FForm) return FRoot;
    }
    return nullptr;
}

// Without Shift the component hit becomes the whole selection. With Shift it is toggled, except
// that the last one selected cannot be taken out, and adding a component drops the root from the
// selection.
void TFormDesigner::ClickAt(const TPoint& P, TShiftState Shift) {
    TControl* hit = FForm->ControlAtPos(P, true, true, true);
    TComponent* c = SelectableOf(hit ? hit : FForm);
    if (!c) c = FRoot;
    if (!Shift.Contains(TShiftStateFlag::ssShift)) {
        SetSelection({c});
        return;
    }
    std::vector<TPersistent*> items = FSelection;
    if (auto it = std::find(items.begin(), items.end(), c); it != items.end()) {
        if (items.size() > 1) items.erase(it);
    } else {
        std::erase(items, static_cast<TPersistent*>(FRoot));
        items.push_back(c);
    }
    SetSelection(items);
}

// Works inside one container, the innermost at the band's top left corner, and takes the controls
// there that the band touches, even in part; sharing just an edge is not enough. With Shift they
// join the present selection. When nothing is left, the root is selected, so the selection does
// not end up empty.
void TFormDesigner::RubberBand(const TRect& Band, TShiftState Shift) {
    TWinControl* base = Surface();
    const TPoint origin = FormPoint(base, {0, 0});
    TWinControl* container = ContainerAt(base, {Band.Left - origin.X, Band.Top - origin.Y});
    std::vector<TPersistent*> items;
    if (Shift.Contains(TShiftStateFlag::ssShift)) items = FSelection;
    std::erase(items, static_cast<TPersistent*>(FRoot));
    for (Integer i = 0; i < container->ControlCount(); ++i) {
        TControl* c = container->Controls(i);
        if (c->Owner() != FRoot) continue;
        const TPoint tl = FormPoint(c, {0, 0});
        const bool touches = tl.X < Band.Right && tl.X + c->Width() > Band.Left &&
                             tl.Y < Band.Bottom && tl.Y + c->Height() > Band.Top;
        if (touches && std::find(items.begin(), items.end(), c) == items.end()) items.push_back(c);
    }
    SetSelection(items.empty() ? std::vector<TPersistent*>{FRoot} : items);
}

void TFormDesigner::SelectParent() {
    auto* c = FSelection.empty() ? nullptr : dynamic_cast<TControl*>(FSelection.front());
    if (!c || c == FRoot) return;
    TComponent* parent = SelectableOf(c->Parent());
    SetSelection({parent ? parent : FRoot});
}

TComponent* TFormDesigner::FindComponentPath(const String& Path) const {
    if (Path.empty()) return nullptr;
    TComponent* c = FRoot;
    std::size_t pos = 0;
    bool first = true;
    for (;;) {
        const std::size_t dot = Path.find('.', pos);
        const String name = Path.substr(pos, dot == String::npos ? String::npos : dot - pos);
        TComponent* next = c->FindComponent(name);
        if (!next && first && SameText(name, FRoot->Name())) next = FRoot;
        if (!next) return nullptr;
        c = next;
        first = false;
        if (dot == String::npos) return c;
        pos = dot + 1;
    }
}

// The counterpart of FindComponentPath, built from the owners up to the root but without it; the
// root's own path is its name. Commands hold such paths because a path, unlike a pointer, can
// still name a component that was deleted and made again.
String TFormDesigner::PathOf(TComponent* Component) const {
    if (!Component) return {};
    if (Component == FRoot) return FRoot->Name();
    String path = Component->Name();
    for (TComponent* o = Component->Owner(); o && o != FRoot; o = o->Owner())
        path = o->Name() + "." + path;
    return path;
}

std::vector<TControl*> TFormDesigner::SelectedControls() const {
    std::vector<TControl*> v;
    for (TPersistent* p : FSelection)
        if (auto* c = dynamic_cast<TControl*>(p); c && c != FRoot) v.push_back(c);
    return v;
}

// ---------------------------------------------------------------- moving and sizing

void TFormDesigner::ChangeBounds(const String& What, const std::vector<TRect>& Bounds,
                                 bool MergeMoves) {
    const std::vector<TControl*> controls = SelectedControls();
    std::vector<TBoundsCommand::TState> states;
    for (std::size_t i = 0; i < controls.size() && i < Bounds.size(); ++i) {
        const TRect before = controls[i]->BoundsRect();
        const TRect& r = Bounds[i];
        controls[i]->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        KeepOwnSize(controls[i]);
        // The bounds are read back after the change, because a control may settle on others than
        // those asked for; the undo state has to hold what really came about.
        states.push_back({PathOf(controls[i]), before, controls[i]->BoundsRect()});
    }
    if (states.empty()) return;
    FUndo.Push(std::make_unique<TBoundsCommand>(What, std::move(states), MergeMoves));
    Modified();
}

// A label that sizes itself and an edit have a size that follows from their text or font, so after
// a change of bounds they work it out again.
void KeepOwnSize(TComponent* Component) {
    if (auto* l = dynamic_cast<TCustomLabel*>(Component); l && l->AutoSize()) l->AdjustBounds();
    if (auto* e = dynamic_cast<TCustomEdit*>(Component)) e->AdjustHeight();
}

// After a change to a property of an owned subcomponent, such as EditLabel.Caption, runs the
// component's Loaded again so that it can set itself up around the changed part. Paths without a
// dot, and parts that are not components, such as the Font in Font.Size, need nothing.
void KeepOwnLayout(TComponent* Component, const String& Path) {
    const std::size_t dot = Path.find('.');
    if (dot == String::npos) return;
    const String name = Path.substr(0, dot);
    PPropInfo p = GetPropInfo(Component, name);
    if (!p || p->PropType->Kind != TTypeKind::tkClass) return;
    auto* part = dynamic_cast<TComponent*>(GetObjectProp(Component, name));
    if (part && part->Owner() == Component &&
        part->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent))
        Component->Loaded();
}

void TFormDesigner::MoveSelection(Integer DX, Integer DY) {
    std::vector<TRect> bounds;
    for (TControl* c : SelectedControls()) {
        const TRect r = c->BoundsRect();
        bounds.push_back({r.Left + DX, r.Top + DY, r.Right + DX, r.Bottom + DY});
    }
    ChangeBounds("Move", bounds, true);
}

// An edge stops at the opposite one, so a width of 3 reduced by 5 becomes 0, not negative.
void TFormDesigner::SizeSelection(Integer DW, Integer DH) {
    std::vector<TRect> bounds;
    for (TControl* c : SelectedControls()) {
        const TRect r = c->BoundsRect();
        bounds.push_back(
            {r.Left, r.Top, std::max(r.Left, r.Right + DW), std::max(r.Top, r.Bottom + DH)});
    }
    ChangeBounds("Size", bounds, true);
}

// Ctrl with an arrow moves by one pixel, Shift sizes by one, and both together move to the grid.
// False means that the key has no meaning here.
bool TFormDesigner::KeyDown(Word Key, TShiftState Shift) {
    const bool ctrl = Shift.Contains(TShiftStateFlag::ssCtrl);
    const bool shift = Shift.Contains(TShiftStateFlag::ssShift);
    if (IsArrow(Key) && (ctrl || shift)) {
        const Integer dx = Key == VK_LEFT ? -1 : Key == VK_RIGHT ? 1 : 0;
        const Integer dy = Key == VK_UP ? -1 : Key == VK_DOWN ? 1 : 0;
        if (ctrl && shift) {
            // To the next grid line in that direction, each control on its own.
            std::vector<TRect> bounds;
            for (TControl* c : SelectedControls()) {
                const TRect r = c->BoundsRect();
                // With a grid of 8, going right takes 13 to 16 and 16 to 24; going left takes 13
                // to 8 and 16 to 8. A control that is on a line already thus moves on to the next
                // one.
                auto step = [&](Integer V, Integer D) {
                    if (D > 0) return (V / FGridSize + 1) * FGridSize;
                    if (D < 0)
                        return (V % FGridSize ? V / FGridSize : V / FGridSize - 1) * FGridSize;
                    return V;
                };
                const Integer l = step(r.Left, dx), t = step(r.Top, dy);
                bounds.push_back({l, t, l + r.Width(), t + r.Height()});
            }
            ChangeBounds("Move", bounds, true);
        } else if (ctrl) {
            MoveSelection(dx, dy);
        } else {
            SizeSelection(dx, dy);
        }
        return true;
    }
    if (Key == VK_DELETE) {
        DeleteSelection();
        return true;
    }
    if (Key == VK_ESCAPE) {
        SelectParent();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- undo

void TFormDesigner::Push(std::unique_ptr<TDesignCommand> Command) {
    FUndo.Push(std::move(Command));
    Modified();
}

void TFormDesigner::Undo() {
    if (!FUndo.CanUndo()) return;
    FUndo.Undo(*this);
    Modified();
}

void TFormDesigner::Redo() {
    if (!FUndo.CanRedo()) return;
    FUndo.Redo(*this);
    Modified();
}

// Before is the root's text from ahead of the edit. An editor may change anything, so the texts of
// the whole root are compared, and an edit that changed nothing leaves no undo step.
void TFormDesigner::EndEditorChange(const String& What, const String& Before) {
    const String after = RootText();
    if (after != Before) FUndo.Push(std::make_unique<TRootTextCommand>(What, Before, after));
}

// ---------------------------------------------------------------- editors and menus

std::shared_ptr<TComponentEditor> TFormDesigner::ComponentEditor(TComponent* Component) {
    return GetComponentEditor(Component, shared_from_this());
}

void TFormDesigner::EditComponent(TComponent* Component) {
    auto editor = ComponentEditor(Component);
    RecordChange("Edit " + Component->Name(), [&] { editor->Edit(); });
}

// The actions hold plain pointers to the designer and to Component, so the menu must not be used
// after either is gone. Editor verbs come first, with a separator only when there are some. The
// two ordering items need a control, and the root cannot be deleted; in those cases the items are
// shown disabled.
std::unique_ptr<TPopupMenu> TFormDesigner::ContextMenu(TComponent* Component) {
    auto menu = std::make_unique<TPopupMenu>(nullptr);
    AddEditorVerbs(ComponentEditor(Component), menu->Items());
    if (menu->Items()->Count() > 0) MenuItemIntf(menu->Items())->AddLine();
    IMenuItemPtr items = MenuItemIntf(menu->Items());
    auto* control = dynamic_cast<TControl*>(Component);
    items->AddItem("Bring to Front", 0, false, control != nullptr, [this, control](TObject*) {
        RecordChange("Bring to Front", [control] { control->BringToFront(); });
    });
    items->AddItem("Send to Back", 0, false, control != nullptr, [this, control](TObject*) {
        RecordChange("Send to Back", [control] { control->SendToBack(); });
    });
    items->AddItem("Select All", 0, false, true, [this](TObject*) {
        std::vector<TPersistent*> all;
        for (Integer i = 0; i < FRoot->ComponentCount(); ++i)
            all.push_back(FRoot->Components(i));
        SetSelection(all);
    });
    items->AddItem("Delete", 0, false, Component != FRoot, [this, Component](TObject*) {
        SetSelection({Component});
        DeleteSelection();
    });
    return menu;
}

void TFormDesigner::ClickMenuItem(TMenuItem* Item) {
    RecordChange(Item->Caption(), [Item] { Item->Click(); });
}

// Lists the tree depth first with its levels: a form at 0, a panel on it at 1, a button on that
// panel at 2.
std::vector<TStructureNode> TFormDesigner::StructureTree() const {
    std::vector<TStructureNode> nodes;
    std::vector<std::unique_ptr<TSprig>> sprigs;
    sprigs.push_back(CreateSprig(FRoot));
    for (Integer i = 0; i < FRoot->ComponentCount(); ++i)
        sprigs.push_back(CreateSprig(FRoot->Components(i)));
    // Each sprig's parent asked once: the children of every item in order.
    std::unordered_map<TPersistent*, std::vector<const TSprig*>> children;
    for (std::size_t i = 1; i < sprigs.size(); ++i)
        children[sprigs[i]->ParentItem()].push_back(sprigs[i].get());
    std::unordered_set<TPersistent*> listed;
    auto add = [&](auto& self, const TSprig& S, Integer Level) -> void {
        // Each item is listed once; this also ends the recursion should the parents form a circle.
        if (!listed.insert(S.Item()).second) return;
        nodes.push_back({Level, S.Item(), S.Caption()});
        if (auto it = children.find(S.Item()); it != children.end())
            for (const TSprig* c : it->second)
                self(self, *c, Level + 1);
    };
    add(add, *sprigs.front(), 0);
    // Components whose parent is none of the tree's (a host form) hang under the root.
    for (const auto& s : sprigs)
        if (!listed.count(s->Item())) add(add, *s, 1);
    return nodes;
}

// ---------------------------------------------------------------- the document

String TFormDesigner::RootText() const { return WriteComponentText(FRoot); }

void TFormDesigner::SaveToFile(const String& FileName) { WriteComponentFile(FileName, FRoot); }

} // namespace vcl
