/*
 * Builds every GUI resource path by joining strings onto the executable's directory. It also
 * checks names and paths that come from outside before they reach these joins. For example, a skin
 * named X resolves to <exe dir>\Resources\Skins\X\X.
 */
#include "Gui_ResourcePath.h"

#include "Core_Path.h"
#include "PAL_FileSystem.h"

namespace GUI {

namespace {

Core::String ResourcesPath() { return Core::String(PAL::GetExecutableDirectory()) + "\\" + GetResourcesFolderName(); }

} // namespace

const char* GetResourcesFolderName() { return "Resources"; }

Core::String GetSkinsPath() { return ResourcesPath() + "\\Skins"; }

Core::String GetOverlaysPath() { return GetSkinsPath() + "\\Overlays"; }

Core::String GetFontsPath() { return ResourcesPath() + "\\Fonts"; }

Core::String GetCursorsPath() { return ResourcesPath() + "\\Cursors"; }

Core::String GetSkinPath(const Core::String& name) { return GetSkinsPath() + "\\" + name + "\\" + name; }

Core::String GetFontPath(const Core::String& name) { return GetFontsPath() + "\\" + name + "\\" + name; }

Core::String GetSkinFilePath(const Core::String& file) { return GetSkinsPath() + "\\" + file; }

Core::String GetOverlayPath(const Core::String& file) { return GetOverlaysPath() + "\\" + file; }

Core::String GetCursorPath(const Core::String& file) { return GetCursorsPath() + "\\" + file; }

bool IsPlainResourceName(const Core::String& name) {
    // An empty name, "." or ".." would make GetFontPath point at the fonts folder itself or at its
    // parent.
    if (name.empty() || name == "." || name == "..") return false;
    // Both slash kinds are rejected, because either could split the name into further path parts.
    return name.find_first_of("\\/") == Core::String::npos;
}

bool IsBelowExecutableDirectory(const Core::String& path) {
    return Core::IsBelowDirectory(Core::String(PAL::GetExecutableDirectory()), path);
}

} // namespace GUI

