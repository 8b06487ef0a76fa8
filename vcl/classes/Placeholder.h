// Stand-ins for classes a program does not have, made by the form reader in
// keeping mode: a placeholder for a component of an unknown class, and the generic
// roots (vcl/forms/ApplicationRoot.h) for a form of an application's own class.
// Each reports the class name the form gave, so that it is written back the same.
#pragma once

#include "vcl/classes/Component.h"

namespace vcl {

// The class a stand-in reports: named as the form names it, derived from the
// stand-in's own class Base, with Base's published table. Made once per name and
// base and kept for the life of the program, as registered classes are; it is not
// in the class registry, so the name still reads as unknown.
TClass StandInClass(TClass Base, const String& Name);

// Mixed into each stand-in class, whose ClassType() answers the class it stands in for:
//   TClass ClassType() const override { return StandInClassOr(StaticClass()); }
class TStandIn {
public:
    // The class the form names, for a stand-in of class Own.
    void StandFor(TClass Own, const String& Name);
    // Before it is written: what it applied of the form's text and has changed
    // since goes back into that text.
    virtual void UpdateKeptState() {}

protected:
    TStandIn() = default;
    ~TStandIn() = default;
    TClass StandInClassOr(TClass Own) const { return FClass ? FClass : Own; }

private:
    TClass FClass = nullptr;
};

class TPlaceholderComponent;

// A stand-in that non-visual placeholders can sit in (the placeholder control):
// the form put them inside it, so they are written back there.
class TPlaceholderHost {
public:
    virtual void InsertInner(TPlaceholderComponent* Component) = 0;
    virtual void RemoveInner(TPlaceholderComponent* Component) = 0;

protected:
    TPlaceholderHost() = default;
    ~TPlaceholderHost() = default;
};

// A non-visual component of an unknown class: it keeps every property and its
// children, which it owns, and writes them back unchanged.
class TPlaceholderComponent : public TComponent, public TStandIn {
public:
    using inherited = TComponent;
    static TClass StaticClass();
    TClass ClassType() const override { return StandInClassOr(StaticClass()); }

    explicit TPlaceholderComponent(TComponent* AOwner);
    ~TPlaceholderComponent() override;

    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    TComponent* GetChildOwner() override { return this; }
    // Inside a placeholder host it has that host as its parent.
    bool HasParent() const override { return FHost != nullptr; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

private:
    TPlaceholderHost* FHost = nullptr;
};

} // namespace vcl
