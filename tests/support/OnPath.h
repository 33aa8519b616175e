#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace fe::test {

// Whether a program of that name can be run from PATH, so a test can skip saying what is missing.
inline bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && access((std::filesystem::path(dir) / tool).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace fe::test
