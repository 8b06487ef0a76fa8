// A test library: its resources come from velta_add_resources; this answers its
// module handle, as found from inside the library.
#include <vcl/classes/Resources.h>

extern "C" vcl::HINSTANCE RESOURCE_LIBRARY_ENTRY() { return vcl::HInstance(); }
