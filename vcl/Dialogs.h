// Dialogs: the file-open and file-save dialogs with their file chooser, and the
// message boxes.
#pragma once

#include "vcl/Forms.h"
#include "vcl/dialogs/FileChooser.h"
#include "vcl/dialogs/FileFilter.h"
#include "vcl/dialogs/OpenDialog.h"
#include "vcl/dialogs/SaveDialog.h"
