#pragma once

#include <string>

#include "mvvm/ListTemplate.h"

namespace fe {

// Which template shows data items of one type: TypeName is the simple name of the type, without
// namespaces ("UpgradeViewModel").
struct TypeTemplateMapping {
    std::string TypeName;
    ListTemplate Template;
};

}  // namespace fe
