// TCustomTreeView and TTreeView: a tree of nodes, one row per visible node,
// indented by level, with buttons that open and close a node's children and
// dotted lines that join siblings. The user selects with the mouse or the
// arrows; Left and Right close and open, + - and * too. OnChanging may veto
// a new selection; OnChange follows every change of it. OnDeletion hears of
// every node that goes, also when the view itself goes. Unless ReadOnly, F2
// edits the selected node's text in place: Enter (or leaving the field) keeps
// it, Escape drops it.
#pragma once

#include "vcl/Controls.h"
#include "vcl/ImgList.h"
#include "vcl/comctrls/TreeNodes.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/ScrollBar.h"

namespace vcl {

using TTVChangedEvent = TEvent<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = TEvent<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = TEvent<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = TEvent<void(TObject* Sender, TTreeNode* Node, String& S)>;

class TTreeEditor;

class TCustomTreeView : public TCustomControl {
    VCL_CLASS(TCustomTreeView, TCustomControl)
public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    void Dispatch(TMessage& Message) override;

    TTreeNodes* Items() const { return FItems.get(); }
    void SetItems(TTreeNodes* Value) { FItems->Assign(Value); }
    // The selected node, or null. Setting it asks OnChanging and then runs OnChange.
    TTreeNode* Selected() const { return FSelected; }
    void SetSelected(TTreeNode* Value) { Select(Value); }
    // false when OnChanging refused.
    bool Select(TTreeNode* Node);
    // The first visible row.
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* Value);
    // The node of the row at (X, Y) in client coordinates, or null.
    TTreeNode* GetNodeAt(Integer X, Integer Y);
    void FullExpand();
    void FullCollapse();
    // In-place editing of a node's text; false when ReadOnly or OnEditing refuse.
    bool StartEdit(TTreeNode* Node);
    // Ends editing, keeping the text unless Cancel.
    void EndEdit(bool Cancel);
    bool IsEditing() const { return FEditing != nullptr; }
    // The field that edits, while editing; null otherwise.
    TCustomEdit* EditControl() const;

    // Selecting a node expands it and collapses the node selected before.
    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool Value) { FAutoExpand = Value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // The selection shows only while the view has the focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // The row under the mouse is underlined.
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value) { FHotTrack = Value; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // The width each level moves a node to the right.
    Integer Indent() const { return FIndent; }
    void SetIndent(Integer Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // The selection covers the whole row, not the text alone.
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value);
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool Value);
    // Nodes of the top level get buttons and lines too.
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool Value);

    const TTVChangedEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TTVChangedEvent& Value) { FOnChange = Value; }
    const TTVChangingEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TTVChangingEvent& Value) { FOnChanging = Value; }
    const TTVExpandingEvent& OnExpanding() const { return FOnExpanding; }
    void SetOnExpanding(const TTVExpandingEvent& Value) { FOnExpanding = Value; }
    const TTVExpandedEvent& OnExpanded() const { return FOnExpanded; }
    void SetOnExpanded(const TTVExpandedEvent& Value) { FOnExpanded = Value; }
    const TTVCollapsingEvent& OnCollapsing() const { return FOnCollapsing; }
    void SetOnCollapsing(const TTVCollapsingEvent& Value) { FOnCollapsing = Value; }
    const TTVExpandedEvent& OnCollapsed() const { return FOnCollapsed; }
    void SetOnCollapsed(const TTVExpandedEvent& Value) { FOnCollapsed = Value; }
    const TTVExpandedEvent& OnDeletion() const { return FOnDeletion; }
    void SetOnDeletion(const TTVExpandedEvent& Value) { FOnDeletion = Value; }
    const TTVEditingEvent& OnEditing() const { return FOnEditing; }
    void SetOnEditing(const TTVEditingEvent& Value) { FOnEditing = Value; }
    const TTVEditedEvent& OnEdited() const { return FOnEdited; }
    void SetOnEdited(const TTVEditedEvent& Value) { FOnEdited = Value; }

    // The height of one row: the font's line or the images, whichever is taller.
    Integer RowHeight() const;
    // The button of Node, in client coordinates; empty when it has none.
    TRect ButtonRect(const TTreeNode* Node);

