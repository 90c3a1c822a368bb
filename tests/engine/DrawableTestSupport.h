#pragma once
// Support for the drawable nodes' tests: the generated colour-coded resources beside the
// executable, object-stream round trips, and a scene with a camera to cull against.

#include "Core_File.h"
#include "Core_String.h"
#include "EngineTestScene.h"
#include "Engine_Camera.h"
#include "Engine_TransformationGroup.h"
#include "PAL_FileSystem.h"

#include <vector>

namespace DrawableTest {

inline Core::String ExecutableDirectory() { return Core::String(PAL::GetExecutableDirectory()); }

// The folder saved texture names are relative to while no application sets another.
inline Core::String ResourcesFolder() { return ExecutableDirectory() + "\\Resources"; }

// 4 x 2 frames of 32 x 32 pixels; frame i is kSheetColours[i] with a white strip over its left
// 8 pixel columns. Row 0 is the bottom row of the image.
inline Core::String FrameSheetPath() { return ResourcesFolder() + "\\Animations\\test\\Frames4x2.png"; }
constexpr unsigned char kSheetColours[8][3] = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {255, 128, 0}, {128, 0, 255}};

// 16 x 16 tiles of 16 pixels; tile t is (16 (t div 16) + 8, 16 (t mod 16) + 8, 160).
inline Core::String TileAtlasPath() { return ResourcesFolder() + "\\TileMaps\\test\\atlas\\tileBank_grid.png"; }

// The object's stream form.
inline std::vector<char> SaveObject(Core::Object* object) {
    Core::MemoryFile file;
    file.WriteObject(object);
    return file.GetBuffer().bytes;
}

// The object read back from bytes; null when the stream failed (the stream then freed what it
// made).
inline Core::Pointer<Core::Object> LoadObject(const std::vector<char>& bytes) {
    Core::MemoryFile file(bytes.data(), static_cast<int>(bytes.size()));
    return Core::Pointer<Core::Object>(file.ReadObject());
}

// Loads the record that follows the object header in bytes into target, as a Load nested in
// another object's would; whether the stream stayed whole.
inline bool LoadRecordInto(Core::Object& target, const std::vector<char>& bytes) {
    Core::MemoryFile file(bytes.data(), static_cast<int>(bytes.size()));
    std::uint8_t present = 0;
    Core::String name;
    std::uint32_t id = 0;
    file.ReadValue(present);
    file >> name;
    file.ReadValue(id);
    target.Load(&file);
    return !file.Failed();
}

// The object saved and read back as its own class.
template <typename T>
Core::Pointer<T> RoundTrip(T* object) {
    return Core::Pointer<T>(dynamic_cast<T*>(LoadObject(SaveObject(object)).Get()));
}

// The per-test scene with a way to place drawables and a camera whose frustum culls them.
class DrawableScene : public EngineTest::SceneTest {
protected:
    // A group placed at (x, y, z) below the root, to hold a drawable.
    Core::Pointer<Engine::TransformationGroup> AddHolder(float x, float y, float z) {
        const Core::Pointer<Engine::TransformationGroup> holder(new Engine::TransformationGroup);
        holder->SetLocalMatrix(Math::Matrix4x4::Translation(x, y, z));
        scene_->AddChild(holder);
        return holder;
    }

    // Updates the tree once (dt 0) and culls against a camera at (0, 0, distance) looking down -z
    // with a vertical field of view of 45 degrees: from 500 it sees 368 units left and right and
    // 207 up and down at z 0.
    void LookFrom(float distance) {
        const Core::Pointer<Engine::TransformationGroup> holder = AddHolder(0.0f, 0.0f, distance);
        const Core::Pointer<Engine::Camera> camera(new Engine::Camera(45.0f, 1.0f, 5000.0f));
        holder->AddChild(camera);
        scene_->UpdateAll(0.0f);
        camera->ComputeFrustum(scene_->frustum, kWidth, kHeight);
    }
};

} // namespace DrawableTest
