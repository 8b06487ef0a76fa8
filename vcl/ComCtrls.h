// ComCtrls: the up-down and the track bar.
#pragma once

#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/ProgressBar.h"
#include "vcl/comctrls/StatusBar.h"
#include "vcl/comctrls/TrackBar.h"
#include "vcl/comctrls/TreeView.h"
#include "vcl/comctrls/UpDown.h"
