#pragma once
// A scene graph over the recording renderer, built and torn down per test, and small helpers
// that build the render items the drawables will submit.

#include "EngineTestRenderer.h"
#include "Engine_RenderQueue.h"
#include "Engine_SceneGraph.h"
#include "Math_Matrix4x4.h"

#include <gtest/gtest.h>

namespace EngineTest {

class SceneTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    SceneTest() : renderer_(new RecordingRenderer(kWidth, kHeight)), scene_(new Engine::SceneGraph(renderer_.Get())) {}

    Engine::RenderQueue& Queue() { return scene_->GetRenderQueue(); }

    // Sets the frame's pass counters on the scene graph.
    void SetPass(int index, int count) {
        scene_->passIndex = index;
        scene_->passCount = count;
    }

    // A sprite's quad item at z with a colour whose red channel tells items apart.
    static Engine::RenderItem QuadItem(float z, float red, Core::Pointer<Renderer::ITexture> texture = nullptr) {
        Engine::RenderItem item;
        item.useQuad = true;
        item.subset = 0;
        item.texture = texture;
        item.color = Math::Color(red, 1.0f, 1.0f, 1.0f);
        item.worldMatrix = Math::Matrix4x4::Translation(0.0f, 0.0f, z);
        return item;
    }

    Core::Pointer<RecordingRenderer> renderer_;
    Core::Pointer<Engine::SceneGraph> scene_;
};

} // namespace EngineTest
