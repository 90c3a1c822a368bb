/*
 * Fills the single process-wide table of extension entry points by asking the graphics driver for
 * each function by name and casting the address it returns to that member's pointer type.
 * GetExtensionEntryPoints hands out the one static table, and LoadExtensionEntryPoints overwrites
 * all twelve members on every call.
 */
#include "Internal_ExtensionEntryPoints.h"

#include "Renderer_GraphicsDriver.h"

namespace Renderer {

namespace {

template <typename Function>
void Load(IGraphicsDriver& driver, Function& entry, const char* name) {
    // Function is deduced from the member passed in, so each name string must name the function
    // whose pointer type that member has.
    entry = reinterpret_cast<Function>(driver.GetProcAddress(name));
}

} // namespace

ExtensionEntryPoints& GetExtensionEntryPoints() {
    static ExtensionEntryPoints table;
    return table;
}

void LoadExtensionEntryPoints(IGraphicsDriver& driver) {
    ExtensionEntryPoints& table = GetExtensionEntryPoints();
    Load(driver, table.glActiveTextureARB, "glActiveTextureARB");
    Load(driver, table.glClientActiveTextureARB, "glClientActiveTextureARB");
    Load(driver, table.glSecondaryColorPointer, "glSecondaryColorPointer");
    Load(driver, table.glFogCoordPointer, "glFogCoordPointer");
    Load(driver, table.glSecondaryColorPointerEXT, "glSecondaryColorPointerEXT");
    Load(driver, table.glBindBufferARB, "glBindBufferARB");
    Load(driver, table.glBufferDataARB, "glBufferDataARB");
    Load(driver, table.glBufferSubDataARB, "glBufferSubDataARB");
    Load(driver, table.glDeleteBuffersARB, "glDeleteBuffersARB");
    Load(driver, table.glGenBuffersARB, "glGenBuffersARB");
    Load(driver, table.glMapBufferARB, "glMapBufferARB");
    Load(driver, table.glUnmapBufferARB, "glUnmapBufferARB");
}

} // namespace Renderer
