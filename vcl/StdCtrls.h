// StdCtrls: the standard controls. Labels, edits and memos, push, check and
// radio buttons, group boxes, list boxes and combo boxes.
#pragma once

#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/ComboBox.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/GroupBox.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/ListBox.h"
#include "vcl/stdctrls/Memo.h"
