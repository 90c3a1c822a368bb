#pragma once
// Where the GUI finds its files: every path starts with the executable's directory, in the
// engine's backslash form.

#include "Core_String.h"

namespace GUI {

// "Resources"
const char* GetResourcesFolderName();
// <executable directory>\Resources\Skins
Core::String GetSkinsPath();
// <skins path>\Overlays
Core::String GetOverlaysPath();
// <executable directory>\Resources\Fonts
Core::String GetFontsPath();
// <executable directory>\Resources\Cursors
Core::String GetCursorsPath();
// <skins path>\<name>\<name>: the base path of a skin (".gui" and ".png" follow).
Core::String GetSkinPath(const Core::String& name);
// <fonts path>\<name>\<name>: the base path of a bitmap font.
Core::String GetFontPath(const Core::String& name);
// <skins path>\<file>
Core::String GetSkinFilePath(const Core::String& file);
// <overlays path>\<file>
Core::String GetOverlayPath(const Core::String& file);
// <cursors path>\<file>
Core::String GetCursorPath(const Core::String& file);

// Names and paths that come from a stream or a script are checked before a file is opened:
// a font name must be a plain name (no separator, not "..", not empty), so that GetFontPath
// stays inside the fonts folder; a stored full path must lie below the executable's directory
// with no ".." component.
bool IsPlainResourceName(const Core::String& name);
bool IsBelowExecutableDirectory(const Core::String& path);

} // namespace GUI
