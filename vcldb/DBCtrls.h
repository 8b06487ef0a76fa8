// The data-aware controls: an edit and a combo box that show and edit one field of
// the current record of a data set.
#pragma once

#include "vcldb/dbctrls/DBComboBox.h"
#include "vcldb/dbctrls/DBEdit.h"
