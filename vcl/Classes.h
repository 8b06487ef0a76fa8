// The run-time library's classes: persistent objects, components, string lists,
// collections, streams and the text form format.
#pragma once

#include "vcl/TypInfo.h"
#include "vcl/classes/Component.h"
#include "vcl/classes/Persistent.h"
