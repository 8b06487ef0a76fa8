// Controls: the control classes, their messages and their painting.
#pragma once

#include "vcl/Messages.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/PlaceholderControl.h"
#include "vcl/controls/WinControl.h"
#include "vcl/windows/Input.h"
