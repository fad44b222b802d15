// The music family: musica/<track>.ogg for every track Audio can ask for
// (the climates' tracks of MUSICA, the default one, TEMA_CIUDAD and
// TEMA_AFUERA), each a seamless stereo loop of 60 to 120 s (four bars with
// --rapido) composed from the track's style, at 32 kHz, OGG Vorbis.
#pragma once
#include <string>
#include <vector>

#include "generador/familia.h"
#include "generador/medios/sintesis.h"

namespace gen::medios {

std::vector<std::string> nombres_pistas();
// Bars in a track's loop.
int compases_de(const std::string& pista, bool rapido);
// The samples of a track's loop (a circular buffer: its end runs into its start).
Pcm pista(const std::string& nombre, bool rapido);
bool hacer_musica(const Contexto& c);

}  // namespace gen::medios
