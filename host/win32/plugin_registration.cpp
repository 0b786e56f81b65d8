/*
 * Pairs each plug-in's name with its registration function and passes the set to the two-argument
 * RegisterNativePlugins; the extra argument picks that overload, so this function does not call
 * itself.
 */
#include "win32/plugin_registration.h"

void RegisterNativePlugins(PluginRegistrarSource& engine)
{
    NativePlugins plugins;
    plugins.fileSelector = {fileSelectorPluginName, &FileSelectorPluginRegisterWithRegistrar};
    plugins.protectedStorage = {protectedStoragePluginName, &ProtectedStoragePluginRegisterWithRegistrar};
    plugins.printing = {printingPluginName, &PrintingPluginRegisterWithRegistrar};
    plugins.urlLauncher = {urlLauncherPluginName, &UrlLauncherPluginRegisterWithRegistrar};
    RegisterNativePlugins(engine, plugins);
}
