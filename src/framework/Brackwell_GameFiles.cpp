// Saved games and input replays: the requests, the frame step's file work, the saved-game record
// of the game, the replay file, and the listing of the saves folder.
//
// Saved game, in order: the collision assets (count, each actor), the collision engine, the level
// (object reference), frameDuration (float64 ms), the resolution, the level indices, the switch,
// one-way and recording flags, the HUD, the window title, the active listener camera, the object
// id counter, whether the physics contact callback and its data are the game's (int32 each), the
// physics engine (object reference), then the state of Core's random sequence (uint32) and the
// frame clock (float64 ms), which make a replay draw and time exactly as the recorded run.

#include "Brackwell_Game.h"

#include "Brackwell_Camera.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Collision_CollisionActor.h"
#include "Collision_Engine.h"
#include "Core_Random.h"
#include "Gui_HUD.h"
#include "Internal_FrameworkServices.h"
#include "Input_VirtualKey.h"
#include "Internal_Keyboard.h"
#include "PAL_FileSystem.h"
#include "Physics_Engine.h"
#include "Physics_RigidBody.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace Brackwell {

namespace {

constexpr std::int32_t kOperationSave = 1;
constexpr std::int32_t kOperationLoad = 2;
constexpr std::int32_t kOperationStartReplay = 4;

const char* const kStartingStateSuffix = "_gameSaved";
const char* const kReplayDataSuffix = "_replayData";
const char* const kStateBeforeReplay = "gameSaved_OnReplayStart";

// A file name longer than this could not take the longest suffix on common file systems.
constexpr std::size_t kMaximumSaveNameLength = 200;
// The smallest replay entry: two flags, the cursor and dt.
constexpr std::uint64_t kSmallestReplayEntry = 14;
// Longer frames are not something a recording holds (seconds).
constexpr float kLongestReplayFrame = 3600.0f;
// Longer frames are not something a saved game holds (ms).
constexpr double kLongestSavedFrame = 3600.0 * 1000.0;

bool EndsWithUpper(const Core::String& name, const char* suffix) {
    return Core::String(name).ToUpper().EndsWith(Core::String(suffix).ToUpper());
}

void WriteBytes(Core::File* file, const std::vector<unsigned char>& bytes) {
    file->WriteValue(static_cast<std::int32_t>(bytes.size()));
    if (!bytes.empty()) file->Write(bytes.data(), static_cast<int>(bytes.size()));
}

void WriteRecords(Core::File* file, const std::vector<Input::KeyRecord>& records) {
    file->WriteValue(static_cast<std::int32_t>(records.size()));
    for (const Input::KeyRecord& record : records) {
        unsigned char bytes[Input::kKeyRecordSize] = {};
        Input::KeyRecordToBytes(record, bytes);
        file->Write(bytes, static_cast<int>(Input::kKeyRecordSize));
    }
}

bool ReadBytes(Core::File* file, std::vector<unsigned char>& bytes) {
    std::int32_t count = 0;
    if (!Internal::ReadCount(file, count)) return false;
    bytes.assign(static_cast<std::size_t>(count), 0);
    return count == 0 || file->Read(bytes.data(), count);
}

bool ReadRecords(Core::File* file, std::vector<Input::KeyRecord>& records) {
    std::int32_t count = 0;
    if (!Internal::ReadCount(file, count)) return false;
    if (static_cast<std::uint64_t>(count) * Input::kKeyRecordSize > file->Remaining()) {
        file->Read(nullptr, -1);
        return false;
    }
    records.clear();
    records.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        unsigned char bytes[Input::kKeyRecordSize] = {};
        if (!file->Read(bytes, static_cast<int>(Input::kKeyRecordSize))) return false;
        records.push_back(Input::KeyRecordFromBytes(bytes));
    }
    return true;
}

