/*
 * Keeps retained objects in a uthash table whose elements carry either a text key or an integer
 * key. The first setObject with a non-null object fixes the key kind in _dictType; after that the
 * other kind is refused, and emptying the dictionary does not reset it. Both setObject overloads
 * look the key up, placeObject then chooses between adding, replacing and doing nothing, and
 * setObjectUnSafe takes the reference and links a new element. Removal runs the other way: unlink,
 * delete the element, then release its object.
 */
#include "base/LegacyDictionary.h"

#include <cstring>

#include "base/LegacyArray.h"
#include "base/LegacyNumbers.h"
#include "base/LegacyString.h"
#include "base/Log.h"

namespace e2d {

namespace {

// Keys are stored cut to their last kMaxKeyLen characters; lookups cut the same way,
// so that a long key finds what was stored under it.
const char* storedKey(const std::string& key)
{
    size_t len = key.length();
    const char* s = key.c_str();
    // A 300-character key gives s + 44, its last 256 characters. The result points into key, so it
    // is valid only while that string lives unchanged.
    return len > static_cast<size_t>(DictElement::kMaxKeyLen) ? s + (len - DictElement::kMaxKeyLen) : s;
}

} // namespace

// Does not retain pObject; setObjectUnSafe does so just before constructing the element.
DictElement::DictElement(const char* pszKey, Ref* pObject)
{
    size_t len = strlen(pszKey);
    if (len > static_cast<size_t>(kMaxKeyLen)) {
        pszKey = pszKey + (len - kMaxKeyLen);
        len = kMaxKeyLen;
    }
    // len is at most 256 here, so the terminator still fits in the 257-byte array.
    memcpy(_strKey, pszKey, len);
    _strKey[len] = '\0';
    _intKey = 0;
    _object = pObject;
    memset(&hh, 0, sizeof(hh));
}

DictElement::DictElement(intptr_t iKey, Ref* pObject)
{
    _strKey[0] = '\0';
    _intKey = iKey;
    _object = pObject;
    memset(&hh, 0, sizeof(hh));
}

__Dictionary::__Dictionary()
    : _elements(nullptr)
    , _dictType(DictType::UNDEFINED)
{
}

__Dictionary::~__Dictionary()
{
    removeAllObjects();
}

__Dictionary* __Dictionary::create()
{
    __Dictionary* ret = new __Dictionary();
    ret->autorelease();
    return ret;
}

__Dictionary* __Dictionary::createWithDictionary(__Dictionary* srcDict)
{
    // Going through clone() means the result holds copies rather than the same objects, and lacks
    // those that are not Clonable.
    return srcDict ? srcDict->clone() : nullptr;
}

unsigned int __Dictionary::count()
{
    return HASH_COUNT(_elements);
}

__Array* __Dictionary::allKeys()
{
    unsigned int n = HASH_COUNT(_elements);
    if (n == 0) return nullptr;

    __Array* array = __Array::createWithCapacity(n);
    DictElement* el = nullptr;
    DictElement* tmp = nullptr;
    if (_dictType == DictType::STRING) {
        HASH_ITER(hh, _elements, el, tmp) {
            array->addObject(__String::create(el->_strKey));
        }
    } else if (_dictType == DictType::INT) {
        HASH_ITER(hh, _elements, el, tmp) {
            array->addObject(__Integer::create(static_cast<int>(el->_intKey)));
        }
    }
    return array;
}

// Matches by pointer, not by content. An object stored under no key gives an empty array; null is
// returned only when the dictionary itself is empty.
__Array* __Dictionary::allKeysForObject(Ref* object)
{
    unsigned int n = HASH_COUNT(_elements);
    if (n == 0) return nullptr;

    __Array* array = __Array::create();
    DictElement* el = nullptr;
    DictElement* tmp = nullptr;
    HASH_ITER(hh, _elements, el, tmp) {
        if (el->_object != object) continue;
        if (_dictType == DictType::STRING) {
            array->addObject(__String::create(el->_strKey));
        } else if (_dictType == DictType::INT) {
            array->addObject(__Integer::create(static_cast<int>(el->_intKey)));
        }
    }
    return array;
}

Ref* __Dictionary::objectForKey(const std::string& key)
{
    // Tested before the key kind, so an emptied dictionary answers null to either kind of key
    // without logging.
    if (_dictType == DictType::UNDEFINED || _elements == nullptr) return nullptr;
    if (_dictType != DictType::STRING) {
        log("__Dictionary::objectForKey: a text key on an integer-keyed dictionary");
        return nullptr;
    }
    DictElement* el = nullptr;
    const char* k = storedKey(key);
    HASH_FIND_STR(_elements, k, el);
    return el ? el->_object : nullptr;
}

Ref* __Dictionary::objectForKey(intptr_t key)
{
    if (_dictType == DictType::UNDEFINED || _elements == nullptr) return nullptr;
    if (_dictType != DictType::INT) {
        log("__Dictionary::objectForKey: an integer key on a text-keyed dictionary");
        return nullptr;
    }
    DictElement* el = nullptr;
    // uthash hashes the pointer-sized bytes found at &key, so this must be the address of an
    // intptr_t, the same width as _intKey.
    HASH_FIND_PTR(_elements, &key, el);
    return el ? el->_object : nullptr;
}

void __Dictionary::setObject(Ref* pObject, const std::string& key)
{
    // A null object neither removes an existing entry nor fixes the key kind.
    if (!pObject) return;
    if (_dictType == DictType::UNDEFINED) _dictType = DictType::STRING;
    if (_dictType != DictType::STRING) {
        log("__Dictionary::setObject: a text key on an integer-keyed dictionary");
        return;
    }

    DictElement* el = nullptr;
    const char* k = storedKey(key);
    HASH_FIND_STR(_elements, k, el);
    // The lookup used the cut key, but the full one is passed on; the DictElement constructor cuts
    // it again to the same text.
    placeObject(el, pObject, key);
}

void __Dictionary::setObject(Ref* pObject, intptr_t key)
{
    if (!pObject) return;
    if (_dictType == DictType::UNDEFINED) _dictType = DictType::INT;
    if (_dictType != DictType::INT) {
        log("__Dictionary::setObject: an integer key on a text-keyed dictionary");
        return;
    }

    DictElement* el = nullptr;
    HASH_FIND_PTR(_elements, &key, el);
    placeObject(el, pObject, key);
}

// If the key already holds this very object nothing happens, and the key keeps its place in the
// order.
template <class K>
void __Dictionary::placeObject(DictElement* found, Ref* pObject, const K& key)
{
    if (found == nullptr) {
        setObjectUnSafe(pObject, key);
    } else if (found->_object != pObject) {
        // A replaced key goes to the end of the order. The old object stays alive until the
        // new element is in, in case it owns the key text.
        Ref* old = found->_object;
        // If the dictionary held the only reference, old's count goes from 1 to 2 here, back to 1
        // in the removal and to 0 at the final release, so key stays readable while the new
        // element is built.
        old->retain();
        removeObjectForElememt(found);
        setObjectUnSafe(pObject, key);
        old->release();
    }
}

// The key must not be in the table yet, because uthash does not look for duplicates when adding.
// placeObject ensures this by removing the found element first.
void __Dictionary::setObjectUnSafe(Ref* pObject, const std::string& key)
{
    pObject->retain();
    DictElement* el = new DictElement(key.c_str(), pObject);
    // The table keeps a pointer to _strKey inside the element instead of a copy, so the key must
    // not change while the element is linked.
    HASH_ADD_STR(_elements, _strKey, el);
}

void __Dictionary::setObjectUnSafe(Ref* pObject, intptr_t key)
{
    pObject->retain();
    DictElement* el = new DictElement(key, pObject);
    HASH_ADD_PTR(_elements, _intKey, el);
}

void __Dictionary::removeObjectForKey(const std::string& key)
{
    // Also covers a dictionary whose kind is still undefined. A key that is not found leaves el
    // null, which removeObjectForElememt ignores.
    if (_dictType != DictType::STRING) return;
    DictElement* el = nullptr;
    const char* k = storedKey(key);
    HASH_FIND_STR(_elements, k, el);
    removeObjectForElememt(el);
}

void __Dictionary::removeObjectForKey(intptr_t key)
{
    if (_dictType != DictType::INT) return;
    DictElement* el = nullptr;
    HASH_FIND_PTR(_elements, &key, el);
    removeObjectForElememt(el);
}

void __Dictionary::removeObjectsForKeys(__Array* pKey__Array)
{
    Ref* obj = nullptr;
    // The macro accepts a null array. Entries that are neither __String nor __Integer are passed
    // over, and keys of the wrong kind have no effect.
    E2DARRAY_FOREACH(pKey__Array, obj) {
        __String* str = dynamic_cast<__String*>(obj);
        if (str) {
            removeObjectForKey(str->getCString());
            continue;
        }
        __Integer* num = dynamic_cast<__Integer*>(obj);
        if (num) removeObjectForKey(static_cast<intptr_t>(num->getValue()));
    }
}

// The element must belong to this dictionary and is freed on return. The release comes last
// because it may destroy the object, and by then the table no longer refers to it.
void __Dictionary::removeObjectForElememt(DictElement* pElement)
{
    if (pElement == nullptr) return;
    HASH_DEL(_elements, pElement);
    Ref* obj = pElement->_object;
    delete pElement;
    obj->release();
}

void __Dictionary::removeAllObjects()
{
    DictElement* el = nullptr;
    DictElement* tmp = nullptr;
    // HASH_ITER saves the following element in tmp before the body runs, which is what allows el
    // to be deleted inside the loop.
    HASH_ITER(hh, _elements, el, tmp) {
        HASH_DEL(_elements, el);
        Ref* obj = el->_object;
        delete el;
        obj->release();
    }
}

void __Dictionary::acceptVisitor(DataVisitor& visitor)
{
    visitor.visit(this);
}

__Dictionary* __Dictionary::clone() const
{
    __Dictionary* newDict = __Dictionary::create();
    DictElement* el = nullptr;
    DictElement* tmp = nullptr;
    // A source of undefined kind matches neither branch and gives an empty dictionary whose kind
    // is still open. Otherwise the first setObject on newDict fixes it.
    if (_dictType == DictType::INT) {
        HASH_ITER(hh, _elements, el, tmp) {
            Clonable* c = dynamic_cast<Clonable*>(el->_object);
            if (!c) continue;
            // Crosses from the Clonable side of the copy to its Ref side, which setObject needs in
            // order to retain it.
            Ref* copy = dynamic_cast<Ref*>(c->clone());
            if (copy) newDict->setObject(copy, el->_intKey);
        }
    } else if (_dictType == DictType::STRING) {
        HASH_ITER(hh, _elements, el, tmp) {
            Clonable* c = dynamic_cast<Clonable*>(el->_object);
            if (!c) continue;
            Ref* copy = dynamic_cast<Ref*>(c->clone());
            if (copy) newDict->setObject(copy, std::string(el->_strKey));
        }
    }
    return newDict;
}

} // namespace e2d
