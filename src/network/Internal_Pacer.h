#pragma once
// Idle sleeps whose average stays at the interval asked for when the system sleeps longer: a
// sleep that overran makes the following idle steps only yield until the overrun is used up.

#include "Core_Clock.h"
#include "PAL_ThreadManager.h"

namespace Network {

class Pacer {
public:
    Pacer() { watch_.Start(); }

    // One idle step: a sleep of intervalMs (ended early by a stop request when the sleeping
    // thread's record is given), or a yield.
    void Idle(unsigned intervalMs, PAL::Thread* self) {
        if (watch_.GetElapsed() <= overshoot_) {
            PAL::ThreadManager::Sleep(0, nullptr);
            return;
        }
        watch_.Reset();
        watch_.Start();
        PAL::ThreadManager::Sleep(intervalMs, self);
        overshoot_ = watch_.GetElapsed() - static_cast<double>(intervalMs);
        watch_.Reset();
        watch_.Start();
    }

private:
    Core::Stopwatch watch_;
    double overshoot_ = 0.0;
};

} // namespace Network
