#pragma once
// A reference-counted array of objects over e2dArray; it retains what it holds.
#include "base/DataVisitor.h"
#include "base/Ref.h"
#include "base/e2dArray.h"

namespace e2d {

class __Array : public Ref, public Clonable {
public:
    // Capacity 7.
    static __Array* create();
    // A null-terminated list of objects; a null first object gives null.
    static __Array* create(Ref* object, ...) __attribute__((sentinel));
    static __Array* createWithObject(Ref* object);
    // Capacity 0 means 7.
    static __Array* createWithCapacity(ssize_t capacity);
    static __Array* createWithArray(__Array* otherArray);

    __Array();
    virtual ~__Array();

    bool init();
    bool initWithObject(Ref* object);
    bool initWithCapacity(ssize_t capacity);
    bool initWithArray(__Array* otherArray);

    ssize_t count() const { return data->num; }
    ssize_t capacity() const { return data->max; }
    // Index of the first occurrence, or -1.
    ssize_t getIndexOfObject(Ref* object) const { return e2dArrayGetIndexOfObject(data, object); }
    Ref* getObjectAtIndex(ssize_t index) { return data->arr[index]; }
    Ref* getLastObject() { return data->num > 0 ? data->arr[data->num - 1] : nullptr; }
    bool containsObject(Ref* object) const { return e2dArrayContainsObject(data, object); }
    bool isEqualToArray(__Array* otherArray);

    void addObject(Ref* object);
    void addObjectsFromArray(__Array* otherArray);
    void insertObject(Ref* object, ssize_t index);
    // Replaces the element at the index (releasing it) with the object (retained).
    void setObject(Ref* object, ssize_t index);

    void removeLastObject(bool releaseObj = true);
    // Removes the first occurrence, shifting later elements down.
    void removeObject(Ref* object, bool releaseObj = true);
    void removeObjectAtIndex(ssize_t index, bool releaseObj = true);
    void removeObjectsInArray(__Array* otherArray);
    // Releases from the last element to the first.
    void removeAllObjects();
    // Moves the last element into the freed slot.
    void fastRemoveObject(Ref* object);
    void fastRemoveObjectAtIndex(ssize_t index);

    void exchangeObject(Ref* object1, Ref* object2);
    void exchangeObjectAtIndex(ssize_t index1, ssize_t index2);
    void replaceObjectAtIndex(ssize_t index, Ref* object, bool releaseObject = true);
    void reverseObjects();
    void reduceMemoryFootprint();

    virtual void acceptVisitor(DataVisitor& visitor);
    // Copies of the Clonable elements only; others are skipped.
    __Array* clone() const override;

    Ref** begin() { return data->arr; }
    Ref** end() { return data->arr + data->num; }

    e2dArray* data;
};

// Walks the elements of an __Array in order; __obj__ is the current element.
#define E2DARRAY_FOREACH(__array__, __obj__)                                               \
    if ((__array__) && (__array__)->data->num > 0)                                         \
        for (e2d::Ref** __arr__ = (__array__)->data->arr,                                  \
                      **__end__ = (__array__)->data->arr + (__array__)->data->num - 1;     \
             __arr__ <= __end__ && (((__obj__) = *__arr__) != nullptr);                    \
             __arr__++)

#define E2DARRAY_FOREACH_REVERSE(__array__, __obj__)                                       \
    if ((__array__) && (__array__)->data->num > 0)                                         \
        for (e2d::Ref** __arr__ = (__array__)->data->arr + (__array__)->data->num - 1,     \
                      **__end__ = (__array__)->data->arr;                                  \
             __arr__ >= __end__ && (((__obj__) = *__arr__) != nullptr);                    \
             __arr__--)

} // namespace e2d
