#pragma once
// The one source of every random draw the game makes. The engine and the realtime client
// draw from the C library's stream too (shader uniforms, reseeding), so the game keeps its
// own: a battle started from a seed then draws the same values whatever else ran.
#include <cstdint>
#include <deque>
#include <initializer_list>

class GameRandom {
public:
    static constexpr std::uint32_t kRange = 0x80000000u;  // raw values lie in [0, 2^31)

    static GameRandom* getInstance();

    // Restarts the stream; the same seed gives the same values.
    void seed(std::uint32_t value);
    // A raw value in [0, 2^31): a queued scripted value first, else the next of the stream.
    std::uint32_t next();
    // next() as a fraction in [0, 1) in single precision: raw × 4.656613e-10.
    float fraction();

    // Scripted mode, for tests: the values are handed out in order before the stream
    // resumes. Each is taken modulo 2^31.
    void script(std::initializer_list<std::uint32_t> values);
    void clearScript();
    std::size_t scriptedLeft() const { return _scripted.size(); }

private:
    GameRandom();

    std::uint64_t _state = 0;
    std::deque<std::uint32_t> _scripted;
};
