/*
 * Writes a manager's name, business id and cost as JSON.
 */
#include "economy/Manager.h"

#include <nlohmann/json.hpp>

namespace fe {

void Manager::Describe(nlohmann::json& out) const {
    out["name"] = Name;
    out["generatorId"] = GeneratorIdToManage;
    out["cost"] = Cost;
}

}  // namespace fe
