/*
 * Puts the package's controls on one palette page and ties its design-time editors to the
 * properties and component classes they serve. The last line publishes Register together with the
 * unit's name, and nothing is registered until Register is called.
 */
#include "VeltaSamplesVcl_Design/VeltaSamplesVcl_Reg.h"

#include "VeltaSamplesVcl/MvBarChart.h"
#include "VeltaSamplesVcl/MvCursorSpinner.h"
#include "VeltaSamplesVcl/MvImageListSpinner.h"
#include "VeltaSamplesVcl/MvSpinner.h"
#include "VeltaSamplesVcl/MvStyleSpinner.h"
#include "VeltaSamplesVcl_Design/MvButtonEditor.h"
#include "VeltaSamplesVcl_Design/MvImageIndexEditor.h"
#include "VeltaSamplesVcl_Design/MvListBoxEditor.h"
#include "VeltaSamplesVcl_Design/MvRadioGroupEditor.h"

#include <designide/DesignPackages.h>

using namespace vcl;

namespace VeltaSamplesVcl_Reg {

void Register() {
    RegisterComponents("Velta VCL Samples", {ClassOf<TMvSpinner>(), ClassOf<TMvCursorSpinner>(),
                                             ClassOf<TMvImageListSpinner>(),
                                             ClassOf<TMvStyleSpinner>(), ClassOf<TMvBarChart>()});
    // Property type, class and property name together select the editor, so it is tied to these
    // two properties of the spinner and not to the type everywhere.
    RegisterPropertyEditor(TypeInfo_TMvSpinnerImageIndex(), ClassOf<TMvImageListSpinner>(),
                           "ImageIndexMinus", PropertyEditorClass<TMvImageIndexProperty>());
    RegisterPropertyEditor(TypeInfo_TMvSpinnerImageIndex(), ClassOf<TMvImageListSpinner>(),
                           "ImageIndexPlus", PropertyEditorClass<TMvImageIndexProperty>());
    // The editors from here on serve standard controls, so loading the package changes how the
    // designer treats a plain button, radio group or list box.
    RegisterComponentEditor(ClassOf<TButton>(), ComponentEditorClass<TMvButtonEditor>());
    RegisterComponentEditor(ClassOf<TRadioGroup>(), ComponentEditorClass<TMvRadioGroupEditor>());
    RegisterComponentEditor(ClassOf<TListBox>(), ComponentEditorClass<TMvListBoxEditor>());
}

} // namespace VeltaSamplesVcl_Reg

VELTA_REGISTRATION_UNITS({"VeltaSamplesVcl_Reg", &VeltaSamplesVcl_Reg::Register})
