// Building blocks of the town's models (family "ciudad"): boxes, gable
// roofs, open rings, wheels and posts, added to a flat-shaded part of the
// decoration's mesh builder. Faces are turned outward whatever order their
// corners come in.
#pragma once
#include <glm/glm.hpp>

#include "generador/decorado/malla_gen.h"

namespace gen::ciudad {

using decorado::Dado;
using decorado::ModeloGen;
using decorado::Parte;

// A box of size `tam` whose bottom centre stands at `base`, turned by `giro` about y.
void caja(Parte& p, glm::vec3 base, glm::vec3 tam, float giro = 0.0f, float tono = 1.0f);
// A gable roof over a w × d rectangle at height `y0`, ridge `alto` above it,
// running along x, with `alero` of overhang; `grueso` thick slabs. Slopes
// are laid in courses of tiles, the ridge under a cap.
void tejado(Parte& p, glm::vec3 centro, float w, float d, float alto, float alero, float grueso = 0.12f);
// A four-sided (hipped) roof to a point, its faces in courses of tiles.
void tejado_punta(Parte& p, glm::vec3 centro, float w, float d, float alto, float alero);
// An open ring: outer and inner walls and the top between them.
void anillo(Parte& p, glm::vec3 base, float r_dentro, float r_fuera, float alto, int lados);
// A flat disc facing up.
void disco(Parte& p, glm::vec3 centro, float radio, int lados);
// A wheel standing upright, its axle along x (lado = +1 or −1 for the face out).
void rueda(Parte& p, glm::vec3 centro, float radio, float ancho, int lados);
// A smooth upright cylinder (no random turn), closed at the top.
void columna(Parte& p, glm::vec3 base, float alto, float r0, float r1, int lados);

}  // namespace gen::ciudad
