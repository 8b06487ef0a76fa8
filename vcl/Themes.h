// Style services and styles: StyleServices() answers whether styling is in
// effect and draws themed elements and their text; TStyleManager lists the
// styles and switches the active one.
#pragma once

#include "vcl/themes/SchemeStyle.h"
#include "vcl/themes/StyleManager.h"
#include "vcl/themes/StyleServices.h"
