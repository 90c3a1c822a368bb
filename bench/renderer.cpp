// The renderer's state changes: CPU time and OpenGL calls per Set, and the cost of the Gets
// that effects use to save state around every draw. Needs a display (a virtual X server will
// do); without one every benchmark reports an error and measures nothing.
//
// OpenGL calls are counted by standing in front of the driver's entry points: this program's
// definitions of the fixed-function functions count, then call the driver's own.

#include "Internal_ExtensionEntryPoints.h"
#include "Internal_MipChain.h"
#include "Internal_OGLRenderer.h"
#include "PAL_Window.h"
#include "PAL_FileSystem.h"
#include "Renderer_AlphaBlendingState.h"
#include "Renderer_BuiltInEffects.h"
#include "Renderer_DepthBufferState.h"
#include "Renderer_ITexture.h"
#include "Renderer_Light.h"
#include "Renderer_MaterialState.h"
#include "Renderer_Surface.h"
#include "Renderer_TexturingState.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdint>
#include <memory>

namespace {

long g_glCalls = 0;

} // namespace

#define COUNTED_GL(name, parameters, arguments)                                                             \
    extern "C" void name parameters {                                                                      \
        ++g_glCalls;                                                                                       \
        static const auto driver = reinterpret_cast<void(*) parameters>(dlsym(RTLD_NEXT, #name));          \
        driver arguments;                                                                                  \
    }

COUNTED_GL(glEnable, (GLenum cap), (cap))
COUNTED_GL(glDisable, (GLenum cap), (cap))
COUNTED_GL(glDepthMask, (GLboolean flag), (flag))
COUNTED_GL(glDepthFunc, (GLenum func), (func))
COUNTED_GL(glBlendFunc, (GLenum source, GLenum destination), (source, destination))
COUNTED_GL(glMaterialfv, (GLenum face, GLenum name, const GLfloat* values), (face, name, values))
COUNTED_GL(glMaterialf, (GLenum face, GLenum name, GLfloat value), (face, name, value))
COUNTED_GL(glTexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))
COUNTED_GL(glTexEnvi, (GLenum target, GLenum name, GLint value), (target, name, value))
COUNTED_GL(glLightfv, (GLenum light, GLenum name, const GLfloat* values), (light, name, values))
COUNTED_GL(glLightf, (GLenum light, GLenum name, GLfloat value), (light, name, value))
COUNTED_GL(glMatrixMode, (GLenum mode), (mode))
COUNTED_GL(glLoadMatrixf, (const GLfloat* m), (m))
COUNTED_GL(glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
COUNTED_GL(glLightModelf, (GLenum name, GLfloat value), (name, value))
COUNTED_GL(glLightModelfv, (GLenum name, const GLfloat* values), (name, values))
COUNTED_GL(glAlphaFunc, (GLenum func, GLclampf reference), (func, reference))
COUNTED_GL(glCullFace, (GLenum face), (face))

namespace {

// The unit selection goes through the extension table, so it is counted there.
PFNGLACTIVETEXTUREARBPROC g_activeTexture = nullptr;
void APIENTRY CountedActiveTexture(GLenum unit) {
    ++g_glCalls;
    g_activeTexture(unit);
}

class BenchTexture : public Renderer::ITexture {
public:
    BenchTexture() {
        glGenTextures(1, &handle_);
        glBindTexture(GL_TEXTURE_2D, handle_);
        const unsigned char pixel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    ~BenchTexture() override { glDeleteTextures(1, &handle_); }
    int GetWidth() override { return 1; }
    int GetHeight() override { return 1; }
    int GetFormat() override { return 0; }
    int GetType() override { return 1; }
    unsigned GetHandle() override { return handle_; }
    void Reload() override {}
    void Release() override {}
    bool HasMipmaps() override { return false; }
    const Core::String& GetFileName() override { return name_; }

private:
    GLuint handle_ = 0;
    Core::String name_;
};

// One window and renderer for the whole run.
struct Scene {
    Scene() {
        window = std::make_unique<PAL::Window>(64, 64);
        if (window->GetHandle() == nullptr) return;
        Renderer::DisplaySettings settings(64, 64);
        settings.window = window.get();
        renderer = Renderer::CreateRenderer(settings);
        Renderer::ExtensionEntryPoints& entries = Renderer::GetExtensionEntryPoints();
        if (entries.glActiveTextureARB != nullptr && entries.glActiveTextureARB != &CountedActiveTexture) {
            g_activeTexture = entries.glActiveTextureARB;
            entries.glActiveTextureARB = &CountedActiveTexture;
        }
        renderer->SetTexture(1, Core::Pointer<Renderer::ITexture>(new BenchTexture));
    }

    std::unique_ptr<PAL::Window> window;
    Core::Pointer<Renderer::IRenderer> renderer;
};

Renderer::IRenderer* GetRenderer(benchmark::State& state) {
    static Scene scene;
    if (!scene.renderer) state.SkipWithError("no display to open a window on");
    return scene.renderer.Get();
}

// Runs `change` once per iteration and reports the OpenGL calls it made on average.
template <typename Change>
void MeasureChange(benchmark::State& state, Change change) {
    Renderer::IRenderer* const renderer = GetRenderer(state);
    if (renderer == nullptr) return;
    const long before = g_glCalls;
    int i = 0;
    for (auto _ : state) change(renderer, i++);
    state.counters["gl_calls"] =
        benchmark::Counter(static_cast<double>(g_glCalls - before), benchmark::Counter::kAvgIterations);
}

void BM_SetDepthBufferState(benchmark::State& state) {
    Renderer::DepthBufferState depth;
    MeasureChange(state, [&](Renderer::IRenderer* renderer, int i) {
        depth.writeEnabled = (i & 1) != 0;
        renderer->SetDepthBufferState(depth);
    });
}
BENCHMARK(BM_SetDepthBufferState);

void BM_SetAlphaBlendingState(benchmark::State& state) {
    Renderer::AlphaBlendingState blending;
    MeasureChange(state, [&](Renderer::IRenderer* renderer, int i) {
        blending.enabled = (i & 1) != 0;
        renderer->SetAlphaBlendingState(blending);
    });
}
BENCHMARK(BM_SetAlphaBlendingState);

void BM_SetMaterial(benchmark::State& state) {
    Renderer::Material material(0.2f, 0.2f, 0.2f, 1.0f, 0.8f, 0.8f, 0.8f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                0.0f, 1.0f, 0.0f);
    MeasureChange(state, [&](Renderer::IRenderer* renderer, int i) {
        material.shininess = static_cast<float>(i & 63);
        renderer->SetMaterial(material);
    });
}
BENCHMARK(BM_SetMaterial);

// A unit with a texture: selection, filters, environment, wraps and coordinate generation.
void BM_SetTextureUnit1State(benchmark::State& state) {
    Renderer::TextureUnit1State unit;
    unit.enabled = true;
    MeasureChange(state, [&](Renderer::IRenderer* renderer, int i) {
        unit.filter = i & 1;
        renderer->SetTextureUnit1State(unit);
    });
}
BENCHMARK(BM_SetTextureUnit1State);

void BM_SetLight(benchmark::State& state) {
    const Core::Pointer<Renderer::SpotLight> spot(new Renderer::SpotLight);
    MeasureChange(state, [&](Renderer::IRenderer* renderer, int i) {
        spot->enabled = (i & 1) != 0;
        renderer->SetLight(0, spot);
    });
}
BENCHMARK(BM_SetLight);

void BM_SetWorldMatrix(benchmark::State& state) {
    MeasureChange(state, [&](Renderer::IRenderer* renderer, int i) {
        renderer->SetWorldMatrix(Math::Matrix4x4::Translation(static_cast<float>(i & 15), 0.0f, 0.0f));
    });
}
BENCHMARK(BM_SetWorldMatrix);

// What an effect does around each draw for one kind: save the record, apply, restore.
void BM_SaveApplyRestoreDepthBufferState(benchmark::State& state) {
    Renderer::DepthBufferState saved;
    Renderer::DepthBufferState pass;
    pass.writeEnabled = false;
    MeasureChange(state, [&](Renderer::IRenderer* renderer, int) {
        saved.Capture(renderer);
        pass.Apply(renderer);
        saved.Apply(renderer);
    });
}
BENCHMARK(BM_SaveApplyRestoreDepthBufferState);

void BM_GetDepthBufferState(benchmark::State& state) {
    Renderer::DepthBufferState depth;
    MeasureChange(state, [&](Renderer::IRenderer* renderer, int) {
        renderer->GetDepthBufferState(depth);
        benchmark::DoNotOptimize(depth.function);
    });
}
BENCHMARK(BM_GetDepthBufferState);

Core::String TestImage(const char* name) {
    return Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\TestImages\\" + name;
}

// A texture the cache already holds: one map look-up.
void BM_LoadTextureCached(benchmark::State& state) {
    if (GetRenderer(state) == nullptr) return;
    const Core::String name = TestImage("Square64.png");
    const Core::Pointer<Renderer::ITexture> held = Renderer::LoadTexture(name, false);
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::LoadTexture(name, false).Get());
}
BENCHMARK(BM_LoadTextureCached);

// Decoding a 64 x 64 PNG, uploading it and deleting it again.
void BM_LoadTextureUncached(benchmark::State& state) {
    if (GetRenderer(state) == nullptr) return;
    const Core::String name = TestImage("Square64.png");
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::LoadTexture(name, false).Get());
}
BENCHMARK(BM_LoadTextureUncached)->Unit(benchmark::kMicrosecond);

// The same with its seven mipmap levels, each resampled from the source.
void BM_LoadTextureMipmapped(benchmark::State& state) {
    if (GetRenderer(state) == nullptr) return;
    const Core::String name = TestImage("Square64.png");
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::LoadTexture(name, true).Get());
}
BENCHMARK(BM_LoadTextureMipmapped)->Unit(benchmark::kMicrosecond);

// A texture's whole mip chain made on one thread, from an image of the splash screen's largest
// logo's size (1524 x 444, 11 levels): the CPU time its levels cost. Needs no display.
void BM_BuildMipChain(benchmark::State& state) {
    Renderer::DecodedImage image;
    image.width = 1524;
    image.height = 444;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u);
    std::uint32_t random = 1u;
    for (unsigned char& byte : image.pixels) {
        random = random * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(random >> 24);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Renderer::Internal::BuildMipChain(image, image.width, image.height, true, 1).size());
    }
}
BENCHMARK(BM_BuildMipChain)->Unit(benchmark::kMillisecond);

