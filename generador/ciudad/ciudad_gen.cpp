// Family "ciudad": the 34 models of the walled town (PlanoCiudad::MODELOS):
// wall segments and towers, houses of several sizes and roofs, market
// stalls, lamps, barrels, crates, statues, a gate, a well, carts and the
// fountain. Low-poly and flat-shaded like the vegetation. The simple set
// carries its colours in the vertex colours (the town draws it with recipe
// materials); the "ph_" and "sfc_" sets keep one material per part.
//
// Sizes follow the town's layout: a tile is one unit, a house stands on a
// 3 × 3 block with its door toward +z, a wall segment runs along x, and
// the fountain's pool and basin hold their water at the heights the town
// puts it (0.64 and 1.735, spout top 2.34). Every model stands on y = 0.
//
// Each model also gets a far version "<name>_lod": all its parts in one
// (one draw a block of the town, and one shadow draw), with the wall's block
// courses and the stalls' stepped awnings and goods made plain boxes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "generador/ciudad/piezas.h"
#include "generador/familia.h"
#include "motor/base/log.h"
#include "world/entorno/ciudad_plano.h"

namespace gen::ciudad {

namespace {

constexpr float PI = 3.14159265358979f;
using glm::vec3;
using glm::vec4;

// These colours go through lineal exactly once, in escribir_pieza, so a recipe must pass sRGB
// values and never convert one itself; a colour converted twice would come out far too dark.
const vec4 PIEDRA{0.56f, 0.54f, 0.50f, 1}, PIEDRA_OSC{0.40f, 0.39f, 0.37f, 1}, PIEDRA_CLARA{0.72f, 0.70f, 0.66f, 1};
const vec4 LADRILLO{0.60f, 0.34f, 0.24f, 1}, PIZARRA{0.22f, 0.24f, 0.30f, 1}, TEJA{0.62f, 0.26f, 0.16f, 1};
const vec4 TEJA_OSC{0.42f, 0.18f, 0.12f, 1}, PAJA{0.70f, 0.58f, 0.30f, 1};
const vec4 MADERA{0.42f, 0.27f, 0.14f, 1}, MADERA_OSC{0.24f, 0.15f, 0.08f, 1}, MADERA_CLARA{0.62f, 0.45f, 0.27f, 1};
const vec4 REVOQUE{0.86f, 0.80f, 0.68f, 1}, REVOQUE_ROSA{0.84f, 0.68f, 0.60f, 1}, REVOQUE_AZUL{0.66f, 0.72f, 0.78f, 1};
const vec4 HIERRO{0.16f, 0.16f, 0.18f, 1}, ORO{0.85f, 0.66f, 0.22f, 1}, LUZ{1.0f, 0.86f, 0.45f, 1};
const vec4 VENTANA{0.12f, 0.14f, 0.20f, 1}, HOJAS{0.18f, 0.38f, 0.12f, 1}, FUEGO{1.0f, 0.55f, 0.12f, 1};
const vec4 TELA_ROJA{0.72f, 0.14f, 0.12f, 1}, TELA_AZUL{0.16f, 0.30f, 0.62f, 1}, TELA_VERDE{0.18f, 0.46f, 0.24f, 1};
const vec4 TELA_CLARA{0.90f, 0.86f, 0.74f, 1}, TELA_OCRE{0.80f, 0.56f, 0.16f, 1};

// ------------------------------------------------------------------ walls and towers

void muro(ModeloGen& m, Dado& d) {
    Parte& p = m.parte("piedra", PIEDRA);
    // A box is placed by the centre of its base, so heights stack by addition: 0.35 here, 2.5 more
    // for the core, and the walk begins at 2.85. The width of 1.04 overhangs the one-unit tile by
    // 0.02 at each end, so neighbouring segments overlap instead of leaving a slit.
    caja(p, {0, 0, 0}, {1.04f, 0.35f, 0.95f}, 0, 0.85f);
    // At 0.76 deep the core lies 0.02 behind the faces of the 0.8 deep blocks, and its darker tone
    // shows through the gaps between them as mortar.
    caja(p, {0, 0.35f, 0}, {1.04f, 2.5f, 0.76f}, 0, 0.6f);  // the core seen between the blocks
    // Courses of blocks, each a touch different.
    for (int fila = 0; fila < 5; ++fila) {
        // Five courses of 0.5 fill the height from 0.35 to 2.85 exactly. Odd courses start a
        // quarter unit earlier, which is half a block, so that the vertical joints of two
        // adjoining courses do not line up.
        const float y = 0.35f + 0.5f * static_cast<float>(fila), off = (fila % 2) ? 0.25f : 0.0f;
        // Blocks are 0.5 long and cut to the segment's ends. An even course gives -0.52 to -0.02,
        // -0.02 to 0.48 and a rest of 0.04; an odd one gives -0.52 to -0.27, -0.27 to 0.23 and
        // 0.23 to 0.52.
        for (float x0 = -0.52f - off; x0 < 0.52f; x0 += 0.5f) {
            const float a = std::max(-0.52f, x0), b = std::min(0.52f, x0 + 0.5f);
            // Drops the rest of 0.04 at the end of an even course: less the joint of 0.02 it would
            // be a sliver, so the core is left to show there.
            if (b - a < 0.05f) continue;
            caja(p, {(a + b) * 0.5f, y, 0}, {b - a - 0.02f, 0.48f, 0.8f}, 0, d.entre(0.88f, 1.08f));
        }
    }
    // Walk and merlons.
    caja(p, {0, 2.85f, 0}, {1.04f, 0.12f, 0.9f}, 0, 1.05f);
    // The merlons stand on the walk (2.85 + 0.12 = 2.97), a pair along each edge. Each spans 0.12
    // to 0.42 from the middle, so a gap remains both inside a segment and between the merlons of
    // two neighbours.
    for (float x : {-0.27f, 0.27f}) {
        caja(p, {x, 2.97f, 0.3f}, {0.3f, 0.4f, 0.28f}, 0, d.entre(0.9f, 1.05f));
        caja(p, {x, 2.97f, -0.3f}, {0.3f, 0.4f, 0.28f}, 0, d.entre(0.9f, 1.05f));
    }
}

// The wall from afar: the courses are one block, the walk and merlons stay.
void muro_lejos(ModeloGen& m, Dado& d) {
    Parte& p = m.parte("piedra", PIEDRA);
    caja(p, {0, 0, 0}, {1.04f, 0.35f, 0.95f}, 0, 0.85f);
    // Takes the depth of the blocks (0.8), not that of the core, so the outline does not change
    // when the far model replaces the near one. The tone 0.98 is the middle of the 0.88 to 1.08
    // that muro draws for its blocks. A change to muro's measures has to be repeated here.
    caja(p, {0, 0.35f, 0}, {1.04f, 2.5f, 0.8f}, 0, 0.98f);
    caja(p, {0, 2.85f, 0}, {1.04f, 0.12f, 0.9f}, 0, 1.05f);
    for (float x : {-0.27f, 0.27f}) {
        caja(p, {x, 2.97f, 0.3f}, {0.3f, 0.4f, 0.28f}, 0, d.entre(0.9f, 1.05f));
        caja(p, {x, 2.97f, -0.3f}, {0.3f, 0.4f, 0.28f}, 0, d.entre(0.9f, 1.05f));
    }
}

// The ring begins where the shaft ends (0.4 + 2.7 = 3.1) and the roof starts at 3.3, inside the
// ring's height, so no gap opens under the eaves. Nothing here is random; d is taken only to fit
// the signature of Receta::hacer.
void torre(ModeloGen& m, Dado& d) {
    Parte& p = m.parte("ladrillo", LADRILLO);
    columna(p, {0, 0, 0}, 0.4f, 0.88f, 0.84f, 10);
    columna(p, {0, 0.4f, 0}, 2.7f, 0.78f, 0.72f, 10);
    anillo(p, {0, 3.1f, 0}, 0.6f, 0.9f, 0.35f, 10);
    Parte& t = m.parte("tejado", PIZARRA);
    columna(t, {0, 3.3f, 0}, 1.25f, 0.98f, 0.0f, 10);
    Parte& v = m.parte("ventanas", VENTANA);
    for (int i = 0; i < 4; ++i) {
        // The windows lie on a circle in the xz plane. Turning each box by -a points its thin side
        // along the radius; its outer face reaches 0.80, about 0.05 beyond the tapering shaft at
        // that height.
        const float a = PI / 2 * static_cast<float>(i) + 0.3f;
        caja(v, {std::cos(a) * 0.74f, 1.8f, std::sin(a) * 0.74f}, {0.12f, 0.5f, 0.12f}, -a);
    }
    (void)d;
}

void torre_alta(ModeloGen& m, Dado& d) {  // sfc_torre_c
    Parte& p = m.parte("piedra", PIEDRA);
    columna(p, {0, 0, 0}, 0.5f, 1.22f, 1.15f, 14);
    // Eight drums of 0.6 carry the shaft from 0.5 to 5.3. The top radius of drum i, 1.04 - 0.01 i,
    // equals the bottom radius of drum i + 1, so the taper runs on without a ledge; the two
    // formulas must change together.
    for (int i = 0; i < 8; ++i)
        columna(p, {0, 0.5f + 0.6f * static_cast<float>(i), 0}, 0.6f, 1.05f - 0.01f * static_cast<float>(i),
                1.04f - 0.01f * static_cast<float>(i), 14);
    Parte& c = m.parte("corona", PIEDRA_CLARA);
    anillo(c, {0, 5.0f, 0}, 0.8f, 1.25f, 0.45f, 14);
    for (int i = 0; i < 7; ++i) {
        // Seven merlons at even angles stand on the top of the ring, 5.0 + 0.45 = 5.45, near the
        // middle of its width (0.8 to 1.25).
        const float a = 2 * PI * static_cast<float>(i) / 7.0f;
        caja(c, {std::cos(a) * 1.05f, 5.45f, std::sin(a) * 1.05f}, {0.32f, 0.4f, 0.3f}, -a, d.entre(0.9f, 1.05f));
    }
    Parte& v = m.parte("ventanas", VENTANA);
    for (int i = 0; i < 3; ++i) {
        // Each window is a third of a turn further round and 1.3 higher than the last (1.6, 2.9,
        // 4.2), so they wind up the shaft. The highest ends at 4.8, just under the crown at 5.0.
        const float a = 2 * PI * static_cast<float>(i) / 3.0f + 0.5f;
        caja(v, {std::cos(a) * 1.02f, 1.6f + 1.3f * static_cast<float>(i), std::sin(a) * 1.02f}, {0.16f, 0.6f, 0.16f}, -a);
    }
    Parte& pu = m.parte("puerta", MADERA_OSC);
    caja(pu, {0, 0, 1.12f}, {0.6f, 1.2f, 0.12f});
}

// The keep of a siege fort: a square stone body with four corner buttresses
// ending in small spires, a crenellated parapet, arrow slits and a door.
// Within a house block at scale 1; the siege draws it half as large again.
void torre_homenaje(ModeloGen& m, Dado& d) {  // sfc_torre_b
    Parte& p = m.parte("piedra", PIEDRA);
    caja(p, {0, 0, 0}, {3.2f, 0.5f, 3.2f});
    caja(p, {0, 0.5f, 0}, {2.6f, 6.2f, 2.6f});
    // The corner columns rise to 7.4, past the parapet slab that ends at 7.25, and the spires
    // below start at that same 7.4 with a radius of 0.48 over the column's 0.38, which gives them
    // a small eave.
    for (float x : {-1.25f, 1.25f})
        for (float z : {-1.25f, 1.25f}) columna(p, {x, 0, z}, 7.4f, 0.45f, 0.38f, 8);
    Parte& c = m.parte("corona", PIEDRA_CLARA);
    caja(c, {0, 6.7f, 0}, {2.9f, 0.55f, 2.9f});
    for (int lado = 0; lado < 4; ++lado)
        for (int i = -1; i <= 1; ++i) {
            const float a = PI / 2 * static_cast<float>(lado);
            const float t = 0.72f * static_cast<float>(i);
            // The place is 1.3 along the side's outward direction (cos a, sin a) plus t along its
            // tangent (-sin a, cos a). For lado = 1 and i = 1 that is x = -0.72, z = 1.3. With a
            // thickness of 0.3 the merlon's outer face falls at 1.45, flush with the slab of 2.9.
            const glm::vec3 en{std::cos(a) * 1.3f - std::sin(a) * t, 7.25f, std::sin(a) * 1.3f + std::cos(a) * t};
            caja(c, en, {0.3f, 0.6f, 0.42f}, -a, d.entre(0.9f, 1.05f));
        }
    for (float x : {-1.25f, 1.25f})
        for (float z : {-1.25f, 1.25f}) columna(c, {x, 7.4f, z}, 0.73f, 0.48f, 0.0f, 8);
    Parte& v = m.parte("ventanas", VENTANA);
    for (int lado = 0; lado < 4; ++lado) {
        const float a = PI / 2 * static_cast<float>(lado);
        // The body's face is at 1.3, so a slit centred at 1.31 and 0.1 thick stands out by 0.06.
        // On the +z side the lower slit, at 2.6, clears the door, which ends at 1.9.
        for (float y : {2.6f, 4.6f}) caja(v, {std::cos(a) * 1.31f, y, std::sin(a) * 1.31f}, {0.1f, 0.7f, 0.16f}, -a);
    }
    Parte& pu = m.parte("puerta", MADERA_OSC);
    // The door starts at 0.5, on top of the plinth, which reaches out to z = 1.6 in front of it.
    caja(pu, {0, 0.5f, 1.31f}, {0.8f, 1.4f, 0.1f});
}

// ------------------------------------------------------------------ houses

struct Casa {
    // RECETAS fills this struct by position, so the order of the fields is part of its use: two
    // floats or two of the flags swapped would still compile. The height alto counts from the
    // ground to the eaves and includes the plinth of 0.3.
    float ancho, fondo, alto;   // walls
    float techo;                // roof height above the walls
    vec4 pared, tejado;
    bool entramado;             // timber framing on the walls
    // The upper storey is 0.3 wider and deeper than the lower one, 0.15 on each side.
    bool dos_pisos;             // an upper storey that juts out
    bool chimenea;
    bool punta;                 // hipped roof instead of a gable
};

// Two windows on the front and the back and one on each end, with y as their lower edge. Each is
// centred on the wall's plane, so half of its 0.06 sticks out. Only ancho and fondo are read from
// c, and they must be those of the storey that carries the windows.
void ventanas(Parte& v, const Casa& c, float y) {
    for (float x : {-c.ancho * 0.3f, c.ancho * 0.3f}) {
        caja(v, {x, y, c.fondo * 0.5f}, {0.42f, 0.5f, 0.06f});
        caja(v, {x, y, -c.fondo * 0.5f}, {0.42f, 0.5f, 0.06f});
    }
    caja(v, {c.ancho * 0.5f, y, 0}, {0.06f, 0.5f, 0.42f});
    caja(v, {-c.ancho * 0.5f, y, 0}, {0.06f, 0.5f, 0.42f});
}

// Builds from the ground up: plinth, walls, framing, windows, door, roof, chimney. The parts above
// the ground floor take their measures from the upper footprint, while the plinth, the door and
// the step keep to the lower one.
void casa(ModeloGen& m, Dado& d, const Casa& c) {
    Parte& base = m.parte("zocalo", PIEDRA_OSC);
    caja(base, {0, 0, 0}, {c.ancho + 0.12f, 0.3f, c.fondo + 0.12f});
    Parte& pared = m.parte("pared", c.pared);
    float alto = c.alto;
    if (c.dos_pisos) {
        // The storeys meet at half of alto. For casa_2 (alto 2.9) the stone goes from 0.3 to 1.45
        // and the plaster from 1.45 to 2.9; the beam, from 1.37 to 1.53 and 0.06 wider than the
        // upper storey, covers the joint.
        const float abajo = c.alto * 0.5f;
        caja(m.parte("piedra", PIEDRA), {0, 0.3f, 0}, {c.ancho, abajo - 0.3f, c.fondo});
        caja(pared, {0, abajo, 0}, {c.ancho + 0.3f, c.alto - abajo, c.fondo + 0.3f});
        caja(m.parte("vigas", MADERA_OSC), {0, abajo - 0.08f, 0}, {c.ancho + 0.36f, 0.16f, c.fondo + 0.36f});
    } else {
        caja(pared, {0, 0.3f, 0}, {c.ancho, alto - 0.3f, c.fondo});
    }
    // Framing, windows, roof and chimney must use these two. With c.ancho and c.fondo they would
    // sit 0.15 inside the jutting storey, and the windows would vanish in the wall.
    const float ancho_arriba = c.dos_pisos ? c.ancho + 0.3f : c.ancho;
    const float fondo_arriba = c.dos_pisos ? c.fondo + 0.3f : c.fondo;
    if (c.entramado) {
        Parte& v = m.parte("vigas", MADERA_OSC);
        // The timbers start where the plastered wall does: at the upper storey's floor, or on the
        // plinth of a house with a single storey.
        const float y0 = c.dos_pisos ? c.alto * 0.5f : 0.3f;
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f})
                caja(v, {sx * ancho_arriba, y0, sz * fondo_arriba}, {0.14f, c.alto - y0, 0.14f});
        // Front and back get a top rail, a rail at 45 % of the framed height and a middle post;
        // the ends get the top rail alone. The rails run 0.02 past the wall's corners, which keeps
        // their ends hidden inside the corner posts of 0.14.
        for (float sz : {-0.5f, 0.5f}) {
            caja(v, {0, c.alto - 0.1f, sz * fondo_arriba}, {ancho_arriba + 0.04f, 0.12f, 0.1f});
            caja(v, {0, y0 + (c.alto - y0) * 0.45f, sz * fondo_arriba}, {ancho_arriba + 0.04f, 0.1f, 0.1f});
            caja(v, {0, y0, sz * fondo_arriba}, {0.12f, c.alto - y0, 0.1f});
        }
        for (float sx : {-0.5f, 0.5f}) caja(v, {sx * ancho_arriba, c.alto - 0.1f, 0}, {0.1f, 0.12f, fondo_arriba + 0.04f});
    }
    Parte& ve = m.parte("ventanas", VENTANA);
    // A temporary Casa hands over the upper footprint. In a house of two storeys the sill at 0.72
    // of alto puts the windows upstairs (2.09 for 2.9) and the ground floor has none; with one
    // storey 0.55 of alto gives 1.16 for 2.1.
    ventanas(ve, {ancho_arriba, fondo_arriba, c.alto, 0, c.pared, c.tejado, false, false, false, false},
             c.dos_pisos ? c.alto * 0.72f : c.alto * 0.55f);
    // The door on the +z side, with a step.
    Parte& pu = m.parte("puerta", MADERA);
    // The door lies on the ground floor's wall, so it uses c.fondo even under a jutting storey.
    // Without an upper storey it moves a little to the left: in a house 2.6 wide it spans -0.44 to
    // 0.18, clear of the windows, which begin 0.57 from the middle.
    caja(pu, {c.dos_pisos ? 0.0f : -c.ancho * 0.05f, 0.25f, c.fondo * 0.5f}, {0.62f, 1.3f, 0.08f});
    caja(m.parte("zocalo", PIEDRA_OSC), {0, 0, c.fondo * 0.5f + 0.25f}, {0.9f, 0.2f, 0.4f});
    Parte& t = m.parte("tejado", c.tejado);
    if (c.punta)
        tejado_punta(t, {0, c.alto, 0}, ancho_arriba, fondo_arriba, c.techo, 0.25f);
    else
        tejado(t, {0, c.alto, 0}, ancho_arriba, fondo_arriba, c.techo, 0.28f);
    if (c.chimenea) {
        Parte& ch = m.parte("chimenea", LADRILLO);
        // Starting at the eaves with a height of techo + 0.5, the chimney always ends 0.5 above
        // the roof's top, whatever the pitch: in casa_1 at 2.4 + 2.0 = 4.4, over a ridge at 3.9.
        caja(ch, {ancho_arriba * 0.28f, c.alto, -fondo_arriba * 0.2f}, {0.36f, c.techo + 0.5f, 0.36f}, 0,
             d.entre(0.9f, 1.05f));
    }
}

