#include "Brackwell_ResourcePath.h"

#include "Brackwell_Game.h"
#include "Core_Path.h"
#include "Engine_ResourcePath.h"

namespace Brackwell {

Core::String GetResourceFolder(const char* folder) { return Game::GetDirectory() + "\\Resources\\" + folder; }

bool ResolveResourceName(const char* folder, const Core::String& name, Core::String& out) {
    return Core::ResolveResourcePath(GetResourceFolder(folder), name, out);
}

} // namespace Brackwell
