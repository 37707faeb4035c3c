#pragma once

/// Loads, once per process, the pictures every screen counts on: the level-map pages, the
/// four digit sheets (registered with `Number`) and the ball-burst animation "effect_0".
class ImageManager {
  public:
    static void preLoad();

    /// Set once the preloading is done; later calls of `preLoad` do nothing.
    static bool _load;
};
