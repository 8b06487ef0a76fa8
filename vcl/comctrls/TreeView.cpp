/*
 * Lays out, draws and edits a tree of nodes as a scrolled list of rows. NodesChanged marks the row
 * list stale, and Rows rebuilds it on the next use by walking the open part of the tree. Painting,
 * hit testing and scrolling work on that list together with FTopRow, counted in rows, and
 * FLeftPos, counted in pixels. Keys and mouse select through Select and open or close through
 * NodeExpanding, where events can refuse. One text field, made on the first edit, is laid over the
 * edited node; scrolling ends the edit, because the field does not move along.
 */
#include "vcl/comctrls/TreeView.h"

#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomTreeView, "TCustomTreeView", )

VCL_IMPLEMENT_CLASS(TTreeView, "TTreeView",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("AutoExpand", &TTreeView::AutoExpand, &TTreeView::SetAutoExpand).Default(false)
    .Property("BorderStyle", &TTreeView::BorderStyle, &TTreeView::SetBorderStyle,
              TypeInfo_TBorderStyle())
        .Default(TBorderStyle::bsSingle)
    .Publish("Color")
    .Publish("ParentColor").Default(false)
    .Publish({"DragCursor", "DragKind", "DragMode"})
    .Property("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection)
        .Default(true)
    .Property("HotTrack", &TTreeView::HotTrack, &TTreeView::SetHotTrack).Default(false)
    .Property("Images", &TTreeView::Images, &TTreeView::SetImages)
    .Property("Indent", &TTreeView::Indent, &TTreeView::SetIndent).Default(19)
    .Property("Items", &TTreeView::Items, &TTreeView::SetItems)
    .Property("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly).Default(false)
    .Property("RowSelect", &TTreeView::RowSelect, &TTreeView::SetRowSelect).Default(false)
    .Property("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons).Default(true)
    .Property("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines).Default(true)
    .Property("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot).Default(true)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Property("OnChange", &TTreeView::OnChange, &TTreeView::SetOnChange)
    .Property("OnChanging", &TTreeView::OnChanging, &TTreeView::SetOnChanging)
    .Publish("OnClick")
    .Property("OnCollapsed", &TTreeView::OnCollapsed, &TTreeView::SetOnCollapsed)
    .Property("OnCollapsing", &TTreeView::OnCollapsing, &TTreeView::SetOnCollapsing)
    .Publish("OnDblClick")
    .Property("OnDeletion", &TTreeView::OnDeletion, &TTreeView::SetOnDeletion)
    .Property("OnEdited", &TTreeView::OnEdited, &TTreeView::SetOnEdited)
    .Property("OnEditing", &TTreeView::OnEditing, &TTreeView::SetOnEditing)
    .Property("OnExpanded", &TTreeView::OnExpanded, &TTreeView::SetOnExpanded)
    .Property("OnExpanding", &TTreeView::OnExpanding, &TTreeView::SetOnExpanding)
    .Publish({"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver",
              "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove",
              "OnMouseUp", "OnStartDrag"})
    .Method("FullExpand", &TTreeView::FullExpand)
    .Method("FullCollapse", &TTreeView::FullCollapse))
// clang-format on

// The field that edits a node's text in place. It wants every key, so that
// Enter and Escape end the edit instead of reaching the form's buttons.
class TTreeEditor : public TEdit {
public:
    // Has no owner component, so the tree deletes it in its own destructor.
    explicit TTreeEditor(TCustomTreeView* View) : TEdit(nullptr), FView(View) {}

    void Dispatch(TMessage& Message) override {
        inherited::Dispatch(Message);
        // Added after the inherited answer, so the flags the edit control asks for itself are
        // kept.
        if (Message.Msg == WM_GETDLGCODE) Message.Result |= DLGC_WANTALLKEYS;
    }

protected:
    void KeyDown(Word& Key, TShiftState Shift) override {
        if (Key == VK_RETURN || Key == VK_ESCAPE) {
            // Read before Key is cleared. Enter stores the text and Escape drops it; clearing Key
            // marks the key as used.
            const bool cancel = Key == VK_ESCAPE;
            Key = 0;
            FView->EndEdit(cancel);
            return;
        }
        inherited::KeyDown(Key, Shift);
    }
    void KeyPress(Char& Key) override {
        if (Key == '\r' || Key == 27) Key = 0; // already handled as keys
        inherited::KeyPress(Key);
    }
    void DoExit() override {
        inherited::DoExit();
        // Leaving the field keeps the text. When EndEdit itself hides the field, FEditing is
        // already null, so this second call returns at once.
        FView->EndEdit(false);
    }

private:
    TCustomTreeView* FView;
};

namespace {

constexpr Word VK_EDIT = VK_F1 + 1; // F2

} // namespace

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TTreeNodes>(this)),
      FImageChangeLink(std::make_unique<TChangeLink>()) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    // The picture size enters the row height and the text's offset, so a change in the image list
    // must lead to a new layout.
    FImageChangeLink->SetOnChange(TNotifyEvent(this, &TCustomTreeView::ImageListChange));
}

TCustomTreeView::~TCustomTreeView() {
    // Set first: NodesChanged, NodeDeleting and NodesClearing test it, to skip layout and
    // selection events while the tree goes away.
    SetComponentState(TComponentStateFlag::csDestroying, true);
    // Without this, the Clear below would end the edit through a field that is already deleted.
    FEditing = nullptr;
    delete FEditor;
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
    // OnDeletion still hears of every node, so that handlers can free their Data;
    // the selection and the layout are no longer kept.
    FItems->BeginUpdate();
    // Clear's own bracket closes inside the one opened above, which is never closed, so no layout
    // is asked for.
    FItems->Clear();
}

void TCustomTreeView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        inherited::Dispatch(Message);
        // Arrow keys and characters come to the tree instead of moving the focus in a dialog.
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        // A font change alters row height and text widths. The other two need only a repaint,
        // which NodesChanged also brings.
        NodesChanged();
        return;
    case CM_MOUSELEAVE:
        inherited::Dispatch(Message);
        // The mouse is gone, so no further MouseMove would take the underline off the hot node.
        if (FHot) {
            FHot = nullptr;
            Invalidate();
        }
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// ---------------------------------------------------------------- properties

#define VCL_TREE_SETTER(Name, Type, Field)                                                         \
    void TCustomTreeView::Set##Name(Type Value) {                                                  \
        if (Field == Value) return;                                                                \
        Field = Value;                                                                             \
        NodesChanged();                                                                            \
    }
// Each of these setters ignores an equal value and otherwise asks for a full layout: the border
// and ShowRoot move the rows, while the others change only what is drawn.
VCL_TREE_SETTER(BorderStyle, TBorderStyle, FBorderStyle)
VCL_TREE_SETTER(HideSelection, bool, FHideSelection)
VCL_TREE_SETTER(RowSelect, bool, FRowSelect)
VCL_TREE_SETTER(ShowButtons, bool, FShowButtons)
VCL_TREE_SETTER(ShowLines, bool, FShowLines)
VCL_TREE_SETTER(ShowRoot, bool, FShowRoot)
#undef VCL_TREE_SETTER

void TCustomTreeView::SetIndent(Integer Value) {
    // A negative indent counts as 0, so deeper nodes never start left of their parents.
    Value = std::max(0, Value);
    if (FIndent == Value) return;
    FIndent = Value;
    NodesChanged();
}

void TCustomTreeView::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    TCustomImageList::Relink(FImages, Value, FImageChangeLink.get(), this);
    NodesChanged();
}

void TCustomTreeView::ImageListChange(TObject*) { NodesChanged(); }

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // The image list is being destroyed elsewhere; dropping it here keeps FImages from pointing at
    // a dead object.
    if (Operation == TOperation::opRemove && AComponent == FImages) SetImages(nullptr);
}

