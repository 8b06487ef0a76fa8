// ExtCtrls: panels, bevels, radio groups, splitters, shapes, images, labeled edits and timers.
#pragma once

#include "vcl/extctrls/Bevel.h"
#include "vcl/extctrls/Image.h"
#include "vcl/extctrls/LabeledEdit.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/RadioGroup.h"
#include "vcl/extctrls/Shape.h"
#include "vcl/extctrls/Splitter.h"
#include "vcl/extctrls/Timer.h"
