#pragma once

#include <new>
#include <utility>

namespace engine {

/// An intrusively reference-counted object. A new object starts with one reference owned by
/// its creator; `autorelease` hands that reference to the autorelease pool, which gives it
/// up after the current frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds a reference.
    void retain();
    /// Drops a reference; the object is deleted when the last one goes.
    void release();
    /// Puts the creator's reference into the autorelease pool and returns this object.
    Ref* autorelease();
    /// The number of references held now.
    unsigned getReferenceCount() const { return _referenceCount; }

  protected:
    Ref() = default;

  private:
    unsigned _referenceCount = 1;
};

/// The usual `create()` of a reference-counted class: a value-initialised (zeroed) object
/// whose `init(args...)` ran and succeeded, autoreleased; null when `init` fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
