// The game object's saved and network records. The saved-game and network formats of the object
// are written here; until they are, an object saves and sends nothing of its own.

#include "Brackwell_GameObject.h"

namespace Brackwell {

void GameObject::Save(Core::File*) {}

void GameObject::Load(Core::File*) {}

void GameObject::NetworkSave(Core::File*) {}

void GameObject::NetworkLoad(Core::File*) {}

void GameObject::NetworkSyncSend(Core::File*) {}

void GameObject::NetworkSyncReceive(Core::File*) {}

} // namespace Brackwell