// ---------------------------------------------------------------- nodes

void TCustomTreeView::NodesChanged() {
    // Has to come before the two setters: they clamp against the rebuilt rows, which pulls the
    // scroll position back when the tree has become shorter or narrower. Setting the same position
    // again is enough for that.
    FRowsValid = false;
    if (IsDestroying()) return;
    SetTopRow(FTopRow);
    SetLeftPos(FLeftPos);
    Invalidate();
}

void TCustomTreeView::NodeDeleting(TTreeNode* Node) {
    if (FHot == Node) FHot = nullptr;
    // Cancelled, not stored: the text would go to a node about to disappear.
    if (FEditing == Node) EndEdit(true);
    // OnDeletion runs while the node still has its text, data and parent.
    Delete(Node);
    if (FSelected != Node) return;
    if (IsDestroying()) {
        FSelected = nullptr;
        return;
    }
    // The selection moves to a neighbour, as users expect after a delete.
    TTreeNode* next = Node->getNextSibling();
    // The order is next sibling, previous sibling, parent, and null when the last top-level node
    // goes. FSelected is set directly, without OnChanging, because a deletion cannot be refused at
    // this point.
    if (!next) next = Node->getPrevSibling();
    if (!next) next = Node->Parent();
    FSelected = next;
    Change(next);
}

// Drops the selection before the nodes are deleted one by one, so OnChange runs once with null
// instead of once for each neighbour that would have inherited it.
void TCustomTreeView::NodesClearing() {
    FHot = nullptr;
    EndEdit(true);
    if (!FSelected) return;
    FSelected = nullptr;
    if (!IsDestroying()) Change(nullptr);
}

void TCustomTreeView::NodeExpanding(TTreeNode* Node, bool Expand) {
    // The events are asked before anything changes, so a refusal leaves the node exactly as it
    // was.
    if (Expand ? !CanExpand(Node) : !CanCollapse(Node)) return;
    // OnExpanding may have filled or emptied the node.
    if (Expand && !Node->HasChildren()) return;
    // Written directly, because the node's own Expand and Collapse would lead back here.
    Node->FExpanded = Expand;
    FRowsValid = false;
    // A selection below the closing node would have no row any more, so the node itself is
    // selected in its place. The rows are marked stale before this, since Select looks up the
    // node's row.
    if (!Expand && FSelected && FSelected->HasAsParent(Node)) Select(Node);
    NodesChanged();
    // The parameter Expand hides the method of the same name, hence the explicit this.
    if (Expand)
        this->Expand(Node);
    else
        Collapse(Node);
}

