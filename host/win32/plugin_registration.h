#pragma once

// The four native plug-in libraries, each with its one registration function.

#include "core/native_plugins.h"

extern "C" {
void FileSelectorPluginRegisterWithRegistrar(PluginRegistrarRef registrar);
void ProtectedStoragePluginRegisterWithRegistrar(PluginRegistrarRef registrar);
void PrintingPluginRegisterWithRegistrar(PluginRegistrarRef registrar);
void UrlLauncherPluginRegisterWithRegistrar(PluginRegistrarRef registrar);
}

// Registers them with the engine in their fixed order.
void RegisterNativePlugins(PluginRegistrarSource& engine);
