#include "economy/GameManager.h"

#include "progression/StatsCollector.h"

namespace fe {

void GameManager::CollectCustomStat(const std::string& stat) { StatsCollector::Instance().CollectCustom(stat); }

}  // namespace fe
