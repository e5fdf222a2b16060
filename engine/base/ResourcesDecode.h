#pragma once
// Transparent decryption of resource files. A file that starts with the 6-byte tag
// "BASE64" holds XXTEA cipher text whose last plain word is the plain length; every
// other file passes through as it is.
#include <cstdint>

namespace e2d {

class ResourcesDecode {
public:
    static ResourcesDecode* sharedDecode();

    // Takes ownership of `data` (allocated with malloc). Returns `data` itself for a
    // plain file, a new malloc'ed buffer (with a 0 byte after the plain bytes) for an
    // encrypted one, or null when decryption fails; `outLength` (may be null) gets the
    // resulting length, 0 on failure.
    static unsigned char* decodeData(unsigned char* data, unsigned long long length,
                                     unsigned long long* outLength);

    bool isEnabled() const { return m_enabled; }
    const unsigned char* key() const { return m_key; }
    uint32_t keyLength() const { return m_keyLength; }
    const unsigned char* tag() const { return m_tag; }
    uint32_t tagLength() const { return m_tagLength; }

private:
    ResourcesDecode();
    ~ResourcesDecode() = default;
    ResourcesDecode(const ResourcesDecode&) = delete;
    ResourcesDecode& operator=(const ResourcesDecode&) = delete;

    static ResourcesDecode* m_resourcesDecode;

    bool m_enabled = true;
    unsigned char m_key[8] = {};
    uint32_t m_keyLength = 8;
    unsigned char m_tag[6] = {};
    uint32_t m_tagLength = 6;
};

// Decrypts `dataLength` cipher bytes under `key`. Returns a new malloc'ed buffer of
// *retLength + 1 bytes whose last byte is 0, or null (with *retLength 0) when the
// length word is out of range or there are fewer than two words.
unsigned char* xxtea_decrypt(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                             uint32_t keyLength, uint32_t* retLength);

}  // namespace e2d
