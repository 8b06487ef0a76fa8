/*
 * Throws EDatabaseError, with text such as "Table1: Field 'X' not found" for a component named
 * Table1.
 */
#include "vcldb/db/DatabaseError.h"

#include "vcl/classes/Component.h"

namespace vcl {

void DatabaseError(const String& Msg, const TComponent* Component) {
    if (Component && !Component->Name().empty())
        throw EDatabaseError(Component->Name() + ": " + Msg);
    throw EDatabaseError(Msg);
}

} // namespace vcl
