// Property editors and component editors: the classes the inspector and the
// designer's context menu work through, and the bases design packages derive from.
#pragma once

#include "designide/DesignIntf.h"
#include "designide/DesignMenus.h"

namespace vcl {

class TCollection;
class TStrings;

// ---------------------------------------------------------------- property editors

// Edits one published property of PropCount selected objects. The designer
// makes one per property and use (GetComponentProperties) and keeps none.
class TPropertyEditor : public TObject, public IProperty {
    VCL_CLASS(TPropertyEditor, TObject)
public:
    TPropertyEditor(const IDesignerPtr& ADesigner, Integer APropCount);
    ~TPropertyEditor() override;

    // The object Index edits and the property; set once for each index before use.
    void SetPropEntry(Integer Index, TPersistent* AInstance, PPropInfo APropInfo);

    // ---- IProperty
    void Activate() override {}
    bool AllEqual() override;
    bool AutoFill() override { return true; }
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    TPersistent* GetComponent(Integer Index) override;
    Integer GetEditLimit() override { return 255; }
    String GetName() override;
    void GetProperties(const TGetPropProc&) override {}
    PPropInfo GetPropInfo() override { return FPropList.empty() ? nullptr : FPropList[0].PropInfo; }
    PTypeInfo GetPropType() override;
    String GetValue() override { return "(unknown)"; }
    void GetValues(const TGetStrProc&) override {}
    void Revert() override {}
    void SetValue(const String&) override {}
    bool ValueAvailable() override { return true; }
    Integer PropCount() override { return static_cast<Integer>(FPropList.size()); }
    String EditorClassName() override { return ClassName(); }

    // The value the inspector shows: GetValue when all objects agree, else empty.
    String GetVisualValue();
    const IDesignerPtr& Designer() const { return FDesigner; }
    // Tells the designer that the designed root changed.
    void Modified();

protected:
    // Values of the object Index (0 by default); the setters write every object
    // and then call Modified.
    Int64 GetOrdValue(Integer Index = 0);
    void SetOrdValue(Int64 Value);
    double GetFloatValue(Integer Index = 0);
    void SetFloatValue(double Value);
    String GetStrValue(Integer Index = 0);
    void SetStrValue(const String& Value);
    TMethod GetMethodValue(Integer Index = 0);
    void SetMethodValue(const TMethod& Value);
    TObject* GetObjectValue(Integer Index = 0);
    void SetObjectValue(TObject* Value);
    TPropValue GetPropValueAt(Integer Index);
    void SetPropValueAll(const TPropValue& Value);
    // The property of object Index: each class of a mixed selection has its own.
    PPropInfo GetPropInfoAt(Integer Index) const {
        return FPropList.at(static_cast<std::size_t>(Index)).PropInfo;
    }

private:
    struct TInstProp {
        TPersistent* Instance = nullptr;
        PPropInfo PropInfo = nullptr;
    };
    IDesignerPtr FDesigner;
    std::vector<TInstProp> FPropList;
};

// Integers, characters and enumerations.
class TOrdinalProperty : public TPropertyEditor {
    VCL_CLASS(TOrdinalProperty, TPropertyEditor)
public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override;
    Integer GetEditLimit() override { return 63; }
};

// Decimal text, checked against the type's range.
class TIntegerProperty : public TOrdinalProperty {
    VCL_CLASS(TIntegerProperty, TOrdinalProperty)
public:
    using TOrdinalProperty::TOrdinalProperty;
    String GetValue() override;
    void SetValue(const String& Value) override;
};

// The character itself when printable, "#N" otherwise.
class TCharProperty : public TOrdinalProperty {
    VCL_CLASS(TCharProperty, TOrdinalProperty)
public:
    using TOrdinalProperty::TOrdinalProperty;
    String GetValue() override;
    void SetValue(const String& Value) override;
};

// The identifiers of the enumeration, in order.
class TEnumProperty : public TOrdinalProperty {
    VCL_CLASS(TEnumProperty, TOrdinalProperty)
public:
    using TOrdinalProperty::TOrdinalProperty;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const String& Value) override;
};

// False and True, in that order.
class TBoolProperty : public TEnumProperty {
    VCL_CLASS(TBoolProperty, TEnumProperty)
public:
    using TEnumProperty::TEnumProperty;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const String& Value) override;
};

class TFloatProperty : public TPropertyEditor {
    VCL_CLASS(TFloatProperty, TPropertyEditor)
public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    void SetValue(const String& Value) override;
};

class TStringProperty : public TPropertyEditor {
    VCL_CLASS(TStringProperty, TPropertyEditor)
public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override;
    Integer GetEditLimit() override { return 255; }
    String GetValue() override;
    void SetValue(const String& Value) override;
};

// "[fsBold,fsItalic]"; one True/False sub-property per element.
class TSetProperty : public TOrdinalProperty {
    VCL_CLASS(TSetProperty, TOrdinalProperty)
public:
    using TOrdinalProperty::TOrdinalProperty;
    TPropertyAttributes GetAttributes() override;
    void GetProperties(const TGetPropProc& Proc) override;
    String GetValue() override;
    void SetValue(const String& Value) override;
};

// One element of a set property: True when the element is in the set.
class TSetElementProperty : public TPropertyEditor {
    VCL_CLASS(TSetElementProperty, TPropertyEditor)
public:
    // The element Element of the set that Parent edits, on Parent's objects.
    TSetElementProperty(const IDesignerPtr& ADesigner, Integer APropCount, Integer AElement);
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override;
    String GetName() override;
    String GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const String& Value) override;
    Integer Element() const { return FElement; }

