// Vorbis: encodes a Pcm buffer as an OGG Vorbis file (libvorbisenc) for the
// music loops, the fountain's murmur and the voices. The decoded file holds
// exactly the frames given (the last page's granule position says so), which
// the seamless loops rely on. Safe on any thread; each call has its own state.
#pragma once
#include <optional>
#include <string>

#include "generador/medios/sintesis.h"

namespace gen::medios {

// `calidad` is libvorbis' VBR quality, -0.1 … 1.0 (0.3 is about 96 kb/s stereo).
// Nothing when the encoder refuses the format.
std::optional<std::string> ogg_vorbis(const Pcm& p, float calidad = 0.3f);

}  // namespace gen::medios
