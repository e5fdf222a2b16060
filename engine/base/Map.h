/*
 * Wraps std::unordered_map so that each stored pointer accounts for one reference. Inserting and
 * copying retain, erasing and clearing release, and moving passes the references along with the
 * entries. Where a value is dropped, the entry leaves the table before the release, since
 * releasing may destroy the object and run code that uses this map again.
 */
#pragma once
// An unordered map from keys to Ref-derived pointers that owns one reference per value.
#include <sys/types.h>

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace e2d {

template <class K, class V>
class Map {
public:
    typedef std::unordered_map<K, V> RefMap;
    typedef typename RefMap::iterator iterator;
    typedef typename RefMap::const_iterator const_iterator;

    // Assigning to second through a mutable iterator bypasses the reference counting; use insert
    // to replace a value.
    iterator begin() { return _data.begin(); }
    const_iterator begin() const { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator end() const { return _data.end(); }
    const_iterator cbegin() const { return _data.cbegin(); }
    const_iterator cend() const { return _data.cend(); }

    Map()
    {
        // The other constructors delegate here, so the check covers them too. It is compiled only
        // when a constructor is used, so V's class may be merely forward-declared until then.
        static_assert(std::is_convertible<V, Ref*>::value, "Map holds pointers to Ref subclasses");
    }
    explicit Map(ssize_t capacity) : Map() { _data.reserve(static_cast<size_t>(capacity)); }
    Map(const Map<K, V>& other) : Map()
    {
        _data = other._data;
        for (auto& kv : _data) kv.second->retain();
    }
    Map(Map<K, V>&& other) : Map() { _data = std::move(other._data); }
    ~Map() { clear(); }

    Map<K, V>& operator=(const Map<K, V>& other)
    {
        if (this != &other) {
            // Retaining before clear() matters when both maps hold the same object: with one
            // reference in each, its count goes 2, 3, 2, and an object is never dropped to zero in
            // between.
            for (auto& kv : other._data) kv.second->retain();
            clear();
            _data = other._data;
        }
        return *this;
    }
    Map<K, V>& operator=(Map<K, V>&& other)
    {
        if (this != &other) {
            clear();
            // No retain is needed, as the references already counted for other now belong to this
            // map.
            _data = std::move(other._data);
        }
        return *this;
    }

    void reserve(ssize_t capacity) { _data.reserve(static_cast<size_t>(capacity)); }
    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }

    std::vector<K> keys() const
    {
        std::vector<K> out;
        out.reserve(_data.size());
        for (const auto& kv : _data) out.push_back(kv.first);
        return out;
    }
    // Compares pointers, so a different object with equal content is not reported.
    std::vector<K> keys(V object) const
    {
        std::vector<K> out;
        for (const auto& kv : _data) {
            if (kv.second == object) out.push_back(kv.first);
        }
        return out;
    }

    // The value for the key, or null.
    V at(const K& key) const
    {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    const_iterator find(const K& key) const { return _data.find(key); }
    iterator find(const K& key) { return _data.find(key); }

    // An entry with the same key is erased (released) first; the new value is retained.
    void insert(const K& key, V object)
    {
        // Retained before the erase in case the key already holds this object: with a count of 1
        // it goes 2, 1 and survives, where erasing first would destroy it. The object must not be
        // null.
        object->retain();
        erase(key);
        _data.emplace(key, object);
    }

    // The position must refer to an entry, not end(), because its value is read first.
    iterator erase(const_iterator position)
    {
        V obj = position->second;
        iterator next = _data.erase(position);
        obj->release();
        return next;
    }
    size_t erase(const K& key)
    {
        auto it = _data.find(key);
        if (it == _data.end()) return 0;
        V obj = it->second;
        _data.erase(it);
        obj->release();
        return 1;
    }
    void erase(const std::vector<K>& keys)
    {
        // Keys that are not in the map are skipped.
        for (const auto& key : keys) erase(key);
    }

    void clear()
    {
        // The entries are swapped out first, so an object destroyed by the releases below finds
        // this map already empty and cannot disturb the loop.
        RefMap dropped;
        dropped.swap(_data);
        for (auto& kv : dropped) kv.second->release();
    }

protected:
    RefMap _data;
};

} // namespace e2d
