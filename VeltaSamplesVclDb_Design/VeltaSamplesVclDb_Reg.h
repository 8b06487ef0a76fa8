// The registration of the data-aware controls and of this package's editors.
#pragma once

namespace VeltaSamplesVclDb_Reg {

// Called once by the designer after it loads the package.
void Register();

} // namespace VeltaSamplesVclDb_Reg