private:
    Integer FElement;
};

// An object-valued property: "(TFont)", the object's properties below it.
class TClassProperty : public TPropertyEditor {
    VCL_CLASS(TClassProperty, TPropertyEditor)
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override;
    void GetProperties(const TGetPropProc& Proc) override;
    String GetValue() override;
};

// A reference to another component of the root, chosen by name.
class TComponentProperty : public TPropertyEditor {
    VCL_CLASS(TComponentProperty, TPropertyEditor)
public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    TPropertyAttributes GetAttributes() override;
    // A published sub-component's own properties.
    void GetProperties(const TGetPropProc& Proc) override;
    Integer GetEditLimit() override { return 127; }
    String GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const String& Value) override;
};

// An event: the name of its handler among the root's handlers.
class TMethodProperty : public TPropertyEditor {
    VCL_CLASS(TMethodProperty, TPropertyEditor)
public:
    using TPropertyEditor::TPropertyEditor;
    bool AllEqual() override;
    // Creates the handler with the usual name when there is none, then shows it.
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    Integer GetEditLimit() override { return 255; }
    String GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    // An empty name clears the event; a new name creates the handler through
    // the designer; a name that is no identifier raises EPropertyError.
    void SetValue(const String& Value) override;
    // The handler name Edit proposes: "Button1Click" for OnClick of Button1,
    // "FormCreate" for OnCreate of the root Form1.
    virtual String GetFormMethodName();
    // The property's name without its "On".
    virtual String GetTrimmedEventName();
};

// Colour identifiers (clBtnFace) or $00BBGGRR; entries drawn with a swatch.
class TColorProperty : public TIntegerProperty,
                       public ICustomPropertyListDrawing,
                       public ICustomPropertyDrawing {
    VCL_CLASS(TColorProperty, TIntegerProperty)
public:
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const String& Value) override;
    void ListMeasureWidth(const String& Value, TCanvas* ACanvas, Integer& AWidth) override;
    void ListMeasureHeight(const String& Value, TCanvas* ACanvas, Integer& AHeight) override;
    void ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect,
                       bool ASelected) override;
    void PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
    void PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
};

// Cursor identifiers (crDefault, crHandPoint) or numbers.
class TCursorProperty : public TIntegerProperty {
    VCL_CLASS(TCursorProperty, TIntegerProperty)
public:
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() override;
    String GetValue() override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const String& Value) override;
};

// A font: its properties below it.
class TFontProperty : public TClassProperty {
    VCL_CLASS(TFontProperty, TClassProperty)
public:
    using TClassProperty::TClassProperty;
    TPropertyAttributes GetAttributes() override;
};

// The families the screen knows.
class TFontNameProperty : public TStringProperty {
    VCL_CLASS(TFontNameProperty, TStringProperty)
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override;
    void GetValues(const TGetStrProc& Proc) override;
};

// A component's Name: one component at a time.
class TComponentNameProperty : public TStringProperty {
    VCL_CLASS(TComponentNameProperty, TStringProperty)
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override;
    Integer GetEditLimit() override { return 63; }
};

// Captions and texts, updated on every keystroke.
class TCaptionProperty : public TStringProperty {
    VCL_CLASS(TCaptionProperty, TStringProperty)
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override;
};

// A collection: Edit opens the collection editor.
class TCollectionProperty : public TClassProperty {
    VCL_CLASS(TCollectionProperty, TClassProperty)
public:
    using TClassProperty::TClassProperty;
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    TCollection* GetCollection();
};

// A string list: Edit opens the string-list editor.
class TStringListProperty : public TClassProperty {
    VCL_CLASS(TStringListProperty, TClassProperty)
public:
    using TClassProperty::TClassProperty;
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    TStrings* GetStrings();
};

// ---------------------------------------------------------------- component editors

// Adds verbs to a component's context menu and a double-click action. Made by
// the designer for one use (GetComponentEditor).
class TComponentEditor : public TObject {
    VCL_CLASS(TComponentEditor, TObject)
public:
    // The platform's virtual constructor: ComponentEditorClass<E>() makes one.
    TComponentEditor(TComponent* AComponent, const IDesignerPtr& ADesigner);
    ~TComponentEditor() override;

    // The double-click action; the base runs the first verb, when there is one.
    virtual void Edit();
    virtual void ExecuteVerb(Integer Index);
    virtual String GetVerb(Integer Index);
    virtual Integer GetVerbCount();
    // Copies the component to the clipboard in a further format; the base adds none.
    virtual void Copy();
    // Adjusts the menu item of verb Index before the menu shows.
    virtual void PrepareItem(Integer Index, const IMenuItemPtr& AItem);
    // Called for each event property by TDefaultEditor::Edit.
    virtual void EditProperty(const IPropertyPtr& Prop, bool& Continue);

    TComponent* Component() const { return FComponent; }
    const IDesignerPtr& GetDesigner() const { return FDesigner; }

private:
    TComponent* FComponent;
    IDesignerPtr FDesigner;
};

// The editor of components without one of their own: a double-click creates
// or shows the handler of the component's most significant event.
class TDefaultEditor : public TComponentEditor {
    VCL_CLASS(TDefaultEditor, TComponentEditor)
public:
    using TComponentEditor::TComponentEditor;
    // Enumerates the events through EditProperty, then edits the best one:
    // OnCreate, else OnChange, else OnClick, else the first event.
    void Edit() override;
    void EditProperty(const IPropertyPtr& Prop, bool& Continue) override;

private:
    IPropertyPtr FFirst;
    IPropertyPtr FBest;
    Integer FBestRank = 0;
};

} // namespace vcl
