#include "keyed/engine.h"

namespace morvan::keyed {

Engine::Engine(platform::FileSystem& fs) : fs_(fs) {}
Engine::~Engine() = default;
void Engine::CloseAll() {}

}  // namespace morvan::keyed