// ------------------------------------------------------------------ street things

void farol(ModeloGen& m, Dado&, float alto, bool hierro) {
    Parte& poste = m.parte(hierro ? "hierro" : "poste", hierro ? HIERRO : MADERA_OSC);
    caja(poste, {0, 0, 0}, {0.3f, 0.15f, 0.3f});
    // Everything but the foot is measured down from alto. At 2.4 the post ends at 2.0, the lamp
    // fills 2.0 to 2.3 and the cap reaches 2.5, so the whole stands 0.1 higher than alto. The
    // height must be well over 0.55 or no post is left.
    columna(poste, {0, 0.15f, 0}, alto - 0.55f, 0.07f, 0.05f, 6);
    caja(poste, {0, alto - 0.45f, 0}, {0.34f, 0.05f, 0.34f});
    columna(poste, {0, alto - 0.1f, 0}, 0.2f, 0.22f, 0.0f, 4);
    Parte& luz = m.parte("luz", LUZ, 0.3f);
    caja(luz, {0, alto - 0.4f, 0}, {0.24f, 0.3f, 0.24f}, 0, 1.2f);
}

void barril(ModeloGen& m, Dado&) {
    Parte& p = m.parte("madera", MADERA_CLARA);
    // Two mirrored halves meet at the widest radius, 0.33, which makes the belly.
    columna(p, {0, 0, 0}, 0.4f, 0.28f, 0.33f, 10);
    columna(p, {0, 0.4f, 0}, 0.4f, 0.33f, 0.28f, 10);
    Parte& z = m.parte("aros", HIERRO);
    // The staves' radius is about 0.29 to 0.30 at both hoops, so an inner radius of 0.29 leaves no
    // visible gap and the outer 0.315 stands slightly proud.
    anillo(z, {0, 0.12f, 0}, 0.29f, 0.315f, 0.06f, 10);
    anillo(z, {0, 0.66f, 0}, 0.29f, 0.315f, 0.06f, 10);
}