bool TCustomTreeView::CanChange(TTreeNode* Node) {
    bool allow = true;
    if (FOnChanging) FOnChanging(this, Node, allow);
    return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
    if (FOnChange) FOnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
    bool allow = true;
    if (FOnExpanding) FOnExpanding(this, Node, allow);
    return allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
    if (FOnExpanded) FOnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
    bool allow = true;
    if (FOnCollapsing) FOnCollapsing(this, Node, allow);
    return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
    if (FOnCollapsed) FOnCollapsed(this, Node);
}

void TCustomTreeView::Delete(TTreeNode* Node) {
    if (FOnDeletion) FOnDeletion(this, Node);
}

// Returns whether Node is the selection afterwards. Selecting the current node again succeeds
// without events, null clears the selection, and a node of another tree or a refusal by OnChanging
// gives false.
bool TCustomTreeView::Select(TTreeNode* Node) {
    if (Node && Node->Owner() != FItems.get()) return false;
    if (Node == FSelected) return true;
    if (!CanChange(Node)) return false;
    TTreeNode* old = FSelected;
    // Set before any node opens or closes, so that NodeExpanding tests the new selection and not
    // the old one.
    FSelected = Node;
    if (FAutoExpand && Node) {
        // The former node stays open when the new one lies inside it, as closing it would hide the
        // new selection.
        if (old && !Node->HasAsParent(old) && old != Node) old->Collapse(false);
        Node->Expand(false);
    }
    if (Node) Node->MakeVisible();
    Invalidate();
    // Runs last, so OnChange finds the node selected and its parents already asked to open.
    Change(Node);
    return true;
}

void TCustomTreeView::FullExpand() {
    FItems->BeginUpdate();
    // Only the top level is walked here; Expand(true) goes through the levels below, and each
    // closed node with children still asks OnExpanding.
    for (TTreeNode* n = FItems->GetFirstNode(); n; n = n->getNextSibling())
        n->Expand(true);
    FItems->EndUpdate();
}

void TCustomTreeView::FullCollapse() {
    FItems->BeginUpdate();
    for (TTreeNode* n = FItems->GetFirstNode(); n; n = n->getNextSibling())
        n->Collapse(true);
    FItems->EndUpdate();
}

// ---------------------------------------------------------------- editing

TCustomEdit* TCustomTreeView::EditControl() const { return FEditing ? FEditor : nullptr; }

// Returns false when the tree is read-only or being designed, when the node is null or foreign, or
// when OnEditing refuses. True means the field is up and holds the node's text.
bool TCustomTreeView::StartEdit(TTreeNode* Node) {
    if (FReadOnly || !Node || Node->Owner() != FItems.get() || IsDesigning()) return false;
    // An edit still open on another node is stored first.
    EndEdit(false);
    bool allow = true;
    if (FOnEditing) FOnEditing(this, Node, allow);
    if (!allow) return false;
    // Comes before the field is placed and before FEditing is set: it may scroll, which changes
    // the node's rectangle and ends an edit in progress.
    Node->MakeVisible();
    if (!FEditor) {
        FEditor = new TTreeEditor(this);
        FEditor->SetVisible(false);
        FEditor->SetParent(this);
    }
    // Over the text, a little wider than it, within the rows.
    TRect r = NodeRect(Node, true);
    const TRect list = ListRect();
    // With unscaled pixels, a text from 41 to 91 gives a left edge of 40 and a right edge of
    // max(107, 120) = 120, cut at the list's right edge. The minimum of 80 leaves room to type
    // into a short text.
    r.Left -= 1;
    r.Right =
        std::min(list.Right, std::max(r.Right + ScaleToScreen(16), r.Left + ScaleToScreen(80)));
    FEditor->Font()->Assign(Font());
    FEditor->SetBoundsRect(
        Rect(r.Left, r.Top, r.Right, r.Top + std::max(r.Height(), FEditor->Height())));
    FEditor->SetText(Node->Text());
    FEditing = Node;
    FEditor->SetVisible(true);
    if (Showing() && FEditor->CanFocus()) FEditor->SetFocus();
    FEditor->SelectAll();
    return true;
}

