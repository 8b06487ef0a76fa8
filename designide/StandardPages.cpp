// The designer's own palette pages: the platform's controls on "Standard", its
// data components and data-aware controls on "Data".
#include "designide/DesignIntf.h"
#include "designide/DesignPackages.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcldb/DB.h"
#include "vcldb/DBCtrls.h"

namespace vcl {

// Adds the built-in component classes to the shared registry under two page names. The static flag
// makes every later call return at once, so calling again does not add the classes twice.
void RegisterStandardPages() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a nested call would return at once; if one of them threw, a
    // later call would not try again.
    registered = true;
    TDesignRegistry& r = DesignRegistry();
    r.AddComponents("Standard",
                    {ClassOf<TLabel>(), ClassOf<TEdit>(), ClassOf<TMemo>(), ClassOf<TButton>(),
                     ClassOf<TCheckBox>(), ClassOf<TRadioButton>(), ClassOf<TListBox>(),
                     ClassOf<TComboBox>(), ClassOf<TGroupBox>(), ClassOf<TRadioGroup>(),
                     ClassOf<TPanel>(), ClassOf<TBevel>(), ClassOf<TTrackBar>(), ClassOf<TUpDown>(),
                     ClassOf<TImageList>(), ClassOf<TPopupMenu>(), ClassOf<TOpenDialog>()});
    r.AddComponents("Data", {ClassOf<TDataSource>(), ClassOf<TMemDataSet>(),
                             ClassOf<TSQLiteConnection>(), ClassOf<TSQLiteTable>(),
                             ClassOf<TSQLiteQuery>(), ClassOf<TDBEdit>(), ClassOf<TDBComboBox>()});
}

} // namespace vcl
