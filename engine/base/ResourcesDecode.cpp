#include "base/ResourcesDecode.h"

#include "base/Xxtea.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#ifndef E2D_RESOURCE_KEY
#error "E2D_RESOURCE_KEY (the resource key setting of the build) must be defined"
#endif

namespace e2d {

ResourcesDecode* ResourcesDecode::m_resourcesDecode = nullptr;

namespace {

// Copy of the key, zero-padded (or cut) to the 16 bytes XXTEA reads.
void fixKeyLength(const unsigned char* key, uint32_t keyLength, unsigned char out[16]) {
    std::memset(out, 0, 16);
    std::memcpy(out, key, keyLength < 16 ? keyLength : 16);
}

}  // namespace

ResourcesDecode::ResourcesDecode() {
    // The key comes from the build setting; it is copied into place here, at run time,
    // so that it never appears as one contiguous table of the decoder itself.
    const char* setting = E2D_RESOURCE_KEY;
    size_t n = std::strlen(setting);
    for (size_t i = 0; i < sizeof(m_key); ++i) m_key[i] = i < n ? static_cast<unsigned char>(setting[i]) : 0;
    const char tag[] = {'B', 'A', 'S', 'E', '6', '4'};
    std::memcpy(m_tag, tag, sizeof(m_tag));
}

ResourcesDecode* ResourcesDecode::sharedDecode() {
    static std::once_flag once;
    std::call_once(once, [] { m_resourcesDecode = new ResourcesDecode(); });
    return m_resourcesDecode;
}

unsigned char* ResourcesDecode::decodeData(unsigned char* data, unsigned long long length,
                                           unsigned long long* outLength) {
    ResourcesDecode* d = sharedDecode();
    auto report = [outLength](unsigned long long n) {
        if (outLength) *outLength = n;
    };
    if (!d->m_enabled || !data || length < d->m_tagLength || std::memcmp(data, d->m_tag, d->m_tagLength) != 0) {
        report(data ? length : 0);
        return data;
    }
    unsigned long long body = length - d->m_tagLength;
    uint32_t plain = 0;
    unsigned char* result = nullptr;
    // The cipher routine counts in 32 bits; a larger body cannot be a valid resource.
    if (body <= 0xFFFFFFFFull)
        result = xxtea_decrypt(data + d->m_tagLength, static_cast<uint32_t>(body), d->m_key, d->m_keyLength, &plain);
    std::free(data);
    report(result ? plain : 0);
    return result;
}

unsigned char* xxtea_decrypt(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                             uint32_t keyLength, uint32_t* retLength) {
    *retLength = 0;
    if (!data || dataLength == 0) return nullptr;
    size_t n = (static_cast<size_t>(dataLength) + 3) / 4;
    if (n < 2) return nullptr;  // no m can pass the length check with a single word

    unsigned char fixed[16];
    fixKeyLength(key, key ? keyLength : 0, fixed);
    uint32_t k[4];
    for (int i = 0; i < 4; ++i) k[i] = xxtea::loadLE32(fixed + 4 * i);

    uint32_t* v = static_cast<uint32_t*>(std::calloc(n, sizeof(uint32_t)));
    if (!v) return nullptr;
    for (uint32_t i = 0; i < dataLength; ++i) v[i / 4] |= uint32_t(data[i]) << (8 * (i % 4));
    xxtea::decryptWords(v, n, k);

    uint32_t m = v[n - 1];
    uint64_t words = n;
    unsigned char* out = nullptr;
    if (uint64_t(m) + 7 >= 4 * words && uint64_t(m) + 4 <= 4 * words) {
        out = static_cast<unsigned char*>(std::malloc(size_t(m) + 1));
        if (out) {
            for (uint32_t i = 0; i < m; ++i) out[i] = static_cast<unsigned char>(v[i / 4] >> (8 * (i % 4)));
            out[m] = 0;
            *retLength = m;
        }
    }
    std::free(v);
    return out;
}

}  // namespace e2d
