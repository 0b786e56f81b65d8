/*
 * Joins one data folder and fixed file names with the caller's separator, so that each host gets
 * the same layout in its own path style.
 */
#include "core/engine_project.h"

#include <utility>

namespace {

constexpr const char* dataFolder = "data";

// With '/' and "assets" this gives "data/assets".
std::string inData(char separator, const char* name)
{
    std::string path = dataFolder;
    path += separator;
    path += name;
    return path;
}

}  // namespace

EngineProject MakeEngineProject(char separator, std::vector<std::string> arguments)
{
    // The entrypoint field is not set here, so it stays empty.
    EngineProject project;
    project.assetsPath = inData(separator, "assets");
    project.icuDataPath = inData(separator, "icudtl.dat");
    project.applicationLibraryPath = inData(separator, "app.so");
    project.entrypointArguments = std::move(arguments);
    return project;
}
