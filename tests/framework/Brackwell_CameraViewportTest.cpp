// Cameras and viewports: the active listener, the keyboard flight, saving, the viewport's rectangle
// and background, and a sprite's in-view test through them.

#include "Brackwell_Camera.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Viewport.h"
#include "Core_File.h"
#include "FrameworkHarness.h"
#include "Input_VirtualKey.h"
#include "PAL_FileSystem.h"
#include "SpriteTestSupport.h"

#include <gtest/gtest.h>

namespace {

using FrameworkTest::FrameworkHarness;

// Engine key indices of the flight.
constexpr int kKeyUp = 33;
constexpr int kKeyRight = 34;
constexpr int kKeyR = 70;

TEST(CameraTest, TheFirstCameraBecomesTheListenerUntilItIsRemoved) {
    ASSERT_EQ(Brackwell::Camera::GetActiveListener(), nullptr);
    const Core::Pointer<Brackwell::Camera> first = new Brackwell::Camera(45.0f);
    const Core::Pointer<Brackwell::Camera> second = new Brackwell::Camera(60.0f);
    EXPECT_EQ(Brackwell::Camera::GetActiveListener(), first.Get());
    EXPECT_TRUE(first->IsActiveListener());
    EXPECT_FALSE(second->IsActiveListener());
    // A copy never takes over by being copied.
    const Core::Pointer<Brackwell::Camera> copy = first->Clone();
    EXPECT_TRUE(first->IsActiveListener());
    EXPECT_FLOAT_EQ(copy->GetFOV(), 45.0f);
    EXPECT_NE(copy->GetEngineCamera(), first->GetEngineCamera());
    EXPECT_EQ(copy->GetEngineCamera()->parent, copy->GetNode());
    // Removing another camera (twice) leaves the listener; removing it leaves none.
    second->Remove();
    second->Remove();
    EXPECT_EQ(Brackwell::Camera::GetActiveListener(), first.Get());
    first->Remove();
    first->Remove();
    EXPECT_EQ(Brackwell::Camera::GetActiveListener(), nullptr);
    // The next camera built while none listens takes over; any camera can be made the listener.
    const Core::Pointer<Brackwell::Camera> third = new Brackwell::Camera(45.0f);
    EXPECT_TRUE(third->IsActiveListener());
    copy->MakeActiveListener();
    EXPECT_TRUE(copy->IsActiveListener());
    EXPECT_FALSE(third->IsActiveListener());
    // A removed camera made the listener again (as a loaded game can make it) is never left
    // as the listener once freed.
    {
        Core::Pointer<Brackwell::Camera> removed = new Brackwell::Camera(45.0f);
        removed->Remove();
        removed->MakeActiveListener();
    }
    EXPECT_EQ(Brackwell::Camera::GetActiveListener(), nullptr);
}

TEST(CameraTest, SavedCamerasAndTheListenerComeBack) {
    const Core::Pointer<Brackwell::Camera> camera = new Brackwell::Camera(45.0f);
    camera->SetFOV(70.0f);
    EXPECT_FLOAT_EQ(camera->GetEngineCamera()->GetFOV(), 70.0f);
    Core::MemoryFile writer;
    writer.WriteObject(camera.Get());
    Brackwell::Camera::SaveActiveListener(&writer);
    camera->Remove(); // no listener now

    Core::MemoryFile reader(writer.GetBuffer().GetData(), static_cast<int>(writer.GetBuffer().GetSize()));
    const Core::Pointer<Brackwell::Camera> loaded = dynamic_cast<Brackwell::Camera*>(reader.ReadObject());
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->GetFOV(), 70.0f);
    EXPECT_FLOAT_EQ(loaded->GetEngineCamera()->GetFOV(), 70.0f);
    Brackwell::Camera::LoadActiveListener(&reader);
    EXPECT_EQ(Brackwell::Camera::GetActiveListener(), loaded.Get());
    EXPECT_FALSE(reader.Failed());
    loaded->Remove();
}