void cajon(ModeloGen& m, Dado& d, float lado, bool marco_oscuro) {
    Parte& p = m.parte("tablas", MADERA_CLARA);
    caja(p, {0, 0, 0}, {lado, lado, lado}, 0, d.entre(0.95f, 1.05f));
    Parte& f = m.parte("marco", marco_oscuro ? MADERA_OSC : MADERA);
    const float e = lado * 0.12f;
    // The extra 0.02 brings the outer face of each corner post to lado / 2 + 0.01, for any lado,
    // and the posts are 0.01 taller too. Without it the frame and the planks would share their
    // planes and flicker.
    for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) caja(f, {sx * (lado - e + 0.02f), 0, sz * (lado - e + 0.02f)}, {e, lado + 0.01f, e});
    caja(f, {0, lado * 0.45f, lado * 0.5f}, {lado, e * 0.8f, 0.03f});
    caja(f, {0, lado * 0.45f, -lado * 0.5f}, {lado, e * 0.8f, 0.03f});
}

void cofre(ModeloGen& m, Dado&) {
    Parte& p = m.parte("madera", MADERA);
    caja(p, {0, 0, 0}, {0.8f, 0.42f, 0.5f});
    caja(p, {0, 0.42f, 0}, {0.82f, 0.16f, 0.52f}, 0, 1.1f);
    Parte& o = m.parte("herrajes", ORO, 0.4f);
    // The straps are a little deeper and taller than chest and lid together (0.54 against 0.52,
    // 0.6 against 0.58), so one box wraps front, top and back.
    for (float x : {-0.3f, 0.3f}) caja(o, {x, 0, 0}, {0.06f, 0.6f, 0.54f});
    caja(o, {0, 0.3f, 0.26f}, {0.12f, 0.14f, 0.04f});
}

