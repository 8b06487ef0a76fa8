/*
 * Keeps the nodes of a tree under one hidden root node, so that the top level is an ordinary child
 * list, and tells the view when the tree changes. Insertions meet in InsertAt and removals in
 * Delete; both end in Changed, which calls the view's NodesChanged at once or, while an update
 * bracket is open, leaves a flag for the last EndUpdate. Opening, closing and selecting go to the
 * view instead, which runs its events and may refuse. Whole-tree walks follow GetNext, depth
 * first, and the streamed form relies on that order to rebuild the tree from levels alone.
 */
#include "vcl/comctrls/TreeNodes.h"

#include "vcl/comctrls/TreeView.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

VCL_IMPLEMENT_CLASS(TTreeNode, "TTreeNode", )
VCL_IMPLEMENT_CLASS(TTreeNodes, "TTreeNodes", )

// ---------------------------------------------------------------- TTreeNode

TTreeNode::TTreeNode(TTreeNodes* AOwner) : FOwner(AOwner) {}

TTreeNode::~TTreeNode() = default;

TCustomTreeView* TTreeNode::TreeView() const { return FOwner ? FOwner->Owner() : nullptr; }

void TTreeNode::SetText(const String& Value) {
    if (FText == Value) return;
    FText = Value;
    // A new text can change the width of the widest row, so the view has to lay out again, not
    // just repaint.
    FOwner->Changed();
}

void TTreeNode::SetImageIndex(Integer Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    FOwner->Changed();
}

void TTreeNode::SetSelectedIndex(Integer Value) {
    if (FSelectedIndex == Value) return;
    FSelectedIndex = Value;
    FOwner->Changed();
}

void TTreeNode::SetHasChildren(bool Value) {
    if (FHasChildren == Value) return;
    FHasChildren = Value;
    FOwner->Changed();
}

void TTreeNode::SetExpanded(bool Value) {
    if (Value)
        Expand(false);
    else
        Collapse(false);
}

// With a view, NodeExpanding asks the events and sets FExpanded; without one the flag is set here.
// The recursion comes afterwards, so children added by OnExpanding are opened too, and a refusal
// for this node does not stop it from reaching the children.
void TTreeNode::Expand(bool Recurse) {
    if (!FExpanded && HasChildren()) {
        if (TCustomTreeView* view = TreeView())
            view->NodeExpanding(this, true);
        else
            FExpanded = true;
    }
    if (Recurse)
        for (auto& c : FChildren)
            c->Expand(true);
}

// Works bottom up, where Expand works top down: with Recurse the children close first, even when
// this node is already closed and gets no events of its own.
void TTreeNode::Collapse(bool Recurse) {
    if (Recurse)
        for (auto& c : FChildren)
            c->Collapse(true);
    if (!FExpanded) return;
    if (TCustomTreeView* view = TreeView())
        view->NodeExpanding(this, false);
    else
        FExpanded = false;
}

bool TTreeNode::Selected() const {
    const TCustomTreeView* view = TreeView();
    return view && view->Selected() == this;
}

// Only the selected node may clear the selection, so passing false to some other node leaves the
// selection alone.
void TTreeNode::SetSelected(bool Value) {
    TCustomTreeView* view = TreeView();
    if (!view) return;
    if (Value)
        view->Select(this);
    else if (Selected())
        view->Select(nullptr);
}

// Hides the root: for a top-level node FParent is the root, whose own FParent is null, so the
// result is null. Code that needs the real child list must use FParent instead.
TTreeNode* TTreeNode::Parent() const { return FParent && FParent->FParent ? FParent : nullptr; }

TTreeNode* TTreeNode::Item(Integer Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FChildren[static_cast<std::size_t>(Index)].get();
}

// Searches the parent's list, so the cost grows with the number of siblings. Only a node without
// FParent, such as the root, gives -1.
Integer TTreeNode::Index() const {
    if (!FParent) return -1;
    const auto& list = FParent->FChildren;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<Integer>(i);
    return -1;
}

Integer TTreeNode::Level() const {
    Integer level = 0;
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        ++level;
    return level;
}

// Counts the steps of a depth-first walk from the first node, so calling it for each node of a
// large tree gets slow.
Integer TTreeNode::AbsoluteIndex() const {
    Integer i = 0;
    for (const TTreeNode* n = FOwner->GetFirstNode(); n && n != this; n = n->GetNext())
        ++i;
    return i;
}

TTreeNode* TTreeNode::getFirstChild() const {
    return FChildren.empty() ? nullptr : FChildren.front().get();
}

TTreeNode* TTreeNode::GetLastChild() const {
    return FChildren.empty() ? nullptr : FChildren.back().get();
}

// Goes through FParent, not Parent(), so that top-level nodes find their siblings in the hidden
// root's list.
TTreeNode* TTreeNode::getNextSibling() const {
    if (!FParent) return nullptr;
    const Integer i = Index();
    return i + 1 < FParent->Count() ? FParent->FChildren[static_cast<std::size_t>(i + 1)].get()
                                    : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
    if (!FParent) return nullptr;
    const Integer i = Index();
    return i > 0 ? FParent->FChildren[static_cast<std::size_t>(i - 1)].get() : nullptr;
}

