// ComCtrls: the list view, the up-down and the track bar.
#pragma once

#include "vcl/comctrls/ListView.h"
#include "vcl/comctrls/TrackBar.h"
#include "vcl/comctrls/UpDown.h"
