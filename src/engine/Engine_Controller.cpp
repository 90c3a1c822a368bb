#include "Engine_Controller.h"

namespace Engine {

Controller::~Controller() = default;

} // namespace Engine