// A market stall; from afar (`lejos`) each awning stripe is one slab and the
// goods one box.
void puesto(ModeloGen& m, Dado& d, vec4 tela_a, vec4 tela_b, float ancho, bool techo_plano, bool lejos = false) {
    Parte& p = m.parte("madera", MADERA);
    const float fondo = 1.3f;
    for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) caja(p, {sx * (ancho - 0.1f), 0, sz * (fondo - 0.1f)}, {0.1f, 2.1f, 0.1f});
    caja(p, {0, 0.8f, 0.25f}, {ancho, 0.12f, fondo * 0.55f}, 0, 1.05f);
    caja(p, {0, 0, 0.25f}, {ancho - 0.1f, 0.8f, 0.08f}, 0, 0.85f);
    // Striped awning sloping to the front.
    const int franjas = static_cast<int>(ancho / 0.3f);
    // The stripes are as many as whole 0.3 fit in the width and are then stretched to fill it: a
    // stall 2.0 wide gets 6 stripes of 0.333, the first centred at -0.833. Below 0.3 there would
    // be no awning at all, and no division by zero, since the loop does not run.
    for (int i = 0; i < franjas; ++i) {
        Parte& t = m.parte(i % 2 ? "tela_b" : "tela_a", i % 2 ? tela_b : tela_a, 0.95f, true);
        const float x = -ancho * 0.5f + (static_cast<float>(i) + 0.5f) * ancho / static_cast<float>(franjas);
        // The flat roof is tested first, so a flat stall has the same awning near and far and only
        // its goods are simplified.
        if (techo_plano) {
            caja(t, {x, 2.1f, 0}, {ancho / static_cast<float>(franjas), 0.06f, fondo + 0.2f});
        } else if (lejos) {
            // One box from 2.0 to 2.3 stands in for the four steps, which go from 2.36 at the back
            // down to 1.94 at the front over about the same depth.
            caja(t, {x, 2.0f, -0.05f}, {ancho / static_cast<float>(franjas), 0.3f, 1.5f});
        } else {
            // Each step lies 0.12 lower and 0.38 further forward. As a slab is 0.4 deep,
            // neighbours overlap by 0.02 when seen from above and no light falls between them.
            for (int k = 0; k < 4; ++k)
                caja(t, {x, 2.3f - 0.12f * static_cast<float>(k), -0.55f + 0.38f * static_cast<float>(k)},
                     {ancho / static_cast<float>(franjas), 0.06f, 0.4f});
        }
    }
    // Goods on the counter.
    Parte& g = m.parte("mercancia", TELA_OCRE);
    if (lejos) caja(g, {0, 0.86f, 0.3f}, {ancho * 0.75f, 0.2f, 0.22f});
    // The far stall runs this loop zero times, as its box already stands for the goods. Near, five
    // balls go from -0.35 to 0.33 of the width, just inside the counter's ends.
    for (int i = 0; i < (lejos ? 0 : 5); ++i)
        decorado::bola(g, d, {-ancho * 0.35f + ancho * 0.17f * static_cast<float>(i), 1.0f, 0.3f}, vec3(0.11f), 0, 0.1f);
    Parte& c = m.parte("cajas", MADERA_CLARA);
    caja(c, {ancho * 0.3f, 0, -0.3f}, {0.45f, 0.45f, 0.45f});
}

