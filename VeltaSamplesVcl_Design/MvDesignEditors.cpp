/*
 * Reads two shared captions from the module's string table on each call and registers the two
 * component-editor bases.
 */
#include "VeltaSamplesVcl_Design/MvDesignEditors.h"

#include <vcl/classes/Resources.h>

using namespace vcl;

String sMvGlyphCategoryName() { return LoadResString(HInstance(), sMvGlyphCategoryNameId); }
String sMvBorderStyleName() { return LoadResString(HInstance(), sMvBorderStyleNameId); }

VCL_IMPLEMENT_CLASS(TMvComponentEditor, "TMvComponentEditor", )
VCL_IMPLEMENT_CLASS(TMvDefaultEditor, "TMvDefaultEditor", )
