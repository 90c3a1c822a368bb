#pragma once
// OpenAL keeps one error state per context, shared by every thread that calls it. The main
// thread and the streaming thread both make checked calls, so each check (clear the error,
// make the call, read the error) runs under this lock; an error one thread raised can then
// never be taken for the other's. Calls whose outcome does not matter take the lock too, so
// that the error they leave behind cannot land inside another thread's check.
// Lock order: the engine's sources lock may be held while taking this one, never the reverse.

#include <mutex>

namespace Sound {

class ALGuard {
public:
    // Runs `call` between two alGetError calls and returns the error it raised (0, AL_NO_ERROR,
    // when it succeeded).
    template <typename Call>
    int Checked(Call&& call) {
        const std::lock_guard<std::mutex> lock(mutex_);
        ClearError();
        call();
        return TakeError();
    }

    // True when `call` raised no OpenAL error.
    template <typename Call>
    bool Succeeds(Call&& call) {
        return Checked(static_cast<Call&&>(call)) == 0;
    }

    template <typename Call>
    void Unchecked(Call&& call) {
        const std::lock_guard<std::mutex> lock(mutex_);
        call();
    }

private:
    static void ClearError();
    static int TakeError();

    std::mutex mutex_;
};

} // namespace Sound
