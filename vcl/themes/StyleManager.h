// TStyleManager: the application's styles and the active one.
#pragma once

#include "vcl/themes/StyleServices.h"

#include <memory>
#include <vector>

namespace vcl {

// Keeps the registered styles, by name, and which one is active. It starts with
// the built-in ones (Classic, System and the custom schemes of SchemeStyle.h)
// and Classic active: styling off until an application or `--style` asks.
class TStyleManager {
public:
    TStyleManager() = delete;

    // Names in registration order.
    static std::vector<String> StyleNames();
    // The style of that name (case-insensitive), or null.
    static TCustomStyleServices* Style(const String& Name);
    static TCustomStyleServices* ActiveStyle();
    // Makes the named style active and repaints every form of the application.
    // Raises EStyleNotFound "Style 'X' not found" for an unknown name.
    static void SetStyle(const String& Name);
    static bool TrySetStyle(const String& Name);
    // Adds a style of the application's (or a test's). A style of the same name
    // is replaced; when that one was active, the new one becomes active.
    static void RegisterStyle(std::unique_ptr<TCustomStyleServices> Style);
    // Removes a registered style; the active one falls back to Classic.
    static void UnregisterStyle(const String& Name);

    static inline const char* const ClassicStyleName = "Classic";
    static inline const char* const SystemStyleName = "System";
};

VCL_DECLARE_EXCEPTION(EStyleNotFound, Exception);

// The active style's services; asked without a control, for the whole application.
TCustomStyleServices* StyleServices();

} // namespace vcl
