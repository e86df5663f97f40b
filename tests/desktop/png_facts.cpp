// Prints what the install test checks of a PNG, on one line:
// "WIDTHxHEIGHT transparent=N drawn=N colours=N" (pixels with alpha 0,
// pixels with alpha above 0, distinct colours among the drawn ones).
// Exits with 1 when the file is no readable PNG.
#include <exception>
#include <iostream>
#include <set>

#include "png_reader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: png_facts PICTURE.png\n";
        return 2;
    }
    try {
        const PngPicture picture = ReadPng(argv[1]);
        std::size_t transparent = 0, drawn = 0;
        std::set<std::uint32_t> colours;
        for (std::uint32_t pixel : picture.pixels) {
            if (pixel >> 24 == 0) {
                ++transparent;
            } else {
                ++drawn;
                colours.insert(pixel & 0xFFFFFFu);
            }
        }
        std::cout << picture.width << 'x' << picture.height << " transparent=" << transparent << " drawn=" << drawn
                  << " colours=" << colours.size() << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "png_facts: " << error.what() << '\n';
        return 1;
    }
}
