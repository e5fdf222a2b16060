#include "toolkit/GameRandom.h"

namespace {
constexpr std::uint32_t kDefaultSeed = 1;
constexpr float kFractionScale = 4.656613e-10f;
} // namespace

GameRandom* GameRandom::getInstance()
{
    static GameRandom instance;
    return &instance;
}

GameRandom::GameRandom()
{
    seed(kDefaultSeed);
}

void GameRandom::seed(std::uint32_t value)
{
    // splitmix64 warms the state so that neighbouring seeds give unrelated streams.
    std::uint64_t z = std::uint64_t(value) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    _state = z ^ (z >> 31);
    if (_state == 0) _state = 0x9E3779B97F4A7C15ull;
}

std::uint32_t GameRandom::next()
{
    if (!_scripted.empty()) {
        std::uint32_t v = _scripted.front();
        _scripted.pop_front();
        return v;
    }
    // xorshift64*: the top 31 bits of the product.
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return std::uint32_t((_state * 0x2545F4914F6CDD1Dull) >> 33);
}

float GameRandom::fraction()
{
    float r = float(next()) * kFractionScale;
    // The single-precision product of the largest raw values rounds up to 1.
    return r < 1.0f ? r : 0.99999994f;
}

void GameRandom::script(std::initializer_list<std::uint32_t> values)
{
    for (std::uint32_t v : values) _scripted.push_back(v % kRange);
}

void GameRandom::clearScript()
{
    _scripted.clear();
}
