// The renderer's graphics driver over SDL's OpenGL support (GLX on X11).

#include "PAL_Window.h"
#include "Renderer_GraphicsDriver.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <SDL.h>

namespace Renderer {

namespace {

// GLX entry points, reached by name so that no X11 header or library is needed here. The
// display and the context are opaque pointers to this code.
using GetCurrentDisplayFunction = void* (*)();
using GetCurrentContextFunction = void* (*)();
using QueryContextFunction = int (*)(void* display, void* context, int attribute, int* value);
using QueryExtensionsStringFunction = const char* (*)(void* display, int screen);

constexpr int kGLXScreen = 0x800C;
constexpr int kGLXFBConfigID = 0x8013;

// Contexts are GLX ones only under SDL's X11 driver; elsewhere (EGL) a look-up by name may hand
// out a stub for any name, so the GLX entry points are not even asked for.
bool UsesGLX() {
    const char* const driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "x11") == 0;
}

void* GLXEntryPoint(const char* name) { return UsesGLX() ? SDL_GL_GetProcAddress(name) : nullptr; }

class SDLGraphicsDriver : public IGraphicsDriver {
public:
    // SDL's video is running: the platform layer started it for the window.
    void* CreateContext(PAL::Window* window) override {
        SDL_Window* const handle = Handle(window);
        if (handle == nullptr) {
            SDL_SetError("The renderer has no window.");
            return nullptr;
        }
        return SDL_GL_CreateContext(handle);
    }

    bool MakeCurrent(PAL::Window* window, void* context) override {
        return SDL_GL_MakeCurrent(Handle(window), static_cast<SDL_GLContext>(context)) == 0;
    }

    void DeleteContext(void* context) override {
        if (context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    }

    void SwapBuffers(PAL::Window* window) override {
        SDL_Window* const handle = Handle(window);
        if (handle != nullptr) SDL_GL_SwapWindow(handle);
    }

    bool SetSwapInterval(int interval) override { return SDL_GL_SetSwapInterval(interval) == 0; }

    void* GetProcAddress(const char* name) override { return SDL_GL_GetProcAddress(name); }

    PixelFormatDescription GetPixelFormat() override {
        PixelFormatDescription format;
        format.formatNumber = QueryGLXContext(kGLXFBConfigID);
        format.redBits = Attribute(SDL_GL_RED_SIZE);
        format.greenBits = Attribute(SDL_GL_GREEN_SIZE);
        format.blueBits = Attribute(SDL_GL_BLUE_SIZE);
        format.alphaBits = Attribute(SDL_GL_ALPHA_SIZE);
        // Colour bits without alpha, as a desktop's depth counts them.
        format.colorBits = format.redBits + format.greenBits + format.blueBits;
        format.depthBits = Attribute(SDL_GL_DEPTH_SIZE);
        format.stencilBits = Attribute(SDL_GL_STENCIL_SIZE);
        format.samples = Attribute(SDL_GL_MULTISAMPLESAMPLES);
        format.sampleBuffers = Attribute(SDL_GL_MULTISAMPLEBUFFERS) != 0;
        format.swapMethod = Attribute(SDL_GL_DOUBLEBUFFER) != 0 ? 1 : 0;
        return format;
    }

    const char* GetGLExtensions() override { return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)); }

    const char* GetGLUExtensions() override {
        return reinterpret_cast<const char*>(gluGetString(GLU_EXTENSIONS));
    }

    const char* GetPlatformExtensions() override {
        const auto currentDisplay =
            reinterpret_cast<GetCurrentDisplayFunction>(GLXEntryPoint("glXGetCurrentDisplay"));
        const auto queryExtensions =
            reinterpret_cast<QueryExtensionsStringFunction>(GLXEntryPoint("glXQueryExtensionsString"));
        void* const display = currentDisplay != nullptr ? currentDisplay() : nullptr;
        if (display == nullptr || queryExtensions == nullptr) return nullptr;
        return queryExtensions(display, QueryGLXContext(kGLXScreen));
    }

    int GetMaxTextureUnits() override { return Integer(GL_MAX_TEXTURE_UNITS_ARB); }

    int GetMaxTextureSize() override { return Integer(GL_MAX_TEXTURE_SIZE); }

private:
    static SDL_Window* Handle(PAL::Window* window) { return window != nullptr ? window->GetHandle() : nullptr; }

    static int Attribute(SDL_GLattr attribute) {
        int value = 0;
        if (SDL_GL_GetAttribute(attribute, &value) != 0) return 0;
        return value;
    }

    static int Integer(GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // An attribute of the current GLX context; 0 when it cannot be asked.
    static int QueryGLXContext(int attribute) {
        const auto currentDisplay =
            reinterpret_cast<GetCurrentDisplayFunction>(GLXEntryPoint("glXGetCurrentDisplay"));
        const auto currentContext =
            reinterpret_cast<GetCurrentContextFunction>(GLXEntryPoint("glXGetCurrentContext"));
        const auto queryContext = reinterpret_cast<QueryContextFunction>(GLXEntryPoint("glXQueryContext"));
        if (currentDisplay == nullptr || currentContext == nullptr || queryContext == nullptr) return 0;
        void* const display = currentDisplay();
        void* const context = currentContext();
        int value = 0;
        if (display == nullptr || context == nullptr || queryContext(display, context, attribute, &value) != 0) {
            return 0;
        }
        return value;
    }
};

} // namespace

std::unique_ptr<IGraphicsDriver> CreateSDLGraphicsDriver() { return std::make_unique<SDLGraphicsDriver>(); }

} // namespace Renderer
