#pragma once
// The MD5 message digest (RFC 1321) as lower-case hexadecimal text. The account dialogs send
// the digest of the typed password rather than the password itself.
#include <string>

struct evp_md_ctx_st;

class MD5 {
public:
    // Digests the whole text; the object is finished when the constructor returns.
    explicit MD5(const std::string& text);
    ~MD5();
    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;

    // Feeds bytes; ignored once the digest is finished.
    void update(const unsigned char* input, unsigned int length);
    // Completes the digest once; later calls change nothing.
    MD5& finalize();
    // 32 lower-case hexadecimal digits; empty while the digest is not finished.
    std::string hexdigest() const;

private:
    evp_md_ctx_st* _context; // null once finished, or when the crypto library refused a context
    bool _finalized;
    unsigned char _digest[16];
};

// The digest of one text.
std::string md5(const std::string text);
