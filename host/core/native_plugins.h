#pragma once

// The four native plug-ins and their registration with the UI engine, in their fixed order.

// An engine's registrar for one plug-in, opaque to the host.
using PluginRegistrarRef = void*;

// The part of the engine's embedding that hands out plug-in registrars.
class PluginRegistrarSource {
public:
    virtual ~PluginRegistrarSource() = default;
    // None when the engine cannot give one.
    [[nodiscard]] virtual PluginRegistrarRef GetRegistrarForPlugin(const char* pluginName) = 0;
};

struct NativePlugin {
    const char* registrationName = nullptr;
    void (*registerWithRegistrar)(PluginRegistrarRef registrar) = nullptr;
};

struct NativePlugins {
    NativePlugin fileSelector;
    NativePlugin protectedStorage;
    NativePlugin printing;
    NativePlugin urlLauncher;
};

inline constexpr const char* fileSelectorPluginName = "FileSelectorPlugin";
inline constexpr const char* protectedStoragePluginName = "ProtectedStoragePlugin";
inline constexpr const char* printingPluginName = "PrintingPlugin";
inline constexpr const char* urlLauncherPluginName = "UrlLauncherPlugin";

// File selector, protected storage, printing, URL launcher; a missing registrar is passed on
// as none, and nothing stops the following plug-ins.
void RegisterNativePlugins(PluginRegistrarSource& engine, const NativePlugins& plugins);