// The town's water has to lie between floor and lip: 0.64 in the pool, between 0.3 and 0.72, and
// 1.735 in the basin, between 1.63 and 1.77. The basin has only 0.035 to spare, so a small change
// of these heights already drowns the rim or dries the bowl.
void fuente(ModeloGen& m, Dado& d) {
    Parte& p = m.parte("piedra", PIEDRA_CLARA);
    // The floor's radius is 0.02 larger than the inner radius of the rim, so its edge is buried in
    // the stone; the basin's floor does the same with 0.66 against 0.64.
    disco(p, {0, 0.3f, 0}, 1.32f, 24);                       // the pool's floor
    anillo(p, {0, 0, 0}, 1.3f, 1.52f, 0.72f, 24);           // the pool's rim
    caja(p, {0, 0, 0}, {3.3f, 0.06f, 3.3f}, 0, 0.8f);        // the paving around it
    Parte& o = m.parte("columna", PIEDRA);
    columna(o, {0, 0.3f, 0}, 1.3f, 0.26f, 0.18f, 10);
    columna(o, {0, 1.55f, 0}, 0.08f, 0.2f, 0.62f, 16);     // under the basin
    anillo(o, {0, 1.55f, 0}, 0.64f, 0.8f, 0.22f, 16);      // the basin's rim
    disco(o, {0, 1.63f, 0}, 0.66f, 16);                     // the basin's floor
    columna(o, {0, 1.63f, 0}, 0.55f, 0.09f, 0.06f, 8);     // the spout
    decorado::bola(o, d, {0, 2.24f, 0}, vec3(0.09f), 1, 0.02f);
}

void fogata(ModeloGen& m, Dado& d) {
    Parte& p = m.parte("piedras", PIEDRA_OSC);
    for (int i = 0; i < 9; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / 9.0f;
        decorado::bola(p, d, {std::cos(a) * 0.45f, 0.06f, std::sin(a) * 0.45f}, {0.13f, 0.09f, 0.12f}, 0, 0.15f);
    }
    Parte& l = m.parte("lenos", MADERA_OSC);
    for (int i = 0; i < 4; ++i) {
        // The logs start on a circle of 0.3 and their last vector points back across the middle
        // and up, so the four lean against each other over the fire.
        const float a = PI / 2 * static_cast<float>(i) + 0.4f;
        decorado::tronco(l, d, {std::cos(a) * 0.3f, 0.02f, std::sin(a) * 0.3f}, 0.02f, 0.05f, 0.04f, 5,
                         {-std::cos(a) * 0.5f, 0.3f, -std::sin(a) * 0.5f});
    }
    Parte& f = m.parte("fuego", FUEGO, 0.3f);
    decorado::cono(f, d, {0, 0.05f, 0}, 0.22f, 0.7f, 6, 0.05f);
    decorado::cono(m.parte("llama", LUZ, 0.3f), d, {0.05f, 0.05f, 0.02f}, 0.12f, 0.45f, 5, 0.05f);
}

void maceta(ModeloGen& m, Dado& d) {
    Parte& p = m.parte("barro", TEJA);
    columna(p, {0, 0, 0}, 0.5f, 0.2f, 0.3f, 10);
    anillo(p, {0, 0.45f, 0}, 0.26f, 0.34f, 0.08f, 10);
    // The soil lies 0.05 under the lip (0.45 + 0.08 = 0.53), and its radius of 0.27 passes the
    // ring's inner 0.26 to close the edge.
    disco(m.parte("tierra", MADERA_OSC), {0, 0.48f, 0}, 0.27f, 10);
    Parte& h = m.parte("hojas", HOJAS, 0.85f);
    decorado::bola(h, d, {0, 0.75f, 0}, vec3(0.32f, 0.3f, 0.32f), 1, 0.2f);
    decorado::bola(h, d, {0.12f, 0.95f, 0.05f}, vec3(0.18f), 0, 0.2f);
}

