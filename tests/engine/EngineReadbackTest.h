#pragma once
// The fixture of the tests that draw real pixels: an OpenGL renderer on a hidden window, a scene
// graph and a 45-degree camera so far away that one world unit at z 0 is one pixel, the
// origin at the window's centre. Skipped where there is no display.

#include "EngineTestRenderer.h"
#include "Engine_Camera.h"
#include "Engine_SceneGraph.h"
#include "Engine_TransformationGroup.h"
#include "Engine_Viewport.h"
#include "Internal_OGLRenderer.h"
#include "PAL_Window.h"
#include "Renderer_AdapterInformation.h"
#include "Renderer_GraphicsDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace EngineTest {

class ReadbackTest : public ::testing::Test {
protected:
    // From the derived SetUp; the test is skipped (and the caller must return) without a display.
    void OpenWindow(int width, int height) {
        width_ = width;
        height_ = height;
        window_ = std::make_unique<PAL::Window>(width, height);
        if (window_->GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
        adapter_ = Renderer::Adapter::CreateInstanceWithDriver(std::make_unique<FixedDisplayDriver>());
        Renderer::DisplaySettings settings(width, height);
        settings.window = window_.get();
        renderer_ = Renderer::CreateRendererWithDriver(settings, Renderer::CreateSDLGraphicsDriver());
        scene_ = new Engine::SceneGraph(renderer_.Get());
        const float distance = static_cast<float>(height / (2.0 * std::tan(22.5 * 3.14159265358979 / 180.0)));
        const Core::Pointer<Engine::TransformationGroup> holder(new Engine::TransformationGroup);
        holder->SetLocalMatrix(Math::Matrix4x4::Translation(0.0f, 0.0f, distance));
        camera_ = new Engine::Camera(45.0f, 1.0f, 1000.0f);
        scene_->AddChild(holder);
        holder->AddChild(camera_);
    }

    void TearDown() override {
        camera_ = nullptr;
        scene_ = nullptr;
        renderer_ = nullptr;
        adapter_ = nullptr;
        window_.reset();
    }

    // A group at (x, y, z) below the root, scaling what it holds.
    Core::Pointer<Engine::TransformationGroup> AddHolder(float x, float y, float z, float scaleX, float scaleY) {
        const Core::Pointer<Engine::TransformationGroup> holder(new Engine::TransformationGroup);
        holder->SetLocalMatrix(Math::Matrix4x4::Translation(x, y, z) * Math::Matrix4x4::Scaling(scaleX, scaleY, 1.0f));
        scene_->AddChild(holder);
        return holder;
    }

    // Updates the tree (dt 0), renders one pass over the whole window and reads the back buffer
    // (rows bottom up, each padded to four bytes) into pixels_.
    void RenderFrame() {
        scene_->UpdateAll(0.0f);
        scene_->passCount = 1;
        scene_->passIndex = 0;
        scene_->Render(camera_, new Engine::Viewport(0, 0, width_, height_, 0));
        pixels_.resize(Renderer::IRenderer::GetPixelBufferSize(width_, height_));
        ASSERT_TRUE(renderer_->ReadPixels(pixels_));
    }

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<PAL::Window> window_;
    Core::Pointer<Renderer::Adapter> adapter_;
    Core::Pointer<Renderer::IRenderer> renderer_;
    Core::Pointer<Engine::SceneGraph> scene_;
    Core::Pointer<Engine::Camera> camera_;
    std::vector<unsigned char> pixels_;
};

} // namespace EngineTest
