/*
 * Keeps named triggers, bools and a state name as plain data to be polled or described as JSON. A
 * set trigger stays pending until ResetTrigger or ConsumeTrigger removes it; neither lowers its
 * count.
 */
#include "engine/Animator.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe::engine {

void Animator::SetTrigger(const std::string& name) {
    // Pending names form a set, so setting a trigger twice before it is consumed leaves one entry
    // while its count rises by 2. Both are stored before the signal goes out, so a handler already
    // finds the trigger pending.
    _pending.insert(name);
    ++_counts[name];
    _onTrigger.Invoke(GetEngine().GetLog(), "Animator on " + GetGameObject().Path(), name);
}

void Animator::ResetTrigger(const std::string& name) { _pending.erase(name); }

bool Animator::ConsumeTrigger(const std::string& name) { return _pending.erase(name) > 0; }

int Animator::TriggerCount(const std::string& name) const {
    auto it = _counts.find(name);
    return it == _counts.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetBool(const std::string& name, bool value) { _bools[name] = value; }

void Animator::Describe(nlohmann::json& out) const {
    out["triggers"] = nlohmann::json(std::vector<std::string>(_pending.begin(), _pending.end()));
    nlohmann::json bools = nlohmann::json::object();
    for (const auto& [name, value] : _bools) {
        bools[name] = value;
    }
    out["bools"] = bools;
    out["state"] = _state;
}

}  // namespace fe::engine
