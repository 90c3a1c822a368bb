#pragma once
// The process-wide table of extension entry points. Every context fills it right after it is
// made current, so it belongs to the context made current last. A name the driver does not
// offer stays null; a loaded one is called only when its extension is listed, since a window
// system may hand out an entry for any name.

#include <GL/gl.h>
#include <GL/glext.h>

namespace Renderer {

class IGraphicsDriver;

struct ExtensionEntryPoints {
    PFNGLACTIVETEXTUREARBPROC glActiveTextureARB = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTextureARB = nullptr;
    PFNGLSECONDARYCOLORPOINTERPROC glSecondaryColorPointer = nullptr;
    PFNGLFOGCOORDPOINTERPROC glFogCoordPointer = nullptr;
    PFNGLSECONDARYCOLORPOINTEREXTPROC glSecondaryColorPointerEXT = nullptr;
    PFNGLBINDBUFFERARBPROC glBindBufferARB = nullptr;
    PFNGLBUFFERDATAARBPROC glBufferDataARB = nullptr;
    PFNGLBUFFERSUBDATAARBPROC glBufferSubDataARB = nullptr;
    PFNGLDELETEBUFFERSARBPROC glDeleteBuffersARB = nullptr;
    PFNGLGENBUFFERSARBPROC glGenBuffersARB = nullptr;
    PFNGLMAPBUFFERARBPROC glMapBufferARB = nullptr;
    PFNGLUNMAPBUFFERARBPROC glUnmapBufferARB = nullptr;
};

ExtensionEntryPoints& GetExtensionEntryPoints();
void LoadExtensionEntryPoints(IGraphicsDriver& driver);

} // namespace Renderer