// Does nothing when no edit is open, so callers need not check. A cancelled edit, or one ended
// while the tree is being destroyed, runs no OnEdited and leaves the node's text alone.
void TCustomTreeView::EndEdit(bool Cancel) {
    TTreeNode* node = FEditing;
    if (!node) return;
    // Cleared before the field is hidden or the focus moves, since the field's DoExit and the
    // layout after SetText both come back here.
    FEditing = nullptr;
    // Asked before hiding. The tree takes the focus back only if the field had it, so a click on
    // another control keeps the focus there.
    const bool hadFocus = FEditor->Focused();
    String text = FEditor->Text();
    FEditor->SetVisible(false);
    if (hadFocus && CanFocus()) SetFocus();
    if (Cancel || IsDestroying()) return;
    // OnEdited runs before the text is stored, and the node gets what the variable holds
    // afterwards.
    if (FOnEdited) FOnEdited(this, node, text);
    node->SetText(text);
}

// ---------------------------------------------------------------- layout

const std::vector<TTreeNode*>& TCustomTreeView::Rows() {
    if (!FRowsValid) {
        FRows.clear();
        // The widest row, unscrolled, for the horizontal bar.
        Canvas()->Font()->Assign(Font());
        // The widest row is measured in the same pass. At level 1 with ShowRoot, an indent of 19,
        // no images and a text 50 pixels wide, the row needs 2 * 19 + 50 + 4 = 92 pixels unscaled.
        // The sum must match NodeLeft and TextRectIn, or the horizontal bar ends too early or too
        // late.
        FContentWidth = 0;
        for (TTreeNode* n = FItems->GetFirstNode(); n; n = n->GetNextVisible()) {
            FRows.push_back(n);
            const Integer right = (n->Level() + (FShowRoot ? 1 : 0)) * FIndent + ImageWidth() +
                                  Canvas()->TextWidth(n->Text()) + ScaleToScreen(4);
            FContentWidth = std::max(FContentWidth, right);
        }
        FRowsValid = true;
    }
    return FRows;
}

// Gives -1 for null and for a node under a closed parent, which callers take as having no row.
Integer TCustomTreeView::RowOf(const TTreeNode* Node) {
    const auto& rows = Rows();
    auto it = std::find(rows.begin(), rows.end(), Node);
    return it == rows.end() ? -1 : static_cast<Integer>(it - rows.begin());
}

Integer TCustomTreeView::RowHeight() const {
    Canvas()->Font()->Assign(Font());
    const Integer text = Canvas()->TextHeight("Wg") + ScaleToScreen(2);
    // The taller of text and picture sets one height for all rows, which lets the code turn a row
    // number into pixels by a plain multiplication.
    return std::max(text, FImages ? FImages->Height() + 1 : 0);
}

Integer TCustomTreeView::ImageWidth() const { return FImages ? FImages->Width() + 2 : 0; }

TRect TCustomTreeView::InnerRect() const {
    TRect r = ClientRect();
    if (FBorderStyle == TBorderStyle::bsSingle) InflateRect(r, -1, -1);
    return r;
}

TRect TCustomTreeView::ListRect() {
    // A bar takes room from the other side, which may then need its own bar.
    TRect r = InnerRect();
    const Integer t = TScrollBarBox::Thickness();
    // Rows() must run before FContentWidth is read below, because it brings that width up to date.
    const Integer rows = static_cast<Integer>(Rows().size()) * RowHeight();
    bool vertical = rows > r.Height();
    const bool horizontal = FContentWidth > r.Width() - (vertical ? t : 0);
    // Say the inner area is 100 high and 80 wide, a bar takes 17, and six rows of 16 make 96. They
    // fit at first, but content 90 wide needs the horizontal bar, which leaves 83, so the vertical
    // bar is needed too.
    if (horizontal && !vertical) vertical = rows > r.Height() - t;
    if (vertical) r.Right -= t;
    if (horizontal) r.Bottom -= t;
    return r;
}

// Counts whole rows only, 6 for a height of 100 and rows of 16, and gives at least 1, so that
// paging still moves in a very low tree.
Integer TCustomTreeView::PageRows() { return std::max(1, ListRect().Height() / RowHeight()); }

void TCustomTreeView::SetTopRow(Integer Value) {
    const Integer count = static_cast<Integer>(Rows().size());
    // The last page stays full: 20 rows at 6 a page allow a top row of 14 at most. A tree that
    // fits the page stays at 0.
    const Integer top = std::clamp(Value, 0, std::max(0, count - PageRows()));
    if (top == FTopRow) return;
    EndEdit(false); // the field would no longer sit on its row
    FTopRow = top;
    Invalidate();
}

TTreeNode* TCustomTreeView::TopItem() const {
    // Reading the top item may have to rebuild the row list, which a const method could not do
    // otherwise.
    auto* self = const_cast<TCustomTreeView*>(this);
    const auto& rows = self->Rows();
    return FTopRow < static_cast<Integer>(rows.size()) ? rows[static_cast<std::size_t>(FTopRow)]
                                                       : nullptr;
}

void TCustomTreeView::SetLeftPos(Integer Value) {
    // Refreshes FContentWidth first. Inside the expression below, the width might be read before
    // ListRect has had the rows rebuilt.
    Rows();
    const Integer left = std::clamp(Value, 0, std::max(0, FContentWidth - ListRect().Width()));
    if (left == FLeftPos) return;
    EndEdit(false);
    FLeftPos = left;
    Invalidate();
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
    const Integer row = RowOf(Value);
    if (row >= 0) SetTopRow(row);
}

