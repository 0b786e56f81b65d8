// Stand-ins for the four native plug-in libraries: each reports the registrar it was given.

#include "test_engine/test_engine.h"
#include "win32/plugin_registration.h"

namespace {

// Shows the order of registration and whether the engine gave a registrar: TestEngine returns null
// while it is not running, and the line then ends in "no-registrar". The pointer is only compared
// with null, never followed.
void reportRegistration(const char* plugin, PluginRegistrarRef registrar)
{
    TestEngineLog("plugin %s %s", plugin, registrar != nullptr ? "with-registrar" : "no-registrar");
}

}  // namespace

extern "C" {

void FileSelectorPluginRegisterWithRegistrar(PluginRegistrarRef registrar)
{
    reportRegistration("file-selector", registrar);
}

void ProtectedStoragePluginRegisterWithRegistrar(PluginRegistrarRef registrar)
{
    reportRegistration("protected-storage", registrar);
}

void PrintingPluginRegisterWithRegistrar(PluginRegistrarRef registrar)
{
    reportRegistration("printing", registrar);
}

void UrlLauncherPluginRegisterWithRegistrar(PluginRegistrarRef registrar)
{
    reportRegistration("url-launcher", registrar);
}
}
