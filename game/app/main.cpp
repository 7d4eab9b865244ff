// Quillbrook: starts the platform, then the game's launcher scene.
#include "engine/platform/application.h"

int main(int argc, char** argv) {
    eng::platform::ensure_application(argc, argv);
    return 0;
}
