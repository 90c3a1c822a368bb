// Replicated objects: templates, the network stream, and the messages that create, remove,
// snapshot and synchronise the copies of the host's networked objects.

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Network.h"
#include "Internal_PayloadReader.h"

#include <algorithm>
#include <cstring>

namespace Brackwell {

namespace {

// Shared counter behind NextNumber; it is pre-incremented, so the first number handed out is 1 and
// NextNumber never returns 0.
std::int32_t s_netObjectCounter = 0;

// Runs one of the object's network records on the stream it is lent for the call.
template <typename Call>
void WithStream(GameObject& object, NetworkFile& file, Call call) {
    // The stream is set before the call and cleared after it, so the object keeps no pointer to a
    // file that often lives only for the calling method.
    object.SetNetworkStream(&file);
    call(object, file);
    object.SetNetworkStream(nullptr);
}

// Queues only an object that is on a layer and not yet marked removed, so calling this twice for
// one object queues it once.
void QueuePlainRemoval(GameObject& object) {
    if (Layer* const layer = object.GetLayer()) {
        if (!object.IsRemoved()) layer->QueueRemoval(&object);
    }
}

} // namespace

std::int32_t NetObjectID::NextNumber() { return ++s_netObjectCounter; }

// ---- the stream ----

void NetworkFile::WriteString(const Core::String& text) {
    // The length goes out as a 32-bit count followed by the raw bytes, with no terminator: "abc"
    // becomes the count 3 and then three bytes, seven bytes in all, and an empty string writes
    // only the four-byte zero.
    const std::int32_t length = static_cast<std::int32_t>(text.Length());
    WriteValue(length);
    if (length > 0) Write(text.data(), length);
}

bool NetworkFile::ReadString(Core::String& text) {
    std::int32_t length = 0;
    if (!ReadValue(length)) return false;
    // A zero length leaves text as it was and still succeeds.
    if (length == 0) return true;
    // A negative length, or one longer than what is left, marks the stream failed before anything
    // is allocated, so later reads on this file also see the failure.
    if (length < 0 || static_cast<std::uint64_t>(length) > Remaining()) {
        SetFailed();
        return false;
    }
    // One extra zero byte past the data terminates the buffer for the Core::String built from it.
    std::vector<char> bytes(static_cast<std::size_t>(length) + 1u, 0);
    if (!Read(bytes.data(), length)) return false;
    text = Core::String(bytes.data());
    return true;
}

void NetworkFile::WriteNetworkObject(Core::Object* object) {
    GameObject* const gameObject = dynamic_cast<GameObject*>(object);
    // A one-byte presence flag comes first: null, or anything that is not a GameObject, writes
    // only a 0, which ReadObject reads back as nullptr.
    const std::uint8_t presence = gameObject != nullptr ? 1 : 0;
    WriteValue(presence);
    if (gameObject == nullptr) return;
    WriteString(gameObject->GetClassName());
    WithStream(*gameObject, *this, [](GameObject& o, NetworkFile& f) { o.NetworkSave(&f); });
}

Core::Object* NetworkFile::ReadObject() {
    std::uint8_t presence = 0;
    // A missing flag or a 0 flag gives nullptr without marking the stream failed.
    if (!ReadValue(presence) || presence == 0) return nullptr;
    Core::String className;
    if (!ReadString(className)) return nullptr;
    // A peer names classes; only those of the session's templates are made, never any class the
    // registry knows.
    const QorNet* const network = QorNet::GetStarted();
    if (network == nullptr || !network->IsTemplateClass(className.c_str())) {
        SetFailed();
        return nullptr;
    }
    const Core::Pointer<Core::Object> made = Core::ClassRegistry::Create(className.c_str());
    GameObject* const gameObject = dynamic_cast<GameObject*>(made.Get());
    if (gameObject == nullptr) {
        SetFailed();
        return nullptr;
    }
    // Keeps the Pointer in made_, so the object is still held after `made` goes out of scope and
    // the raw pointer returned below is not its only reference.
    made_.push_back(made);
    WithStream(*gameObject, *this, [](GameObject& o, NetworkFile& f) { o.NetworkLoad(&f); });
    return gameObject;
}

// ---- templates ----

bool QorNet::AddBaseNetObject(GameObject* object, const Core::String& name) {
    // Template names are unique: a null object or a name already listed is refused.
    if (object == nullptr || FindTemplate(name) != nullptr) return false;
    object->SetNetTemplateName(name);
    templates_.emplace_back(object);
    return true;
}

GameObject* QorNet::FindTemplate(const Core::String& name) const {
    for (const Core::Pointer<GameObject>& candidate : templates_) {
        if (candidate->GetNetTemplateName() == name) return candidate.Get();
    }
    return nullptr;
}

// Matches on class names, not template names; ReadObject uses it so that a peer can only cause one
// of the templates' classes to be created.
bool QorNet::IsTemplateClass(const char* className) const {
    if (className == nullptr) return false;
    return std::any_of(templates_.begin(), templates_.end(), [className](const Core::Pointer<GameObject>& t) {
        return std::strcmp(t->GetClassName(), className) == 0;
    });
}

void QorNet::ClearTemplates() { templates_.clear(); }

// ---- the host's objects ----

bool QorNet::AddNetworkObject(GameObject* object, std::int32_t layerIndex, QorPlayer* owner) {
    // Needs a local player, a session that is hosted or joined, and host mode; the check below
    // refuses an object that is already listed.
    if (object == nullptr || !localPlayer_ || !(hosting_ || joined_) || !hostMode_) return false;
    const Core::Pointer<GameObject> keep = object;
    if (std::find(networkObjects_.begin(), networkObjects_.end(), keep) != networkObjects_.end()) return false;
    // The pair of the owner's id (the given owner, otherwise the local player) and a fresh number
    // is what FindNetworkObject and the remove and sync messages use to name this object.
    const Core::Pointer<NetObjectID> identity(
        CORE_NEW NetObjectID(owner != nullptr ? owner->GetID() : localPlayer_->GetID(), NetObjectID::NextNumber()));
    identity->createdHere = true;
    object->SetNetObjectId(identity.Get());
    NetworkFile file;
    // Create layout: layer index, template name, then the object's NetworkSave record, which is
    // the order BuildCopy reads.
    file.WriteValue(layerIndex);
    file.WriteString(object->GetNetTemplateName());
    WithStream(*object, file, [](GameObject& o, NetworkFile& f) { o.NetworkSave(&f); });
    SendToGroup(MessageCreateNetObject, file.GetData(), file.GetSize(), nullptr, true);
    networkObjects_.push_back(keep);
    return true;
}

bool QorNet::RemoveNetworkObject(GameObject* object) {
    if (object == nullptr || !localPlayer_ || !(hosting_ || joined_)) return false;
    const NetObjectID* const identity = object->GetNetObjectId();
    if (identity == nullptr) return false;
    // Two 32-bit ids, 8 bytes, matching the two reads on each receiving side and the 8 bytes the
    // host forwards.
    const std::int32_t payload[2] = {identity->owner, identity->number};
    SendToGroup(MessageRemoveNetObject, payload, sizeof(payload), nullptr, true);
    // Only host mode drops it at once; otherwise the entry stays listed until a removal message
    // for it reaches OnClientRemoveNetObject.
    if (hostMode_) ForgetNetworkObject(object);
    return true;
}

bool QorNet::RegisterNetworkObject(GameObject* object) {
    if (object == nullptr || !IsNetworkGame()) return false;
    // No duplicate check here, unlike AddNetworkObject.
    networkObjects_.emplace_back(object);
    return true;
}

bool QorNet::ForgetNetworkObject(GameObject* object) {
    if (object == nullptr || !IsNetworkGame()) return false;
    const auto found = std::find_if(networkObjects_.begin(), networkObjects_.end(),
                                    [object](const Core::Pointer<GameObject>& o) { return o.Get() == object; });
    if (found == networkObjects_.end()) return false;
    networkObjects_.erase(found);
    return true;
}

// Objects marked removed are skipped, so an object awaiting removal cannot be found even while it
// is still listed.
Core::Pointer<GameObject> QorNet::FindNetworkObject(std::int32_t owner, std::int32_t number) const {
    for (const Core::Pointer<GameObject>& object : networkObjects_) {
        const NetObjectID* const identity = object->GetNetObjectId();
        if (!object->IsRemoved() && identity != nullptr && identity->owner == owner && identity->number == number) {
            return object;
        }
    }
    return nullptr;
}

void QorNet::RemoveNetworkObjects() {
    std::vector<Core::Pointer<GameObject>> objects;
    // Swapping empties the list first, so it is left empty even for entries that are not on a
    // layer and are therefore not queued.
    objects.swap(networkObjects_);
    for (const Core::Pointer<GameObject>& object : objects) QueuePlainRemoval(*object);
}

void QorNet::RemoveNetObjectsControlledBy(QorPlayer* player) {
    if (player == nullptr) return;
    // Iterates a copy, so the loop is unaffected if a layer removal changes networkObjects_.
    const std::vector<Core::Pointer<GameObject>> objects = networkObjects_;
    for (const Core::Pointer<GameObject>& object : objects) {
        const NetObjectID* const identity = object->GetNetObjectId();
        if (identity == nullptr || identity->owner != player->GetID()) continue;
        if (Layer* const layer = object->GetLayer()) layer->RemoveGameObject(object.Get());
    }
}

void QorNet::PruneRemovedObjects() {
    networkObjects_.erase(std::remove_if(networkObjects_.begin(), networkObjects_.end(),
                                         [](const Core::Pointer<GameObject>& o) { return o->IsRemoved(); }),
                          networkObjects_.end());
}

void QorNet::SendSnapshot(QorPlayer* player) {
    // Pruning first makes the count written below match the number of records that follow.
    PruneRemovedObjects();
    if (player == nullptr || networkObjects_.empty()) return;
    NetworkFile file;
    // Snapshot layout: object count, then for each object its layer index, its template name and
    // its NetworkSave record. An object with no layer gets -1, and BuildCopy on the receiving side
    // stops at that entry.
    file.WriteValue(static_cast<std::int32_t>(networkObjects_.size()));
    for (const Core::Pointer<GameObject>& object : networkObjects_) {
        const Layer* const layer = object->GetLayer();
        file.WriteValue(layer != nullptr ? layer->GetIndex() : std::int32_t(-1));
        file.WriteString(object->GetNetTemplateName());
        WithStream(*object, file, [](GameObject& o, NetworkFile& f) { o.NetworkSave(&f); });
    }
    SendToPlayer(MessageNetObjectSnapshot, file.GetData(), file.GetSize(), player, true);
}

void QorNet::SyncObjects() {
    PruneRemovedObjects();
    // Iterates a copy because NetworkSyncSend runs arbitrary object code while the list is being
    // walked.
    const std::vector<Core::Pointer<GameObject>> objects = networkObjects_;
    for (const Core::Pointer<GameObject>& object : objects) {
        const NetObjectID* const identity = object->GetNetObjectId();
        if (identity == nullptr) continue;
        NetworkFile file;
        // Every sync message starts with the total count: with three objects, three messages are
        // sent, each beginning with 3, then owner, number and the NetworkSyncSend record.
        // OnSyncNetObject reads the count and discards it. Sync is sent unreliable.
        file.WriteValue(static_cast<std::int32_t>(objects.size()));
        file.WriteValue(identity->owner);
        file.WriteValue(identity->number);
        WithStream(*object, file, [](GameObject& o, NetworkFile& f) { o.NetworkSyncSend(&f); });
        SendToGroup(MessageSyncNetObject, file.GetData(), file.GetSize(), nullptr, false);
    }
}

void QorNet::OnHostRemoveNetObject(QorPlayer& sender, const unsigned char* payload, std::int32_t length) {
    Internal::PayloadReader reader(payload, length);
    std::int32_t owner = 0;
    std::int32_t number = 0;
    // The owner must be the sender's own id, so a client can only remove objects made under its
    // id.
    if (!reader.ReadInt32(owner) || !reader.ReadInt32(number) || owner != sender.GetID()) return;
    const Core::Pointer<GameObject> object = FindNetworkObject(owner, number);
    if (!object) return;
    QueuePlainRemoval(*object);
    ForgetNetworkObject(object.Get());
    // Forwards only the first 8 bytes, the two ids already read, and drops anything after them.
    SendToGroup(MessageRemoveNetObject, payload, 8u, nullptr, true);
}

// ---- the client's copies ----

bool QorNet::BuildCopy(NetworkFile& file) {
    std::int32_t layerIndex = 0;
    Core::String templateName;
    // Reads one create entry and returns false whenever the rest of the stream cannot be trusted;
    // OnSnapshot stops at that point.
    if (!file.ReadValue(layerIndex) || !file.ReadString(templateName)) return false;
    GameObject* const source = FindTemplate(templateName);
    const Level* const level = Game::GetInstance() != nullptr ? Game::GetInstance()->GetCurrentLevel() : nullptr;
    Layer* const layer = level != nullptr && layerIndex >= 0 ? level->GetLayer(static_cast<std::uint32_t>(layerIndex))
                                                             : nullptr;
    // The record's length is known only to the template's class: without the template, or
    // without the layer to put the copy on, nothing after this entry can be read.
    if (source == nullptr || layer == nullptr) return false;
    // The copy is a clone of the template that NetworkLoad then overwrites with the record.
    const Core::Pointer<GameObject> copy = source->Clone();
    if (!copy) return false;
    WithStream(*copy, file, [](GameObject& o, NetworkFile& f) { o.NetworkLoad(&f); });
    // A copy whose load failed is never added to a layer or listed.
    if (file.Failed()) return false;
    // The copy carries the template's name, which AddNetworkObject and SendSnapshot write when it
    // is saved again.
    copy->SetNetTemplateName(source->GetNetTemplateName());
    layer->AddGameObject(copy.Get());
    RegisterNetworkObject(copy.Get());
    return true;
}

void QorNet::OnCreateNetObject(const unsigned char* payload, std::int32_t length) {
    // Creates are ignored until the snapshot has marked the local player synced.
    if (!localPlayer_ || !localPlayer_->IsSynced()) return;
    NetworkFile file(payload, length);
    BuildCopy(file);
}

void QorNet::OnSnapshot(const unsigned char* payload, std::int32_t length) {
    if (!localPlayer_) return;
    // The list is cleared before the snapshot is read; copies already on layers are not removed
    // here.
    networkObjects_.clear();
    NetworkFile file(payload, length);
    std::int32_t count = 0;
    if (file.ReadValue(count)) {
        // Stops at the first entry that fails and leaves the rest unread; a count of zero or less
        // builds nothing.
        for (std::int32_t i = 0; i < count && BuildCopy(file); ++i) {
        }
    }
    // Synced is set even when the snapshot could not be read in full, so later creates and syncs
    // are accepted.
    localPlayer_->SetSynced(true);
}

void QorNet::OnSyncNetObject(const unsigned char* payload, std::int32_t length) {
    if (!localPlayer_ || !localPlayer_->IsSynced()) return;
    NetworkFile file(payload, length);
    std::int32_t count = 0;
    std::int32_t owner = 0;
    std::int32_t number = 0;
    // The leading count is read only to reach the owner and number.
    if (!file.ReadValue(count) || !file.ReadValue(owner) || !file.ReadValue(number)) return;
    const Core::Pointer<GameObject> object = FindNetworkObject(owner, number);
    if (!object) return;
    WithStream(*object, file, [](GameObject& o, NetworkFile& f) { o.NetworkSyncReceive(&f); });
}

void QorNet::OnClientRemoveNetObject(const unsigned char* payload, std::int32_t length) {
    Internal::PayloadReader reader(payload, length);
    std::int32_t owner = 0;
    std::int32_t number = 0;
    // Unlike OnHostRemoveNetObject, the owner is not checked against anyone here.
    if (!reader.ReadInt32(owner) || !reader.ReadInt32(number)) return;
    const Core::Pointer<GameObject> object = FindNetworkObject(owner, number);
    if (!object) return;
    QueuePlainRemoval(*object);
    ForgetNetworkObject(object.Get());
}

} // namespace Brackwell
