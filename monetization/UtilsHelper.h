#pragma once

#include <string>

namespace fe {

class UtilsHelper {
public:
    UtilsHelper() = delete;

    // Whether the app with this package name is installed. The question is about that one
    // app: the list of installed packages is never read. This desktop build has no phone
    // package manager to ask, so no app is there and pages open in the browser.
    static bool CheckPackageAppIsPresent(const std::string& package);
};

}  // namespace fe
