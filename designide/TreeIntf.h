// Sprigs: the nodes of the designer's structure tree, one per component, and
// the node classes the registry chooses for component classes.
#pragma once

#include "designide/DesignIntf.h"

namespace vcl {

// A node of the structure tree for one persistent object.
class TSprig : public TObject {
    VCL_CLASS(TSprig, TObject)
public:
    explicit TSprig(TPersistent* AItem) : FItem(AItem) {}
    TPersistent* Item() const { return FItem; }
    // The text of the node.
    virtual String Caption() const;
    // The object whose node this one hangs under; null for the root.
    virtual TPersistent* ParentItem() const { return nullptr; }

private:
    TPersistent* FItem;
};

// The plain node of a component: "Name: TClass", under its parent control (or
// parent component, or the root).
class TComponentSprig : public TSprig {
    VCL_CLASS(TComponentSprig, TSprig)
public:
    explicit TComponentSprig(TPersistent* AItem) : TSprig(AItem) {}
    String Caption() const override;
    TPersistent* ParentItem() const override;
};

// A node for Item made by the class the registry chooses for its class.
std::unique_ptr<TSprig> CreateSprig(TPersistent* Item);

} // namespace vcl