// The keyboard lists keys by virtual-key code; the file names them by engine key index. A code
// that no index names is a key no game code can ask for: it is left out with its record.
void WriteKeys(Core::File* file, const std::vector<unsigned char>& codes, const std::vector<Input::KeyRecord>& records) {
    std::vector<unsigned char> indices;
    std::vector<Input::KeyRecord> kept;
    for (std::size_t i = 0; i < codes.size() && i < records.size(); ++i) {
        const int index = Input::VirtualKeyToKeyIndex(codes[i]);
        if (index < 0) continue;
        indices.push_back(static_cast<unsigned char>(index));
        kept.push_back(records[i]);
    }
    WriteBytes(file, indices);
    WriteRecords(file, kept);
}

// The keys of an entry, given back as the virtual-key codes the keyboard takes; false for an
// index beyond the key table.
bool ReadKeys(Core::File* file, std::vector<unsigned char>& codes, std::vector<Input::KeyRecord>& records) {
    if (!ReadBytes(file, codes) || !ReadRecords(file, records)) return false;
    for (unsigned char& key : codes) {
        const int code = Input::KeyIndexToVirtualKey(key);
        if (code < 0) return false;
        key = static_cast<unsigned char>(code);
    }
    return true;
}

bool ReadFlag(Core::File* file, bool& value) {
    std::uint8_t byte = 0;
    if (!file->ReadValue(byte)) return false;
    value = byte != 0;
    return true;
}

// The whole file in memory, or false when it cannot be opened or read.
bool ReadWholeFile(const Core::String& path, Core::MemoryFile& out) {
    Core::DiskFile file;
    if (!file.Open(path, Core::DiskFile::ModeRead)) return false;
    const std::uint64_t size = file.Remaining();
    if (size > 0x7FFFFFFFu) return false;
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !file.Read(bytes.data(), static_cast<int>(size))) return false;
    out.Write(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

} // namespace

// ---- names and the folder ----

