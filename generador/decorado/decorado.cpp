// Family "decorado": the models of the scattered vegetation and rocks
// (the kinds of the decoration's table, the themes' tree sets and the grass
// blade), each with a "_lod" low-detail version for far zones and the low
// graphics level. Low-poly, flat-shaded, one material per part (bark,
// leaves, stone, petals), and vertex colours for the recipe materials.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "generador/decorado/malla_gen.h"
#include "generador/familia.h"
#include "world/entorno/siembra.h"

namespace gen::decorado {

namespace {

constexpr float PI = 3.14159265358979f;

const glm::vec4 CORTEZA{0.20f, 0.12f, 0.06f, 1.0f};
const glm::vec4 CORTEZA_CLARA{0.72f, 0.70f, 0.64f, 1.0f};
const glm::vec4 HOJA{0.13f, 0.32f, 0.07f, 1.0f};
const glm::vec4 HOJA_OSCURA{0.07f, 0.21f, 0.05f, 1.0f};
const glm::vec4 HOJA_CLARA{0.28f, 0.40f, 0.09f, 1.0f};
const glm::vec4 PINO{0.04f, 0.16f, 0.07f, 1.0f};
const glm::vec4 NIEVE{0.85f, 0.88f, 0.92f, 1.0f};
const glm::vec4 PIEDRA{0.30f, 0.29f, 0.27f, 1.0f};
const glm::vec4 MUSGO{0.12f, 0.22f, 0.06f, 1.0f};
const glm::vec4 PASTO{0.16f, 0.38f, 0.07f, 1.0f};
// The order matters: arbusto takes entry 0 for its fruit, mata_2 takes entry 1, and flores picks
// one by its number of stems.
const glm::vec4 PETALOS[] = {{0.80f, 0.16f, 0.25f, 1.0f}, {0.90f, 0.75f, 0.15f, 1.0f}, {0.55f, 0.28f, 0.80f, 1.0f}};

// The far form gets two sides fewer, but at least the three a closed tube needs: 8 becomes 6, 4
// becomes 3.
int lados(bool lod, int cerca) { return lod ? std::max(3, cerca - 2) : cerca; }
int nivel(bool lod) { return lod ? 0 : 1; }

// The trunk ends inside the main ball, so no gap shows between them: for arbol_0 it stops at 1.3 +
// 0.525 = 1.825, just under the ball's centre at 1.93. The smaller balls round it break up the
// outline.
void copa_redonda(ModeloGen& m, Dado& d, bool lod, float alto_tronco, float radio, glm::vec4 hoja, int bolas) {
    tronco(m.parte("corteza", CORTEZA), d, {0, 0, 0}, alto_tronco + radio * 0.5f, 0.13f * radio + 0.05f,
           0.07f * radio + 0.03f, lados(lod, 6));
    Parte& h = m.parte("hojas", hoja, 0.85f);
    bola(h, d, {0, alto_tronco + radio * 0.6f, 0}, glm::vec3(radio, radio * 0.8f, radio), nivel(lod));
    for (int i = 0; i < (lod ? std::min(bolas, 2) : bolas); ++i) {
        // Divided by bolas and not by the number drawn, so the far tree's balls keep the slots of
        // the near tree's first ones.
        const float a = 2 * PI * i / bolas + d.entre(0, 0.6f);
        // Centred 0.55 · radio out, these balls reach 1.1 to 1.3 · radio from the axis and so
        // bulge out of the main one.
        const float r = radio * d.entre(0.55f, 0.75f);
        bola(h, d,
             {std::cos(a) * radio * 0.55f, alto_tronco + radio * d.entre(0.5f, 1.0f), std::sin(a) * radio * 0.55f},
             glm::vec3(r), nivel(lod));
    }
}

// A trunk under a stack of cones that get narrower and shorter toward the top. Each cone starts
// below the tip of the one beneath: with three tiers the bases are at 0.18, 0.39 and 0.59 of alto
// and the tips at 0.63, 0.79 and 0.94. The tree therefore ends a little short of alto.
void conifera(ModeloGen& m, Dado& d, bool lod, float alto, float radio, int pisos, glm::vec4 hoja, bool nieve) {
    tronco(m.parte("corteza", CORTEZA), d, {0, 0, 0}, alto * 0.3f, radio * 0.14f, radio * 0.09f, lados(lod, 5));
    Parte& h = m.parte("agujas", hoja, 0.9f);
    for (int i = 0; i < pisos; ++i) {
        // u stays below 1, as the last tier has (pisos − 1) / pisos; pisos must be above zero for
        // any needles to appear.
        const float u = static_cast<float>(i) / pisos;
        const float y = alto * (0.18f + 0.62f * u), r = radio * (1.0f - 0.65f * u);
        cono(h, d, {0, y, 0}, r, alto * (0.45f - 0.15f * u), lados(lod, 8));
        if (nieve && !lod)
            cono(m.parte("nieve", NIEVE, 0.6f), d, {0, y + alto * 0.28f - 0.15f * u, 0}, r * 0.35f, alto * 0.12f, 6);
    }
}

void arbol_0(ModeloGen& m, Dado& d, bool lod) { copa_redonda(m, d, lod, 1.3f, 1.05f, HOJA, 3); }
// Two tiers end lower than three: the far tree is about 3.29 tall and the near one 3.58.
void arbol_1(ModeloGen& m, Dado& d, bool lod) { conifera(m, d, lod, 3.8f, 1.15f, lod ? 2 : 3, PINO, false); }
void arbol_2(ModeloGen& m, Dado& d, bool lod) {
    tronco(m.parte("corteza", CORTEZA_CLARA, 0.8f), d, {0, 0, 0}, 2.4f, 0.1f, 0.06f, lados(lod, 6));
    Parte& h = m.parte("hojas", HOJA_CLARA, 0.85f);
    bola(h, d, {0, 2.7f, 0}, {0.75f, 1.15f, 0.75f}, nivel(lod));
    if (!lod) bola(h, d, {0.3f, 2.1f, 0.2f}, glm::vec3(0.45f), 1);
}

// The main ball reaches from 0.05 · radio below the ground to 1.45 · radio above it, and the side
// balls also dip under, so the bush does not float on slightly uneven ground.
void arbusto(ModeloGen& m, Dado& d, bool lod, float radio, glm::vec4 hoja, bool frutos) {
    Parte& h = m.parte("hojas", hoja, 0.85f);
    bola(h, d, {0, radio * 0.7f, 0}, glm::vec3(radio, radio * 0.75f, radio), nivel(lod), 0.18f);
    const int n = lod ? 1 : 3;
    for (int i = 0; i < n; ++i) {
        // No random draw here: the far bush's single side ball sits at 0.4 radians, where the near
        // bush has its first.
        const float a = 2 * PI * i / n + 0.4f;
        bola(h, d, {std::cos(a) * radio * 0.6f, radio * 0.5f, std::sin(a) * radio * 0.6f}, glm::vec3(radio * 0.6f),
             nivel(lod), 0.18f);
    }
    if (frutos && !lod) {
        Parte& f = m.parte("frutos", PETALOS[0], 0.5f);
        for (int i = 0; i < 9; ++i) {
            const float a = d.entre(0, 2 * PI), y = d.entre(0.35f, 1.1f) * radio;
            // Places the fruit near the surface of a round ball centred at 0.7 · radio. At y = 1.1
            // · radio the offset is 0.4, giving sqrt(1 − 0.16) · 0.95 = 0.87 · radio. The max
            // keeps the root's argument from going negative if the range of y is widened.
            const float r = radio * std::sqrt(std::max(0.0f, 1.0f - std::pow(y / radio - 0.7f, 2.0f))) * 0.95f;
            bola(f, d, {std::cos(a) * r, y, std::sin(a) * r}, glm::vec3(0.06f), 0, 0.05f);
        }
    }
}
void arbusto_0(ModeloGen& m, Dado& d, bool lod) { arbusto(m, d, lod, 0.65f, HOJA_OSCURA, false); }
void arbusto_1(ModeloGen& m, Dado& d, bool lod) { arbusto(m, d, lod, 0.45f, HOJA, true); }

void roca(ModeloGen& m, Dado& d, bool lod, int piedras, float tam, bool musgo) {
    Parte& p = m.parte("piedra", PIEDRA, 0.95f);
    for (int i = 0; i < piedras; ++i) {
        // Stone 0 is the big one in the middle. Its angle is drawn although r = 0 cancels it;
        // dropping that draw would shift the random values that follow.
        const float a = d.entre(0, 2 * PI), r = i == 0 ? 0.0f : tam * d.entre(0.5f, 0.9f);
        const float s = tam * (i == 0 ? 1.0f : d.entre(0.35f, 0.6f));
        // The centre is 0.35 · s up and the half height at least 0.55 · s, so each stone is partly
        // sunk into the ground.
        bola(p, d, {std::cos(a) * r, s * 0.35f, std::sin(a) * r},
             {s, s * d.entre(0.55f, 0.8f), s * d.entre(0.75f, 1.0f)}, nivel(lod), 0.22f);
    }
    if (musgo && !lod)
        bola(m.parte("musgo", MUSGO, 1.0f), d, {0, tam * 0.72f, 0}, {tam * 0.6f, tam * 0.12f, tam * 0.55f}, 1, 0.2f);
}
void roca_0(ModeloGen& m, Dado& d, bool lod) { roca(m, d, lod, 2, 0.75f, true); }
void roca_1(ModeloGen& m, Dado& d, bool lod) { roca(m, d, lod, 3, 0.6f, false); }
// The single far stone is the full-size one in the middle.
void roca_2(ModeloGen& m, Dado& d, bool lod) { roca(m, d, lod, lod ? 1 : 4, 0.28f, false); }

void flores(ModeloGen& m, Dado& d, bool lod, int tallos, float alto) {
    Parte& h = m.parte("hojas", HOJA, 0.85f, true);
    for (int i = 0; i < (lod ? 3 : 7); ++i) {
        const float a = 2 * PI * i / 7 + d.entre(0, 0.5f);
        hoja(h, {0, 0, 0}, {std::cos(a) * alto * 0.5f, alto * 0.55f, std::sin(a) * alto * 0.5f}, 0.12f, {0, -0.05f, 0},
             lod ? 1 : 3);
    }
    // The 3 must match the length of PETALOS; mata's five stems give 5 % 3 = 2, the last colour. p
    // is still used after the stems ask m for their own part, so a reference from parte has to
    // outlive later calls to it.
    Parte& p = m.parte("petalos", PETALOS[tallos % 3], 0.6f);
    for (int i = 0; i < tallos; ++i) {
        const float a = d.entre(0, 2 * PI), r = d.entre(0.05f, 0.3f) * alto;
        const glm::vec3 cima(std::cos(a) * r, alto * d.entre(0.75f, 1.0f), std::sin(a) * r);
        // The stem starts at 0.3 of the flower's offset and leans by the other 0.7, which brings
        // its tip right under the flower. The far form leaves the stems out and keeps the flowers.
        if (!lod)
            tronco(m.parte("tallo", HOJA_OSCURA), d, {cima.x * 0.3f, 0, cima.z * 0.3f}, cima.y, 0.015f, 0.01f, 3,
                   {cima.x * 0.7f, 0, cima.z * 0.7f});
        bola(p, d, cima, glm::vec3(0.07f, 0.045f, 0.07f), 0, 0.1f);
    }
}
// A low bush with flowers in place of fruit. The bush's main ball tops out near 0.58, so flowers
// at 0.45 to 0.6 sit about its upper part.
void mata_2(ModeloGen& m, Dado& d, bool lod) {
    arbusto(m, d, lod, 0.4f, HOJA_CLARA, false);
    Parte& p = m.parte("petalos", PETALOS[1], 0.6f);
    for (int i = 0; i < (lod ? 2 : 6); ++i) {
        const float a = d.entre(0, 2 * PI);
        bola(p, d, {std::cos(a) * 0.35f, d.entre(0.45f, 0.6f), std::sin(a) * 0.35f}, glm::vec3(0.07f), 0, 0.1f);
    }
}
void mata(ModeloGen& m, Dado& d, bool lod) { flores(m, d, lod, 5, 0.45f); }

void helecho(ModeloGen& m, Dado& d, bool lod) {
    Parte& h = m.parte("frondas", HOJA, 0.85f, true);
    const int n = lod ? 4 : 8;
    for (int i = 0; i < n; ++i) {
        // The random part, at most 0.4, is smaller than the 0.79 radians between near fronds, so
        // they spread all round and keep their order.
        const float a = 2 * PI * i / n + d.entre(0, 0.4f), largo = d.entre(0.6f, 0.85f);
        hoja(h, {0, 0.02f, 0}, {std::cos(a) * largo, 0.55f, std::sin(a) * largo}, 0.22f,
             {std::cos(a) * 0.15f, -0.35f, std::sin(a) * 0.15f}, lod ? 2 : 5);
    }
}

void rama(ModeloGen& m, Dado& d, bool lod) {
    Parte& c = m.parte("corteza", CORTEZA);
    // tronco's lean lays the branch down: it rises only 0.02 while its end moves 1.4 along x, from
    // −0.7 to 0.7.
    tronco(c, d, {-0.7f, 0.06f, 0}, 0.02f, 0.07f, 0.045f, lados(lod, 5), {1.4f, 0.0f, 0.1f});
    // This twig ends near x = 0.55, z = 0.37, where the tuft of leaves below is placed.
    if (!lod) tronco(c, d, {0.1f, 0.07f, 0.02f}, 0.05f, 0.035f, 0.02f, 4, {0.45f, 0.1f, 0.35f});
    if (!lod) bola(m.parte("hojas", HOJA_CLARA, 0.85f), d, {0.6f, 0.12f, 0.35f}, glm::vec3(0.14f), 0, 0.2f);
}

void pasto(ModeloGen& m, Dado& d, bool lod) {
    Parte& h = m.parte("pasto", PASTO, 0.9f, true);
    const int n = lod ? 3 : 6;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * PI * i / n + d.entre(0, 0.8f), r = d.entre(0.03f, 0.14f);
        // The root is a little under the ground so that no gap shows below the blade.
        const glm::vec3 base(std::cos(a) * r, -0.02f, std::sin(a) * r);
        const float alto = d.entre(0.28f, 0.5f);
        // The tip leans outward along the same angle as the root's offset, so the tuft opens from
        // its middle.
        hoja(h, base, base + glm::vec3(std::cos(a) * 0.08f, alto, std::sin(a) * 0.08f), 0.07f,
             {std::cos(a) * 0.12f, -0.06f, std::sin(a) * 0.12f}, lod ? 1 : 3);
    }
}

// The themes' tree sets: larger trees with more parts.
void roble(ModeloGen& m, Dado& d, bool lod) {
    Parte& c = m.parte("corteza", CORTEZA);
    tronco(c, d, {0, 0, 0}, 1.6f, 0.24f, 0.15f, lados(lod, 7));
    if (!lod) {
        // Both boughs leave the trunk below its top at 1.6 and rise to 2.2, inside the crown,
        // whose main ball spans about 1.6 to 3.6.
        tronco(c, d, {0, 1.3f, 0}, 0.9f, 0.09f, 0.05f, 4, {0.7f, 0, 0.2f});
        tronco(c, d, {0, 1.4f, 0}, 0.8f, 0.08f, 0.05f, 4, {-0.5f, 0, -0.4f});
    }
    Parte& h = m.parte("hojas", HOJA, 0.85f);
    bola(h, d, {0, 2.6f, 0}, {1.3f, 1.0f, 1.3f}, nivel(lod));
    for (int i = 0; i < (lod ? 2 : 5); ++i) {
        // The fixed 5 keeps the far oak's two balls at the angles of the near oak's first two.
        const float a = 2 * PI * i / 5 + 0.3f;
        bola(h, d, {std::cos(a) * 0.9f, 2.3f + d.entre(0, 0.6f), std::sin(a) * 0.9f}, glm::vec3(d.entre(0.6f, 0.8f)),
             nivel(lod));
    }
}
void arbol_b(ModeloGen& m, Dado& d, bool lod) { copa_redonda(m, d, lod, 1.6f, 1.2f, HOJA_CLARA, 4); }
void abedul(ModeloGen& m, Dado& d, bool lod) {
    Parte& c = m.parte("corteza", CORTEZA_CLARA, 0.8f);
    Parte& h = m.parte("hojas", HOJA_CLARA, 0.85f);
    // i also works as a switch: for 0 the offsets and the lean vanish and the tall trunk stands
    // upright at the origin. The second, near only, starts at (0.35, 0, 0.2) and leans 0.25, so
    // its crown is centred on its tip at (0.6, 2.3, 0.2).
    for (int i = 0; i < (lod ? 1 : 2); ++i) {
        const glm::vec3 pie(i * 0.35f, 0, i * 0.2f);
        const float alto = i == 0 ? 3.0f : 2.3f;
        tronco(c, d, pie, alto, 0.09f, 0.05f, lados(lod, 6), {i * 0.25f, 0, 0});
        bola(h, d, pie + glm::vec3(i * 0.25f, alto, 0), {0.6f, 0.95f, 0.6f}, nivel(lod));
    }
}
void pino_1(ModeloGen& m, Dado& d, bool lod) { conifera(m, d, lod, 4.8f, 1.2f, lod ? 2 : 4, PINO, false); }
// The one conifer here with snow; conifera leaves the snow out of the far form.
void arbol_a(ModeloGen& m, Dado& d, bool lod) { conifera(m, d, lod, 4.0f, 1.1f, lod ? 2 : 3, PINO, true); }
void pino_2(ModeloGen& m, Dado& d, bool lod) { conifera(m, d, lod, 5.2f, 0.85f, lod ? 3 : 5, HOJA_OSCURA, false); }

// nombre gives both the output file's name and the random seed, so renaming a recipe also changes
// its shape.
struct Receta {
    const char* nombre;
    std::function<void(ModeloGen&, Dado&, bool)> hacer;
};

// Built on the first call and shared after that. Since each recipe is seeded by its own name,
// reordering or adding entries leaves the other models as they were.
const std::vector<Receta>& RECETAS() {
    static const std::vector<Receta> r = {
        {"arbol_0", arbol_0},     {"arbol_1", arbol_1},     {"arbol_2", arbol_2},     {"arbusto_0", arbusto_0},
        {"arbusto_1", arbusto_1}, {"ph_roca_0", roca_0},    {"ph_roca_1", roca_1},    {"ph_roca_2", roca_2},
        {"ph_mata_2", mata_2},    {"ph_helecho", helecho},  {"ph_mata", mata},        {"ph_rama", rama},
        {"pasto", pasto},         {"sfa_roble", roble},     {"sfa_arbol_b", arbol_b}, {"sfa_abedul_2", abedul},
        {"sfa_pino_1", pino_1},   {"sfa_arbol_a", arbol_a}, {"sfa_pino_2", pino_2},
    };
    return r;
}

bool hacer_decorado(const Contexto& c) {
    bool ok = true;
    for (const Receta& r : RECETAS()) {
        for (bool lod : {false, true}) {
            ModeloGen m;
            m.nombre = std::string(r.nombre) + (lod ? "_lod" : "");
            // The same seed for both forms, so the far one keeps the near one's shape.
            Dado d(velmora::Siembra::sal_de(r.nombre));
            r.hacer(m, d, lod);
            // The write stands before && ok so that it runs even after an earlier failure; with ok
            // first, one failed file would skip the rest. A single failure still makes the whole
            // family return false.
            ok = escribir(c, "models/" + m.nombre + ".glb", a_glb(m)) && ok;
        }
    }
    return ok;
}

}  // namespace

GEN_FAMILIA("decorado", hacer_decorado);

}  // namespace gen::decorado
