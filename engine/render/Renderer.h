#pragma once

namespace engine {

class Node;

/// Draws a scene graph with GL.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws `scene` and everything under it into the current framebuffer.
    virtual void render(Node& scene);
};

}  // namespace engine
