/*
 * Wraps a std::vector of raw pointers and pairs its changes with the matching retain or release.
 * Copying takes new references, moving hands over the existing ones uncounted, and reordering
 * leaves the counts alone. Removal takes the pointer out of the storage before calling release(),
 * because that may destroy the element and run code that looks at this same vector. Indexes are
 * signed but not range-checked, and a stored pointer must not be null, since retain() is called
 * through it.
 */
#pragma once
// A vector of Ref-derived pointers that owns one reference per element: every operation
// that stores an element retains it and every operation that drops one releases it.
#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Ref.h"

namespace e2d {

template <class T>
class Vector {
public:
    typedef typename std::vector<T>::iterator iterator;
    typedef typename std::vector<T>::const_iterator const_iterator;
    typedef typename std::vector<T>::reverse_iterator reverse_iterator;
    typedef typename std::vector<T>::const_reverse_iterator const_reverse_iterator;

    // Writing a pointer through a mutable iterator bypasses the reference counts; use replace() to
    // change an element.
    iterator begin() { return _data.begin(); }
    const_iterator begin() const { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator end() const { return _data.end(); }
    const_iterator cbegin() const { return _data.cbegin(); }
    const_iterator cend() const { return _data.cend(); }
    reverse_iterator rbegin() { return _data.rbegin(); }
    const_reverse_iterator rbegin() const { return _data.rbegin(); }
    reverse_iterator rend() { return _data.rend(); }
    const_reverse_iterator rend() const { return _data.rend(); }

    Vector()
    {
        // Sits in the constructor the others delegate to, so a Vector of a forward-declared class
        // can be named as long as no constructor is instantiated there.
        static_assert(std::is_convertible<T, Ref*>::value, "Vector holds pointers to Ref subclasses");
    }
    explicit Vector(ssize_t capacity) : Vector() { reserve(capacity); }
    ~Vector() { clear(); }

    Vector(const Vector<T>& other) : Vector()
    {
        _data = other._data;
        addRefForAllObjects();
    }
    // The source is left empty, so its destructor releases nothing and the counts stay right.
    Vector(Vector<T>&& other) : Vector() { _data = std::move(other._data); }

    Vector<T>& operator=(const Vector<T>& other)
    {
        if (this != &other) {
            // Retain first, so that sharing elements with the other vector is safe.
            for (const auto& obj : other._data) obj->retain();
            clear();
            // A plain pointer copy is enough, as the references were taken above.
            _data = other._data;
        }
        return *this;
    }
    Vector<T>& operator=(Vector<T>&& other)
    {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
        }
        return *this;
    }

    // A negative n turns into a huge size and makes std::vector throw.
    void reserve(ssize_t n) { _data.reserve(static_cast<size_t>(n)); }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }
    ssize_t max_size() const { return static_cast<ssize_t>(_data.max_size()); }

    // Index of the first occurrence, or -1.
    ssize_t getIndex(T object) const
    {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<ssize_t>(it - _data.begin());
    }
    const_iterator find(T object) const { return std::find(_data.begin(), _data.end(), object); }
    iterator find(T object) { return std::find(_data.begin(), _data.end(), object); }

    T at(ssize_t index) const { return _data[static_cast<size_t>(index)]; }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }

    // Compares pointers and their order, not the objects' contents.
    bool equals(const Vector<T>& other) const { return _data == other._data; }

    void pushBack(T object)
    {
        // Stored before it is retained, so a failed allocation leaves no extra reference behind.
        _data.push_back(object);
        object->retain();
    }
    void pushBack(const Vector<T>& other)
    {
        for (const auto& obj : other._data) {
            _data.push_back(obj);
            obj->retain();
        }
    }
    void insert(ssize_t index, T object)
    {
        _data.insert(_data.begin() + index, object);
        object->retain();
    }

    // The vector must not be empty.
    void popBack()
    {
        T last = _data.back();
        _data.pop_back();
        last->release();
    }

    // Removes the first occurrence (or every one) and releases it.
    void eraseObject(T object, bool removeAll = false)
    {
        // Each stored occurrence owns its own reference. With A, B, A, removing all of A leaves B
        // and releases A twice; removing one leaves B, A and releases it once.
        if (removeAll) {
            for (auto it = _data.begin(); it != _data.end();) {
                if (*it == object) {
                    it = _data.erase(it);
                    object->release();
                } else {
                    ++it;
                }
            }
        } else {
            auto it = std::find(_data.begin(), _data.end(), object);
            if (it != _data.end()) {
                _data.erase(it);
                object->release();
            }
        }
    }
    iterator erase(iterator position)
    {
        T obj = *position;
        iterator next = _data.erase(position);
        obj->release();
        return next;
    }
    iterator erase(iterator first, iterator last)
    {
        // The pointers are copied out first because erasing overwrites their slots, and they are
        // still needed for the releases.
        std::vector<T> dropped(first, last);
        iterator next = _data.erase(first, last);
        for (auto& obj : dropped) obj->release();
        return next;
    }
    iterator erase(ssize_t index) { return erase(_data.begin() + index); }

    // Releases every element from the first to the last.
    void clear()
    {
        std::vector<T> dropped;
        // Emptying the member first means that a destructor run by release() sees an empty vector,
        // not one with dangling pointers.
        dropped.swap(_data);
        for (auto& obj : dropped) obj->release();
    }

    void swap(T object1, T object2)
    {
        ssize_t i1 = getIndex(object1);
        ssize_t i2 = getIndex(object2);
        // Swaps the first occurrences; if either object is absent, nothing changes.
        if (i1 >= 0 && i2 >= 0) std::swap(_data[static_cast<size_t>(i1)], _data[static_cast<size_t>(i2)]);
    }
    void swap(ssize_t index1, ssize_t index2)
    {
        std::swap(_data[static_cast<size_t>(index1)], _data[static_cast<size_t>(index2)]);
    }

    // Releases the old element and retains the new one.
    void replace(ssize_t index, T object)
    {
        // Retaining first matters when the new object is the old one: a count of 1 goes to 2 and
        // back to 1, where the reverse order would reach 0 and destroy it.
        object->retain();
        T old = _data[static_cast<size_t>(index)];
        _data[static_cast<size_t>(index)] = object;
        old->release();
    }

    void reverse() { std::reverse(_data.begin(), _data.end()); }
    void shrinkToFit() { _data.shrink_to_fit(); }

protected:
    void addRefForAllObjects()
    {
        for (const auto& obj : _data) obj->retain();
    }

    std::vector<T> _data;
};

} // namespace e2d
