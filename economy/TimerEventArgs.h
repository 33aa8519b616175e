/*
 * Plain values that hand a timer's ticks and stops to their handlers.
 */
#pragma once

namespace fe {

struct TimerEventArgs {
    float CurrentTime = 0.0f;
    float PercentComplete = 0.0f;
    float Duration = 0.0f;
};

struct StoppedTimerEventArgs {
    double Times = 0.0;
};

}  // namespace fe
