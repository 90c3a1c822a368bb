/*
 * The screen object's virtual destructor, defined out of line and defaulted.
 */
#include "Engine_ScreenObject.h"

namespace Engine {

ScreenObject::~ScreenObject() = default;

} // namespace Engine