// First child, else the next sibling of the node or of its nearest ancestor that has one. With A
// holding B, B holding C, and D after A, the walk from C finds no sibling for C or B, then takes D
// after A.
TTreeNode* TTreeNode::GetNext() const {
    if (!FChildren.empty()) return FChildren.front().get();
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (TTreeNode* s = n->getNextSibling()) return s;
    return nullptr;
}

// The reverse of GetNext: the last, deepest node under the previous sibling, or the parent when
// there is no such sibling.
TTreeNode* TTreeNode::GetPrev() const {
    TTreeNode* n = getPrevSibling();
    if (!n) return Parent();
    while (!n->FChildren.empty())
        n = n->FChildren.back().get();
    return n;
}

// Like GetNext, but passes over the children of a closed node. It does not check that the starting
// node is itself visible; the view's Rows starts it at the first node, which is.
TTreeNode* TTreeNode::GetNextVisible() const {
    if (FExpanded && !FChildren.empty()) return FChildren.front().get();
    for (const TTreeNode* n = this; n; n = n->Parent())
        if (TTreeNode* s = n->getNextSibling()) return s;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
    TTreeNode* n = getPrevSibling();
    if (!n) return Parent();
    while (n->FExpanded && !n->FChildren.empty())
        n = n->FChildren.back().get();
    return n;
}

// Looks at the ancestors only: a node scrolled out of sight still counts as visible.
bool TTreeNode::IsVisible() const {
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (!p->FExpanded) return false;
    return true;
}

bool TTreeNode::HasAsParent(const TTreeNode* Node) const {
    if (!Node) return false;
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (p == Node) return true;
    return false;
}

// OnExpanding may refuse to open a parent. The node then has no row, and MakeNodeVisible leaves
// the scroll position as it is.
void TTreeNode::MakeVisible() {
    for (TTreeNode* p = Parent(); p; p = p->Parent())
        p->Expand(false);
    if (TCustomTreeView* view = TreeView()) view->MakeNodeVisible(this);
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
    TCustomTreeView* view = TreeView();
    return view ? view->NodeRect(this, TextOnly) : TRect{};
}

void TTreeNode::Delete() { FOwner->Delete(this); }

void TTreeNode::DeleteChildren() {
    FOwner->BeginUpdate();
    // Each Delete takes the last child out of FChildren, which is what ends the loop; working from
    // the back leaves the other children in place.
    while (!FChildren.empty())
        FOwner->Delete(FChildren.back().get());
    FOwner->EndUpdate();
}

// ---------------------------------------------------------------- TTreeNodes

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner)
    : FOwner(AOwner), FRoot(std::make_unique<TTreeNode>(this)) {
    FRoot->FExpanded = true;
}

// Frees the nodes through FRoot without any event. The view calls Clear beforehand, so that
// OnDeletion hears of them.
TTreeNodes::~TTreeNodes() = default;

TPersistent* TTreeNodes::GetOwner() const { return FOwner; }

