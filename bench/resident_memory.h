#pragma once

#include <cstdio>

// Resident memory of this process in MiB, from /proc/self/statm.
inline double residentMiB()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    long resident = 0;
    if (file != nullptr) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(file);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}