void mesa(ModeloGen& m, Dado& d) {
    Parte& p = m.parte("madera", MADERA);
    caja(p, {0, 0.7f, 0}, {1.3f, 0.08f, 0.75f}, 0, 1.05f);
    for (float sx : {-0.55f, 0.55f})
        for (float sz : {-0.3f, 0.3f}) caja(p, {sx, 0, sz}, {0.08f, 0.7f, 0.08f});
    Parte& c = m.parte("cosas", TELA_OCRE);
    decorado::bola(c, d, {-0.3f, 0.85f, 0.1f}, vec3(0.1f), 0, 0.1f);
    // The table's top surface is at 0.7 + 0.08 = 0.78, where the jug and the book rest.
    columna(m.parte("jarra", TEJA), {0.25f, 0.78f, -0.1f}, 0.25f, 0.09f, 0.07f, 8);
    caja(m.parte("libro", TELA_ROJA), {0.0f, 0.78f, -0.15f}, {0.22f, 0.06f, 0.3f}, 0.3f);
}

void banqueta(ModeloGen& m, Dado&) {
    Parte& p = m.parte("madera", MADERA_CLARA);
    caja(p, {0, 0.4f, 0}, {1.3f, 0.07f, 0.38f}, 0, 1.05f);
    for (float sx : {-0.5f, 0.5f}) caja(m.parte("patas", PIEDRA), {sx, 0, 0}, {0.14f, 0.4f, 0.34f});
}

void estatua(ModeloGen& m, Dado& d) {
    Parte& b = m.parte("pedestal", PIEDRA);
    caja(b, {0, 0, 0}, {1.0f, 0.25f, 1.0f});
    caja(b, {0, 0.25f, 0}, {0.8f, 0.45f, 0.8f}, 0, 1.05f);
    Parte& f = m.parte("bronce", {0.42f, 0.50f, 0.42f, 1}, 0.5f);
    // A robed figure with a raised arm.
    columna(f, {0, 0.7f, 0}, 1.0f, 0.32f, 0.2f, 10);
    // The pieces stack from the pedestal's top: 0.25 + 0.45 = 0.7, the robe to 1.7, the chest to
    // 2.05. The head, centred at 2.2 with a half height of 0.18, dips to 2.02 and so joins without
    // a neck.
    columna(f, {0, 1.7f, 0}, 0.35f, 0.2f, 0.24f, 10);
    decorado::bola(f, d, {0, 2.2f, 0}, vec3(0.15f, 0.18f, 0.15f), 1, 0.02f);
    decorado::tronco(f, d, {0.2f, 1.95f, 0}, 0.05f, 0.07f, 0.05f, 6, {0.15f, 0.4f, 0.05f});
    decorado::tronco(f, d, {-0.2f, 1.95f, 0}, 0.05f, 0.07f, 0.05f, 6, {-0.1f, -0.45f, 0.1f});
}

void busto(ModeloGen& m, Dado& d) {
    Parte& b = m.parte("pedestal", PIEDRA_CLARA);
    columna(b, {0, 0, 0}, 0.15f, 0.3f, 0.28f, 8);
    columna(b, {0, 0.15f, 0}, 0.9f, 0.17f, 0.15f, 8);
    caja(b, {0, 1.05f, 0}, {0.4f, 0.08f, 0.4f});
    Parte& f = m.parte("marmol", {0.90f, 0.88f, 0.84f, 1}, 0.4f);
    // The shoulders sink into the slab, whose top is at 1.13, and the head's lower end at 1.39
    // sinks into the shoulders, which end at 1.41; the overlaps keep the balls from floating.
    decorado::bola(f, d, {0, 1.25f, 0}, vec3(0.26f, 0.16f, 0.16f), 1, 0.02f);
    decorado::bola(f, d, {0, 1.55f, 0}, vec3(0.13f, 0.16f, 0.14f), 1, 0.02f);
}

void porton(ModeloGen& m, Dado& d) {
    Parte& p = m.parte("piedra", PIEDRA);
    for (float x : {-1.15f, 1.15f}) caja(p, {x, 0, 0}, {0.5f, 3.0f, 0.6f}, 0, d.entre(0.92f, 1.05f));
    caja(p, {0, 2.7f, 0}, {2.9f, 0.5f, 0.65f}, 0, 1.05f);
    Parte& h = m.parte("hojas", MADERA);
    // The leaves go from 0.02 to 0.90 on each side: they touch the pillars' inner faces (1.15 -
    // 0.25) and leave a seam of 0.04 in the middle.
    for (float x : {-0.46f, 0.46f}) caja(h, {x, 0, 0}, {0.88f, 2.6f, 0.1f});
    Parte& z = m.parte("herrajes", HIERRO);
    for (float y : {0.6f, 1.9f}) caja(z, {0, y, 0.06f}, {1.8f, 0.08f, 0.03f});
}

void pozo(ModeloGen& m, Dado&) {
    Parte& p = m.parte("piedra", PIEDRA);
    anillo(p, {0, 0, 0}, 0.55f, 0.78f, 0.8f, 14);
    disco(m.parte("agua", {0.10f, 0.22f, 0.30f, 1}, 0.1f), {0, 0.4f, 0}, 0.56f, 14);
    Parte& w = m.parte("madera", MADERA);
    // The posts stand on the well's ring, within its width of 0.55 to 0.78, and end at 2.1, inside
    // the roof that begins at 2.05.
    for (float x : {-0.7f, 0.7f}) caja(w, {x, 0.8f, 0}, {0.12f, 1.3f, 0.12f});
    caja(w, {0, 1.75f, 0}, {1.5f, 0.08f, 0.08f});
    tejado(m.parte("tejado", TEJA_OSC), {0, 2.05f, 0}, 1.5f, 1.1f, 0.45f, 0.15f, 0.06f);
    columna(m.parte("balde", MADERA_CLARA), {0, 1.2f, 0}, 0.22f, 0.12f, 0.14f, 8);
}

