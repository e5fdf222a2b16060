/*
 * Stores Ref pointers in one contiguous block with a used count, num, and a capacity, max, holding
 * one reference per stored element. Storing retains, and removing releases unless the caller asks
 * otherwise. Growth doubles max through reallocTo; when that fails the elements stay as they were
 * and the resizing calls store nothing. The plain append calls write without checking the
 * capacity, so it must have been ensured beforehand.
 */
#include "base/e2dArray.h"

#include <cstdlib>
#include <cstring>

#include "base/Ref.h"

namespace e2d {

namespace {

// The result of realloc goes into a separate pointer first, so on failure the old block and max
// stay valid. Slots gained by growth are not zeroed, so only indexes below num may be read.
bool reallocTo(e2dArray* arr, ssize_t newMax)
{
    Ref** newArr = static_cast<Ref**>(realloc(arr->arr, static_cast<size_t>(newMax) * sizeof(Ref*)));
    if (!newArr) return false;
    arr->arr = newArr;
    arr->max = newMax;
    return true;
}

} // namespace

e2dArray* e2dArrayNew(ssize_t capacity)
{
    if (capacity == 0) capacity = 7;
    e2dArray* arr = static_cast<e2dArray*>(malloc(sizeof(e2dArray)));
    if (!arr) return nullptr;
    arr->num = 0;
    arr->arr = static_cast<Ref**>(calloc(static_cast<size_t>(capacity), sizeof(Ref*)));
    if (!arr->arr) {
        free(arr);
        return nullptr;
    }
    arr->max = capacity;
    return arr;
}

void e2dArrayFree(e2dArray*& arr)
{
    if (arr == nullptr) return;
    e2dArrayRemoveAllObjects(arr);
    free(arr->arr);
    free(arr);
    arr = nullptr;
}

void e2dArrayDoubleCapacity(e2dArray* arr)
{
    reallocTo(arr, arr->max * 2);
}

void e2dArrayEnsureExtraCapacity(e2dArray* arr, ssize_t extra)
{
    // With num and max at 7 and extra at 10, max goes to 14 and then 28. A failed step returns
    // with the capacity still short, which is why callers compare num with max again before
    // storing.
    while (arr->max < arr->num + extra) {
        if (!reallocTo(arr, arr->max * 2)) return;
    }
}

void e2dArrayShrink(e2dArray* arr)
{
    // One slot is the floor, because doubling a capacity of zero would never grow it. An empty
    // array already at one slot is left alone.
    if (arr->max > arr->num && !(arr->num == 0 && arr->max == 1)) {
        reallocTo(arr, arr->num > 0 ? arr->num : 1);
    }
}

ssize_t e2dArrayGetIndexOfObject(e2dArray* arr, Ref* object)
{
    for (ssize_t i = 0; i < arr->num; ++i) {
        if (arr->arr[i] == object) return i;
    }
    return -1;
}

bool e2dArrayContainsObject(e2dArray* arr, Ref* object)
{
    return e2dArrayGetIndexOfObject(arr, object) != -1;
}

void e2dArrayAppendObject(e2dArray* arr, Ref* object)
{
    object->retain();
    arr->arr[arr->num] = object;
    arr->num++;
}

void e2dArrayAppendObjectWithResize(e2dArray* arr, Ref* object)
{
    e2dArrayEnsureExtraCapacity(arr, 1);
    if (arr->num < arr->max) e2dArrayAppendObject(arr, object);
}

void e2dArrayAppendArray(e2dArray* arr, e2dArray* plusArr)
{
    for (ssize_t i = 0; i < plusArr->num; ++i) {
        e2dArrayAppendObject(arr, plusArr->arr[i]);
    }
}

void e2dArrayAppendArrayWithResize(e2dArray* arr, e2dArray* plusArr)
{
    e2dArrayEnsureExtraCapacity(arr, plusArr->num);
    if (arr->num + plusArr->num <= arr->max) e2dArrayAppendArray(arr, plusArr);
}

void e2dArrayInsertObjectAtIndex(e2dArray* arr, Ref* object, ssize_t index)
{
    e2dArrayEnsureExtraCapacity(arr, 1);
    if (arr->num >= arr->max) return;
    ssize_t remaining = arr->num - index;
    if (remaining > 0) {
        // With num 3 and index 1, two pointers move up one slot. The ranges overlap, so memcpy
        // would not do.
        memmove(&arr->arr[index + 1], &arr->arr[index], sizeof(Ref*) * static_cast<size_t>(remaining));
    }
    object->retain();
    arr->arr[index] = object;
    arr->num++;
}

void e2dArraySwapObjectsAtIndexes(e2dArray* arr, ssize_t index1, ssize_t index2)
{
    Ref* tmp = arr->arr[index1];
    arr->arr[index1] = arr->arr[index2];
    arr->arr[index2] = tmp;
}

void e2dArrayRemoveAllObjects(e2dArray* arr)
{
    while (arr->num > 0) {
        // The count drops before the release, so a destructor that looks at the array no longer
        // finds the element being released.
        Ref* obj = arr->arr[--arr->num];
        if (obj) obj->release();
    }
}

void e2dArrayRemoveObjectAtIndex(e2dArray* arr, ssize_t index, bool releaseObj)
{
    Ref* obj = arr->arr[index];
    arr->num--;
    ssize_t remaining = arr->num - index;
    if (remaining > 0) {
        memmove(&arr->arr[index], &arr->arr[index + 1], static_cast<size_t>(remaining) * sizeof(Ref*));
    }
    // Release after the shift, so that a destructor that touches the array sees it whole.
    if (releaseObj && obj) obj->release();
}

void e2dArrayFastRemoveObjectAtIndex(e2dArray* arr, ssize_t index)
{
    Ref* obj = arr->arr[index];
    // When index is itself the last slot, the copy below writes the slot onto itself and only the
    // count changes.
    ssize_t last = --arr->num;
    arr->arr[index] = arr->arr[last];
    if (obj) obj->release();
}

void e2dArrayFastRemoveObject(e2dArray* arr, Ref* object)
{
    ssize_t index = e2dArrayGetIndexOfObject(arr, object);
    if (index != -1) e2dArrayFastRemoveObjectAtIndex(arr, index);
}

void e2dArrayRemoveObject(e2dArray* arr, Ref* object, bool releaseObj)
{
    ssize_t index = e2dArrayGetIndexOfObject(arr, object);
    if (index != -1) e2dArrayRemoveObjectAtIndex(arr, index, releaseObj);
}

// Each entry of minusArr takes out at most one occurrence: [A, A, B] minus [A] leaves [A, B].
void e2dArrayRemoveArray(e2dArray* arr, e2dArray* minusArr)
{
    for (ssize_t i = 0; i < minusArr->num; ++i) {
        e2dArrayRemoveObject(arr, minusArr->arr[i]);
    }
}

void e2dArrayFullRemoveArray(e2dArray* arr, e2dArray* minusArr)
{
    // Counts the elements dropped so far, which is how far each survivor moves down. For [A, B, A,
    // C] minus [A], B moves from 1 to 0, C from 3 to 1, and num goes from 4 to 2.
    ssize_t back = 0;
    for (ssize_t i = 0; i < arr->num; ++i) {
        if (e2dArrayContainsObject(minusArr, arr->arr[i])) {
            arr->arr[i]->release();
            back++;
        } else {
            arr->arr[i - back] = arr->arr[i];
        }
    }
    arr->num -= back;
}

} // namespace e2d
