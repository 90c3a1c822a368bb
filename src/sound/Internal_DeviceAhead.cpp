/*
 * Start runs Open on a background thread, which asks OpenAL for its default device name, opens
 * that device and makes a context on it. Take later joins that thread under the mutex and then
 * either hands both handles to the caller or closes them. The thread's results are read only after
 * a join, so they need no lock of their own.
 */
#include "Internal_DeviceAhead.h"

#include <AL/alc.h>

#include <system_error>

namespace Sound::Internal {

DeviceAhead::~DeviceAhead() {
    Join();
    Close();
}

void DeviceAhead::Start() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // started_ stays true even when no thread could be made, so a later Start never tries again.
    if (started_) return;
    started_ = true;
    try {
        thread_ = std::thread([this] { Open(); });
    } catch (const std::system_error&) {
        // No thread: the sound engine opens the device itself, as it would without this.
    }
}

bool DeviceAhead::Take(const char* name, ALCdevice*& device, ALCcontext*& context) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Join();
    if (device_ == nullptr) return false;
    // A null name matches only when the thread found no default name and opened with null; a given
    // name matches only the exact name the thread opened.
    const bool same = name == nullptr ? !named_ : named_ && name_ == name;
    if (!same) {
        Close();
        return false;
    }
    device = device_;
    context = context_;
    // Nulled so that a second Take returns false and the destructor does not close what the caller
    // now owns.
    device_ = nullptr;
    context_ = nullptr;
    return true;
}

void DeviceAhead::Open() {
    // The name the sound engine gives for its default device.
    const ALCchar* const name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    named_ = name != nullptr;
    if (named_) name_ = name;
    device_ = alcOpenDevice(named_ ? name_.c_str() : nullptr);
    if (device_ != nullptr) context_ = alcCreateContext(device_, nullptr);
}

void DeviceAhead::Join() {
    if (thread_.joinable()) thread_.join();
}

void DeviceAhead::Close() {
    if (context_ != nullptr) alcDestroyContext(context_);
    if (device_ != nullptr) alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

DeviceAhead& GetDeviceAhead() {
    static DeviceAhead ahead;
    return ahead;
}

} // namespace Sound::Internal
