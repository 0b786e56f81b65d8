#pragma once

// The four native plug-ins as Qt services behind the application's plug-in interfaces: the
// Linux host and the Windows engine register them, in the same order.

#include "core/native_plugins.h"
#include "host_plugins.h"

#include <memory>

// Hands out itself as the registrar of each plug-in and owns what they register.
class QtPluginRegistrar final : public PluginRegistrarSource {
public:
    QtPluginRegistrar();
    ~QtPluginRegistrar() override;
    QtPluginRegistrar(const QtPluginRegistrar&) = delete;
    QtPluginRegistrar& operator=(const QtPluginRegistrar&) = delete;

    [[nodiscard]] PluginRegistrarRef GetRegistrarForPlugin(const char* pluginName) override;

    void setFileSelector(std::unique_ptr<HostFileSelector> service);
    void setProtectedStorage(std::unique_ptr<HostProtectedStorage> service);
    void setPrinting(std::unique_ptr<HostPrinting> service);
    void setUrlLauncher(std::unique_ptr<HostUrlLauncher> service);

    [[nodiscard]] HostPlugins* plugins() { return &plugins_; }

private:
    std::unique_ptr<HostFileSelector> fileSelector_;
    std::unique_ptr<HostProtectedStorage> protectedStorage_;
    std::unique_ptr<HostPrinting> printing_;
    std::unique_ptr<HostUrlLauncher> urlLauncher_;
    HostPlugins plugins_;
};

// Each plug-in's registration function, to be given a QtPluginRegistrar.
[[nodiscard]] NativePlugins QtNativePlugins();
