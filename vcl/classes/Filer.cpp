#include "vcl/classes/Filer.h"

#include <utility>

namespace vcl {

VCL_IMPLEMENT_CLASS(TFiler, "TFiler", )
VCL_IMPLEMENT_CLASS(TReader, "TReader", )
VCL_IMPLEMENT_CLASS(TWriter, "TWriter", )

namespace {
// Part of the form-loading state the platform keeps; nested reads restore it.
thread_local String formFolder;
} // namespace

String CurrentFormFolder() { return formFolder; }

TFormFolderScope::TFormFolderScope(String Folder)
    : FPrevious(std::exchange(formFolder, std::move(Folder))) {}

TFormFolderScope::~TFormFolderScope() { formFolder = std::move(FPrevious); }

} // namespace vcl
