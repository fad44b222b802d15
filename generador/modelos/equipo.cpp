// Family "modelos_equipo": weapons and shields by kind and tier, wings, and
// the free models hung on bones (class kit pieces, accessories, hairstyles
// of the whole-model styles).
//
// Held items are built with their length along +y and their grip at the
// origin; a bow's limbs run along y with its string at x = 0 and its belly
// towards +x (the figure finds the grip from the vertices); a shield faces
// -z; fist weapons run along the knuckles (y) with their blades along +z.
// Wings sit on the back (the "alas" fit) spreading along ±x, up and back
// (-z in the bone's frame). Kit pieces and hairstyles are in metres in the
// figure's own axes from their bone; accessories are modelled at unit head
// radius around the head's middle.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "generador/modelos/catalogo.h"
#include "generador/modelos/color.h"
#include "generador/modelos/comun.h"
#include "generador/modelos/sdf.h"

namespace gen::modelos {

namespace {

constexpr float PI = 3.14159265f;

// Working set for one model. The constructor registers seven materials in the scene e and keeps
// their indices, the builders add solids to c that refer to those indices, and fin turns c into a
// mesh inside e. An index is valid only for the scene of its own Pieza.
struct Pieza {
    EscenaGlb e;
    Cuerpo c;
    int metal, adorno, cuero, madera, magia, tela, pelo;
    // Only metal, adorno and magia vary by caller, which is how tier and name colour an item;
    // leather, wood, cloth and hair are fixed.
    explicit Pieza(glm::vec4 metal_c = hex("#a8adb5"), glm::vec4 adorno_c = hex("#d8a840"), glm::vec4 magia_c = hex("#60c0ff")) {
        metal = e.material("metal", metal_c, 0.8f, 0.35f);
        adorno = e.material("metal_adorno", adorno_c, 0.9f, 0.3f);
        cuero = e.material("cuero", hex("#5a3a22"), 0.0f, 0.75f);
        madera = e.material("madera", hex("#7a5230"), 0.0f, 0.8f);
        magia = e.material("magia", magia_c, 0.0f, 0.3f);
        // Doubling the colour pushes bright channels past 1, so a channel of 1.0 emits 2.0. The
        // material must already be registered, since its index is used to reach it.
        e.materiales[static_cast<std::size_t>(magia)].emision = glm::vec3(magia_c) * 2.0f;
        tela = e.material("acc_tela", hex("#d8d0c0"), 0.0f, 0.9f);
        pelo = e.material("acc_pelo", hex("#d0c0a0"), 0.0f, 0.5f);
    }
    // Finishes the Pieza: e is moved out, so add nothing through it afterwards. The move is
    // spelled out because e is a member, which a plain return would copy. paso is the desired grid
    // step; the 6000 limit can make a large piece come out coarser.
    EscenaGlb fin(float paso, const std::string& nombre = "Pieza") {
        OpcionesMalla o;
        o.paso = paso;
        o.escala_uv = 4.0f;
        e.mallas.push_back(mallar_con_tope(c, nombre, o, 6000));
        // Materials nothing uses are left out of the file's surfaces anyway.
        return std::move(e);
    }
};

// Materials and sizes by tier: iron, then steel with gold, then glowing runes.
struct Grado {
    float t;  // 0..1
    glm::vec4 metal, adorno, magia;
    bool runas;
};
// Maps a tier to a growth factor and to colour bands 1 to 4, 5 to 8 and 9 upward. Tier 6 gives t =
// 5/11, about 0.45, the middle colours and no runes. The name affects only magia, so two items of
// one tier can differ in glow.
Grado grado(int tier, std::string_view nombre) {
    Grado g;
    // Tier 1 maps to 0 and tier 12 to 1. The clamp also absorbs tier 0, which arma passes when a
    // name has no digits, and stops growth above 12.
    g.t = std::clamp((static_cast<float>(tier) - 1.0f) / 11.0f, 0.0f, 1.0f);
    g.metal = tier <= 4 ? hex("#8a8c90") : tier <= 8 ? hex("#c8ccd4") : hex("#e8ecf4");
    g.adorno = tier <= 4 ? hex("#6a4a2a") : tier <= 8 ? hex("#d8a840") : hex("#f0d070");
    const float h = azar_nombre(nombre, 7);
    g.magia = h < 0.33f ? hex("#60c0ff") : h < 0.66f ? hex("#ff7040") : hex("#b070ff");
    g.runas = tier >= 9;
    return g;
}

EscenaGlb espada(int tier, float largo, bool ancha, std::string_view n) {
    const Grado g = grado(tier, n);
    Pieza p(g.metal, g.adorno, g.magia);
    // A tier 7 sword with largo 0.75 and ancha set has t = 6/11, so L is about 0.811 and w about
    // 0.058.
    const float L = largo * (1.0f + 0.15f * g.t), w = (ancha ? 0.05f : 0.032f) * (1.0f + 0.3f * g.t);
    p.c.capsula({0, -0.1f, 0}, {0, 0.09f, 0}, 0.017f, 0.017f, 0, p.cuero, 0.005f);
    p.c.elipsoide({0, -0.12f, 0}, glm::vec3(0.026f), 0, p.adorno, 0.005f);
    p.c.caja({0, 0.1f, 0}, {0.09f + 0.05f * g.t, 0.014f, 0.02f}, 0.008f, 0, p.adorno, 0.006f);
    // Centred at 0.1 + L/2 with half length L/2, the blade runs from the guard at y = 0.1 to 0.1 +
    // L, where the tapered tip starts. Change these together or a gap opens.
    p.c.caja({0, 0.1f + L * 0.5f, 0}, {w, L * 0.5f, 0.008f}, 0.004f, 0, p.metal, 0.004f);
    p.c.capsula({0, 0.1f + L, 0}, {0, 0.14f + L, 0}, 0.011f, 0.002f, 0, p.metal, 0.01f);
    // The strip is 0.0095 deep to each side against 0.008 for the blade, so it shows on both
    // faces.
    if (g.runas) p.c.caja({0, 0.1f + L * 0.45f, 0}, {w * 0.3f, L * 0.35f, 0.0095f}, 0.002f, 0, p.magia, 0.001f).sobre = 0.002f;
    if (tier >= 5) p.c.elipsoide({0, 0.1f, -0.015f}, glm::vec3(0.016f), 0, p.magia, 0.002f).sobre = 0.004f;
    return p.fin(0.0065f);
}

EscenaGlb hacha(int tier, float largo, bool doble, std::string_view n) {
    const Grado g = grado(tier, n);
    Pieza p(g.metal, g.adorno, g.magia);
    p.c.capsula({0, -0.25f, 0}, {0, largo, 0}, 0.02f, 0.018f, 0, p.madera, 0.005f);
    // The negative side is skipped for a single axe, so its blade always points to +x. The rune
    // below is placed at +x for the same reason.
    for (float sx : {-1.0f, 1.0f}) {
        if (!doble && sx < 0.0f) continue;
        p.c.caja({sx * 0.1f, largo - 0.08f, 0}, {0.09f, 0.1f + 0.03f * g.t, 0.01f}, 0.01f, 0, p.metal, 0.02f);
        p.c.elipsoide({sx * 0.18f, largo - 0.08f, 0}, {0.03f, 0.15f + 0.03f * g.t, 0.012f}, 0, p.metal, 0.03f);
    }
    p.c.capsula({0, largo - 0.14f, 0}, {0, largo + 0.03f, 0}, 0.03f, 0.03f, 0, p.adorno, 0.005f);
    if (g.runas) p.c.elipsoide({0.12f, largo - 0.08f, 0}, {0.035f, 0.05f, 0.013f}, 0, p.magia, 0.002f).sobre = 0.003f;
    return p.fin(0.008f);
}

EscenaGlb baston(int tier, float largo, bool cetro, std::string_view n) {
    const Grado g = grado(tier, n);
    Pieza p(g.metal, g.adorno, g.magia);
    // The shaft starts further below the grip for a staff than for a sceptre, while largo sets
    // only the part above the origin.
    const float base = cetro ? -0.15f : -0.75f;
    p.c.capsula({0, base, 0}, {0, largo, 0}, 0.018f, 0.022f, 0, cetro ? p.adorno : p.madera, 0.005f);
    // The orb's lowest point is 0.2 r above the shaft's end, at most 0.015 when r is 0.075. The
    // shaft's rounded end of radius 0.022 reaches past that, so the two stay joined at each tier.
    const float r = 0.045f + 0.03f * g.t;
    p.c.elipsoide({0, largo + r * 1.2f, 0}, glm::vec3(r), 0, p.magia, 0.005f);
    // Three prongs below tier 5 and four from there on. The count here and the divisor of the
    // angle must agree, or the prongs stop being evenly spaced around the orb.
    for (int i = 0; i < (tier >= 5 ? 4 : 3); ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / (tier >= 5 ? 4.0f : 3.0f);
        const glm::vec3 d(std::cos(a), 0, std::sin(a));
        p.c.capsula({0, largo - 0.02f, 0}, glm::vec3(0, largo + r * 2.0f, 0) + d * r * 1.2f, 0.01f, 0.005f, 0, p.adorno, 0.01f);
    }
    if (cetro) p.c.elipsoide({0, largo - 0.04f, 0}, {0.05f, 0.02f, 0.05f}, 0, p.adorno, 0.01f);
    return p.fin(0.007f);
}

EscenaGlb arco(int tier, std::string_view n) {
    const Grado g = grado(tier, n);
    Pieza p(g.metal, g.adorno, g.magia);
    const float h = 0.55f + 0.1f * g.t, panza = 0.16f;
    glm::vec3 previo(0, -h, 0);
    for (int i = 1; i <= 10; ++i) {
        const float y = -h + 2.0f * h * static_cast<float>(i) / 10.0f;
        // A parabola that is 0 at y = -h and y = h and equals panza at y = 0, so both tips meet
        // the string at x = 0 and the middle meets the leather grip at x = 0.16. previo starts on
        // the lower tip so that the ten segments join up.
        const glm::vec3 q(panza * (1.0f - (y / h) * (y / h)), y, 0);
        p.c.capsula(previo, q, 0.016f, 0.016f, 0, tier >= 5 ? p.adorno : p.madera, 0.006f);
        previo = q;
    }
    p.c.capsula({panza, -0.07f, 0}, {panza, 0.07f, 0}, 0.022f, 0.022f, 0, p.cuero, 0.006f);
    p.c.capsula({0, -h, 0}, {0, h, 0}, 0.003f, 0.003f, 0, p.tela, 0.0f);
    // The runes use the limb's own parabola to sit on it. At tier 12, h is 0.65 and y = 0.3 gives
    // x of about 0.126.
    if (g.runas)
        for (float y : {-0.3f, 0.3f}) p.c.elipsoide({panza * (1.0f - y * y / (h * h)), y, 0}, glm::vec3(0.02f), 0, p.magia, 0.002f).sobre = 0.004f;
    return p.fin(0.006f);
}

EscenaGlb libro(int tier, std::string_view n) {
    const Grado g = grado(tier, n);
    Pieza p(g.metal, g.adorno, g.magia);
    p.c.caja({0.0f, 0.0f, 0.0f}, {0.1f, 0.13f, 0.03f}, 0.008f, 0, p.cuero, 0.005f);
    // Shifted by 0.008, the page block reaches x = 0.103, past the cover's 0.1, but stops at
    // -0.087 on the other side. The pages thus show along +x while -x stays closed like a spine.
    p.c.caja({0.008f, 0.0f, 0.0f}, {0.095f, 0.125f, 0.024f}, 0.002f, 0, p.tela, 0.002f).sobre = 0.002f;
    for (float sy : {-1.0f, 1.0f})
        p.c.caja({0.08f, sy * 0.11f, 0.0f}, {0.025f, 0.025f, 0.033f}, 0.004f, 0, p.adorno, 0.003f).sobre = 0.003f;
    p.c.elipsoide({0.0f, 0.0f, -0.032f}, glm::vec3(0.025f + 0.01f * g.t), 0, p.magia, 0.003f).sobre = 0.004f;
    return p.fin(0.005f);
}

EscenaGlb garras(int tier, std::string_view n) {
    const Grado g = grado(tier, n);
    Pieza p(g.metal, g.adorno, g.magia);
    p.c.caja({0, 0, 0}, {0.02f, 0.05f, 0.03f}, 0.01f, 0, p.cuero, 0.005f);
    // Three blades side by side along the knuckles. The factor 1.2 spreads the tips from 0.035 to
    // 0.042, so they fan slightly.
    for (float y : {-0.035f, 0.0f, 0.035f}) {
        p.c.capsula({0, y, 0.02f}, {0.0f, y * 1.2f, 0.16f + 0.05f * g.t}, 0.009f, 0.001f, 0, p.metal, 0.004f);
    }
    p.c.caja({0, 0, 0.025f}, {0.022f, 0.055f, 0.008f}, 0.004f, 0, p.adorno, 0.004f);
    if (g.runas) p.c.elipsoide({0.02f, 0, 0}, glm::vec3(0.014f), 0, p.magia, 0.002f).sobre = 0.004f;
    return p.fin(0.005f);
}

EscenaGlb lanza(std::string_view n) {
    // A lance has no tier of its own; 4 is the last tier of the iron band and gives t = 3/11 with
    // no runes.
    const Grado g = grado(4, n);
    Pieza p(g.metal, g.adorno, g.magia);
    p.c.capsula({0, -1.0f, 0}, {0, 1.1f, 0}, 0.018f, 0.016f, 0, p.madera, 0.005f);
    p.c.elipsoide({0, 1.25f, 0}, {0.04f, 0.16f, 0.01f}, 0, p.metal, 0.01f);
    p.c.elipsoide({0, 1.1f, 0}, {0.025f, 0.02f, 0.025f}, 0, p.adorno, 0.01f);
    return p.fin(0.009f);
}

EscenaGlb escudo(int tier, std::string_view n) {
    const Grado g = grado(tier, n);
    Pieza p(g.metal, g.adorno, g.magia);
    // The remainder picks the outline, so the shape cycles as tiers rise: 3, 6, 9 and 12 are
    // kites, 1, 4, 7 and 10 round, 2, 5, 8 and 11 rectangular.
    const bool cometa = tier % 3 == 0, redondo = tier % 3 == 1;
    const float s = 1.0f + 0.12f * g.t;
    if (redondo) {
        p.c.elipsoide({0, 0, 0}, glm::vec3(0.3f, 0.3f, 0.03f) * s, 0, tier <= 3 ? p.madera : p.metal, 0.01f);
        p.c.elipsoide({0, 0, -0.03f}, glm::vec3(0.07f, 0.07f, 0.03f) * s, 0, p.adorno, 0.01f);
    } else if (cometa) {
        p.c.elipsoide({0, 0.06f, 0}, glm::vec3(0.26f, 0.3f, 0.03f) * s, 0, p.metal, 0.02f);
        p.c.capsula({0, 0.0f, 0}, {0, -0.42f * s, 0}, 0.18f * s, 0.02f, 0, p.metal, 0.05f);
        p.c.capsula({0, 0.3f * s, -0.03f}, {0, -0.35f * s, -0.03f}, 0.02f, 0.02f, 0, p.adorno, 0.01f).sobre = 0.004f;
    } else {
        p.c.caja({0, 0, 0}, glm::vec3(0.24f, 0.32f, 0.025f) * s, 0.03f, 0, p.metal, 0.01f);
        p.c.caja({0, 0, -0.02f}, glm::vec3(0.2f, 0.28f, 0.012f) * s, 0.02f, 0, p.tela, 0.005f).sobre = 0.003f;
    }
    if (g.runas) p.c.elipsoide({0, 0.05f, -0.04f * s}, glm::vec3(0.05f, 0.05f, 0.02f), 0, p.magia, 0.005f).sobre = 0.006f;
    // The grip bar is on the +z side, behind the face, whose decoration lies towards -z.
    p.c.capsula({-0.06f, 0, 0.04f}, {0.06f, 0, 0.04f}, 0.012f, 0.012f, 0, p.cuero, 0.01f);
    return p.fin(0.008f);
}

// A thin sheet as plain triangles (not a distance solid: a sheet thinner than
// the grid would break into blobs): rows of points, each row the same count,
// joined cell by cell; normals across the sheet, UVs by row and column.
void lamina(MallaGlb& m, int material, const std::vector<std::vector<glm::vec3>>& filas) {
    // The column count comes from the first row alone, so each row must hold at least that many
    // points.
    const std::size_t nf = filas.size(), nc = nf ? filas[0].size() : 0;
    // Fewer than two rows or columns make no cell. Leaving early keeps m unchanged and also avoids
    // dividing by zero in the UVs.
    if (nf < 2 || nc < 2) return;
    // Vertices already in the mesh shift the new indices, which is how many feathers or panels
    // share one MallaGlb.
    const auto base = static_cast<std::uint32_t>(m.posiciones.size());
    for (std::size_t f = 0; f < nf; ++f)
        for (std::size_t k = 0; k < nc; ++k) {
            // The clamped neighbours give a difference across two cells inside the sheet and
            // across one cell at its borders, so no index runs outside the rows.
            const glm::vec3 df = filas[std::min(f + 1, nf - 1)][k] - filas[f > 0 ? f - 1 : 0][k];
            const glm::vec3 dc = filas[f][std::min(k + 1, nc - 1)] - filas[f][k > 0 ? k - 1 : 0];
            glm::vec3 n = glm::cross(dc, df);
            // Where points coincide the cross product vanishes and normalising it would give
            // invalid numbers. This happens at a feather's tip, where the width falls to zero, and
            // the fixed -z normal is used there.
            n = glm::length(n) > 1e-9f ? glm::normalize(n) : glm::vec3(0, 0, -1);
            m.posiciones.push_back(filas[f][k]);
            m.normales.push_back(n);
            m.uv.emplace_back(static_cast<float>(k) / static_cast<float>(nc - 1), static_cast<float>(f) / static_cast<float>(nf - 1));
        }
    SuperficieGlb* s = nullptr;
    for (auto& x : m.superficies)
        if (x.material == material) s = &x;
    if (!s) {
        // The pointer is taken after the push_back because growing the vector may move its
        // elements. The list does not grow again before the indices are written.
        m.superficies.push_back({material, {}});
        s = &m.superficies.back();
    }
    for (std::size_t f = 0; f + 1 < nf; ++f)
        for (std::size_t k = 0; k + 1 < nc; ++k) {
            // With base 0 and three columns, the cell at row 1, column 0 has corners a = 3, b = 4,
            // c = 6 and d = 7, giving triangles 3, 6, 4 and 4, 6, 7.
            const auto a = base + static_cast<std::uint32_t>(f * nc + k), b = a + 1, c = a + static_cast<std::uint32_t>(nc), d = c + 1;
            s->indices.insert(s->indices.end(), {a, c, b, b, c, d});
        }
}

// One feather or leaf: a tapered vane from its root along `dir`, `ancho` wide
// across `lado`, its middle raised along `arriba` so it curves.
void pluma(MallaGlb& m, int material, glm::vec3 raiz, glm::vec3 dir, glm::vec3 lado, float largo, float ancho, glm::vec3 arriba,
           bool hoja) {
    std::vector<std::vector<glm::vec3>> filas;
    for (int i = 0; i <= 5; ++i) {
        // A feather starts at 0.55 of its width, is down to about 0.70 at t = 0.8 and closes at
        // the tip. A leaf starts at about 0.25, peaks near t = 0.46 and closes too. The max guards
        // the square root against a slightly negative value from rounding.
        const float t = static_cast<float>(i) / 5.0f;
        // A feather is broad to near its tip and rounds off; a leaf swells in the middle.
        const float w = ancho * (hoja ? std::sin(PI * (0.08f + 0.92f * t)) : std::min(1.0f, 0.55f + 1.5f * t) * std::sqrt(std::max(0.0f, 1.0f - t * t * t)));
        const glm::vec3 c = raiz + dir * (largo * t) + arriba * (0.04f * largo * t * (1.0f - t));
        // Three points per row: both edges and a middle raised in proportion to the width, so the
        // vane is creased and the crease flattens out as it narrows.
        filas.push_back({c - lado * (0.5f * w), c + arriba * (0.06f * w), c + lado * (0.5f * w)});
    }
    lamina(m, material, filas);
}

// Wings: the arm bones as capsules; feathers (or leaves) as overlapping vanes
// in two rows, or a membrane stretched between finger bones with a scalloped
// trailing edge; crystal and blade wings as shards.
EscenaGlb ala(std::string_view n) {
    const float h = azar_nombre(n, 3);
    const bool hoja = n.find("hoja") != std::string_view::npos;
    // The name's substrings choose the build. plumas is tested first further down, so a name that
    // matches both lists gets feathers, and a name that matches neither gets a membrane.
    const bool plumas = n.find("pluma") != std::string_view::npos || n.find("angel") != std::string_view::npos ||
                        n.find("aguila") != std::string_view::npos || n.find("hada") != std::string_view::npos || hoja ||
                        n.find("colores") != std::string_view::npos;
    const bool cristal = n.find("cristal") != std::string_view::npos || n.find("cuchillas") != std::string_view::npos ||
                         n.find("mecha") != std::string_view::npos;
    // The first match wins, so the order matters: a mecha wing counts as cristal but takes its red
    // before the pale blue is reached. Names that match nothing get a light tint varied by h.
    glm::vec4 color = n.find("demonio") != std::string_view::npos || n.find("cuero") != std::string_view::npos ? hex("#4a1a2a")
                      : n.find("oscuro") != std::string_view::npos ? hex("#2a2030")
                      : n.find("dragon") != std::string_view::npos ? hex("#e06080")
                      : n.find("mecha") != std::string_view::npos ? hex("#c03030")
                      : hoja ? hex("#4aa040")
                      : cristal ? hex("#a0d8ff")
                      : n.find("aguila") != std::string_view::npos ? hex("#7a5a3a")
                      : glm::vec4(0.8f + 0.2f * h, 0.8f, 0.9f - 0.3f * h, 1.0f);
    Pieza p(hex("#c8ccd4"), hex("#e0c060"), color);
    // Crystal wings reuse magia, which was given this colour in the constructor, and so they glow.
    // The other kinds get a plain material.
    const int mat = cristal ? p.magia : p.e.material("ala", color, 0.0f, 0.6f);
    p.e.materiales[static_cast<std::size_t>(mat)].doble_cara = true;
    // Coverts a shade darker than the flight feathers, so the rows read apart.
    const int mat2 = plumas ? p.e.material("ala_cubierta", color * glm::vec4(0.82f, 0.82f, 0.82f, 1.0f), 0.0f, 0.65f) : mat;
    p.e.materiales[static_cast<std::size_t>(mat2)].doble_cara = true;
    MallaGlb hojas;
    hojas.nombre = plumas ? "Plumas" : "Membrana";
    const glm::vec3 atras(0, 0, -1);  // the wings' back face
    for (float sx : {-1.0f, 1.0f}) {
        const glm::vec3 a0(sx * 0.06f, 0.05f, 0.0f), a1(sx * 0.45f, 0.4f, -0.1f), a2(sx * 0.95f, 0.55f, -0.2f);
        // Walks the bent arm from a0 at t = 0 through the wrist a1 at t = 0.45 to the tip a2 at t
        // = 1. For example, 0.725 lies halfway between a1 and a2.
        auto brazo = [&](float t) { return t < 0.45f ? glm::mix(a0, a1, t / 0.45f) : glm::mix(a1, a2, (t - 0.45f) / 0.55f); };
        p.c.capsula(a0, a1, 0.025f, 0.02f, 0, plumas ? mat2 : p.adorno, 0.01f);
        p.c.capsula(a1, a2, 0.02f, 0.01f, 0, plumas ? mat2 : p.adorno, 0.01f);
        if (plumas) {
            // Flight feathers fan from pointing down by the body to pointing out at the tip.
            const int N = hoja ? 7 : 10;
            for (int fila = 0; fila < 2; ++fila)
                for (int i = 0; i < N; ++i) {
                    // The second row is shifted by half a step so its vanes cover the gaps of the
                    // first. Its last t passes 1, with ten feathers 9.5/9 or about 1.06, which is
                    // why the root below is clamped to the arm's end.
                    const float t = (static_cast<float>(i) + (fila ? 0.5f : 0.0f)) / static_cast<float>(N - 1);
                    const float ang = glm::radians(8.0f + 70.0f * t * t);
                    const glm::vec3 dir = glm::normalize(glm::vec3(sx * std::sin(ang), -std::cos(ang), -0.12f));
                    // Multiplying by sx mirrors the sideways direction, so that left and right
                    // wings are reflections of each other.
                    const glm::vec3 lado = glm::normalize(glm::cross(dir, atras)) * sx;
                    const float largo = (hoja ? 0.55f : 0.42f + 0.38f * t) * (fila ? 0.55f : 1.0f);
                    const float ancho = (hoja ? 0.28f : 0.16f) * (fila ? 1.1f : 1.0f);
                    const glm::vec3 raiz = brazo(0.12f + 0.88f * std::min(t, 1.0f)) + atras * (fila ? -0.012f : 0.0f);
                    pluma(hojas, fila ? mat2 : mat, raiz, dir, lado, largo, ancho, atras * (fila ? -1.0f : 1.0f), hoja);
                }
        } else if (cristal) {
            for (int i = 0; i < 5; ++i) {
                const float t = static_cast<float>(i) / 4.0f;
                const glm::vec3 raiz = glm::mix(a0, a2, 0.2f + 0.8f * t);
                // Shards drop 0.75 at the inner end and 0.45 at the tip, and lean outward more as
                // t grows. They are solids in p.c, so hojas stays empty for this kind.
                const glm::vec3 punta = raiz + glm::vec3(sx * (0.05f + 0.15f * t), -0.45f - 0.3f * (1.0f - t) * (1.0f - t), -0.1f);
                p.c.capsula(raiz, punta, 0.05f, 0.004f, 0, mat, 0.02f);
            }
        } else {
            // Finger bones from the wrist, and the skin stretched between them.
            const int N = 4;
            std::vector<glm::vec3> raices, puntas;
            // raices and puntas are filled in pairs and must keep equal length. This first pair is
            // the inner edge beside the body; four fingers and a short closing pair at a2 follow,
            // making six pairs and five panels.
            raices.push_back(a0 + glm::vec3(0, -0.05f, 0));
            puntas.push_back(a0 + glm::vec3(sx * 0.05f, -0.5f, -0.04f));
            for (int i = 0; i < N; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(N - 1);
                const glm::vec3 raiz = glm::mix(a1, a2, 0.3f * t) + glm::vec3(0, 0, 0);
                const float ang = glm::radians(15.0f + 62.0f * t);
                const glm::vec3 punta = raiz + glm::vec3(sx * std::sin(ang), -std::cos(ang), -0.08f) * (0.75f - 0.12f * t);
                p.c.capsula(raiz, punta, 0.014f, 0.005f, 0, p.adorno, 0.005f);
                raices.push_back(raiz);
                puntas.push_back(punta);
            }
            raices.push_back(a2);
            puntas.push_back(a2 + glm::vec3(sx * 0.02f, -0.03f, 0));
            for (std::size_t k = 0; k + 1 < raices.size(); ++k) {
                std::vector<std::vector<glm::vec3>> filas;
                for (int i = 0; i <= 4; ++i) {
                    const float t = static_cast<float>(i) / 4.0f;
                    const glm::vec3 l0 = glm::mix(raices[k], puntas[k], t), l1 = glm::mix(raices[k + 1], puntas[k + 1], t);
                    // The trailing edge between two fingers curves in toward the arm.
                    const glm::vec3 mr = glm::mix(raices[k], raices[k + 1], 0.5f);
                    // The middle of the trailing edge is drawn 28 percent of the way back towards
                    // the roots, which forms the scallop.
                    const glm::vec3 mp = glm::mix(mr, glm::mix(puntas[k], puntas[k + 1], 0.5f), 0.72f);
                    const glm::vec3 mid = glm::mix(mr, mp, t) + atras * (0.03f * std::sin(PI * t));
                    // A panel's last column lies on the same finger line as the next panel's
                    // first, so neighbouring panels meet without a gap.
                    filas.push_back({l0, glm::mix(l0, mid, 0.6f), mid, glm::mix(l1, mid, 0.6f), l1});
                }
                lamina(hojas, mat, filas);
            }
        }
    }
    // fin has moved the scene out of p, so the sheet mesh goes into the returned e. Its material
    // indices still fit, because they were registered in that same scene.
    EscenaGlb e = p.fin(0.014f);
    if (!hojas.posiciones.empty()) e.mallas.push_back(std::move(hojas));
    return e;
}

// Free pieces: kit pieces (metres from their bone), accessories (unit head), hairstyles.
EscenaGlb colgado(std::string_view n) {
    Pieza p;
    auto& c = p.c;
    if (n == "kit_capa") {
        c.caja({0, -0.35f, 0.17f}, {0.23f, 0.5f, 0.012f}, 0.01f, 0, p.tela, 0.01f, glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0)));
        c.capsula({-0.2f, 0.13f, 0.08f}, {0.2f, 0.13f, 0.08f}, 0.03f, 0.03f, 0, p.tela, 0.03f);
        c.elipsoide({-0.16f, 0.14f, -0.04f}, glm::vec3(0.025f), 0, p.adorno, 0.005f);
        c.elipsoide({0.16f, 0.14f, -0.04f}, glm::vec3(0.025f), 0, p.adorno, 0.005f);
    } else if (n == "kit_tunica") {
        // The cap on triangles coarsens this large piece's grid to over 2 cm:
        // its wall is kept thicker than two steps, and waist and hem are cut flat, or
        // the thin cloth falls between the samples and comes out full of holes.
        c.capsula({0, 0.05f, 0}, {0, -0.45f, 0}, 0.2f, 0.3f, 0, p.tela, 0.05f);
        // The cavity extends past both planned cuts, so waist and hem come out open instead of
        // capped.
        c.capsula({0, 0.1f, 0}, {0, -0.62f, 0}, 0.14f, 0.23f, 0, p.tela, 0.01f).resta = true;
        // This box spans y from -1.05 to -0.55 and cuts the hem at -0.55; the next one spans 0.12
        // to 0.62 and cuts the waist at 0.12.
        c.caja({0, -0.8f, 0}, {0.4f, 0.25f, 0.4f}, 0.0f, 0, p.tela, 0.01f).resta = true;
        c.caja({0, 0.37f, 0}, {0.4f, 0.25f, 0.4f}, 0.0f, 0, p.tela, 0.01f).resta = true;
    } else if (n == "kit_faja") {
        c.elipsoide({0, 0.08f, 0}, {0.175f, 0.05f, 0.135f}, 0, p.tela, 0.01f);
        // The subtracted shape is narrower but taller than the sash, so it breaks through top and
        // bottom and leaves an open ring with a wall of 0.02. The headband, crown and halo are
        // hollowed in the same way.
        c.elipsoide({0, 0.08f, 0}, {0.155f, 0.07f, 0.115f}, 0, p.tela, 0.01f).resta = true;
        c.capsula({0.1f, 0.06f, -0.12f}, {0.14f, -0.2f, -0.13f}, 0.03f, 0.02f, 0, p.tela, 0.02f);
    } else if (n == "kit_carcaj") {
        c.capsula({0.08f, -0.2f, 0.17f}, {-0.1f, 0.2f, 0.17f}, 0.05f, 0.055f, 0, p.cuero, 0.01f);
        for (float dx : {-0.02f, 0.0f, 0.02f})
            c.capsula({-0.1f + dx, 0.2f, 0.17f}, {-0.14f + dx, 0.32f, 0.17f}, 0.01f, 0.006f, 0, p.tela, 0.005f);
        c.capsula({-0.15f, 0.15f, -0.05f}, {0.15f, -0.15f, 0.13f}, 0.01f, 0.01f, 0, p.cuero, 0.01f);
    } else if (n == "kit_libro") {
        c.caja({0.2f, -0.05f, 0.0f}, {0.03f, 0.11f, 0.08f}, 0.008f, 0, p.cuero, 0.005f);
        c.elipsoide({0.235f, -0.05f, 0.0f}, glm::vec3(0.02f), 0, p.magia, 0.002f).sobre = 0.004f;
    } else if (n == "kit_mandil") {
        c.caja({0, -0.22f, -0.13f}, {0.13f, 0.24f, 0.01f}, 0.01f, 0, p.tela, 0.01f, glm::angleAxis(glm::radians(-6.0f), glm::vec3(1, 0, 0)));
    } else if (n == "acc_vincha") {
        c.elipsoide({0, 0.15f, 0}, {1.03f, 0.16f, 1.03f}, 0, p.tela, 0.03f);
        c.elipsoide({0, 0.15f, 0}, {0.95f, 0.3f, 0.95f}, 0, p.tela, 0.03f).resta = true;
    } else if (n == "acc_panuelo") {
        c.elipsoide({0, 0.3f, 0}, {0.62f, 0.3f, 0.62f}, 0, p.tela, 0.05f);
        c.elipsoide({0, 0.3f, 0}, {0.5f, 0.5f, 0.5f}, 0, p.tela, 0.05f).resta = true;
        c.capsula({0, 0.15f, -0.5f}, {0, -0.35f, -0.55f}, 0.2f, 0.02f, 0, p.tela, 0.1f);
    } else if (n == "acc_hombrera") {
        c.elipsoide({0, 0.2f, 0}, {0.7f, 0.45f, 0.7f}, 0, p.metal, 0.05f);
        c.elipsoide({0, 0.55f, 0}, {0.45f, 0.15f, 0.45f}, 0, p.adorno, 0.05f);
        for (float a : {0.0f, 2.1f, 4.2f}) c.capsula({0.3f * std::cos(a), 0.5f, 0.3f * std::sin(a)}, {0.35f * std::cos(a), 0.95f, 0.35f * std::sin(a)}, 0.1f, 0.01f, 0, p.metal, 0.05f);
    } else if (n == "acc_corona") {
        c.elipsoide({0, 0.55f, 0}, {0.88f, 0.16f, 0.88f}, 0, p.adorno, 0.03f);
        c.elipsoide({0, 0.55f, 0}, {0.8f, 0.3f, 0.8f}, 0, p.adorno, 0.03f).resta = true;
        for (int i = 0; i < 8; ++i) {
            const float a = 2.0f * PI * static_cast<float>(i) / 8.0f;
            c.capsula({0.84f * std::cos(a), 0.6f, 0.84f * std::sin(a)}, {0.86f * std::cos(a), 0.95f, 0.86f * std::sin(a)}, 0.1f, 0.02f, 0, p.adorno, 0.03f);
        }
        c.elipsoide({0, 0.6f, -0.87f}, glm::vec3(0.1f), 0, p.magia, 0.01f).sobre = 0.05f;
    } else if (n == "acc_cuernos") {
        for (float sx : {-1.0f, 1.0f}) {
            c.capsula({sx * 0.6f, 0.3f, -0.1f}, {sx * 1.0f, 0.7f, 0.0f}, 0.22f, 0.14f, 0, p.madera, 0.05f);
            c.capsula({sx * 1.0f, 0.7f, 0.0f}, {sx * 1.05f, 1.3f, 0.3f}, 0.14f, 0.02f, 0, p.madera, 0.05f);
        }
    } else if (n == "acc_halo") {
        c.elipsoide({0, 1.5f, 0}, {0.85f, 0.08f, 0.85f}, 0, p.magia, 0.02f);
        c.elipsoide({0, 1.5f, 0}, {0.72f, 0.2f, 0.72f}, 0, p.magia, 0.02f).resta = true;
    } else if (n == "pei_cola") {
        c.capsula({0, 0.14f, 0.1f}, {0, -0.16f, 0.14f}, 0.035f, 0.016f, 0, p.pelo, 0.03f);
        c.elipsoide({0, 0.14f, 0.1f}, glm::vec3(0.03f), 0, p.pelo, 0.02f);
    } else if (n == "pei_rodete") {
        c.elipsoide({0, 0.2f, 0.08f}, glm::vec3(0.05f), 0, p.pelo, 0.02f);
    } else if (n == "pei_trenza") {
        for (int i = 0; i < 7; ++i) c.elipsoide({0, 0.12f - 0.06f * static_cast<float>(i), 0.11f + 0.008f * static_cast<float>(i)}, glm::vec3(0.028f - 0.002f * static_cast<float>(i)), 0, p.pelo, 0.015f);
    } else if (n == "pei_colitas") {
        for (float sx : {-1.0f, 1.0f}) c.capsula({sx * 0.09f, 0.15f, 0.04f}, {sx * 0.15f, -0.05f, 0.07f}, 0.03f, 0.012f, 0, p.pelo, 0.02f);
    } else if (n == "pei_cresta") {
        c.caja({0, 0.22f, 0.01f}, {0.015f, 0.04f, 0.1f}, 0.01f, 0, p.pelo, 0.02f);
    } else {
        // A name with no branch still yields a valid model, a small ball of cloth, so a missing
        // piece shows up as a blob and not as a failure.
        c.elipsoide({0, 0, 0}, glm::vec3(0.05f), 0, p.tela, 0.01f);
    }
    // Accessories are modelled on a head of radius 1 and not in metres, so they need a far larger
    // step than the other pieces.
    const bool cabeza = n.starts_with("acc_");
    return p.fin(cabeza ? 0.06f : 0.01f);
}

