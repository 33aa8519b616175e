#pragma once

namespace fe {

class IGameService;

// Counts the play time since the last count into "timePlayed" and starts the next count now.
// A clock moved back, or a start never stamped, adds nothing rather than taking time away.
class PlayTimeCount {
public:
    PlayTimeCount() = delete;

    // Returns the total of "timePlayed" in milliseconds after the count.
    static double CountUntilNow(IGameService& gameService);
};

}  // namespace fe
