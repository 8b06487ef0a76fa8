// Forms, frames, data modules, the screen, the application and the scroll box.
#pragma once

#include "vcl/Controls.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/ApplicationRoot.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/forms/DataModule.h"
#include "vcl/forms/Designer.h"
#include "vcl/forms/Frame.h"
#include "vcl/forms/Screen.h"
#include "vcl/extctrls/ScrollBox.h"
