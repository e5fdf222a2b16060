// Resource files through the transparent decryption.
#include "FuzzTarget.h"
#include "base/ResourcesDecode.h"
#include <cstdlib>
#include <cstring>

E2D_FUZZ_TARGET(decryptor)
{
    unsigned char* copy = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    if (!copy)
        return 0;
    if (size)
        std::memcpy(copy, data, size);
    unsigned long long length = 0;
    // The decoder owns the copy: it returns it, or frees it and returns its own result.
    std::free(e2d::ResourcesDecode::decodeData(copy, size, &length));
    return 0;
}
