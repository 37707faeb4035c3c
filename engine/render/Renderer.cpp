#include "engine/render/Renderer.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::render(Node&) {}

}  // namespace engine
