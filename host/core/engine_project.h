#pragma once

// What the UI engine is created from: where its assets, its ICU data and the application
// library lie, and the arguments for the application's entry.

#include <string>
#include <vector>

struct EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string applicationLibraryPath;
    // Empty: the application's default entry runs.
    std::string entrypoint;
    std::vector<std::string> entrypointArguments;
};

// The paths stay relative to the program's folder; the engine resolves them.
[[nodiscard]] EngineProject MakeEngineProject(char separator, std::vector<std::string> arguments);
