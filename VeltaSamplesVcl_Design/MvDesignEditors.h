// Component-editor bases that open a property's editor by name, as the
// inspector's ellipsis button does: a verb such as "Edit Items..." jumps
// straight to the editor of the component's Items.
#pragma once

#include <designide/DesignEditors.h>

// The string-table ids of the two exported strings.
inline constexpr vcl::Integer sMvGlyphCategoryNameId = 65504;
inline constexpr vcl::Integer sMvBorderStyleNameId = 65505;

// "Glyph" and "Border Style", for packages that group properties under them.
vcl::String sMvGlyphCategoryName();
vcl::String sMvBorderStyleName();

// The search both bases add to their platform base. Its state lives for one
// EditPropertyByName call only.
template <class Base> class TMvPropertyByNameEditor : public Base {
public:
    using Base::Base;

protected:
    void EditPropertyByName(const vcl::String& APropName) {
        const vcl::IDesignerSelectionsPtr components = std::make_shared<vcl::TDesignerSelections>();
        FContinue = true;
        FPropName = APropName;
        components->Add(this->Component());
        FPropEditor.reset();
        // Cleared whether Edit returns or raises: no editor outlives the call.
        struct TClear {
            vcl::IPropertyPtr& Editor;
            ~TClear() { Editor.reset(); }
        } clear{FPropEditor};
        const vcl::IDesignerPtr designer = this->GetDesigner();
        vcl::GetComponentProperties(
            components, vcl::tkAny(), designer,
            [this](const vcl::IPropertyPtr& Prop) { EnumPropertyEditors(Prop); });
        if (FPropEditor) FPropEditor->Edit();
    }

    void EnumPropertyEditors(const vcl::IPropertyPtr& PropertyEditor) {
        if (FContinue) TestPropertyEditor(PropertyEditor, FContinue);
    }

    void TestPropertyEditor(const vcl::IPropertyPtr& PropertyEditor, bool& Continue) {
        if (FPropEditor) return;
        if (vcl::SameText(PropertyEditor->GetName(), FPropName)) {
            Continue = false;
            FPropEditor = PropertyEditor;
        }
    }

private:
    vcl::String FPropName;
    bool FContinue = false;
    vcl::IPropertyPtr FPropEditor;
};

class TMvComponentEditor : public TMvPropertyByNameEditor<vcl::TComponentEditor> {
    VCL_CLASS(TMvComponentEditor, TMvPropertyByNameEditor<vcl::TComponentEditor>)
public:
    using inherited::inherited;
};

class TMvDefaultEditor : public TMvPropertyByNameEditor<vcl::TDefaultEditor> {
    VCL_CLASS(TMvDefaultEditor, TMvPropertyByNameEditor<vcl::TDefaultEditor>)
public:
    using inherited::inherited;
};