void TCustomTreeView::MakeNodeVisible(TTreeNode* Node) {
    const Integer row = RowOf(Node);
    // No row means that a parent is still closed, so there is nothing to scroll to.
    if (row < 0) return;
    if (row < FTopRow)
        SetTopRow(row);
    else if (row >= FTopRow + PageRows())
        SetTopRow(row - PageRows() + 1);
    // Sideways as little as needed, the text's start first.
    const TRect list = ListRect();
    // Measured after the vertical scroll. If the list spans 1 to 100 and the text 60 to 180, the
    // text overhangs by 80 but starts only 59 from the left edge; scrolling by 59 shows its start,
    // where 80 would cut it off.
    const TRect text = NodeRect(Node, true);
    if (text.Left < list.Left)
        SetLeftPos(FLeftPos - (list.Left - text.Left));
    else if (text.Right > list.Right)
        SetLeftPos(FLeftPos + std::min(text.Right - list.Right, text.Left - list.Left));
}

Integer TCustomTreeView::NodeLeft(const TTreeNode* Node) const {
    const Integer inner = FBorderStyle == TBorderStyle::bsSingle ? 1 : 0;
    // With a border, ShowRoot, an indent of 19 and no scrolling, a level 2 node starts at 1 + 3 *
    // 19 = 58. ShowRoot adds one cell on the left to hold the top level's lines and buttons.
    return inner + (Node->Level() + (FShowRoot ? 1 : 0)) * FIndent - FLeftPos;
}

TRect TCustomTreeView::NodeRect(const TTreeNode* Node, bool TextOnly) {
    const Integer row = RowOf(Node);
    if (row < 0) return {};
    const TRect list = ListRect();
    const Integer h = RowHeight();
    // Can lie above or below the list for a node that has a row but is scrolled away; only a node
    // without a row gives an empty rectangle.
    const Integer top = list.Top + (row - FTopRow) * h;
    const TRect r = Rect(list.Left, top, list.Right, top + h);
    return TextOnly ? TextRectIn(Node, r) : r;
}

TRect TCustomTreeView::TextRectIn(const TTreeNode* Node, const TRect& Row) const {
    Canvas()->Font()->Assign(Font());
    // Assumes that the text follows the picture directly, as DrawNode draws it; the width includes
    // a small margin for the selection.
    const Integer left = NodeLeft(Node) + ImageWidth();
    return Rect(left, Row.Top, left + Canvas()->TextWidth(Node->Text()) + ScaleToScreen(4),
                Row.Bottom);
}

TRect TCustomTreeView::ButtonRectIn(const TTreeNode* Node, const TRect& Row) const {
    // Without ShowRoot the top level has no indent cell, so it gets no button. An indent of 19 and
    // a row of 16 give min(9, 14, 17) = 9 pixels, an indent of 8 gives 6, and 5 is the least.
    if (!FShowButtons || !Node->HasChildren() || (!FShowRoot && !Node->Parent())) return {};
    // Nine pixels at the screen's resolution, within the row and the indent.
    const Integer size = std::max(5, std::min({ScaleToScreen(9), Row.Height() - 2, FIndent - 2}));
    const Integer cx = NodeLeft(Node) - FIndent / 2;
    const Integer cy = (Row.Top + Row.Bottom) / 2;
    return Bounds(cx - size / 2, cy - size / 2, size, size);
}

TRect TCustomTreeView::ButtonRect(const TTreeNode* Node) {
    const TRect row = NodeRect(Node, false);
    return IsRectEmpty(row) ? TRect{} : ButtonRectIn(Node, row);
}

TTreeNode* TCustomTreeView::GetNodeAt(Integer X, Integer Y) {
    const TRect list = ListRect();
    if (!PtInRect(list, Point(X, Y))) return nullptr;
    // The whole width of a row belongs to its node, also right of the text. Below the last row the
    // result is null.
    const Integer row = FTopRow + (Y - list.Top) / RowHeight();
    const auto& rows = Rows();
    return row < static_cast<Integer>(rows.size()) ? rows[static_cast<std::size_t>(row)] : nullptr;
}

void TCustomTreeView::UpdateBars() {
    const TRect inner = InnerRect();
    const TRect list = ListRect();
    FBar.Kind = TScrollBarKind::sbVertical;
    // A bar is present exactly when ListRect gave up room for it. Otherwise its bounds are empty,
    // which is how MouseDown and Paint recognise a missing bar.
    FBar.Bounds =
        list.Right < inner.Right ? Rect(list.Right, inner.Top, inner.Right, list.Bottom) : TRect{};
    FBar.Max = static_cast<Integer>(Rows().size());
    FBar.Page = PageRows();
    FBar.Position = FTopRow;
    FHorzBar.Kind = TScrollBarKind::sbHorizontal;
    FHorzBar.Bounds = list.Bottom < inner.Bottom
                          ? Rect(inner.Left, list.Bottom, list.Right, inner.Bottom)
                          : TRect{};
    FHorzBar.Max = FContentWidth;
    FHorzBar.Page = list.Width();
    FHorzBar.Position = FLeftPos;
}

