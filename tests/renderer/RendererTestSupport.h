#pragma once
// What the renderer's tests share: a display driver whose modes and answers a test sets, a
// graphics driver that wraps SDL's and changes what it reports, a texture and a buffer that
// record what the renderer does with them, and a fixture with a real window and context.

#include "Internal_OGLRenderer.h"
#include "PAL_Window.h"
#include "Renderer_AdapterInformation.h"
#include "Renderer_DisplayDriver.h"
#include "Renderer_GraphicsDriver.h"
#include "Renderer_IBuffer.h"
#include "Renderer_ITexture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace RendererTest {

struct DisplayLog {
    int enterCalls = 0;
    int leaveCalls = 0;
    Renderer::DisplayMode lastMode;
};

class FakeDisplayDriver : public Renderer::IDisplayDriver {
public:
    FakeDisplayDriver(std::vector<Renderer::DisplayMode> modes, DisplayLog* log)
        : modes_(std::move(modes)), log_(log) {}

    std::vector<Renderer::DisplayMode> ListModes() override { return modes_; }
    bool GetDesktopMode(Renderer::DisplayMode& mode) override {
        if (modes_.empty()) return false;
        mode = modes_.back();
        return true;
    }
    bool EnterFullScreen(PAL::Window*, const Renderer::DisplayMode& mode) override {
        ++log_->enterCalls;
        log_->lastMode = mode;
        return true;
    }
    bool LeaveFullScreen(PAL::Window*) override {
        ++log_->leaveCalls;
        return true;
    }

private:
    std::vector<Renderer::DisplayMode> modes_;
    DisplayLog* log_;
};

// What a test changes in the driver's reports; a null text keeps the driver's own.
struct DriverReports {
    const char* glExtensions = nullptr;
    const char* platformExtensions = nullptr;
    int maxTextureSize = 0; // 0 keeps the driver's
    bool refuseSwapInterval = false;
    std::vector<int> swapIntervals; // every interval asked for
};

class TestGraphicsDriver : public Renderer::IGraphicsDriver {
public:
    explicit TestGraphicsDriver(DriverReports* reports)
        : real_(Renderer::CreateSDLGraphicsDriver()), reports_(reports) {}

    void* CreateContext(PAL::Window* window) override { return real_->CreateContext(window); }
    bool MakeCurrent(PAL::Window* window, void* context) override { return real_->MakeCurrent(window, context); }
    void DeleteContext(void* context) override { real_->DeleteContext(context); }
    void SwapBuffers(PAL::Window* window) override { real_->SwapBuffers(window); }
    bool SetSwapInterval(int interval) override {
        reports_->swapIntervals.push_back(interval);
        return !reports_->refuseSwapInterval && real_->SetSwapInterval(interval);
    }
    void* GetProcAddress(const char* name) override { return real_->GetProcAddress(name); }
    Renderer::PixelFormatDescription GetPixelFormat() override { return real_->GetPixelFormat(); }
    const char* GetGLExtensions() override {
        return reports_->glExtensions != nullptr ? reports_->glExtensions : real_->GetGLExtensions();
    }
    const char* GetGLUExtensions() override { return real_->GetGLUExtensions(); }
    const char* GetPlatformExtensions() override {
        return reports_->platformExtensions != nullptr ? reports_->platformExtensions
                                                        : real_->GetPlatformExtensions();
    }
    int GetMaxTextureUnits() override { return real_->GetMaxTextureUnits(); }
    int GetMaxTextureSize() override {
        return reports_->maxTextureSize != 0 ? reports_->maxTextureSize : real_->GetMaxTextureSize();
    }

private:
    std::unique_ptr<Renderer::IGraphicsDriver> real_;
    DriverReports* reports_;
};

// A real 2 x 2 OpenGL texture.
class FakeTexture : public Renderer::ITexture {
public:
    explicit FakeTexture(bool mipmaps, int type = 1) : mipmaps_(mipmaps), type_(type) {
        glGenTextures(1, &handle_);
        glBindTexture(GL_TEXTURE_2D, handle_);
        const unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~FakeTexture() override { glDeleteTextures(1, &handle_); }

    int GetWidth() override { return 2; }
    int GetHeight() override { return 2; }
    int GetFormat() override { return 0; }
    int GetType() override { return type_; }
    unsigned GetHandle() override { return handle_; }
    void Reload() override {}
    void Release() override {}
    bool HasMipmaps() override { return mipmaps_; }
    const Core::String& GetFileName() override { return name_; }

private:
    GLuint handle_ = 0;
    bool mipmaps_;
    int type_;
    Core::String name_;
};

// An index buffer that logs its binds and hands out the caller's indices.
class RecordingBuffer : public Renderer::IBuffer {
public:
    RecordingBuffer(const char* name, std::string* log, const void* data, bool wide)
        : name_(name), log_(log), data_(data), wide_(wide) {}

    bool Uses32BitIndices() override { return wide_; }
    void Bind() override { *log_ += std::string("bind ") + name_ + ";"; }
    void Unbind() override { *log_ += std::string("unbind ") + name_ + ";"; }
    const void* GetData() override { return data_; }

private:
    const char* name_;
    std::string* log_;
    const void* data_;
    bool wide_;
};

// A hidden window with a real OpenGL context and the process's renderer on it, over an adapter
// whose display lists the modes a test gives.
class RendererFixture : public ::testing::Test {
protected:
    // 30 pixels of RGB make rows of 90 bytes, which read-back pads to 92.
    static constexpr int kWidth = 30;
    static constexpr int kHeight = 20;

    void SetUp() override {
        Prepare();
        Build(false, {{kWidth, kHeight, 24, 60}});
    }
    // Runs before the renderer is built: the place to change the driver's reports.
    virtual void Prepare() {}

    // Builds window, adapter and renderer; skips the test where there is no display.
    void Build(bool fullScreen, std::vector<Renderer::DisplayMode> modes) {
        adapter_ = Renderer::Adapter::CreateInstanceWithDriver(
            std::make_unique<FakeDisplayDriver>(std::move(modes), &displayLog_));
        window_ = std::make_unique<PAL::Window>(kWidth, kHeight);
        if (window_->GetHandle() == nullptr) GTEST_SKIP() << "no display to open a window on";
        Renderer::DisplaySettings settings(kWidth, kHeight);
        settings.window = window_.get();
        settings.fullScreen = fullScreen;
        settings.vsync = true;
        renderer_ = Renderer::CreateRendererWithDriver(settings, std::make_unique<TestGraphicsDriver>(&reports_));
        gl_ = static_cast<Renderer::OGLRenderer*>(renderer_.Get());
    }

    void TearDown() override {
        renderer_ = nullptr;
        window_.reset();
        adapter_ = nullptr;
    }

    static GLint Integer(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    DisplayLog displayLog_;
    DriverReports reports_;
    Core::Pointer<Renderer::Adapter> adapter_;
    std::unique_ptr<PAL::Window> window_;
    Core::Pointer<Renderer::IRenderer> renderer_;
    Renderer::OGLRenderer* gl_ = nullptr;
};

} // namespace RendererTest
