#include "monetization/UtilsHelper.h"

namespace fe {

bool UtilsHelper::CheckPackageAppIsPresent(const std::string& /*package*/) { return false; }

}  // namespace fe
