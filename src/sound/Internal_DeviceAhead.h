#pragma once
// OpenAL's default device opened, and a context made on it, on a thread of their own. Both take
// tens of milliseconds (the context allocates and clears its mixing buffers), which a program can
// spend making its window meanwhile. The first sound engine that opens that device takes them.

#include <mutex>
#include <string>
#include <thread>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Sound::Internal {

class DeviceAhead {
public:
    DeviceAhead() = default;
    // Waits for the thread and closes what nobody took.
    ~DeviceAhead();
    DeviceAhead(const DeviceAhead&) = delete;
    DeviceAhead& operator=(const DeviceAhead&) = delete;

    // Starts the thread; a second call does nothing.
    void Start();

    // Waits for the thread, then hands over its device and context (the context null when it
    // could not be made) when `name` (null: OpenAL's default) is the device it opened. Otherwise,
    // or when asked again, false; a device opened under another name is closed first, so that
    // the caller's own open does not find it busy.
    bool Take(const char* name, ALCdevice_struct*& device, ALCcontext_struct*& context);

private:
    void Open(); // on the thread
    void Join();
    void Close();

    std::mutex mutex_;
    std::thread thread_;
    bool started_ = false;
    // Written by the thread, read after joining it.
    bool named_ = false;
    std::string name_;
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
};

// The process's one, which SoundEngine::OpenDefaultDeviceAhead starts and the engines' opens of
// a device ask first; it closes what nobody took when the program ends.
DeviceAhead& GetDeviceAhead();

} // namespace Sound::Internal
