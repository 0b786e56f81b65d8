/*
 * Takes the plug-ins one by one, asks the engine for a registrar under the plug-in's name and
 * hands it straight to that plug-in's function.
 */
#include "core/native_plugins.h"

#include <initializer_list>

void RegisterNativePlugins(PluginRegistrarSource& engine, const NativePlugins& plugins)
{
    for (const NativePlugin* plugin :
         {&plugins.fileSelector, &plugins.protectedStorage, &plugins.printing, &plugins.urlLauncher}) {
        PluginRegistrarRef registrar = engine.GetRegistrarForPlugin(plugin->registrationName);
        // Called without a check, so both fields of each plug-in must be set.
        plugin->registerWithRegistrar(registrar);
    }
}
