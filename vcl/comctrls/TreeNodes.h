// TTreeNode and TTreeNodes: the nodes of a tree view. Each node owns its
// children; the tree view owns the nodes through its Items. Every change of
// the tree reaches the view, which lays its rows out again.
#pragma once

#include "vcl/Classes.h"

#include <memory>
#include <vector>

namespace vcl {

class TCustomTreeView;
class TTreeNodes;

class TTreeNode : public TPersistent {
    VCL_CLASS(TTreeNode, TPersistent)
public:
    explicit TTreeNode(TTreeNodes* AOwner);
    ~TTreeNode() override;

    const String& Text() const { return FText; }
    void SetText(const String& Value);
    void* Data() const { return FData; }
    void SetData(void* Value) { FData = Value; }
    // Images of the view's image list: drawn normally and while selected; -1 for none.
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    Integer SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(Integer Value);

    // Expanding asks the view's OnExpanding first; collapsing its OnCollapsing.
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    // The view's selected node is this one; setting it selects through the view.
    bool Selected() const;
    void SetSelected(bool Value);
    bool Focused() const { return Selected(); }
    // Children, or the promise of some: a button shows before the node, and
    // OnExpanding may add them when the user opens it.
    bool HasChildren() const { return !FChildren.empty() || FHasChildren; }
    void SetHasChildren(bool Value);

    // Null for nodes at the top level.
    TTreeNode* Parent() const;
    Integer Count() const { return static_cast<Integer>(FChildren.size()); }
    // Raises EListError for an index outside the children.
    TTreeNode* Item(Integer Index) const;
    // The place among its siblings, its depth (0 at the top) and its place in the whole tree.
    Integer Index() const;
    Integer Level() const;
    Integer AbsoluteIndex() const;
    TTreeNode* getFirstChild() const;
    TTreeNode* GetLastChild() const;
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    // Depth first through the whole tree, and through the expanded part only.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    TTreeNode* GetNextVisible() const;
    TTreeNode* GetPrevVisible() const;
    // Every parent is expanded.
    bool IsVisible() const;
    // Expands the parents and scrolls the view to the node.
    void MakeVisible();
    // The node's row (or its text alone) in the view's client coordinates.
    TRect DisplayRect(bool TextOnly) const;
    bool HasAsParent(const TTreeNode* Node) const;

    // Destroys the node and its children.
    void Delete();
    void DeleteChildren();

    TTreeNodes* Owner() const { return FOwner; }
    TCustomTreeView* TreeView() const;

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    TTreeNodes* FOwner;
    TTreeNode* FParent = nullptr; // the hidden root for nodes at the top level
    std::vector<std::unique_ptr<TTreeNode>> FChildren;
    String FText;
    void* FData = nullptr;
    Integer FImageIndex = -1;
    Integer FSelectedIndex = -1;
    bool FExpanded = false;
    bool FHasChildren = false;
};

class TTreeNodes : public TPersistent {
    VCL_CLASS(TTreeNodes, TPersistent)
public:
    explicit TTreeNodes(TCustomTreeView* AOwner);
    ~TTreeNodes() override;

    // A node after the last sibling of Sibling (at the top level for null).
    TTreeNode* Add(TTreeNode* Sibling, const String& S);
    TTreeNode* AddObject(TTreeNode* Sibling, const String& S, void* Ptr);
    // A node before the first sibling of Sibling.
    TTreeNode* AddFirst(TTreeNode* Sibling, const String& S);
    // The last (or first) child of Parent (at the top level for null).
    TTreeNode* AddChild(TTreeNode* Parent, const String& S);
    TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, void* Ptr);
    TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S);
    // A node just before Sibling (at the end of the top level for null).
    TTreeNode* Insert(TTreeNode* Sibling, const String& S);
    void Delete(TTreeNode* Node);
    void Clear();

    // Every node of the tree.
    Integer Count() const;
    // The node at an absolute index (depth first); EListError outside the tree.
    TTreeNode* Item(Integer Index) const;
    TTreeNode* GetFirstNode() const;
    // Changes inside a bracket reach the view once, at the end.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    TCustomTreeView* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override;
    void Assign(const TPersistent* Source) override;
    // Streams the tree as "Nodes": per node its level, image indexes and text.
    void DefineProperties(TFiler& Filer) override;

private:
    friend class TTreeNode;
    TTreeNode* InsertAt(TTreeNode* Parent, std::size_t Position, const String& S, void* Ptr);
    TTreeNode* TopOf(TTreeNode* Node) const { return Node ? Node : FRoot.get(); }
    void Changed();
    void ReadData(TReader& Reader);
    void WriteData(TWriter& Writer) const;

    TCustomTreeView* FOwner;
    std::unique_ptr<TTreeNode> FRoot; // the parent of the top level, never shown
    Integer FUpdateCount = 0;
    bool FChanged = false;
};

} // namespace vcl
