#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace fe::engine {

// The game's side of an animation: named triggers and bools that the game sets, and the name of
// the state being shown. The front end reads them and plays simple tweens; a trigger stays
// pending until the front end consumes it or the game resets it.
class Animator : public Component {
public:
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerPending(const std::string& name) const { return _pending.count(name) > 0; }
    // Takes a pending trigger away; returns whether it was pending.
    bool ConsumeTrigger(const std::string& name);
    const std::set<std::string>& PendingTriggers() const { return _pending; }
    // How often the trigger was set since the animator was created.
    int TriggerCount(const std::string& name) const;

    // A bool never set reads false.
    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    const std::map<std::string, bool>& Bools() const { return _bools; }

    const std::string& CurrentState() const { return _state; }
    void SetCurrentState(std::string state) { _state = std::move(state); }

    Signal<const std::string&>& OnTrigger() { return _onTrigger; }

    void Describe(nlohmann::json& out) const override;

private:
    std::set<std::string> _pending;
    std::map<std::string, int> _counts;
    std::map<std::string, bool> _bools;
    std::string _state;
    Signal<const std::string&> _onTrigger;
};

}  // namespace fe::engine