TTreeNode* TTreeNodes::InsertAt(TTreeNode* Parent, std::size_t Position, const String& S,
                                void* Ptr) {
    // Parent must be a real node or the root, never null; callers map null to the root first. The
    // fields are set directly, so one insertion gives one Changed, and a Position past the end
    // appends.
    auto node = std::make_unique<TTreeNode>(this);
    node->FText = S;
    node->FData = Ptr;
    node->FParent = Parent;
    TTreeNode* result = node.get();
    auto& list = Parent->FChildren;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(Position, list.size())),
                std::move(node));
    Changed();
    return result;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const String& S) {
    return AddObject(Sibling, S, nullptr);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr) {
    // The sibling's FParent is the root for a top-level node, so both cases append to a valid
    // list.
    TTreeNode* parent = Sibling ? Sibling->FParent : FRoot.get();
    return InsertAt(parent, parent->FChildren.size(), S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const String& S) {
    return InsertAt(Sibling ? Sibling->FParent : FRoot.get(), 0, S, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const String& S) {
    return AddChildObject(Parent, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr) {
    TTreeNode* parent = TopOf(Parent);
    return InsertAt(parent, parent->FChildren.size(), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const String& S) {
    return InsertAt(TopOf(Parent), 0, S, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const String& S) {
    if (!Sibling) return Add(nullptr, S);
    return InsertAt(Sibling->FParent, static_cast<std::size_t>(Sibling->Index()), S, nullptr);
}

void TTreeNodes::Delete(TTreeNode* Node) {
    // Null, the root and nodes of another collection are ignored.
    if (!Node || Node == FRoot.get() || Node->FOwner != this) return;
    BeginUpdate();
    // Children first, so every node is announced while its parent still holds it.
    while (!Node->FChildren.empty())
        Delete(Node->FChildren.back().get());
    // Must run while the node is still in its parent's list: the view looks for a sibling or
    // parent there to take over the selection.
    if (FOwner) FOwner->NodeDeleting(Node);
    auto& list = Node->FParent->FChildren;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == Node; });
    // Ownership moves out before the erase, so the node lives until this method returns, after
    // EndUpdate may have made the view drop it from its rows.
    std::unique_ptr<TTreeNode> doomed = std::move(*it);
    list.erase(it);
    Changed();
    EndUpdate();
}

void TTreeNodes::Clear() {
    // The selection goes at once, not from one doomed neighbour to the next.
    if (FOwner) FOwner->NodesClearing();
    BeginUpdate();
    while (!FRoot->FChildren.empty())
        Delete(FRoot->FChildren.back().get());
    EndUpdate();
}

Integer TTreeNodes::Count() const {
    Integer n = 0;
    for (const TTreeNode* p = GetFirstNode(); p; p = p->GetNext())
        ++n;
    return n;
}

// Walks from the first node, so the cost grows with Index. A negative index skips the walk and
// ends in the same exception as one past the last node.
TTreeNode* TTreeNodes::Item(Integer Index) const {
    TTreeNode* p = Index >= 0 ? GetFirstNode() : nullptr;
    for (Integer i = 0; p && i < Index; ++i)
        p = p->GetNext();
    if (!p) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return p;
}

TTreeNode* TTreeNodes::GetFirstNode() const { return FRoot->getFirstChild(); }

void TTreeNodes::EndUpdate() {
    // Brackets nest: of two BeginUpdate calls, the first EndUpdate only counts down and the second
    // reports, if something changed. A surplus EndUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged) Changed();
}

void TTreeNodes::Changed() {
    FChanged = true;
    if (FUpdateCount > 0) return;
    // Cleared before the call, so a change made while the view reacts is recorded afresh.
    FChanged = false;
    if (FOwner) FOwner->NodesChanged();
}

void TTreeNodes::Assign(const TPersistent* Source) {
    auto* source = dynamic_cast<const TTreeNodes*>(Source);
    if (!source) {
        inherited::Assign(Source);
        return;
    }
    BeginUpdate();
    Clear();
    // Copies level by level, keeping each node's place under its copied parent.
    auto copy = [this](auto& Self, const TTreeNode* From, TTreeNode* To) -> void {
        // The lambda gets itself as Self, because it cannot name itself. The Data pointer is
        // copied, not what it points to, and FExpanded is set directly, so no expand events run.
        for (const auto& child : From->FChildren) {
            TTreeNode* n = InsertAt(To, To->FChildren.size(), child->FText, child->FData);
            n->FImageIndex = child->FImageIndex;
            n->FSelectedIndex = child->FSelectedIndex;
            n->FHasChildren = child->FHasChildren;
            n->FExpanded = child->FExpanded;
            Self(Self, child.get(), n);
        }
    };
    copy(copy, source->FRoot.get(), FRoot.get());
    EndUpdate();
}

void TTreeNodes::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "Nodes", [this](TReader& Reader) { ReadData(Reader); },
        [this](TWriter& Writer) { WriteData(Writer); }, GetFirstNode() != nullptr);
}

void TTreeNodes::ReadData(TReader& Reader) {
    BeginUpdate();
    Clear();
    Reader.ReadListBegin();
    std::vector<TTreeNode*> path; // the last node read at each level
    while (!Reader.EndOfList()) {
        // The four values must be read in the order WriteData writes them.
        const Int64 level = Reader.ReadInteger();
        const Int64 image = Reader.ReadInteger();
        const Int64 selected = Reader.ReadInteger();
        const String text = Reader.ReadString();
        // A level may go one deeper than the node before, never more.
        if (level < 0 || level > static_cast<Int64>(path.size()))
            throw EReadError("Invalid tree node level " + IntToStr(level));
        for (Int64 index : {image, selected})
            if (index < INT32_MIN || index > INT32_MAX)
                throw EReadError("Invalid tree node image index " + IntToStr(index));
        // Cuts the path back to the new node's ancestors. After levels 0 and 1 the path holds two
        // nodes: level 2 goes under the second, level 1 drops it and goes under the first, and
        // level 3 has been refused above.
        path.resize(static_cast<std::size_t>(level));
        TTreeNode* n = AddChild(path.empty() ? nullptr : path.back(), text);
        // Direct assignment is enough here: AddChild has already flagged the change, and the
        // bracket is still open.
        n->FImageIndex = static_cast<Integer>(image);
        n->FSelectedIndex = static_cast<Integer>(selected);
        path.push_back(n);
    }
    Reader.ReadListEnd();
    EndUpdate();
}

void TTreeNodes::WriteData(TWriter& Writer) const {
    Writer.WriteListBegin();
    // Depth first puts each parent before its children, so the level alone fixes the structure.
    // Data, the expanded state and the HasChildren flag are not written, so nodes that are read
    // back start closed.
    for (const TTreeNode* n = GetFirstNode(); n; n = n->GetNext()) {
        Writer.WriteInteger(n->Level());
        Writer.WriteInteger(n->FImageIndex);
        Writer.WriteInteger(n->FSelectedIndex);
        Writer.WriteString(n->FText);
    }
    Writer.WriteListEnd();
}

} // namespace vcl
