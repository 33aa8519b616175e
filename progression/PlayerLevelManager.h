#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"
#include "progression/Achievement.h"
#include "progression/LevelPortraitDetails.h"

namespace fe {

class PlayerData;

// The player's level, raised by experience from purchases. Every level gained adds one
// unopened lootbox and is announced like an achievement.
class PlayerLevelManager : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Adds an award; the buyer saves the record afterwards.
    void AddXP(int xp);
    static int GetXPLimit(int level);

    engine::Signal<const Achievement&> LevelUp;
    engine::Signal<int> AddXpEvent;
    LevelPortraitDetails PortraitDetails;

private:
    PlayerData* _pdata = nullptr;
};

}  // namespace fe