protected:
    virtual bool CanChange(TTreeNode* Node);
    virtual void Change(TTreeNode* Node);
    virtual bool CanExpand(TTreeNode* Node);
    virtual void Expand(TTreeNode* Node);
    virtual bool CanCollapse(TTreeNode* Node);
    virtual void Collapse(TTreeNode* Node);
    virtual void Delete(TTreeNode* Node);

    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    // From the nodes.
    void NodesChanged();
    void NodeDeleting(TTreeNode* Node);
    void NodesClearing();
    void NodeExpanding(TTreeNode* Node, bool Expand);
    void MakeNodeVisible(TTreeNode* Node);
    TRect NodeRect(const TTreeNode* Node, bool TextOnly);
    // The text's and the button's places in a node's row.
    TRect TextRectIn(const TTreeNode* Node, const TRect& Row) const;
    TRect ButtonRectIn(const TTreeNode* Node, const TRect& Row) const;

    // Layout: the visible nodes in order, rebuilt after a change.
    const std::vector<TTreeNode*>& Rows();
    Integer RowOf(const TTreeNode* Node);
    TRect InnerRect() const; // inside the border
    TRect ListRect();        // and beside the bars
    Integer PageRows();
    void SetTopRow(Integer Value);
    // How far the rows are scrolled sideways.
    void SetLeftPos(Integer Value);
    // Where the node's level starts: buttons sit in the indent before it.
    Integer NodeLeft(const TTreeNode* Node) const;
    Integer ImageWidth() const;
    void UpdateBars();
    void ScrollTo(const TScrollBarBox& Bar, Integer Position);
    void SelectRow(Integer Row);
    void ImageListChange(TObject* Sender);
    void DrawNode(TCanvas& C, TTreeNode* Node, const TRect& Row, const TControlLook& Look);
    void DrawLines(TCanvas& C, TTreeNode* Node, const TRect& Row, TColor Color);

    std::unique_ptr<TTreeNodes> FItems;
    TTreeEditor* FEditor = nullptr; // made on the first edit, then kept and hidden
    TTreeNode* FEditing = nullptr;
    std::unique_ptr<TChangeLink> FImageChangeLink;
    TCustomImageList* FImages = nullptr;
    TTreeNode* FSelected = nullptr;
    TTreeNode* FHot = nullptr;
    std::vector<TTreeNode*> FRows;
    bool FRowsValid = false;
    Integer FTopRow = 0;
    Integer FLeftPos = 0;
    Integer FContentWidth = 0; // the widest row, found with the rows
    TScrollBarBox FBar;
    TScrollBarBox FHorzBar;
    TScrollBarBox* FPressedBar = nullptr;
    TScrollBarBox::TPart FPartPressed = TScrollBarBox::TPart::None;

    bool FAutoExpand = false;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    bool FHideSelection = true;
    bool FHotTrack = false;
    Integer FIndent = 19;
    bool FReadOnly = false;
    bool FRowSelect = false;
    bool FShowButtons = true;
    bool FShowLines = true;
    bool FShowRoot = true;

    TTVChangedEvent FOnChange;
    TTVChangingEvent FOnChanging;
    TTVExpandingEvent FOnExpanding;
    TTVExpandedEvent FOnExpanded;
    TTVCollapsingEvent FOnCollapsing;
    TTVExpandedEvent FOnCollapsed;
    TTVExpandedEvent FOnDeletion;
    TTVEditingEvent FOnEditing;
    TTVEditedEvent FOnEdited;
};

class TTreeView : public TCustomTreeView {
    VCL_CLASS(TTreeView, TCustomTreeView)
public:
    explicit TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}
};

} // namespace vcl