void TCustomTreeView::ScrollTo(const TScrollBarBox& Bar, Integer Position) {
    // The bar is told by its address, so callers must pass the member itself and not a copy.
    if (&Bar == &FBar)
        SetTopRow(Position);
    else
        SetLeftPos(Position);
}

// ---------------------------------------------------------------- keys and mouse

void TCustomTreeView::SelectRow(Integer Row) {
    const auto& rows = Rows();
    if (rows.empty()) return;
    // Clamps the row, so callers can step past either end: -1 selects the first row, and a number
    // past the end the last.
    Select(
        rows[static_cast<std::size_t>(std::clamp(Row, 0, static_cast<Integer>(rows.size()) - 1))]);
}

void TCustomTreeView::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // A handler run by the inherited method may have used up the key, which it shows by setting it
    // to 0.
    if (Key == 0 || Rows().empty()) return;
    TTreeNode* node = FSelected;
    // Without a selection the row is -1, so Down lands on row 0.
    const Integer row = node ? RowOf(node) : -1;
    switch (Key) {
    case VK_UP:
        SelectRow(row < 0 ? 0 : row - 1);
        break;
    case VK_DOWN:
        SelectRow(row + 1);
        break;
    case VK_HOME:
        SelectRow(0);
        break;
    case VK_END:
        SelectRow(static_cast<Integer>(Rows().size()) - 1);
        break;
    case VK_PRIOR:
        // A page step is one row less than a page, so one row stays as a landmark: 5 rows at 6 a
        // page.
        SelectRow(row - std::max(1, PageRows() - 1));
        break;
    case VK_NEXT:
        SelectRow(row + std::max(1, PageRows() - 1));
        break;
    case VK_LEFT:
        // Closes an open node, else goes to its parent.
        if (!node)
            SelectRow(0);
        else if (node->Expanded())
            node->Collapse(false);
        else if (node->Parent())
            Select(node->Parent());
        break;
    case VK_RIGHT:
        // Opens a closed node, else goes to its first child.
        if (!node)
            SelectRow(0);
        else if (!node->Expanded() && node->HasChildren())
            node->Expand(false);
        else if (node->getFirstChild())
            Select(node->getFirstChild());
        break;
    case VK_ADD:
        if (node) node->Expand(false);
        break;
    case VK_SUBTRACT:
        if (node) node->Collapse(false);
        break;
    case VK_MULTIPLY:
        if (node) node->Expand(true);
        break;
    case VK_EDIT:
        if (node) StartEdit(node);
        break;
    default:
        // Keys the tree has no use for leave Key untouched; the cases above fall through to clear
        // it.
        return;
    }
    Key = 0;
}

void TCustomTreeView::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    if (Key <= ' ' || Rows().empty()) return;
    TTreeNode* node = FSelected;
    // These characters act like the keypad keys in KeyDown. They are taken before the search, so
    // typing cannot find a node whose text starts with one of them.
    if (Key == '+' || Key == '-' || Key == '*') {
        if (node) {
            if (Key == '+') node->Expand(false);
            if (Key == '-') node->Collapse(false);
            if (Key == '*') node->Expand(true);
        }
        Key = 0;
        return;
    }
    // The next visible node that starts with the typed letter, round from the selected one.
    const Char wanted = LowerChar(Key);
    const auto& rows = Rows();
    const Integer n = static_cast<Integer>(rows.size());
    const Integer from = node ? RowOf(node) : -1;
    for (Integer step = 1; step <= n; ++step) {
        // With 5 rows and row 2 selected, the order is 3, 4, 0, 1, 2, the selected row last.
        // Without a selection, from is -1 and the first step gives row 0.
        TTreeNode* candidate = rows[static_cast<std::size_t>((from + step + n) % n)];
        const String& s = candidate->Text();
        std::size_t pos = 0;
        // Compares the first UTF-8 character in lower case, so the search ignores case and handles
        // letters of several bytes.
        if (!s.empty() && LowerChar(Utf8Next(s, pos)) == wanted) {
            Select(candidate);
            break;
        }
    }
    Key = 0;
}

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsDesigning()) {
        if (!Focused() && CanFocus()) SetFocus();
        // The hit tests below use the bars' bounds, which may date from before the last layout
        // change.
        UpdateBars();
        const TPoint p = Point(X, Y);
        TScrollBarBox* bar = PtInRect(FBar.Bounds, p)       ? &FBar
                             : PtInRect(FHorzBar.Bounds, p) ? &FHorzBar
                                                            : nullptr;
        if (bar) {
            using enum TScrollBarBox::TPart;
            // Kept until the button is released, so that MouseMove feeds this bar and Paint shows
            // the pressed part.
            FPressedBar = bar;
            FPartPressed = bar->PartAt(p);
            if (FPartPressed == Thumb)
                bar->BeginThumbDrag(p);
            else if (bar == &FHorzBar && (FPartPressed == LineUp || FPartPressed == LineDown))
                SetLeftPos(FLeftPos + (FPartPressed == LineUp ? -FIndent : FIndent));
            else
                ScrollTo(*bar, bar->PositionAfter(FPartPressed));
            Invalidate();
        } else if (TTreeNode* node = GetNodeAt(X, Y)) {
            // The button's whole indent cell toggles: a small button is hard to hit.
            const bool onButton = !IsRectEmpty(ButtonRect(node)) && X >= NodeLeft(node) - FIndent &&
                                  X < NodeLeft(node);
            // The button opens or closes its node without selecting it. Elsewhere in the row a
            // press selects, and a double click also toggles, provided the selection was not
            // refused.
            if (onButton)
                node->SetExpanded(!node->Expanded());
            else if (Select(node) && Shift.Contains(TShiftStateFlag::ssDouble))
                node->SetExpanded(!node->Expanded());
        }
    }
    // Called last, so a mouse handler already finds the new selection.
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    // While a bar is held the mouse belongs to it, and the hot node does not follow the pointer.
    if (FPressedBar) {
        if (FPressedBar->Dragging()) ScrollTo(*FPressedBar, FPressedBar->ThumbDrag(Point(X, Y)));
    } else if (FHotTrack) {
        TTreeNode* hot = GetNodeAt(X, Y);
        if (hot != FHot) {
            FHot = hot;
            Invalidate();
        }
    }
    inherited::MouseMove(Shift, X, Y);
}

