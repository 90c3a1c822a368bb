// Window icon files (".ico"): the largest bitmap image, then SDL's reader of the bitmap made.

#include "PAL_IconFile.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bitmap = PAL::IconToBitmap(data, size);
    if (bitmap.empty()) return 0;
    SDL_Surface* const icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(bitmap.data(), static_cast<int>(bitmap.size())), 1);
    if (icon != nullptr) SDL_FreeSurface(icon);
    return 0;
}
