#pragma once
// The root of the application that the main function drives: four frame operations, called
// until the quit request arrives.

#include "Core_Object.h"

namespace Engine {

class Application : public Core::Object {
public:
    // Records the new object as the process-wide application.
    Application();
    ~Application() override = 0;

    virtual void BeginFrame() {}
    virtual void Update() {}
    virtual void EndFrame() {}
    virtual void Shutdown() {}

    // Posts the quit request: the main loop ends after the current frame.
    void Exit();

    // The last application constructed, kept even after it is destroyed (no reference taken).
    static Application* GetInstance();
};

} // namespace Engine
