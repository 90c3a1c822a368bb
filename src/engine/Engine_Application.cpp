/*
 * Keeps a process-wide pointer to the last constructed Application and turns Exit into a posted
 * quit.
 */
#include "Engine_Application.h"

#include "PAL_MessagePump.h"

namespace Engine {

namespace {
Application* g_instance = nullptr;
}

Application::Application() { g_instance = this; }

Application::~Application() = default;

void Application::Exit() { PAL::PostQuit(); }

Application* Application::GetInstance() { return g_instance; }

} // namespace Engine
