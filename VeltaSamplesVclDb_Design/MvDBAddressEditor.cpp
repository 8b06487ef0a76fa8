/*
 * Offers one design-time verb that moves the designer's selection from the address control to its
 * inner first-name edit.
 */
#include "VeltaSamplesVclDb_Design/MvDBAddressEditor.h"

#include <VeltaSamplesVclDb/MvDBAddress.h>

using namespace vcl;

VCL_IMPLEMENT_CLASS(TMvDBAddressEditor, "TMvDBAddressEditor", )

TMvDBAddress* TMvDBAddressEditor::DBAddress() { return As<TMvDBAddress>(Component()); }

Integer TMvDBAddressEditor::GetVerbCount() { return 1; }

String TMvDBAddressEditor::GetVerb(Integer Index) {
    // An index other than 0 gives an empty text, in step with ExecuteVerb, which ignores it.
    return Index == 0 ? String("Select First Name") : String();
}

// Only the selection changes: the form is not marked modified.
void TMvDBAddressEditor::ExecuteVerb(Integer Index) {
    if (Index != 0) return;
    const IDesignerPtr designer = GetDesigner();
    designer->SelectComponent(DBAddress()->EdtFirstName());
}