void carro(ModeloGen& m, Dado& d, bool grande) {
    // The wheel's radius r is also the height of its axle and of the bed's underside, so the
    // wheels touch y = 0 at either size and everything loaded on the cart is measured from r.
    const float largo = grande ? 2.2f : 1.5f, ancho = grande ? 1.3f : 0.9f, r = grande ? 0.42f : 0.35f;
    Parte& p = m.parte("madera", MADERA_CLARA);
    caja(p, {0, r, 0}, {ancho, 0.1f, largo}, 0, 1.05f);
    for (float sx : {-0.5f, 0.5f}) caja(p, {sx * ancho, r + 0.1f, 0}, {0.06f, 0.35f, largo});
    caja(p, {0, r + 0.1f, largo * 0.5f}, {ancho, 0.35f, 0.06f});
    caja(p, {0, r + 0.1f, -largo * 0.5f}, {ancho, 0.35f, 0.06f});
    // The shafts.
    for (float sx : {-0.3f, 0.3f}) caja(m.parte("varas", MADERA_OSC), {sx * ancho, r, largo * 0.5f + 0.5f}, {0.07f, 0.07f, 1.0f});
    Parte& ru = m.parte("ruedas", MADERA_OSC);
    // The large cart has two axles, at 0.704 before and behind the middle; the small one has a
    // single axle at its centre.
    const std::vector<float> ejes = grande ? std::vector<float>{-largo * 0.32f, largo * 0.32f} : std::vector<float>{0.0f};
    for (float z : ejes)
        for (float sx : {-0.5f, 0.5f}) rueda(ru, {sx * (ancho + 0.12f), r, z}, r, 0.08f, 12);
    if (grande) {
        Parte& t = m.parte("lona", TELA_CLARA, 0.95f, true);
        for (int i = 0; i < 7; ++i) {
            // Seven slats at steps of 30° follow half an ellipse, as wide as the cart and 0.7
            // high. It springs from r + 0.45, the upper edge of the side boards (r + 0.1 + 0.35).
            const float a = PI * static_cast<float>(i) / 6.0f;
            caja(t, {std::cos(a) * ancho * 0.5f, r + 0.45f + std::sin(a) * 0.7f, 0}, {0.28f, 0.05f, largo * 0.85f}, 0);
        }
    } else {
        Parte& c = m.parte("carga", TELA_OCRE);
        decorado::bola(c, d, {0, r + 0.35f, 0.2f}, vec3(0.3f, 0.22f, 0.3f), 1, 0.15f);
        caja(m.parte("cajas", MADERA), {0.1f, r + 0.1f, -0.35f}, {0.4f, 0.4f, 0.4f}, 0.3f);
    }
}

void taller(ModeloGen& m, Dado& d) {
    Parte& w = m.parte("madera", MADERA);
    caja(w, {0, 0.8f, -0.2f}, {1.8f, 0.1f, 0.7f});
    for (float sx : {-0.8f, 0.8f}) caja(w, {sx, 0, -0.2f}, {0.1f, 0.8f, 0.6f});
    for (float sx : {-1.0f, 1.0f}) caja(w, {sx, 0, -0.7f}, {0.12f, 2.2f, 0.12f});
    tejado_punta(m.parte("tejado", TEJA_OSC), {0, 2.2f, -0.3f}, 2.2f, 1.2f, 0.35f, 0.1f);
    Parte& h = m.parte("yunque", HIERRO, 0.4f);
    caja(h, {0.7f, 0, 0.6f}, {0.35f, 0.5f, 0.3f});
    caja(h, {0.7f, 0.5f, 0.6f}, {0.6f, 0.18f, 0.24f});
    // The stump is wider than the anvil's foot and encloses it up to 0.32, so the foot shows only
    // above that.
    caja(m.parte("tronco", MADERA_OSC), {0.7f, 0, 0.6f}, {0.45f, 0.32f, 0.45f});
    decorado::cono(m.parte("brasas", FUEGO, 0.3f), d, {-0.5f, 0.9f, -0.2f}, 0.2f, 0.2f, 6, 0.03f);
}

struct Receta {
    // The name is the key that hacer_ciudad looks up and also the seed of the recipe's dice, so
    // renaming a model changes its random details.
    const char* nombre;
    std::function<void(ModeloGen&, Dado&)> hacer;
};

// The far versions that are not the model itself made one part.
const std::vector<Receta>& RECETAS_LEJOS() {
    // Each entry repeats the name, cloths, width and roof of its twin in RECETAS, and a change
    // there must be made here too or the stall changes shape or colour with distance. A model not
    // listed here uses its near recipe for the far version.
    static const std::vector<Receta> r = {
        {"muro", muro_lejos},
        {"puesto", [](ModeloGen& m, Dado& d) { puesto(m, d, TELA_ROJA, TELA_CLARA, 2.0f, false, true); }},
        {"sfc_puesto_a", [](ModeloGen& m, Dado& d) { puesto(m, d, TELA_AZUL, TELA_CLARA, 2.1f, false, true); }},
        {"sfc_puesto_b", [](ModeloGen& m, Dado& d) { puesto(m, d, TELA_VERDE, TELA_OCRE, 1.8f, true, true); }},
        {"sfc_puesto_c", [](ModeloGen& m, Dado& d) { puesto(m, d, TELA_ROJA, TELA_OCRE, 2.4f, false, true); }},
    };
    return r;
}

// Every part's triangles in the first part (their colours are the vertices').
void en_una_parte(ModeloGen& m) {
    // A model with a single part is already one draw and stays as it is, its doble_cara flag
    // included.
    if (m.partes.size() < 2) return;
    Parte& una = m.partes.front();
    // Positions, normals and colours run in parallel, so all three must be appended for each part;
    // a new array per vertex in Parte would have to be added here. Starting at 1 keeps the first
    // part from being appended to itself.
    for (std::size_t i = 1; i < m.partes.size(); ++i) {
        const Parte& p = m.partes[i];
        una.posiciones.insert(una.posiciones.end(), p.posiciones.begin(), p.posiciones.end());
        una.normales.insert(una.normales.end(), p.normales.begin(), p.normales.end());
        una.colores.insert(una.colores.end(), p.colores.begin(), p.colores.end());
    }
    // The flag holds for a whole part, so the merged part can have only one value, and cloth loses
    // any setting of its own.
    una.doble_cara = false;
    m.partes.resize(1);
}

