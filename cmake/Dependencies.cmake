# Third-party libraries, each as one imported target. Everything comes from Debian's packages
# (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

# stb ships as headers only (libstb-dev puts them in /usr/include/stb). The engine uses its
# image resampler; the resource generator its image writer. Images are decoded by libpng,
# libjpeg-turbo and SDL.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(brk_stb INTERFACE)
target_include_directories(brk_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
