// The pictures as the build lays them down in the program (cmake/Pictures.cmake,
// tools/assets/pictureruns.cpp): each picture's colours and its rows as runs
// of one colour, as read-only data. The program decodes nothing when it
// starts, and the pictures take pages of the program's file, not of its heap.
//
// A run is the colour's place in the table (one byte, two, low byte first,
// for a table of more than 256 colours) and the run's length, 1 to 255
// pixels (a longer run is cut). Row y's runs are data[rowStart[y]] up to
// data[rowStart[y + 1]].
#pragma once
#include <cstdint>

namespace ui {

struct PictureRuns {
    int width = 0, height = 0;                // 0 x 0: none
    bool wide = false;                        // more than 256 colours
    bool opaque = true;                       // every colour's alpha is 255
    const std::uint32_t* colours = nullptr;   // 0xAARRGGBB
    const std::uint32_t* rowStart = nullptr;  // height + 1 entries
    const std::uint8_t* data = nullptr;
    std::uint32_t colourCount = 0;
};

struct PictureData {
    const char* name;
    PictureRuns normal;  // as listed
    PictureRuns twice;   // its drawing at twice the size, where it has one
};

// Every picture, sorted by name (strcmp).
extern const PictureData kPictureData[];
extern const int kPictureDataCount;

}  // namespace ui