TEST(CameraTest, TheKeyboardFlightMovesAtOnceAndTurnsFromTheNextCall) {
    FrameworkHarness harness;
    harness.Start(0);
    harness.RunFrames(2);
    const Core::Pointer<Brackwell::Camera> camera = new Brackwell::Camera(45.0f);
    const auto hold = [&](std::initializer_list<int> keys) {
        for (bool& held : harness.keys->held) held = false;
        for (const int key : keys) harness.keys->held[Input::KeyIndexToVirtualKey(key)] = true;
        harness.RunFrames(1); // the step samples the keyboard
        camera->UpdateFromKeyboard();
        return camera->GetNode()->GetLocalMatrix();
    };
    hold({kKeyR}); // the flight's pose is shared by the process: start from its start pose
    Math::Matrix4x4 m = hold({kKeyUp});
    EXPECT_FLOAT_EQ(m.m[14], -4.0f); // forward is -z
    EXPECT_FLOAT_EQ(m.m[0], 1.0f);
    // A turn shows from the next call; the moves of the turning call use the old axes.
    m = hold({kKeyRight, kKeyUp});
    EXPECT_FLOAT_EQ(m.m[14], -8.0f);
    EXPECT_FLOAT_EQ(m.m[0], 1.0f);
    m = hold({});
    EXPECT_LT(m.m[0], 1.0f);
    EXPECT_FLOAT_EQ(m.m[14], -8.0f);
    // R puts the node at the origin at once, still turned as the call found it.
    m = hold({kKeyR, kKeyUp});
    EXPECT_FLOAT_EQ(m.m[12], 0.0f);
    EXPECT_FLOAT_EQ(m.m[14], 0.0f);
    EXPECT_LT(m.m[0], 1.0f);
    m = hold({});
    EXPECT_FLOAT_EQ(m.m[0], 1.0f);
}

TEST(ViewportTest, SizesBelowZeroBecomeZero) {
    struct Case {
        std::int32_t x, y, width, height;
        std::int32_t expectedWidth, expectedHeight;
    };
    const Case cases[] = {{10, 20, -5, 300, 0, 300}, {0, 0, 1280, 720, 1280, 720}, {-3, -4, 7, -1, 7, 0}};
    for (const Case& c : cases) {
        Brackwell::Viewport viewport(c.x, c.y, c.width, c.height);
        EXPECT_EQ(viewport.GetX(), c.x);
        EXPECT_EQ(viewport.GetY(), c.y);
        EXPECT_EQ(viewport.GetWidth(), c.expectedWidth);
        EXPECT_EQ(viewport.GetHeight(), c.expectedHeight);
        viewport.Set(c.x, c.y, c.width, c.height);
        EXPECT_EQ(viewport.GetWidth(), c.expectedWidth);
        EXPECT_EQ(viewport.GetEngineViewport()->height, c.expectedHeight);
    }
    const Core::Pointer<Core::Object> made = Core::ClassRegistry::Create("Brackwell::Viewport");
    const Brackwell::Viewport* const byName = dynamic_cast<Brackwell::Viewport*>(made.Get());
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetWidth(), 800);
    EXPECT_EQ(byName->GetHeight(), 600);
    EXPECT_EQ(byName->GetCamera(), nullptr);
}

