/*
 * Owns a malloc'd buffer with deep copies and moves that only hand over the pointer. Every path
 * that stores a buffer calls clear() first, so the old one is freed before its pointer is
 * overwritten.
 */
#include "base/Data.h"

#include <cstdlib>
#include <cstring>

namespace e2d {

const Data Data::Null;

Data::Data() : _bytes(nullptr), _size(0) {}

Data::Data(const Data& other) : _bytes(nullptr), _size(0)
{
    copy(other._bytes, other._size);
}

Data::Data(Data&& other) : _bytes(nullptr), _size(0)
{
    move(other);
}

Data::~Data()
{
    clear();
}

Data& Data::operator=(const Data& other)
{
    if (this != &other) copy(other._bytes, other._size);
    return *this;
}

Data& Data::operator=(Data&& other)
{
    if (this != &other) move(other);
    return *this;
}

void Data::move(Data& other)
{
    clear();
    _bytes = other._bytes;
    _size = other._size;
    // The source is emptied so that its destructor does not free the buffer taken here.
    other._bytes = nullptr;
    other._size = 0;
}

void Data::copy(const unsigned char* bytes, ssize_t size)
{
    // Frees before reading bytes, so bytes must not point into this object's own buffer.
    clear();
    if (size > 0 && bytes) {
        _bytes = static_cast<unsigned char*>(malloc(static_cast<size_t>(size)));
        if (_bytes) {
            _size = size;
            memcpy(_bytes, bytes, static_cast<size_t>(size));
        }
    }
}

void Data::fastSet(unsigned char* bytes, ssize_t size)
{
    clear();
    _bytes = bytes;
    _size = bytes ? size : 0;
}

void Data::clear()
{
    free(_bytes);
    _bytes = nullptr;
    _size = 0;
}

} // namespace e2d
