// ExtCtrls: panels, bevels, radio groups and timers.
#pragma once

#include "vcl/extctrls/Bevel.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/RadioGroup.h"
#include "vcl/extctrls/Timer.h"
