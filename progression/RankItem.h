#pragma once

#include <string>

#include "engine/Component.h"

namespace fe::engine {
class Label;
}  // namespace fe::engine

namespace fe {

// One row of a leaderboard's neighbourhood list.
class RankItem final : public engine::Component {
public:
    engine::Label* RankLabel = nullptr;
    engine::Label* NameLabel = nullptr;
    engine::Label* ValueLabel = nullptr;

    void Set(int rank, const std::string& name, const std::string& value);
};

}  // namespace fe
