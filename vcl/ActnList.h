// ActnList: actions and the action lists that hold them.
#pragma once

#include "vcl/actnlist/Action.h"
#include "vcl/actnlist/ActionList.h"
