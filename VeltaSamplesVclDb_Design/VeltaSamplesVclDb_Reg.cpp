/*
 * Tells the designer what the package offers: four controls for the palette, an editor for
 * field-name properties, a context menu for the address control and a tree node for the address
 * frame.
 */
#include "VeltaSamplesVclDb_Design/VeltaSamplesVclDb_Reg.h"

#include "VeltaSamplesVclDb/MvDBAddress.h"
#include "VeltaSamplesVclDb/MvDBAddress_Common.h"
#include "VeltaSamplesVclDb/MvDBAddress_Frame.h"
#include "VeltaSamplesVclDb/MvDBAddress_Sub.h"
#include "VeltaSamplesVclDb/MvDBSpinner.h"
#include "VeltaSamplesVclDb_Design/MvDBAddressEditor.h"
#include "VeltaSamplesVclDb_Design/MvFieldEditor.h"

#include <designide/DesignPackages.h>
#include <designide/TreeIntf.h>

using namespace vcl;

namespace VeltaSamplesVclDb_Reg {

void Register() {
    RegisterComponents("Velta VCL Samples",
                       {ClassOf<TMvDBSpinner>(), ClassOf<TMvDBAddress>(),
                        ClassOf<TMvDBAddress_Sub>(), ClassOf<TMvDBAddress_Frame>()});
    // Every property of the type, in any class and under any name.
    RegisterPropertyEditor(TypeInfo_TMvDataField(), nullptr, "",
                           PropertyEditorClass<TMvDataFieldProperty>());
    RegisterComponentEditor(ClassOf<TMvDBAddress>(), ComponentEditorClass<TMvDBAddressEditor>());
    // The designer's tree represents the frame by the general component sprig.
    RegisterSprigType(ClassOf<TMvDBAddress_Frame>(), SprigClass<TComponentSprig>());
}

} // namespace VeltaSamplesVclDb_Reg

// Pairs the unit name with its Register procedure, which is how the designer's package loading
// reaches it.
VELTA_REGISTRATION_UNITS({"VeltaSamplesVclDb_Reg", &VeltaSamplesVclDb_Reg::Register})
