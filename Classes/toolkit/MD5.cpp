/*
 * Digests a text in one pass: the constructor opens an OpenSSL context, feeds the text and
 * finishes, so hexdigest only formats stored bytes. Finishing frees the context and nulls it; the
 * destructor then frees null, which OpenSSL accepts.
 */
#include "toolkit/MD5.h"

#include <openssl/evp.h>

#include <cstdio>

#include "base/Log.h"

MD5::MD5(const std::string& text)
    : _context(EVP_MD_CTX_new())
    , _finalized(false)
    , _digest{}
{
    if (!_context || EVP_DigestInit_ex(_context, EVP_md5(), nullptr) != 1) {
        e2d::log("MD5: the crypto library gave no digest context");
        EVP_MD_CTX_free(_context);
        _context = nullptr;
    }
    update(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
    finalize();
}

MD5::~MD5() { EVP_MD_CTX_free(_context); }

void MD5::update(const unsigned char* input, unsigned int length)
{
    if (_finalized || !_context || (length > 0 && !input))
        return;
    EVP_DigestUpdate(_context, input, length);
}

MD5& MD5::finalize()
{
    if (_finalized)
        return *this;
    _finalized = true;
    unsigned int size = 0;
    // A digest the library could not make stays empty rather than a wrong value.
    if (!_context || EVP_DigestFinal_ex(_context, _digest, &size) != 1 || size != sizeof _digest)
        _finalized = false;
    EVP_MD_CTX_free(_context);
    _context = nullptr;
    return *this;
}

std::string MD5::hexdigest() const
{
    if (!_finalized)
        return std::string();
    char text[33];
    // Each call writes two digits and a terminator, which the next pair overwrites; the last
    // terminator lands in text[32]. A byte of 10 gives "0a".
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + i * 2, 3, "%02x", _digest[i]);
    return std::string(text, 32);
}

std::string md5(const std::string text) { return MD5(text).hexdigest(); }
