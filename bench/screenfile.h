// Xvfb's screen file (-fbdir) mapped into memory: the pixels the audience
// sees, read without a request to the X server. Shared by the bench tools that
// watch the screen.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bench {

// An XWD picture mapped into memory: Xvfb's screen file. Its header gives the
// rows' length and where they begin (after the header and the colour table).
struct ScreenFile {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    uint32_t bytesPerLine = 0, bitsPerPixel = 0, width = 0, height = 0;
    std::size_t pixels = 0;

    bool Open(const char* path)
    {
        const int fd = open(path, O_RDONLY);
        if (fd < 0)
            return false;
        struct stat st {};
        if (fstat(fd, &st) != 0 || st.st_size < 100) {
            close(fd);
            return false;
        }
        size = static_cast<std::size_t>(st.st_size);
        void* m = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        close(fd);
        if (m == MAP_FAILED)
            return false;
        data = static_cast<const uint8_t*>(m);
        auto field = [&](int i) {
            const uint8_t* p = data + 4 * i;
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        };
        width = field(4);
        height = field(5);
        bitsPerPixel = field(11);
        bytesPerLine = field(12);
        pixels = size - std::size_t(bytesPerLine) * height;
        return bitsPerPixel % 8 == 0 && std::size_t(bytesPerLine) * height <= size;
    }
    // The first byte of the pixel at X, Y.
    const uint8_t* At(int x, int y) const
    {
        return data + pixels + std::size_t(y) * bytesPerLine + std::size_t(x) * (bitsPerPixel / 8);
    }
    // The pixel at X, Y of a screen of 32 bits a pixel (Xvfb's depth 24), as 0xRRGGBB.
    uint32_t Rgb(int x, int y) const
    {
        uint32_t v = 0;
        std::memcpy(&v, At(x, y), 4);
        return v & 0xffffff;
    }
};

}  // namespace bench
