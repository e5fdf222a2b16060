#pragma once
// An owned byte buffer (allocated with malloc), as whole-file reads return it.
#include <sys/types.h>

namespace e2d {

class Data {
public:
    static const Data Null;

    Data();
    Data(const Data& other);
    Data(Data&& other);
    ~Data();

    Data& operator=(const Data& other);
    Data& operator=(Data&& other);

    unsigned char* getBytes() const { return _bytes; }
    ssize_t getSize() const { return _size; }

    // Copies size bytes; a size of 0 or less (or a failed allocation) leaves it empty.
    void copy(const unsigned char* bytes, ssize_t size);
    // Takes ownership of a malloc'd buffer without copying.
    void fastSet(unsigned char* bytes, ssize_t size);
    void clear();
    bool isNull() const { return _bytes == nullptr || _size == 0; }

private:
    void move(Data& other);

    unsigned char* _bytes;
    ssize_t _size;
};

} // namespace e2d
