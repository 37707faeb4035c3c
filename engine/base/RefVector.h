/*
 * Wraps a vector of raw pointers and pairs each stored pointer with one retain, which is given
 * back when the pointer leaves the list. Adding and copying retain, removing and destroying
 * release, while moving and swapping carry the references along with the pointers and leave the
 * counts alone. Elements must not be null, because they are dereferenced to count them. An object
 * stored twice holds two references.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

/// A list of `Ref`-derived objects that holds one reference on each element it contains.
template <class T>
class RefVector {
  public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;
    using reverse_iterator = typename std::vector<T*>::reverse_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T*> objects) {
        for (T* object : objects)
            pushBack(object);
    }
    RefVector(const RefVector& other) : _objects(other._objects) { retainAll(); }
    RefVector(RefVector&& other) noexcept : _objects(std::move(other._objects)) {
        other._objects.clear();
    }
    ~RefVector() { clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new elements before the old ones are released, when `copy` goes
            // out of scope holding them. An object that is in both lists therefore never drops to
            // zero references on the way.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _objects = std::move(other._objects);
            other._objects.clear();
        }
        return *this;
    }

    std::size_t size() const { return _objects.size(); }
    bool empty() const { return _objects.empty(); }
    void reserve(std::size_t n) { _objects.reserve(n); }
    T* at(std::size_t index) const { return _objects.at(index); }
    T* operator[](std::size_t index) const { return _objects[index]; }
    T* front() const { return _objects.front(); }
    T* back() const { return _objects.back(); }
    bool contains(const T* object) const {
        return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
    }
    /// Index of `object`, or -1 when it is not in the list.
    long getIndex(const T* object) const {
        auto it = std::find(_objects.begin(), _objects.end(), object);
        return it == _objects.end() ? -1 : static_cast<long>(it - _objects.begin());
    }

    void pushBack(T* object) {
        object->retain();
        _objects.push_back(object);
    }
    // `index` may run from 0 to `size()`, where `size()` appends; later elements move up one
    // place.
    void insert(std::size_t index, T* object) {
        object->retain();
        _objects.insert(_objects.begin() + static_cast<long>(index), object);
    }
    void popBack() {
        T* last = _objects.back();
        // The pointer leaves the list before its release, so a destructor that this triggers no
        // longer finds the dying object here.
        _objects.pop_back();
        last->release();
    }
    // Later elements move down one place: erasing index 1 of a, b, c leaves c at index 1, so a
    // forward loop that erases must not advance past it. `index` must be below `size()`.
    void erase(std::size_t index) {
        T* object = _objects[index];
        _objects.erase(_objects.begin() + static_cast<long>(index));
        object->release();
    }
    /// Removes the first occurrence of `object`; returns whether it was there.
    bool eraseObject(const T* object) {
        long index = getIndex(object);
        if (index < 0) return false;
        erase(static_cast<std::size_t>(index));
        return true;
    }
    void replace(std::size_t index, T* object) {
        // Retaining first keeps the object alive when it replaces itself: a count of 1 goes to 2
        // and back to 1 instead of reaching 0.
        object->retain();
        _objects[index]->release();
        _objects[index] = object;
    }
    void clear() {
        // Release after emptying: a destructor run by a release may look at this list.
        std::vector<T*> old;
        old.swap(_objects);
        for (T* object : old)
            object->release();
    }
    void swap(RefVector& other) noexcept { _objects.swap(other._objects); }

    iterator begin() { return _objects.begin(); }
    iterator end() { return _objects.end(); }
    const_iterator begin() const { return _objects.begin(); }
    const_iterator end() const { return _objects.end(); }
    reverse_iterator rbegin() { return _objects.rbegin(); }
    reverse_iterator rend() { return _objects.rend(); }
    /// The raw pointers, for algorithms that only read or reorder them.
    std::vector<T*>& data() { return _objects; }
    // Changes made through the non-const overload bypass the counting, so they must leave the same
    // pointers in the list, each as often as before.
    const std::vector<T*>& data() const { return _objects; }

  private:
    void retainAll() {
        for (T* object : _objects)
            object->retain();
    }

    std::vector<T*> _objects;
};

}  // namespace engine
