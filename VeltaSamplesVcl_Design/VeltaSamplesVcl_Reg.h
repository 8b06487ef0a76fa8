// The registration of the plain controls and of this package's editors.
#pragma once

namespace VeltaSamplesVcl_Reg {

// Called once by the designer after it loads the package.
void Register();

} // namespace VeltaSamplesVcl_Reg
