// Writes the application icon as a PNG: `vextor-icon SIZE FILE`. Run by the build for the
// package's icon.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/icon/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vextor-icon SIZE FILE\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "vextor-icon: SIZE must be from 16 to 4096\n");
        return 2;
    }
    std::string error;
    if (!desktop::Screenshot::ReplacePng(desktop::AppIcon::Render(size), argv[2], error)) {
        std::fprintf(stderr, "vextor-icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