void TCustomTreeView::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && FPressedBar) {
        FPressedBar->EndThumbDrag();
        FPressedBar = nullptr;
        FPartPressed = TScrollBarBox::TPart::None;
        Invalidate();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

bool TCustomTreeView::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // The inherited method goes first and can take the wheel for itself. Otherwise one notch moves
    // three rows, or three indents sideways.
    if (inherited::DoMouseWheelDown(Shift, MousePos)) return true;
    // Shift turns the wheel sideways.
    if (Shift.Contains(TShiftStateFlag::ssShift))
        SetLeftPos(FLeftPos + 3 * FIndent);
    else
        SetTopRow(FTopRow + 3);
    return true;
}

bool TCustomTreeView::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelUp(Shift, MousePos)) return true;
    if (Shift.Contains(TShiftStateFlag::ssShift))
        SetLeftPos(FLeftPos - 3 * FIndent);
    else
        SetTopRow(FTopRow - 3);
    return true;
}

void TCustomTreeView::DoEnter() {
    inherited::DoEnter();
    // The selection is drawn differently with and without focus, so both changes of focus repaint.
    Invalidate();
}

void TCustomTreeView::DoExit() {
    inherited::DoExit();
    Invalidate();
}

void TCustomTreeView::Resize() {
    inherited::Resize();
    // A larger tree allows less scrolling: with 20 rows, going from 6 to 10 a page lowers the last
    // top row from 14 to 10.
    SetTopRow(FTopRow);
    SetLeftPos(FLeftPos);
}

// ---------------------------------------------------------------- painting

namespace {

// Every other pixel of a line, the classic look of tree lines.
void DottedLine(TCanvas& C, Integer X0, Integer Y0, Integer X1, Integer Y1, TColor Color) {
    C.Brush()->SetColor(Color);
    if (Y0 == Y1) {
        // Starts on a pixel whose x + y is even and keeps to such pixels: from x 11 and y 4 it
        // begins at 12. Lines drawn row by row thus join without a break in the pattern.
        for (Integer x = X0 + ((X0 + Y0) & 1); x < X1; x += 2)
            C.FillRect(Rect(x, Y0, x + 1, Y0 + 1));
    } else {
        for (Integer y = Y0 + ((X0 + Y0) & 1); y < Y1; y += 2)
            C.FillRect(Rect(X0, y, X0 + 1, y + 1));
    }
}

} // namespace

void TCustomTreeView::DrawLines(TCanvas& C, TTreeNode* Node, const TRect& Row, TColor Color) {
    const Integer cy = (Row.Top + Row.Bottom) / 2;
    const bool rooted = FShowRoot || Node->Parent();
    if (rooted) {
        const Integer cx = NodeLeft(Node) - FIndent / 2;
        // Up to the sibling above (or the parent), down to the one below.
        const bool above = Node->Parent() || Node->getPrevSibling();
        // The first top-level node has nothing above it, so its line starts at the middle; a last
        // sibling's line ends there.
        DottedLine(C, cx, above ? Row.Top : cy, cx, Node->getNextSibling() ? Row.Bottom : cy + 1,
                   Color);
        DottedLine(C, cx, cy, NodeLeft(Node) - 1, cy, Color);
    }
    // The lines of ancestors that still have siblings to come pass through this row.
    for (TTreeNode* a = Node->Parent(); a; a = a->Parent()) {
        // An ancestor that is the last of its siblings needs no line here, and without ShowRoot
        // the top level has no cell to draw one in.
        if (!a->getNextSibling() || (!FShowRoot && !a->Parent())) continue;
        const Integer x = NodeLeft(a) - FIndent / 2;
        DottedLine(C, x, Row.Top, x, Row.Bottom, Color);
    }
}

