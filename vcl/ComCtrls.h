// ComCtrls: the up-down, the track bar, tab and page controls, the tree and list
// views, the status and progress bars, and the toolbar.
#pragma once

#include "vcl/comctrls/ListView.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/ProgressBar.h"
#include "vcl/comctrls/StatusBar.h"
#include "vcl/comctrls/ToolBar.h"
#include "vcl/comctrls/TrackBar.h"
#include "vcl/comctrls/TreeView.h"
#include "vcl/comctrls/UpDown.h"
