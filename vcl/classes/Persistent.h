// TPersistent: objects that can be assigned and streamed.
#pragma once

#include "vcl/TypInfo.h"

namespace vcl {

class TFiler;

class TPersistent : public TObject {
    VCL_CLASS(TPersistent, TObject)
public:
    // Copies Source into this object; raises EConvertError "Cannot assign a X to a Y"
    // when neither side knows how.
    virtual void Assign(const TPersistent* Source);
    // The dotted path under which the designer and streaming name this object.
    virtual String GetNamePath() const;
    virtual TPersistent* GetOwner() const { return nullptr; }
    // Streams data that is no published property ("Strings" of a string list).
    virtual void DefineProperties(TFiler& Filer);

protected:
    virtual void AssignTo(TPersistent* Dest) const;
};

} // namespace vcl
