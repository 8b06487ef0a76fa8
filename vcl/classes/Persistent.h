// TPersistent: objects that can be assigned and streamed.
#pragma once

#include "vcl/TypInfo.h"

#include <exception>
#include <memory>

namespace vcl {

class TFiler;
struct TKeptState;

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

    // What a form read in keeping mode gave this object that it does not know
    // (null when nothing); KeepState makes it on first use.
    TKeptState* KeptState() const { return FKept.get(); }
    TKeptState& KeepState();

    TPersistent();
    ~TPersistent() override;

protected:
    virtual void AssignTo(TPersistent* Dest) const;

private:
    std::unique_ptr<TKeptState> FKept;
};

// Holds an update bracket (BeginUpdate ... EndUpdate) of a string list or a
// collection for a scope, so EndUpdate also runs when an exception passes:
//   TUpdateGuard guard(*List);
// While an exception unwinds, one raised by EndUpdate (an OnChange handler's) is
// dropped so that the first one reaches the caller.
template <class T> class TUpdateGuard {
public:
    explicit TUpdateGuard(T& Target) : FTarget(Target) { FTarget.BeginUpdate(); }
    ~TUpdateGuard() noexcept(false) {
        if (std::uncaught_exceptions() == FUnwinding) {
            FTarget.EndUpdate();
            return;
        }
        try {
            FTarget.EndUpdate();
        } catch (...) {
        }
    }
    TUpdateGuard(const TUpdateGuard&) = delete;
    TUpdateGuard& operator=(const TUpdateGuard&) = delete;

private:
    T& FTarget;
    int FUnwinding = std::uncaught_exceptions();
};

} // namespace vcl
