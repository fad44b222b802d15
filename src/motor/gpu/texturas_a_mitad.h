// Half-size material pictures: while on, a texture made with mipmaps (the
// pictures of materials and models; never the 2D canvas's, which has none)
// is stored at half its side, box-filtered, when both sides are at least
// MITAD_DESDE px. The low graphics level turns it on; textures made before
// keep their size. Main thread only.
#pragma once

namespace motor {

constexpr int MITAD_DESDE = 128;

void poner_texturas_a_mitad(bool si);
bool texturas_a_mitad();

}  // namespace motor
