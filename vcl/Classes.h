// The run-time library's classes: persistent objects, components, string lists,
// collections, streams, resources, the text form format and the queue of calls
// the message loop makes.
#pragma once

#include "vcl/TypInfo.h"
#include "vcl/classes/CallQueue.h"
#include "vcl/classes/Collection.h"
#include "vcl/classes/Component.h"
#include "vcl/classes/Filer.h"
#include "vcl/classes/GlobalFixup.h"
#include "vcl/classes/KeptState.h"
#include "vcl/classes/Persistent.h"
#include "vcl/classes/Placeholder.h"
#include "vcl/classes/Resources.h"
#include "vcl/classes/Streams.h"
#include "vcl/classes/Strings.h"
#include "vcl/classes/TextForm.h"
