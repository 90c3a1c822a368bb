#pragma once
// Names of resources read from files and streams (a saved texture or font name) only ever reach
// files below the folder they are meant for: a name that climbs out with ".." is refused.

#include "Core_String.h"

namespace Engine {

// The folder that texture names saved in object streams are relative to: the rendering
// application's resource root when one is set, otherwise the executable's directory followed by
// "\Resources".
Core::String GetStreamResourceRoot();

// The form in which a texture's file name is saved: relative to the stream resource root when
// the file lies below it, otherwise the name unchanged.
Core::String MakeStreamResourceName(const Core::String& fileName);

// The file a saved name stands for: a relative name below the stream resource root, or a full
// name (one that starts with a separator) as it is when it lies below the executable's directory.
// False (and `out` untouched) for anything else, including every name with a ".." component.
bool ResolveStreamResourceName(const Core::String& name, Core::String& out);

} // namespace Engine