// What a sprite's draw costs in state: save, apply and restore the coloured textured effect.
void BM_SaveApplyRestoreSpriteEffect(benchmark::State& state) {
    const Core::Pointer<Renderer::Effect> effect = Renderer::CreateColoredTexturedEffect();
    const Core::Pointer<Renderer::Technique> technique = effect->GetTechnique(0);
    const Core::Pointer<Renderer::Pass> pass = technique->GetPass(0);
    MeasureChange(state, [&](Renderer::IRenderer*, int) {
        technique->SaveStates();
        pass->Apply();
        technique->RestoreStates();
    });
}
BENCHMARK(BM_SaveApplyRestoreSpriteEffect);

// A queued 64 x 64 surface copied into the frame.
void BM_DrawSurfaceFlush(benchmark::State& state) {
    Renderer::IRenderer* const renderer = GetRenderer(state);
    if (renderer == nullptr) return;
    const Core::Pointer<Renderer::Surface> surface(new Renderer::Surface(64, 64, 0));
    auto* const gl = static_cast<Renderer::OGLRenderer*>(renderer);
    for (auto _ : state) {
        renderer->DrawSurface(surface, 0, 0, 0, 0, 64, 64, false, false);
        gl->FlushRasterCommands();
    }
    glFinish();
}
BENCHMARK(BM_DrawSurfaceFlush)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
