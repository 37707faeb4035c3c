#pragma once

#include <vector>

namespace engine {

class Ref;

/// Holds the references handed over by `Ref::autorelease` until the end of the frame.
class AutoreleasePool {
  public:
    /// The process-wide pool, drained by the director after every frame.
    static AutoreleasePool& getInstance();

    /// Takes over one reference of `object`.
    void addObject(Ref* object);
    /// Releases every reference taken so far. Objects autoreleased while draining (by a
    /// destructor) are released in the same call.
    void clear();
    /// Whether `object` has a reference waiting in the pool.
    bool contains(const Ref* object) const;
    /// How many references wait in the pool.
    std::size_t size() const { return _objects.size(); }

  private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
