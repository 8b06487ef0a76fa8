// Buttons: the bitmap button and the speed button, with pictures beside
// their captions.
#pragma once

#include "vcl/buttons/BitBtn.h"
#include "vcl/buttons/SpeedButton.h"
