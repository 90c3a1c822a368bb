/*
 * Builds resource paths under the game's directory with backslash separators and resolves stored
 * names through the engine's resolver. ResourceRootScope swaps the application's resource root for
 * the life of the scope; the destructor restores the old root only when the constructor set one.
 */
#include "Brackwell_ResourcePath.h"

#include "Brackwell_Game.h"
#include "Core_Path.h"
#include "Engine_ResourcePath.h"

namespace Brackwell {

Core::String GetResourcesDirectory() { return Game::GetDirectory() + "\\Resources"; }

Core::String GetResourceFolder(const char* folder) { return GetResourcesDirectory() + "\\" + folder; }

bool ResolveResourceName(const char* folder, const Core::String& name, Core::String& out) {
    return Core::ResolveResourcePath(GetResourceFolder(folder), name, out);
}

ResourceRootScope::ResourceRootScope(const Core::String& root) {
    Engine::RenderingApplication* const application = Engine::RenderingApplication::GetInstance();
    // set_ stays false here, so the destructor leaves the root alone even if an application exists
    // by then.
    if (application == nullptr) return;
    previous_ = application->GetResourceRoot();
    application->SetResourceRoot(root);
    set_ = true;
}

ResourceRootScope::~ResourceRootScope() {
    Engine::RenderingApplication* const application = Engine::RenderingApplication::GetInstance();
    if (set_ && application != nullptr) application->SetResourceRoot(previous_);
}

} // namespace Brackwell
