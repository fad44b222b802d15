// The sounds family: sonidos/<name>.wav for every sound name of Audio's
// tables (PRECARGA and OTROS_SONIDOS), each from its own recipe of
// envelopes, noise and FM (44.1 kHz mono, peak PICO, no clipping), and the
// town fountain's looped murmur sonidos/fuente.ogg.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "generador/familia.h"
#include "generador/medios/sintesis.h"

namespace gen::medios {

// The largest sample of a short sound (−1 dB below full scale).
inline constexpr double PICO = 0.89;
// The fountain's murmur: a looped stream the town plays by its fountains.
// The town component (not built yet) will own the name; until then it lives here.
inline constexpr const char* FUENTE = "fuente";

// Every .wav sound the game asks for, from Audio's tables.
std::vector<std::string> nombres_sonidos();
// The samples of one sound (also FUENTE); nothing for a name without recipe.
std::optional<Pcm> sonido(const std::string& nombre);
bool hacer_sonidos(const Contexto& c);

}  // namespace gen::medios