EscenaGlb arma(const std::string& n) {
    // Tiered files wp_<kind>_<tier>, generic models arma_<kind>.
    if (n.starts_with("wp_")) {
        const std::string tipo = n.substr(3, 2);
        // The six characters skipped are the prefix, the kind and both underscores: wp_sw_07 gives
        // kind sw and tier 7. A wp_ name therefore needs at least six characters. Text that is not
        // a number gives tier 0.
        const int tier = std::atoi(n.c_str() + 6);
        if (tipo == "sw") return espada(tier, 0.75f, tier >= 7, n);
        if (tipo == "st") return baston(tier, 0.8f, false, n);
        if (tipo == "sc") return baston(tier, 0.35f, true, n);
        if (tipo == "bw") return arco(tier, n);
        if (tipo == "bk") return libro(tier, n);
        if (tipo == "ft") return garras(tier, n);
        if (tipo == "sh") return escudo(tier, n);
    }
    if (n == "arma_espada") return espada(3, 0.75f, false, n);
    if (n == "arma_daga") return espada(2, 0.3f, false, n);
    if (n == "arma_espadon") return espada(6, 1.2f, true, n);
    if (n == "arma_hacha") return hacha(3, 0.5f, false, n);
    if (n == "arma_hachon") return hacha(6, 0.85f, true, n);
    if (n == "arma_baston") return baston(3, 0.8f, false, n);
    if (n == "arma_cetro") return baston(4, 0.35f, true, n);
    if (n == "arma_arco") return arco(3, n);
    if (n == "arma_libro") return libro(3, n);
    if (n == "arma_garras") return garras(3, n);
    if (n == "arma_lanza") return lanza(n);
    // Generic weapons carry a fixed tier that sets both size and colours. Here 2 also picks the
    // outline, since 2 % 3 is 2 and gives the rectangular shield.
    if (n == "arma_escudo") return escudo(2, n);
    // Catches unknown generic names as well as wp_ names whose kind matched nothing above; both
    // become a short plain sword.
    return espada(1, 0.6f, false, n);
}

bool hacer_equipo(const Contexto& c) {
    const auto& k = catalogo();
    std::vector<std::pair<std::string, int>> todo;
    for (const auto& n : k.armas) todo.emplace_back(n, 0);
    for (const auto& n : k.alas) todo.emplace_back(n, 1);
    for (const auto& n : k.colgados) todo.emplace_back(n, 2);
    return en_paralelo(static_cast<int>(todo.size()), [&](int i) {
        const auto& [n, tipo] = todo[static_cast<std::size_t>(i)];
        return escribir_modelo(c, n, tipo == 0 ? arma(n) : tipo == 1 ? ala(n) : colgado(n));
    });
}

}  // namespace

GEN_FAMILIA("modelos_equipo", hacer_equipo);

}  // namespace gen::modelos