bool Game::IsPlainSaveName(const Core::String& name) {
    if (name.empty() || name.size() > kMaximumSaveNameLength) return false;
    if (name.find("..") != Core::String::npos) return false;
    for (const char c : name) {
        if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

namespace {

// A replay's name: plain, and still plain with the longest suffix it takes.
bool IsPlainReplayName(const Core::String& name) {
    return Game::IsPlainSaveName(name) && Game::IsPlainSaveName(name + kReplayDataSuffix);
}

} // namespace

Core::String Game::GetSavesFolder() const {
    return savesFolder_.empty() ? GetDirectory() + "\\Saves" : savesFolder_;
}

Core::String Game::SavesPath(const Core::String& name) const { return GetSavesFolder() + "\\" + name; }

// ---- requests ----

Game::FileRequestResult Game::Save(const Core::String& name) {
    if (!IsPlainSaveName(name)) return FileRequestBadName;
    if (network->IsNetworkGame()) return FileRequestRefused;
    pendingFileOperation = kOperationSave;
    savePath = SavesPath(name);
    return FileRequestQueued;
}

Game::FileRequestResult Game::Load(const Core::String& name) {
    if (!IsPlainSaveName(name)) return FileRequestBadName;
    if (network->IsNetworkGame()) return FileRequestRefused;
    pendingFileOperation = kOperationLoad;
    loadPath = SavesPath(name);
    return FileRequestQueued;
}

Game::FileRequestResult Game::ReplayRecordingStart(const Core::String& name) {
    if (replaying) return FileRequestRefused;
    if (!IsPlainReplayName(name)) return FileRequestBadName;
    recording = true;
    replayRecords.clear();
    replayPath = name;
    // In a network game the save is refused while the recording still starts.
    Save(name + kStartingStateSuffix);
    return FileRequestQueued;
}

Game::FileRequestResult Game::ReplayRecordingStop() {
    if (!recording || replaying) return FileRequestRefused;
    recording = false;
    if (network->IsNetworkGame()) {
        replayRecords.clear();
        return FileRequestRefused;
    }
    // The frames go with the write request: nothing requested later in the frame can drop them.
    pendingReplayWrite_.path = SavesPath(replayPath + kReplayDataSuffix);
    pendingReplayWrite_.frames = std::move(replayRecords);
    replayRecords.clear();
    return FileRequestQueued;
}

Game::FileRequestResult Game::ReplayStart(const Core::String& name) {
    if (!IsPlainReplayName(name)) return FileRequestBadName;
    // A recording in progress is written before the replay replaces the recorded frames.
    if (recording && !replaying) ReplayRecordingStop();
    replaying = true;
    replayRecords.clear();
    replayIndex = 0;
    const FileRequestResult saved = Save(kStateBeforeReplay);
    Load(name + kStartingStateSuffix);
    if (saved != FileRequestQueued) return saved;
    pendingFileOperation = kOperationStartReplay;
    replayDataPath_ = SavesPath(name + kReplayDataSuffix);
    return FileRequestQueued;
}

Game::FileRequestResult Game::ReplayStop() {
    if (!replaying) return FileRequestRefused;
    replaying = false;
    return Load(kStateBeforeReplay);
}

// ---- listing ----

namespace {

std::vector<Core::String> ListSaveFiles(const Core::String& folder) {
    std::vector<Core::String> names;
    PAL::ListDirectory(folder, names);
    std::vector<Core::String> files;
    for (const Core::String& name : names) {
        const Core::String path = folder + "\\" + name;
        if (!PAL::IsDirectory(path) && !PAL::IsSystemFile(path)) files.push_back(name);
    }
    return files;
}

} // namespace

std::vector<Core::String> Game::GetReplayNames() const {
    std::vector<Core::String> replays;
    const std::size_t suffix = std::char_traits<char>::length(kReplayDataSuffix);
    for (const Core::String& name : ListSaveFiles(GetSavesFolder())) {
        if (EndsWithUpper(name, kReplayDataSuffix)) replays.push_back(name.Substring(0, name.size() - suffix));
    }
    return replays;
}

std::vector<Core::String> Game::GetSavedGameNames() const {
    std::vector<Core::String> saved;
    for (const Core::String& name : ListSaveFiles(GetSavesFolder())) {
        if (!EndsWithUpper(name, kStartingStateSuffix) && !EndsWithUpper(name, kReplayDataSuffix)) {
            saved.push_back(name);
        }
    }
    return saved;
}

// ---- the replay file ----

void Game::WriteReplayFrames(Core::File* file, const std::vector<ReplayFrame>& frames) {
    file->WriteValue(static_cast<std::int32_t>(frames.size()));
    for (const ReplayFrame& frame : frames) {
        file->WriteValue(static_cast<std::uint8_t>(frame.keyboardChanged ? 1 : 0));
        if (frame.keyboardChanged) WriteKeys(file, frame.keys, frame.keyRecords);
        file->WriteValue(static_cast<std::uint8_t>(frame.mouseChanged ? 1 : 0));
        if (frame.mouseChanged) {
            WriteBytes(file, frame.buttons);
            WriteRecords(file, frame.buttonRecords);
        }
        file->WriteValue(frame.mouseRecord.x);
        file->WriteValue(frame.mouseRecord.y);
        file->WriteValue(frame.dt);
    }
}

bool Game::ReadReplayFrames(Core::File* file, std::vector<ReplayFrame>& frames) {
    std::int32_t count = 0;
    if (!Internal::ReadCount(file, count)) return false;
    if (static_cast<std::uint64_t>(count) * kSmallestReplayEntry > file->Remaining()) return false;
    std::vector<ReplayFrame> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        ReplayFrame frame;
        if (!ReadFlag(file, frame.keyboardChanged)) return false;
        if (frame.keyboardChanged && !ReadKeys(file, frame.keys, frame.keyRecords)) return false;
        if (!ReadFlag(file, frame.mouseChanged)) return false;
        if (frame.mouseChanged && (!ReadBytes(file, frame.buttons) || !ReadRecords(file, frame.buttonRecords))) {
            return false;
        }
        file->ReadValue(frame.mouseRecord.x);
        file->ReadValue(frame.mouseRecord.y);
        if (!file->ReadValue(frame.dt)) return false;
        // dt drives every engine of the frame: only a real frame length is taken.
        if (!std::isfinite(frame.dt) || frame.dt < 0.0f || frame.dt > kLongestReplayFrame) return false;
        read.push_back(std::move(frame));
    }
    frames.insert(frames.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

// ---- the frame step's work ----

void Game::WritePendingReplay() {
    if (pendingReplayWrite_.path.empty()) return;
    PendingReplayWrite pending;
    std::swap(pending, pendingReplayWrite_);
    if (!PAL::CreateDirectory(GetSavesFolder())) {
        lastFileResult_ = FileOperationOpenFailed;
        return;
    }
    Core::DiskFile file;
    if (!file.Open(pending.path, Core::DiskFile::ModeWrite)) {
        lastFileResult_ = FileOperationOpenFailed;
        return;
    }
    WriteReplayFrames(&file, pending.frames);
    lastFileResult_ = file.Failed() ? FileOperationWriteFailed : FileOperationSucceeded;
    file.Close();
}

void Game::ReadPendingReplay() {
    if (pendingFileOperation != kOperationStartReplay) return;
    Core::MemoryFile file;
    const bool opened = ReadWholeFile(replayDataPath_, file);
    std::vector<ReplayFrame> frames;
    if (opened && ReadReplayFrames(&file, frames)) {
        replayRecords.insert(replayRecords.end(), std::make_move_iterator(frames.begin()),
                             std::make_move_iterator(frames.end()));
        return;
    }
    // The replay does not start, and nothing of it is kept.
    lastFileResult_ = opened ? FileOperationCorrupt : FileOperationOpenFailed;
    pendingFileOperation = 0;
    replaying = false;
    replayRecords.clear();
    savePath.clear();
    loadPath.clear();
}

void Game::PerformPendingFileOperation() {
    if (pendingFileOperation == kOperationStartReplay) {
        SaveGameToFile(savePath);
        if (LoadGameFromFile(loadPath) == FileOperationSucceeded) {
            recording = false;
        } else {
            replaying = false;
            replayRecords.clear();
        }
    } else if (pendingFileOperation == kOperationSave) {
        SaveGameToFile(savePath);
    } else if (pendingFileOperation == kOperationLoad) {
        LoadGameFromFile(loadPath);
    }
    pendingFileOperation = 0;
    savePath.clear();
    loadPath.clear();
}

Game::FileOperationResult Game::SaveGameToFile(const Core::String& path) {
    Core::DiskFile file;
    if (!PAL::CreateDirectory(GetSavesFolder()) || !file.Open(path, Core::DiskFile::ModeWrite)) {
        lastFileResult_ = FileOperationOpenFailed;
        return lastFileResult_;
    }
    Save(&file);
    lastFileResult_ = file.Failed() ? FileOperationWriteFailed : FileOperationSucceeded;
    file.Close();
    return lastFileResult_;
}

Game::FileOperationResult Game::LoadGameFromFile(const Core::String& path) {
    Core::MemoryFile file;
    if (!ReadWholeFile(path, file)) {
        lastFileResult_ = FileOperationOpenFailed;
        return lastFileResult_;
    }
    return LoadGameFromStream(&file);
}

Game::FileOperationResult Game::LoadGameFromStream(Core::File* file) {
    // The running state, to come back to when the file cannot be taken whole.
    Core::MemoryFile before;
    Save(&before);
    ClearForLoad();
    Load(file);
    // A derived game's own fields are read after the framework's: the stream tells about them.
    if (loadAccepted_ && !file->Failed()) {
        lastFrameTime = ReadClock();
        lastFileResult_ = FileOperationSucceeded;
        return lastFileResult_;
    }
    ClearForLoad();
    Core::MemoryFile again(before.GetBuffer().GetData(), static_cast<int>(before.GetBuffer().GetSize()));
    Load(&again);
    lastFrameTime = ReadClock();
    lastFileResult_ = FileOperationCorrupt;
    return lastFileResult_;
}

// ---- input ----

void Game::RecordInput(float dt) {
    if (!recording || replaying) return;
    ReplayFrame frame;
    if (Input::Keyboard* const keyboard = GetKeyboard()) {
        frame.keyboardChanged = keyboard->GetEvents(frame.keys, frame.keyRecords);
    }
    if (Input::Mouse* const mouse = GetMouse()) {
        frame.mouseChanged = mouse->GetEvents(frame.mouseRecord, frame.buttons, frame.buttonRecords);
    }
    if (!frame.keyboardChanged) {
        frame.keys.clear();
        frame.keyRecords.clear();
    }
    if (!frame.mouseChanged) {
        frame.buttons.clear();
        frame.buttonRecords.clear();
    }
    frame.dt = dt;
    replayRecords.push_back(std::move(frame));
}

void Game::ApplyRecordedInput(float& dt) {
    Input::Keyboard* const keyboard = GetKeyboard();
    const auto resetKeyboard = [keyboard] {
        if (keyboard == nullptr) return;
        keyboard->Reset();
        keyboard->StopWaitingForRelease();
    };
    const Input::KeyboardImp* const live = dynamic_cast<const Input::KeyboardImp*>(keyboard);
    const int stopKey = live != nullptr ? live->GetReplayStopKey() : Input::KeyboardImp::kDefaultReplayStopKey;
    if (keyboard != nullptr && keyboard->IsTriggered(stopKey)) {
        ReplayStop();
        resetKeyboard();
        return;
    }
    if (replayIndex < 0 || static_cast<std::size_t>(replayIndex) >= replayRecords.size()) {
        ReplayStop();
        return;
    }
    const ReplayFrame& frame = replayRecords[static_cast<std::size_t>(replayIndex)];
    if (frame.keyboardChanged && keyboard != nullptr) {
        keyboard->SetEvents(frame.keys, frame.keyRecords);
    } else {
        resetKeyboard();
    }
    if (Input::Mouse* const mouse = GetMouse()) {
        Input::MouseEventRecord record;
        record.x = frame.mouseRecord.x;
        record.y = frame.mouseRecord.y;
        if (frame.mouseChanged) {
            mouse->SetEvents(record, frame.buttons, frame.buttonRecords);
        } else {
            mouse->SetEvents(record, {}, {});
        }
    }
    dt = frame.dt;
    ++replayIndex;
    if (static_cast<std::size_t>(replayIndex) == replayRecords.size()) ReplayStop();
}

// ---- the saved game ----

void Game::Save(Core::File* file) {
    file->WriteValue(static_cast<std::int32_t>(collisionAssets.size()));
    for (const Collision2D::CollisionActor* const actor : collisionAssets) actor->Save(file);
    collisionEngine->Save(file);
    file->WriteObject(currentLevel.Get());
    file->WriteValue(frameDuration);
    file->WriteValue(resolutionWidth);
    file->WriteValue(resolutionHeight);
    file->WriteValue(static_cast<std::int32_t>(currentLevelIndex));
    file->WriteValue(static_cast<std::int32_t>(startingLevelIndex));
    file->WriteValue(static_cast<std::int32_t>(pendingLevelIndex));
    file->WriteValue(static_cast<std::uint8_t>(levelSwitchPending ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(GetOneWayCollision() ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(recording ? 1 : 0));
    hud->Save(file);
    *file << title_;
    Camera::SaveActiveListener(file);
    file->WriteValue(GameObject::GetIdCounter());
    file->WriteValue(static_cast<std::int32_t>(physicsEngine->GetContactListUpdate() == &Game::PhysicsContactCallback));
    file->WriteValue(static_cast<std::int32_t>(physicsEngine->GetContactListUpdateData() == this));
    file->WriteObject(physicsEngine.Get());
    file->WriteValue(Core::GetRandomState());
    file->WriteValue(frameClock_);
}

void Game::Load(Core::File* file) {
    loadAccepted_ = ReadSavedGame(file) && !file->Failed();
}

bool Game::ReadSavedGame(Core::File* file) {
    std::int32_t actors = 0;
    if (!Internal::ReadCount(file, actors)) return false;
    for (std::int32_t i = 0; i < actors; ++i) {
        Collision2D::CollisionActor* const actor = CORE_NEW Collision2D::CollisionActor;
        collisionAssets.push_back(actor);
        if (!actor->Load(file)) return false;
    }
    if (!collisionEngine->Load(file)) return false;
    const Core::Pointer<Level> level = Internal::ReadObjectOf<Level>(file);
    if (!level || file->Failed()) {
        if (level) level->Cleanup();
        return false;
    }
    // The level runs only once everything after it was read too.
    const auto refuse = [&level]() {
        level->Cleanup();
        return false;
    };
    double duration = 0.0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t indices[3] = {};
    bool switchPending = false;
    bool oneWay = false;
    bool wasRecording = false;
    file->ReadValue(duration);
    file->ReadValue(width);
    file->ReadValue(height);
    for (std::int32_t& index : indices) file->ReadValue(index);
    ReadFlag(file, switchPending);
    ReadFlag(file, oneWay);
    ReadFlag(file, wasRecording);
    if (file->Failed()) return refuse();
    // Each index may reach the factory: only levels it can build are taken.
    for (const std::int32_t index : indices) {
        if (index < 0 || static_cast<std::uint32_t>(index) >= GetLevelsCount()) return refuse();
    }
    if (!std::isfinite(duration) || duration < 0.0 || duration > kLongestSavedFrame) return refuse();
    if (!hud->Load(file)) return refuse();
    Core::String title = title_;
    *file >> title;
    Camera::LoadActiveListener(file);
    std::int32_t idCounter = 0;
    std::int32_t ownCallback = 0;
    std::int32_t ownData = 0;
    file->ReadValue(idCounter);
    file->ReadValue(ownCallback);
    file->ReadValue(ownData);
    // The next object made takes the counter's value and moves it on: it must have room to.
    if (file->Failed() || idCounter < 0 || idCounter == std::numeric_limits<std::int32_t>::max()) return refuse();
    const Core::Pointer<Physics2D::PhysicsEngine> physics =
        Internal::ReadObjectOf<Physics2D::PhysicsEngine>(file);
    std::uint32_t randomState = 0;
    double clock = 0.0;
    file->ReadValue(randomState);
    file->ReadValue(clock);
    if (!physics || file->Failed() || !std::isfinite(clock)) return refuse();

    currentLevel = level;
    frameDuration = duration;
    resolutionWidth = width;
    resolutionHeight = height;
    currentLevelIndex = static_cast<std::uint32_t>(indices[0]);
    startingLevelIndex = static_cast<std::uint32_t>(indices[1]);
    pendingLevelIndex = static_cast<std::uint32_t>(indices[2]);
    levelSwitchPending = switchPending;
    SetOneWayCollision(oneWay);
    recording = wasRecording;
    SetTitle(title);
    GameObject::SetIdCounter(idCounter);
    Core::SetRandomState(randomState);
    frameClock_ = clock;
    physicsEngine = physics;
    if (ownCallback == 1) physicsEngine->SetContactListUpdate(&Game::PhysicsContactCallback);
    if (ownData == 1) physicsEngine->SetContactListUpdateData(this);

    // Every body follows its object again: the object of the level with the body's handle.
    std::vector<Physics2D::RigidBody*> bodies;
    for (const Core::Pointer<Physics2D::RigidBody>& body : physicsEngine->GetRigidBodyList()) {
        bodies.push_back(body.Get());
    }
    GameObject::InstallPoseCallbacks(bodies);
    std::vector<GameObject*> objects;
    currentLevel->GetGameObjects(objects);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i] == nullptr) continue;
        bodies[i]->SetCallbackData(nullptr);
        for (GameObject* const object : objects) {
            if (object->GetPhysicsId() == static_cast<std::int32_t>(i + 1)) {
                bodies[i]->SetCallbackData(object);
                break;
            }
        }
    }
    return true;
}

} // namespace Brackwell