TEST(ViewportTest, SavedViewportsFindTheirBackgroundBelowTheRunningProgram) {
    FrameworkHarness harness({"level_0"});
    harness.Start(0);
    harness.RunFrames(1);
    const Core::String folder = Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\Viewports Backgrounds";
    struct Case {
        Core::String background; // as set before saving
        Core::String loaded;     // empty: none after loading
    };
    const Case cases[] = {
        {"\\some\\old\\place\\sky.png", folder + "\\level_0\\sky.png"},
        {"", ""},
        {"\\some\\..", ""},
        {"/etc/passwd", ""},
        {"\\some\\place\\a/b.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background.c_str());
        const Core::Pointer<Brackwell::Camera> camera = new Brackwell::Camera(30.0f);
        const Core::Pointer<Brackwell::Viewport> viewport = new Brackwell::Viewport(5, 6, 320, 240);
        viewport->SetName("main");
        viewport->SetCamera(camera.Get());
        viewport->SetClearColor(Math::Color(0.0706f, 0.0706f, 0.0706f, 1.0f));
        if (!c.background.empty()) viewport->SetBackground(c.background);
        Core::MemoryFile writer;
        writer.WriteObject(viewport.Get());
        Core::MemoryFile reader(writer.GetBuffer().GetData(), static_cast<int>(writer.GetBuffer().GetSize()));
        const Core::Pointer<Brackwell::Viewport> loaded = dynamic_cast<Brackwell::Viewport*>(reader.ReadObject());
        ASSERT_TRUE(loaded);
        const Core::Pointer<Brackwell::Camera> loadedCamera = loaded->GetCamera();
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(loaded->GetName(), "main");
        ASSERT_TRUE(loadedCamera);
        EXPECT_FLOAT_EQ(loadedCamera->GetFOV(), 30.0f);
        EXPECT_EQ(loaded->GetX(), 5);
        EXPECT_EQ(loaded->GetHeight(), 240);
        EXPECT_EQ(loaded->GetClearColor(), Math::Color(0.0706f, 0.0706f, 0.0706f, 1.0f));
        EXPECT_EQ(loaded->GetBackground(), c.loaded);
        const Core::Pointer<Renderer::ITexture>& picture = loaded->GetEngineViewport()->GetBackground();
        EXPECT_EQ(static_cast<bool>(picture), !c.loaded.empty());
        if (picture) {
            EXPECT_EQ(picture->GetFileName(), c.loaded);
        }
        loadedCamera->Remove();
    }
}

TEST(ViewportTest, ASpriteIsInViewWhereTheViewportsCameraSeesIt) {
    FrameworkHarness harness;
    harness.Start(0);
    harness.RunFrames(2);
    Brackwell::Layer* const layer = harness.GetLayer(0);
    // From 500 units a 45-degree camera sees 368 units left and right and 207 up and down at z 0.
    Brackwell::Camera* const camera = new Brackwell::Camera(45.0f);
    camera->SetZOrder(500.0f);
    layer->AddGameObject(camera);
    const Core::Pointer<Brackwell::Viewport> viewport = new Brackwell::Viewport(0, 0, 1280, 720);
    viewport->SetCamera(camera);
    const Core::Pointer<Brackwell::Viewport> blind = new Brackwell::Viewport(0, 0, 1280, 720);
    Brackwell::Sprite* const inside = new Brackwell::Sprite({FrameworkTest::MakeClip({0.1f})});
    Brackwell::Sprite* const edge = new Brackwell::Sprite({FrameworkTest::MakeClip({0.1f})});
    Brackwell::Sprite* const outside = new Brackwell::Sprite({FrameworkTest::MakeClip({0.1f})});
    edge->SetPositionXY(380.0f, 0.0f); // 32 wide: reaches into the view
    outside->SetPositionXY(1000.0f, 0.0f);
    for (Brackwell::Sprite* const sprite : {inside, edge, outside}) layer->AddGameObject(sprite);
    harness.RunFrames(1);
    EXPECT_TRUE(inside->IsInViewport(viewport.Get()));
    EXPECT_TRUE(edge->IsInViewport(viewport.Get()));
    EXPECT_FALSE(outside->IsInViewport(viewport.Get()));
    EXPECT_FALSE(inside->IsInViewport(blind.Get()));
    EXPECT_FALSE(inside->IsInViewport(nullptr));
}

TEST(ViewportTest, ACameraDestroyedOnItsLayerLeavesTheViewportSafe) {
    FrameworkHarness harness;
    harness.Start(0);
    harness.RunFrames(2);
    Brackwell::Camera* const camera = new Brackwell::Camera(45.0f);
    harness.GetLayer(0)->AddGameObject(camera);
    Brackwell::Viewport* const viewport = new Brackwell::Viewport(0, 0, 1280, 720);
    viewport->SetCamera(camera);
    harness.GetGame().GetCurrentLevel()->AddViewport(viewport);
    harness.RunFrames(1);
    camera->Destroy();
    harness.RunFrames(2); // taken off its layer and released there; the viewport still renders
    EXPECT_EQ(harness.GetLayer(0)->GetGameObjectsCount(), 0u);
    EXPECT_EQ(viewport->GetCamera(), camera);
    EXPECT_TRUE(camera->IsRemoved());
}

} // namespace
