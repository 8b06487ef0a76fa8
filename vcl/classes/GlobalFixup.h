// References from one root into another, as a form's DataSource = Data.Source
// names a component of the data module Data. The other root is found among the
// roots the application has made; a reference to one not made yet waits until a
// root of that name is read, and is dropped when its component goes first.
#pragma once

#include "vcl/classes/Component.h"

#include <functional>

namespace vcl {

using TFindGlobalComponentProc = std::function<TComponent*(const String& Name)>;

// The forms layer tells how to find its roots (forms and data modules) by name.
void SetFindGlobalComponent(TFindGlobalComponentProc Proc);
// The root of that name the application has made, or null.
TComponent* FindGlobalComponent(const String& Name);

// Path (Root.Child...) of the component that Prop of Instance is to hold once a
// root named Root exists.
void AddGlobalFixup(TComponent* Instance, PPropInfo Prop, const String& Path);
// Sets the waiting references into Root, just read; those whose component is
// missing or of another class are dropped.
void GlobalFixupReferences(TComponent* Root);

// The component at Path (Child.Grandchild) below Root, or null.
TComponent* FindNestedComponent(TComponent* Root, const String& Path);

} // namespace vcl
