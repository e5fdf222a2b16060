#include "platform/linux/ScreenshotWriter.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Log.h"

namespace e2d {

namespace {

// What failed while libpng wrote: the system's error where there was one, else libpng's words.
struct WriteState {
    FILE* file = nullptr;
    int systemError = 0;
    std::string message;
};

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    if (state->message.empty())
        state->message = message ? message : "the PNG writer failed";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) { }

void onWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, state->file) != length) {
        state->systemError = errno;
        png_error(png, "write error");
    }
}

void onFlush(png_structp png)
{
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    if (std::fflush(state->file) != 0) {
        state->systemError = errno;
        png_error(png, "write error");
    }
}

// libpng comes back from an error by longjmp to the setjmp here: no local of this frame is
// changed after it, so none is left undefined by the jump.
bool encodePng(png_structp png, png_infop info, WriteState* state, int width, int height, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, state, onWrite, onFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool writePngRGBA(
    const std::string& path, int width, int height, const std::vector<unsigned char>& pixels, std::string* error)
{
    std::string ignored;
    std::string& why = error ? *error : ignored;
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        why = "no picture to write";
        log("no picture to write to %s", path.c_str());
        return false;
    }
    WriteState state;
    // Opened without waiting: a named pipe nobody reads would hold a plain open for good.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    const int flags = fd < 0 ? -1 : fcntl(fd, F_GETFL);
    if (flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
        state.file = fdopen(fd, "wb");
    if (!state.file) {
        why = errno == ENXIO ? "a named pipe that nobody reads" : std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        log("cannot open %s for writing: %s", path.c_str(), why.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok) {
        std::vector<png_bytep> rows(static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            rows[static_cast<size_t>(y)] = const_cast<png_bytep>(&pixels[static_cast<size_t>(y) * width * 4]);
        ok = encodePng(png, info, &state, width, height, rows.data());
    } else {
        state.message = "out of memory";
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // The last of the bytes reach the file only here: a full disk may show now.
    if (std::fclose(state.file) != 0 && ok) {
        ok = false;
        state.systemError = errno;
    }
    if (ok)
        return true;
    why = state.systemError ? std::strerror(state.systemError) : state.message;
    log("cannot write %s: %s", path.c_str(), why.c_str());
    // A cut-off picture is no screenshot; a device or a link named instead is left alone.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        std::remove(path.c_str());
    return false;
}

} // namespace e2d
