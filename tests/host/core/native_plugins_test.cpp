#include "core/native_plugins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

class RecordingEngine final : public PluginRegistrarSource {
public:
    PluginRegistrarRef GetRegistrarForPlugin(const char* pluginName) override
    {
        events.push_back(std::string("registrar ") + pluginName);
        // The printing plug-in gets none, as from an engine that cannot serve it.
        return std::string(pluginName) == printingPluginName ? nullptr : static_cast<void*>(this);
    }
};

template <int index>
void record(PluginRegistrarRef registrar)
{
    events.push_back("register " + std::to_string(index) + (registrar != nullptr ? " with" : " none"));
}

TEST(RegisterNativePlugins, FixedOrderAndMissingRegistrarPassedOn)
{
    events.clear();
    RecordingEngine engine;
    // Given in a shuffled field order on purpose: the order is the function's, not the caller's.
    NativePlugins plugins;
    plugins.urlLauncher = {urlLauncherPluginName, &record<4>};
    plugins.printing = {printingPluginName, &record<3>};
    plugins.protectedStorage = {protectedStoragePluginName, &record<2>};
    plugins.fileSelector = {fileSelectorPluginName, &record<1>};

    RegisterNativePlugins(engine, plugins);

    const std::vector<std::string> expected{
        "registrar FileSelectorPlugin",   "register 1 with", "registrar ProtectedStoragePlugin",
        "register 2 with",                "registrar PrintingPlugin", "register 3 none",
        "registrar UrlLauncherPlugin",    "register 4 with",
    };
    EXPECT_EQ(events, expected);
}

}  // namespace
