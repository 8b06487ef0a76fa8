// ComCtrls: the up-down, the track bar and the toolbar.
#pragma once

#include "vcl/comctrls/ToolBar.h"
#include "vcl/comctrls/TrackBar.h"
#include "vcl/comctrls/UpDown.h"
