#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// AddressSanitizer's defaults for the test programs (ASAN_OPTIONS adds to them).
// Its tracking of dynamic TLS blocks misreads the blocks of the GL driver's
// libraries on this glibc, and the leak checker's tracer then crashed at exit
// now and then; without the tracking it scans static TLS and memory only.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
// The leak checker skips what the system's graphics and sound libraries keep
// for the life of the process (LSAN_OPTIONS adds to this).
extern "C" const char* __lsan_default_options() { return "suppressions=" VELMORA_SUPRESIONES_LSAN ":print_suppressions=0"; }

int main(int argc, char** argv) {
    // Every suite runs headless: no display, no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Test runs leave the shader disk cache in the home folder alone.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    // The user data folder of a test run is a fresh temporary folder, never the player's.
    std::string datos;
    if (!std::getenv("VELMORA_DATOS")) {
        std::string plantilla = (std::filesystem::temp_directory_path() / "velmora-datos-XXXXXX").string();
        if (mkdtemp(plantilla.data())) {
            datos = plantilla;
            setenv("VELMORA_DATOS", datos.c_str(), 1);
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    int r = RUN_ALL_TESTS();
    if (!datos.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(datos, ec);
    }
    return r;
}
