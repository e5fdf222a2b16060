// SFML's side of the sprite race: a window of its own on the X display (SFML has no
// offscreen driver), the same textures, field and motion as the engine's.
#include "SpriteRace.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "BenchClock.h"
#include "SpriteField.h"
#include "platform/linux/SDLSurfaceView.h"

#ifdef E2D_BENCH_SFML
#include <GLES2/gl2.h>
#include <SFML/Graphics.hpp>
#endif

namespace bench {

bool sfmlBuiltIn()
{
#ifdef E2D_BENCH_SFML
    return true;
#else
    return false;
#endif
}

namespace {

// Every SFML object lives in here: their destructors make SFML's contexts current again.
RaceResult raceSfml(const RaceSetup& setup, const std::vector<TexturePixels>& textures, bool vertexArrays)
{
    RaceResult result;
    result.variant = vertexArrays ? "sfml-array" : "sfml-sprite";
#ifndef E2D_BENCH_SFML
    (void)setup;
    (void)textures;
    result.skipped = "built without SFML (libsfml-dev)";
    return result;
#else
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        result.skipped = "no X display (run under xvfb-run)";
        return result;
    }
    sf::RenderWindow window(
        sf::VideoMode(SpriteField::kWidth, SpriteField::kHeight), "bench", sf::Style::Titlebar | sf::Style::Close);
    if (!window.isOpen()) {
        result.skipped = "SFML cannot open its window";
        return result;
    }
    window.setVerticalSyncEnabled(false);
    window.setFramerateLimit(0);
    std::vector<sf::Texture> sfTextures(static_cast<size_t>(setup.textures));
    for (size_t t = 0; t < sfTextures.size(); ++t) {
        const TexturePixels& pixels = textures[t];
        sfTextures[t].create(static_cast<unsigned>(pixels.width), static_cast<unsigned>(pixels.height));
        sfTextures[t].update(pixels.rgba.data());
        sfTextures[t].setSmooth(true);
    }

    SpriteField field(setup.count, setup.textures, setup.seed, setup.pixels, setup.spin);
    const std::vector<std::vector<long>> groups = field.byTexture();
    const float side = static_cast<float>(SpriteField::kTextureSize);
    std::vector<sf::Sprite> sprites;
    if (!vertexArrays) {
        sprites.resize(static_cast<size_t>(setup.count));
        for (long i = 0; i < setup.count; ++i) {
            sf::Sprite& sprite = sprites[static_cast<size_t>(i)];
            sprite.setTexture(sfTextures[static_cast<size_t>(field.textureOf(i))]);
            sprite.setOrigin(side / 2, side / 2);
            sprite.setScale(field.scale(), field.scale());
        }
    }
    std::vector<sf::VertexArray> arrays(groups.size(), sf::VertexArray(sf::Quads));
    auto draw = [&]() {
        window.clear(sf::Color::Black);
        const std::vector<SpriteState>& states = field.sprites();
        if (!vertexArrays) {
            for (long i = 0; i < setup.count; ++i) {
                const SpriteState& s = states[static_cast<size_t>(i)];
                sf::Sprite& sprite = sprites[static_cast<size_t>(i)];
                sprite.setPosition(s.x, static_cast<float>(SpriteField::kHeight) - s.y);
                sprite.setRotation(s.rotation);
                window.draw(sprite);
            }
            return;
        }
        // Quads go round their corners: top-left, bottom-left, bottom-right, top-right.
        static const int corner[4] = {0, 1, 3, 2};
        static const float u[4] = {0, 0, 1, 1};
        static const float v[4] = {0, 1, 0, 1};
        for (size_t t = 0; t < groups.size(); ++t) {
            sf::VertexArray& array = arrays[t];
            array.resize(groups[t].size() * 4);
            for (size_t k = 0; k < groups[t].size(); ++k) {
                float corners[8];
                field.screenCorners(groups[t][k], corners);
                for (int n = 0; n < 4; ++n) {
                    const int c = corner[n];
                    array[k * 4 + static_cast<size_t>(n)] = sf::Vertex(
                        sf::Vector2f(corners[2 * c], corners[2 * c + 1]), sf::Vector2f(u[c] * side, v[c] * side));
                }
            }
            window.draw(array, sf::RenderStates(&sfTextures[t]));
        }
    };

    for (long f = 0; f < setup.warmup + setup.frames; ++f) {
        Stopwatch watch;
        field.step();
        draw();
        window.display();
        glFinish();
        if (f >= setup.warmup) {
            result.cpuMs.push_back(watch.cpuMs());
            result.wallMs.push_back(watch.wallMsElapsed());
        }
    }
    field.step();
    draw();
    sf::Texture frame;
    if (frame.create(SpriteField::kWidth, SpriteField::kHeight)) {
        frame.update(window);
        const sf::Image image = frame.copyToImage();
        const sf::Uint8* data = image.getPixelsPtr();
        result.pixels.assign(data, data + static_cast<size_t>(SpriteField::kWidth) * SpriteField::kHeight * 4);
    }
    window.display();
    window.close();
    result.ran = true;
    return result;
#endif
}

} // namespace

RaceResult runSfml(
    e2d::SDLSurfaceView* surface, const RaceSetup& setup, const std::vector<TexturePixels>& textures, bool vertexArrays)
{
    RaceResult result = raceSfml(setup, textures, vertexArrays);
    // SFML leaves a context of its own current on this thread. SDL still believes the
    // engine's is, so a plain bind of the engine's is skipped: the engine's next frames
    // then went to SFML's context (whose new textures took names the engine's already
    // had, so material runs merged) and read back SFML's pixels. Unbinding through SDL
    // first makes the bind real.
    SDL_GL_MakeCurrent(SDL_GetWindowFromID(surface->getWindowId()), nullptr);
    surface->makeContextCurrent();
    return result;
}

} // namespace bench