void TCustomTreeView::DrawNode(TCanvas& C, TTreeNode* Node, const TRect& Row,
                               const TControlLook& Look) {
    const bool enabled = Enabled();
    const bool focused = Focused() && !IsDesigning();
    const TSchemeLook& field = Look.Field(enabled ? TLookState::Normal : TLookState::Disabled);
    if (FShowLines) DrawLines(C, Node, Row, Look.Line());
    const TRect button = ButtonRectIn(Node, Row);
    if (!IsRectEmpty(button)) {
        Look.DrawField(C, button, field.Face, TLookState::Normal);
        const Integer cx = (button.Left + button.Right) / 2, cy = (button.Top + button.Bottom) / 2;
        // A button 9 wide gives an arm of 2 and so a stroke of 5 pixels. The horizontal stroke
        // alone makes the minus; the vertical one turns it into a plus for a closed node.
        const Integer arm = button.Width() / 2 - 2;
        C.Brush()->SetColor(field.Glyph);
        C.FillRect(Rect(cx - arm, cy, cx + arm + 1, cy + 1));
        if (!Node->Expanded()) C.FillRect(Rect(cx, cy - arm, cx + 1, cy + arm + 1));
    }
    // Without focus, HideSelection removes the selected look altogether, the selected picture
    // included.
    const bool selected = Node == FSelected && (focused || !FHideSelection);
    if (FImages) {
        // A SelectedIndex below 0 means none is set, and the normal picture stays.
        const Integer index =
            selected && Node->SelectedIndex() >= 0 ? Node->SelectedIndex() : Node->ImageIndex();
        FImages->Draw(&C, NodeLeft(Node) + 1, Row.Top + (Row.Height() - FImages->Height()) / 2,
                      index, enabled);
    }
    TRect text = TextRectIn(Node, Row);
    // RowSelect stretches the marked area to the right edge but still starts it at the text, not
    // at the picture.
    if (FRowSelect) text = Rect(text.Left, Row.Top, Row.Right, Row.Bottom);
    const TColor textColor =
        LookTextColor(Look, Font()->Color(), clWindowText, field.Glyph, enabled);
    if (selected && !focused) {
        // Unfocused, the selection keeps a quiet face.
        C.Brush()->SetColor(Look.Face());
        C.FillRect(text);
    }
    C.Font()->Assign(Font());
    // Only the canvas's font is underlined; measuring the next node assigns the control's font to
    // it again.
    if (FHotTrack && Node == FHot)
        C.Font()->SetStyle(C.Font()->Style() + TFontStyles{TFontStyle::fsUnderline});
    Look.DrawItemText(C, text, Node->Text(), C.Font(), selected && focused,
                      selected && !focused ? Look.FaceText() : textColor, ScaleToScreen(2));
    if (focused && Node == FSelected) TControlLook::DrawFocus(C, text);
}

void TCustomTreeView::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const bool focused = Focused() && !IsDesigning();
    look.DrawFieldArea(c, ClientRect(), Color(), TControlLook::FieldState(Enabled(), focused),
                       FBorderStyle == TBorderStyle::bsSingle);
    const TRect list = ListRect();
    if (c.PushClip(list)) {
        const auto& rows = Rows();
        const Integer h = RowHeight();
        // One row more than a page, for the part of a row at the bottom: a height of 100 holds 6
        // rows of 16 and 4 pixels of a seventh. The clip keeps it off the bar and the border.
        const Integer last = std::min(static_cast<Integer>(rows.size()), FTopRow + PageRows() + 1);
        for (Integer i = FTopRow; i < last; ++i) {
            const Integer top = list.Top + (i - FTopRow) * h;
            DrawNode(c, rows[static_cast<std::size_t>(i)],
                     Rect(list.Left, top, list.Right, top + h), look);
        }
        // Nothing is selected, so the place of the first row shows where the keyboard focus is.
        if (focused && !FSelected)
            TControlLook::DrawFocus(c, Rect(list.Left, list.Top, list.Right, list.Top + h));
        c.PopClip();
    }
    // Bounds, ranges and positions are worked out afresh for each painting, so scrolling code need
    // only invalidate.
    UpdateBars();
    for (const TScrollBarBox* bar : {&FBar, &FHorzBar})
        bar->Paint(c, look, Enabled(),
                   FPressedBar == bar ? FPartPressed : TScrollBarBox::TPart::None);
    if (!IsRectEmpty(FBar.Bounds) && !IsRectEmpty(FHorzBar.Bounds)) {
        // The corner between the two bars.
        c.Brush()->SetColor(look.Face());
        c.FillRect(
            Rect(FBar.Bounds.Left, FHorzBar.Bounds.Top, FBar.Bounds.Right, FHorzBar.Bounds.Bottom));
    }
}

} // namespace vcl
