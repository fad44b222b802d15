// A sound file (WAV or OGG) decoded into a clip, as sound effects and voices are.
#include <cstdint>

#include "apoyo_fuzz.h"
#include "motor/sonido/clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    motor::Clip::Pcm pcm;
    std::string error;
    (void)motor::Clip::decodificar_wav(datos, n, pcm, &error);
    motor::Clip::Pcm pcm2;
    (void)motor::Clip::decodificar_ogg(datos, n, pcm2, &error);
    return 0;
}