const std::vector<Receta>& RECETAS() {
    // Looked up by name, so the order of the entries is free. The numbers of a house follow the
    // fields of Casa: casa_2 is 2.5 wide, 2.5 deep, 2.9 to the eaves with a roof of 1.2, and has
    // framing and two storeys but neither chimney nor hipped roof.
    static const std::vector<Receta> r = {
        {"muro", muro},
        {"torre", torre},
        {"casa_0", [](ModeloGen& m, Dado& d) { casa(m, d, {2.6f, 2.4f, 2.1f, 1.2f, REVOQUE, TEJA, false, false, false, false}); }},
        {"casa_1", [](ModeloGen& m, Dado& d) { casa(m, d, {2.8f, 2.2f, 2.4f, 1.5f, MADERA_CLARA, PAJA, false, false, true, false}); }},
        {"casa_2", [](ModeloGen& m, Dado& d) { casa(m, d, {2.5f, 2.5f, 2.9f, 1.2f, REVOQUE, PIZARRA, true, true, false, false}); }},
        {"farol", [](ModeloGen& m, Dado& d) { farol(m, d, 2.4f, false); }},
        {"barril", barril},
        {"cajon", [](ModeloGen& m, Dado& d) { cajon(m, d, 0.7f, false); }},
        {"puesto", [](ModeloGen& m, Dado& d) { puesto(m, d, TELA_ROJA, TELA_CLARA, 2.0f, false); }},
        {"fuente", fuente},
        {"ph_cajon", [](ModeloGen& m, Dado& d) { cajon(m, d, 0.6f, true); }},
        {"ph_cajon_2", cofre},
        {"ph_farol", [](ModeloGen& m, Dado& d) { farol(m, d, 1.8f, true); }},
        {"ph_fogata", fogata},
        {"ph_maceta", maceta},
        {"ph_mesa", mesa},
        {"ph_banqueta", banqueta},
        {"ph_estatua", estatua},
        {"ph_busto", busto},
        {"ph_porton", porton},
        {"sfc_casa_a", [](ModeloGen& m, Dado& d) { casa(m, d, {2.6f, 2.4f, 2.5f, 1.4f, REVOQUE, TEJA, true, false, true, false}); }},
        {"sfc_casa_b", [](ModeloGen& m, Dado& d) { casa(m, d, {2.7f, 2.3f, 2.0f, 1.1f, REVOQUE_ROSA, TEJA_OSC, false, false, false, true}); }},
        {"sfc_casa_d", [](ModeloGen& m, Dado& d) { casa(m, d, {2.5f, 2.5f, 2.9f, 1.4f, REVOQUE, PIZARRA, true, true, true, false}); }},
        {"sfc_casa_e", [](ModeloGen& m, Dado& d) { casa(m, d, {2.4f, 2.4f, 3.6f, 1.6f, REVOQUE_AZUL, PIZARRA, true, true, false, true}); }},
        {"sfc_casa_f", [](ModeloGen& m, Dado& d) { casa(m, d, {2.8f, 2.2f, 2.6f, 1.5f, MADERA_CLARA, TEJA, false, false, true, false}); }},
        {"sfc_casa_g", [](ModeloGen& m, Dado& d) { casa(m, d, {2.6f, 2.6f, 1.7f, 1.0f, PIEDRA_CLARA, PAJA, false, false, false, true}); }},
        {"sfc_torre_b", torre_homenaje},
        {"sfc_torre_c", torre_alta},
        {"sfc_puesto_a", [](ModeloGen& m, Dado& d) { puesto(m, d, TELA_AZUL, TELA_CLARA, 2.1f, false); }},
        {"sfc_puesto_b", [](ModeloGen& m, Dado& d) { puesto(m, d, TELA_VERDE, TELA_OCRE, 1.8f, true); }},
        {"sfc_puesto_c", [](ModeloGen& m, Dado& d) { puesto(m, d, TELA_ROJA, TELA_OCRE, 2.4f, false); }},
        {"sfc_pozo", pozo},
        {"sfc_carro", [](ModeloGen& m, Dado& d) { carro(m, d, false); }},
        {"sfc_carreta", [](ModeloGen& m, Dado& d) { carro(m, d, true); }},
        {"sfc_taller", taller},
    };
    return r;
}

vec4 lineal(vec4 c) {
    // The sRGB curve: a straight line near black, a power above it. PIEDRA's red of 0.56 becomes
    // about 0.27. Alpha is not a colour and passes unchanged.
    auto l = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return {l(c.r), l(c.g), l(c.b), c.a};
}

std::uint32_t semilla(std::string_view s) {
    // The 32-bit FNV-1a hash, whose product is meant to wrap. It gives the same seed for a name on
    // every run and platform, which std::hash does not promise; the cast keeps bytes above 127
    // from being sign-extended.
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

bool escribir_pieza(const Contexto& c, const std::string& nombre, const Receta& r, bool una_parte) {
    ModeloGen m;
    m.nombre = nombre;
    m.uv_caja = true;
    // Seeded from the recipe's name and not from the file's, so "torre_alta"-like variants aside,
    // a model and its "_lod" begin with the same dice and a shared recipe yields the same shapes.
    // A separate far recipe makes other draws: muro_lejos skips those of the blocks, so its
    // merlons get other tones.
    Dado d(semilla(r.nombre));
    r.hacer(m, d);
    // The palette above is written as seen on screen (sRGB); models carry linear colours.
    for (Parte& p : m.partes) {
        // The part's own colour and those of its vertices are both in sRGB at this point and both
        // need the conversion, once each, before the model is exported.
        p.color = lineal(p.color);
        for (glm::vec4& col : p.colores) col = lineal(col);
    }
    if (una_parte) en_una_parte(m);
    return escribir(c, "models/" + m.nombre + ".glb", decorado::a_glb(m));
}

// Goes through the names the town's plan asks for, finds each one's recipe and writes a near and a
// far file. A failure does not stop the run, so one pass reports every missing recipe, and the
// result is false if anything failed.
bool hacer_ciudad(const Contexto& c) {
    bool ok = true;
    for (std::string_view nombre : velmora::PlanoCiudad::MODELOS()) {
        const Receta* r = nullptr;
        // The comparison is by text. The pointer stays valid because the table is a static built
        // once; a recipe whose name the plan does not list is simply never made.
        for (const Receta& x : RECETAS())
            if (nombre == x.nombre) r = &x;
        if (!r) {
            motor::error("[generador] la ciudad no sabe hacer " + std::string(nombre));
            ok = false;
            continue;
        }
        const Receta* lejos = r;
        for (const Receta& x : RECETAS_LEJOS())
            if (nombre == x.nombre) lejos = &x;
        // The call stands to the left of &&, so the file is still written when an earlier one has
        // failed; with ok first, the rest would be skipped.
        ok = escribir_pieza(c, std::string(nombre), *r, false) && ok;
        ok = escribir_pieza(c, std::string(nombre) + "_lod", *lejos, true) && ok;
    }
    return ok;
}

}  // namespace

// Nothing else here calls hacer_ciudad; the generator reaches it through this registration.
GEN_FAMILIA("ciudad", hacer_ciudad);

}  // namespace gen::ciudad
