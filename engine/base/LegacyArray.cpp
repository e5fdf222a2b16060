/*
 * Wraps the e2dArray functions in a reference-counted object, with the storage behind data. The
 * constructor leaves data null, so an init method must succeed before elements are touched. The
 * create functions combine both steps and return an autoreleased array, or null when init fails.
 */
#include "base/LegacyArray.h"

#include <cstdarg>

namespace e2d {

__Array::__Array() : data(nullptr) {}

__Array::~__Array()
{
    e2dArrayFree(data);
}

__Array* __Array::create()
{
    __Array* array = new __Array();
    if (array->initWithCapacity(7)) {
        array->autorelease();
        return array;
    }
    delete array;
    return nullptr;
}

__Array* __Array::create(Ref* object, ...)
{
    __Array* array = create();
    // A null first object gives a null result, not an empty array. The array made above is already
    // autoreleased and needs no delete.
    if (!array || !object) return nullptr;
    va_list args;
    va_start(args, object);
    array->addObject(object);
    // The argument list must end with a null pointer, as nothing else stops the loop: create(a, b,
    // nullptr) adds a and b.
    Ref* i = va_arg(args, Ref*);
    while (i) {
        array->addObject(i);
        i = va_arg(args, Ref*);
    }
    va_end(args);
    return array;
}

__Array* __Array::createWithObject(Ref* object)
{
    __Array* array = new __Array();
    if (array->initWithObject(object)) {
        array->autorelease();
        return array;
    }
    delete array;
    return nullptr;
}

__Array* __Array::createWithCapacity(ssize_t capacity)
{
    __Array* array = new __Array();
    if (array->initWithCapacity(capacity)) {
        array->autorelease();
        return array;
    }
    delete array;
    return nullptr;
}

__Array* __Array::createWithArray(__Array* otherArray)
{
    // Goes through clone(), so the elements are copied too; initWithArray() instead shares the
    // same element objects.
    return otherArray ? otherArray->clone() : nullptr;
}

bool __Array::init()
{
    return initWithCapacity(7);
}

bool __Array::initWithObject(Ref* object)
{
    if (!initWithCapacity(1)) return false;
    addObject(object);
    return true;
}

bool __Array::initWithCapacity(ssize_t capacity)
{
    // Refuses a second init, which would otherwise overwrite data and lose the first storage.
    if (capacity < 0 || data) return false;
    data = e2dArrayNew(capacity);
    return data != nullptr;
}

bool __Array::initWithArray(__Array* otherArray)
{
    if (!otherArray || !initWithCapacity(otherArray->data->num)) return false;
    addObjectsFromArray(otherArray);
    return true;
}

bool __Array::isEqualToArray(__Array* otherArray)
{
    if (!otherArray || otherArray->count() != count()) return false;
    for (ssize_t i = 0; i < count(); ++i) {
        // Compares pointers, so equal-valued but distinct objects make the arrays differ.
        if (data->arr[i] != otherArray->data->arr[i]) return false;
    }
    return true;
}

void __Array::addObject(Ref* object)
{
    e2dArrayAppendObjectWithResize(data, object);
}

void __Array::addObjectsFromArray(__Array* otherArray)
{
    if (otherArray) e2dArrayAppendArrayWithResize(data, otherArray->data);
}

void __Array::insertObject(Ref* object, ssize_t index)
{
    e2dArrayInsertObjectAtIndex(data, object, index);
}

void __Array::setObject(Ref* object, ssize_t index)
{
    // Setting the object already in the slot does nothing. The index must lie within the array and
    // object must not be null, as neither is checked.
    if (object != data->arr[index]) {
        object->retain();
        Ref* old = data->arr[index];
        data->arr[index] = object;
        // Released last, once the slot holds the new object, because the release may destroy the
        // old one and run its destructor.
        if (old) old->release();
    }
}

void __Array::removeLastObject(bool releaseObj)
{
    if (data->num > 0) e2dArrayRemoveObjectAtIndex(data, data->num - 1, releaseObj);
}

void __Array::removeObject(Ref* object, bool releaseObj)
{
    e2dArrayRemoveObject(data, object, releaseObj);
}

void __Array::removeObjectAtIndex(ssize_t index, bool releaseObj)
{
    e2dArrayRemoveObjectAtIndex(data, index, releaseObj);
}

void __Array::removeObjectsInArray(__Array* otherArray)
{
    if (otherArray) e2dArrayRemoveArray(data, otherArray->data);
}

void __Array::removeAllObjects()
{
    e2dArrayRemoveAllObjects(data);
}

void __Array::fastRemoveObject(Ref* object)
{
    e2dArrayFastRemoveObject(data, object);
}

void __Array::fastRemoveObjectAtIndex(ssize_t index)
{
    e2dArrayFastRemoveObjectAtIndex(data, index);
}

void __Array::exchangeObject(Ref* object1, Ref* object2)
{
    ssize_t index1 = e2dArrayGetIndexOfObject(data, object1);
    ssize_t index2 = e2dArrayGetIndexOfObject(data, object2);
    // Nothing is swapped unless both objects have an index.
    if (index1 >= 0 && index2 >= 0) e2dArraySwapObjectsAtIndexes(data, index1, index2);
}

void __Array::exchangeObjectAtIndex(ssize_t index1, ssize_t index2)
{
    e2dArraySwapObjectsAtIndexes(data, index1, index2);
}

void __Array::replaceObjectAtIndex(ssize_t index, Ref* object, bool releaseObject)
{
    // Inserting first pushes the old object one place up, hence the removal at index + 1.
    // Replacing index 1 of A, B, C with X gives A, X, B, C and then A, X, C.
    e2dArrayInsertObjectAtIndex(data, object, index);
    e2dArrayRemoveObjectAtIndex(data, index + 1, releaseObject);
}

void __Array::reverseObjects()
{
    if (data->num > 1) {
        // Half the count, rounded down, is enough: with 5 elements it swaps 0 with 4 and 1 with 3,
        // and the middle one stays.
        ssize_t count = data->num / 2;
        ssize_t maxIndex = data->num - 1;
        for (ssize_t i = 0; i < count; ++i) {
            e2dArraySwapObjectsAtIndexes(data, i, maxIndex);
            --maxIndex;
        }
    }
}

void __Array::reduceMemoryFootprint()
{
    e2dArrayShrink(data);
}

void __Array::acceptVisitor(DataVisitor& visitor)
{
    visitor.visit(this);
}

__Array* __Array::clone() const
{
    __Array* ret = new __Array();
    ret->autorelease();
    // Asks for at least one slot, even when the source is empty.
    ret->initWithCapacity(data->num > 0 ? data->num : 1);
    for (ssize_t i = 0; i < data->num; ++i) {
        Ref* obj = data->arr[i];
        // Copying ends at the first null slot, so anything behind it is left out.
        if (!obj) break;
        Clonable* clonable = dynamic_cast<Clonable*>(obj);
        // Elements that are not Clonable, or whose copy is not a Ref, are skipped. The clone can
        // therefore be shorter than the source, with later elements at lower indexes.
        if (clonable) {
            Ref* copy = dynamic_cast<Ref*>(clonable->clone());
            if (copy) ret->addObject(copy);
        }
    }
    return ret;
}

} // namespace e2d
