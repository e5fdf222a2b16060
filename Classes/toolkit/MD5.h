#pragma once
// The MD5 message digest (RFC 1321) as lower-case hexadecimal text. The account dialogs send
// the digest of the typed password rather than the password itself.
#include <string>

class MD5 {
public:
    // Digests the whole text; the object is finished when the constructor returns.
    explicit MD5(const std::string& text);

    // Feeds bytes; ignored once the digest is finished.
    void update(const unsigned char* input, unsigned int length);
    // Completes the digest once; later calls change nothing.
    MD5& finalize();
    // 32 lower-case hexadecimal digits; empty while the digest is not finished.
    std::string hexdigest() const;

private:
    void init();
    void transform(const unsigned char block[64]);
    static void encode(unsigned char* output, const unsigned int* input, unsigned int length);
    static void decode(unsigned int* output, const unsigned char* input, unsigned int length);

    bool _finalized;
    unsigned char _buffer[64];
    unsigned int _count[2];  // bits so far, modulo 2^64, low word first
    unsigned int _state[4];
    unsigned char _digest[16];
};

// The digest of one text.
std::string md5(const std::string text);
