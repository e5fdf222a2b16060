#pragma once
// What the packaging step does to a resource: the tag, then the XXTEA encryption of the
// plain bytes zero-padded to whole words followed by the little-endian length word.
#include "base/Xxtea.h"

#include <cstring>
#include <string>
#include <vector>

namespace e2dtest {

inline std::vector<unsigned char> packResource(const std::string& plain, const std::string& key = E2D_RESOURCE_KEY) {
    unsigned char k16[16] = {};
    std::memcpy(k16, key.data(), key.size() < 8 ? key.size() : 8);
    uint32_t k[4];
    for (int i = 0; i < 4; ++i) k[i] = e2d::xxtea::loadLE32(k16 + 4 * i);

    size_t n = (plain.size() + 3) / 4 + 1;
    std::vector<uint32_t> v(n, 0);
    for (size_t i = 0; i < plain.size(); ++i) v[i / 4] |= uint32_t(static_cast<unsigned char>(plain[i])) << (8 * (i % 4));
    v[n - 1] = static_cast<uint32_t>(plain.size());
    e2d::xxtea::encryptWords(v.data(), n, k);

    std::vector<unsigned char> out = {'B', 'A', 'S', 'E', '6', '4'};
    out.resize(6 + 4 * n);
    for (size_t i = 0; i < n; ++i) e2d::xxtea::storeLE32(out.data() + 6 + 4 * i, v[i]);
    return out;
}

}  // namespace e2dtest
