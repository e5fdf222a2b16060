#pragma once
// The plain growable array of Ref pointers beneath __Array and the scheduler's timers.
// It owns one reference per element received through the append operations.
#include <sys/types.h>

namespace e2d {

class Ref;

typedef struct _e2dArray {
    ssize_t num;
    ssize_t max;
    Ref** arr;
} e2dArray;

// Capacity 0 means 7; the slots are zero-filled. Null on allocation failure.
e2dArray* e2dArrayNew(ssize_t capacity);
// Releases the elements, frees the storage and sets the caller's pointer to null.
void e2dArrayFree(e2dArray*& arr);
void e2dArrayDoubleCapacity(e2dArray* arr);
void e2dArrayEnsureExtraCapacity(e2dArray* arr, ssize_t extra);
void e2dArrayShrink(e2dArray* arr);
// Index of the first occurrence, or -1.
ssize_t e2dArrayGetIndexOfObject(e2dArray* arr, Ref* object);
bool e2dArrayContainsObject(e2dArray* arr, Ref* object);
// Retains and stores at the end; the caller has ensured the capacity.
void e2dArrayAppendObject(e2dArray* arr, Ref* object);
void e2dArrayAppendObjectWithResize(e2dArray* arr, Ref* object);
void e2dArrayAppendArray(e2dArray* arr, e2dArray* plusArr);
void e2dArrayAppendArrayWithResize(e2dArray* arr, e2dArray* plusArr);
// Retains and stores at the index, shifting the later elements up.
void e2dArrayInsertObjectAtIndex(e2dArray* arr, Ref* object, ssize_t index);
void e2dArraySwapObjectsAtIndexes(e2dArray* arr, ssize_t index1, ssize_t index2);
// Releases the elements from the last to the first.
void e2dArrayRemoveAllObjects(e2dArray* arr);
// Releases (when asked) and shifts the later elements down, keeping their order.
void e2dArrayRemoveObjectAtIndex(e2dArray* arr, ssize_t index, bool releaseObj = true);
// Releases and moves the last element into the slot (order not kept).
void e2dArrayFastRemoveObjectAtIndex(e2dArray* arr, ssize_t index);
void e2dArrayFastRemoveObject(e2dArray* arr, Ref* object);
void e2dArrayRemoveObject(e2dArray* arr, Ref* object, bool releaseObj = true);
void e2dArrayRemoveArray(e2dArray* arr, e2dArray* minusArr);
void e2dArrayFullRemoveArray(e2dArray* arr, e2dArray* minusArr);

} // namespace e2d
