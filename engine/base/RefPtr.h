#pragma once

#include <cstddef>
#include <utility>

namespace engine {

/// A handle that holds one reference on a `Ref`-derived object for as long as it points at it.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Takes a new reference on `object`; explicit, so that taking a reference is never a
    /// side effect of passing a pointer.
    explicit RefPtr(T* object) : _object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : _object(other._object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : _object(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other._object; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        // Retain first: `object` may be owned only by what the old pointer keeps alive.
        if (object) object->retain();
        releaseObject();
        _object = object;
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        releaseObject();
        _object = nullptr;
        return *this;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    /// Whether it points at `object` (comparing takes no reference).
    bool operator==(const T* object) const { return _object == object; }
    template <class U>
    bool operator==(const RefPtr<U>& other) const {
        return _object == other.get();
    }
    bool operator==(std::nullptr_t) const { return _object == nullptr; }

    /// Drops the reference and points at nothing.
    void reset() { *this = nullptr; }

  private:
    void retainObject() {
        if (_object) _object->retain();
    }
    void releaseObject() {
        if (_object) _object->release();
    }

    T* _object = nullptr;
};

}  // namespace engine
