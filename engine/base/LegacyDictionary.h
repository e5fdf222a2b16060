#pragma once
// A reference-counted dictionary keyed by text or by integer, iterated in insertion order.
#include <cstdint>
#include <string>

#include <uthash.h>

#include "base/DataVisitor.h"
#include "base/Ref.h"

namespace e2d {

class __Array;
class __Dictionary;

class DictElement {
public:
    static constexpr int kMaxKeyLen = 256;

    const char* getStrKey() const { return _strKey; }
    intptr_t getIntKey() const { return _intKey; }
    Ref* getObject() const { return _object; }

private:
    friend class __Dictionary;
    // A key longer than kMaxKeyLen keeps its last kMaxKeyLen characters.
    DictElement(const char* pszKey, Ref* pObject);
    DictElement(intptr_t iKey, Ref* pObject);

    char _strKey[kMaxKeyLen + 1];
    intptr_t _intKey;
    Ref* _object;

public:
    UT_hash_handle hh;
};

// Walks the elements in insertion order; removing the current element is safe.
#define E2DDICT_FOREACH(__dict__, __el__)                                             \
    e2d::DictElement* pTmp##__dict__##__el__ = nullptr;                               \
    if (__dict__)                                                                     \
        HASH_ITER(hh, (__dict__)->_elements, __el__, pTmp##__dict__##__el__)

class __Dictionary : public Ref, public Clonable {
public:
    enum class DictType { UNDEFINED = 0, STRING, INT };

    static __Dictionary* create();
    static __Dictionary* createWithDictionary(__Dictionary* srcDict);

    __Dictionary();
    virtual ~__Dictionary();

    bool init() { return true; }

    unsigned int count();
    // Null for an empty dictionary, otherwise __String or __Integer keys in order.
    __Array* allKeys();
    __Array* allKeysForObject(Ref* object);

    Ref* objectForKey(const std::string& key);
    Ref* objectForKey(intptr_t key);

    // Replacing the object of an existing key moves the key to the end of the order.
    void setObject(Ref* pObject, const std::string& key);
    void setObject(Ref* pObject, intptr_t key);

    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeObjectsForKeys(__Array* pKey__Array);
    void removeObjectForElememt(DictElement* pElement);
    void removeAllObjects();

    virtual void acceptVisitor(DataVisitor& visitor);
    // Copies of the Clonable objects under the same keys; others are skipped.
    __Dictionary* clone() const override;

    DictType getType() const { return _dictType; }

    DictElement* _elements;

private:
    void setObjectUnSafe(Ref* pObject, const std::string& key);
    void setObjectUnSafe(Ref* pObject, intptr_t key);
    template <class K>
    void placeObject(DictElement* found, Ref* pObject, const K& key);

    DictType _dictType;
};

} // namespace e2d
