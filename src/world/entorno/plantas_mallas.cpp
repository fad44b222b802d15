// The 13 looks of the gathering plants (part of Plantas): parts made of
// primitive spheres (8 segments, 4 rings) and cylinders (6 segments, 1
// ring), each moved, turned (about z, then x, then y) and scaled, with one
// vertex colour, into the lit or the glowing mesh.
#include <array>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "motor/escena3d/malla.h"
#include "motor/escena3d/primitivas.h"
#include "world/entorno/plantas.h"

namespace velmora {

namespace {

constexpr float PI = 3.14159265358979f;
const glm::vec3 HOJA(0.28f, 0.55f, 0.22f);

// Collects the parts of one plant into two growing vertex lists, so a whole look ends up as at
// most two meshes however many parts it has. The tier functions fill it and Plantas::malla then
// moves the lists out, so it serves for one look.
struct Mezcla {
    motor::ArreglosMalla luz, brillo;

    // Appends one part. The matrix scales first, in the part's own axes, then turns, and the
    // offset is added last, so a squashed sphere keeps its shape through the turn and off is a
    // position in plant space.
    void parte(motor::ArreglosMalla a, glm::vec3 off, glm::vec3 rot, glm::vec3 esc, glm::vec3 color, bool brilla) {
        glm::mat4 r(1.0f);
        r = glm::rotate(r, rot.y, glm::vec3(0, 1, 0));
        r = glm::rotate(r, rot.x, glm::vec3(1, 0, 0));
        r = glm::rotate(r, rot.z, glm::vec3(0, 0, 1));
        const glm::mat3 m = glm::mat3(r) * glm::mat3(glm::scale(glm::mat4(1.0f), esc));
        motor::ArreglosMalla& d = brilla ? brillo : luz;
        // Taken before the first vertex goes in: the part's own indices start at 0 and must be
        // shifted past what the list already holds. With 40 vertices present, index 3 of the new
        // part becomes 43.
        const auto base = static_cast<std::uint32_t>(d.posiciones.size());
        for (std::size_t i = 0; i < a.posiciones.size(); ++i) {
            d.posiciones.push_back(m * a.posiciones[i] + off);
            // A missing normal, or one that the scale has shrunk to nothing, becomes straight up,
            // since normalising a zero vector would give no usable direction.
            const glm::vec3 n = i < a.normales.size() ? m * a.normales[i] : glm::vec3(0, 1, 0);
            d.normales.push_back(glm::length(n) > 1e-9f ? glm::normalize(n) : glm::vec3(0, 1, 0));
            d.colores.emplace_back(color, 1.0f);
        }
        // A part without indices is taken in vertex order and gets consecutive ones, because the
        // merged list is drawn through its indices.
        if (a.indices.empty())
            for (std::size_t i = 0; i < a.posiciones.size(); ++i) d.indices.push_back(base + static_cast<std::uint32_t>(i));
        for (std::uint32_t i : a.indices) d.indices.push_back(base + i);
    }
    void esfera(float radio, float alto, glm::vec3 off, glm::vec3 color, bool brilla, glm::vec3 rot = glm::vec3(0.0f),
                glm::vec3 esc = glm::vec3(1.0f)) {
        parte(motor::primitivas::esfera(radio, alto, 8, 4), off, rot, esc, color, brilla);
    }
    void cilindro(float arriba, float abajo, float alto, glm::vec3 off, glm::vec3 color, bool brilla,
                  glm::vec3 rot = glm::vec3(0.0f)) {
        parte(motor::primitivas::cilindro(arriba, abajo, alto, 6, 1), off, rot, glm::vec3(1.0f), color, brilla);
    }
};

glm::vec3 anillo(float r, float a, float y) { return {r * std::cos(a), y, r * std::sin(a)}; }

void espigas(Mezcla& m) {  // 1
    for (int k = 0; k < 9; ++k) {
        // Steps of 2.4 radians, close to the golden angle, keep the nine stalks from lining up,
        // while k % 3 cycles the distance through 0.12, 0.17 and 0.22.
        const float a = 2.4f * static_cast<float>(k), r = 0.12f + 0.05f * static_cast<float>(k % 3);
        const glm::vec3 p = anillo(r, a, 0.0f), lean(0.18f * std::sin(a), 0.0f, 0.18f * std::cos(a));
        m.cilindro(0.014f, 0.02f, 0.8f, {p.x, 0.4f, p.z}, {0.72f, 0.7f, 0.3f}, true, lean);
        m.esfera(0.045f, 0.24f, {p.x + 0.072f * std::cos(a), 0.86f, p.z - 0.072f * std::sin(a)}, {1.0f, 0.8f, 0.3f},
                 true, lean);
    }
}

void bayas(Mezcla& m) {  // 2
    m.esfera(0.42f, 0.62f, {0, 0.28f, 0}, {0.22f, 0.42f, 0.4f}, false);
    for (int k = 0; k < 10; ++k)
        m.esfera(0.07f, 0.14f, anillo(0.34f, 2.1f * static_cast<float>(k), 0.25f + 0.2f * static_cast<float>(k % 3)),
                 {0.45f, 0.7f, 1.0f}, true);
}

void hongos(Mezcla& m) {  // 3
    for (int k = 0; k < 3; ++k) {
        // Sizes 1, 0.75 and 0.5. Heights are multiplied by s as well as widths, and the stalk is
        // raised by half its length, so the smaller ones still stand on the ground.
        const float s = 1.0f - 0.25f * static_cast<float>(k);
        const glm::vec3 p = anillo(0.22f, 2.1f * static_cast<float>(k), 0.0f);
        m.cilindro(0.05f * s, 0.07f * s, 0.4f * s, {p.x, 0.2f * s, p.z}, {0.85f, 0.82f, 0.78f}, false);
        m.esfera(0.22f * s, 0.22f * s, {p.x, 0.42f * s, p.z}, {0.65f, 0.35f, 0.95f}, true, glm::vec3(0.0f),
                 {1.0f, 0.55f, 1.0f});
    }
}

void tallos(Mezcla& m) {  // 4
    for (int k = 0; k < 6; ++k) {
        const float a = 1.05f * static_cast<float>(k);
        const glm::vec3 p = anillo(0.16f, a, 0.0f);
        for (int j = 0; j < 4; ++j) {
            const float fj = static_cast<float>(j);
            m.esfera(0.05f, 0.28f, {p.x + 0.06f * std::sin(1.3f * fj + a), 0.12f + 0.22f * fj, p.z},
                     {0.15f, 0.55f, 0.42f}, false, {0.0f, a, 0.2f});
        }
        m.esfera(0.05f, 0.1f, {p.x, 0.95f, p.z}, {0.35f, 1.0f, 0.75f}, true);
    }
}

// The petals go to the lit or the glowing mesh as petalo_brilla says, but the heart glows in
// either case, so a look with dull petals still has a glowing mesh.
void flores(Mezcla& m, glm::vec3 petalo, bool petalo_brilla) {  // 5, 7, 11
    for (int k = 0; k < 3; ++k) {
        const float fk = static_cast<float>(k), s = 0.55f + 0.12f * fk;
        const glm::vec3 p = anillo(0.2f, 2.1f * fk, 0.0f);
        m.cilindro(0.015f, 0.02f, s, {p.x, s * 0.5f, p.z}, HOJA, false);
        m.esfera(0.1f, 0.04f, {p.x + 0.06f, 0.4f * s, p.z}, HOJA, false, {0.6f, 2.1f * fk, 0.0f});
        for (int q = 0; q < 5; ++q) {
            const float b = 2 * PI * static_cast<float>(q) / 5.0f;
            m.esfera(0.07f, 0.03f, {p.x + 0.07f * std::cos(b), s, p.z + 0.07f * std::sin(b)}, petalo, petalo_brilla,
                     {0.4f * std::cos(b), 0.0f, 0.4f * std::sin(b)});
        }
        m.esfera(0.035f, 0.07f, {p.x, s + 0.02f, p.z}, {1.0f, 0.85f, 0.3f}, true);
    }
}

void frutal(Mezcla& m) {  // 6
    m.cilindro(0.05f, 0.08f, 0.7f, {0, 0.35f, 0}, {0.48f, 0.34f, 0.2f}, false);
    for (int k = 0; k < 6; ++k) {
        const float a = 2 * PI * static_cast<float>(k) / 6.0f;
        // The z scale of 0.35 narrows the disc to a blade, and the turn of -a about y points its
        // long x axis outward along the ring.
        m.esfera(0.22f, 0.03f, anillo(0.18f, a, 0.7f), {0.3f, 0.55f, 0.22f}, false,
                 {0.35f * std::cos(a), -a, -0.35f * std::sin(a)}, {1.0f, 1.0f, 0.35f});
    }
    for (int k = 0; k < 5; ++k)
        m.esfera(0.04f, 0.08f, anillo(0.07f, 1.3f * static_cast<float>(k), 0.6f), {0.8f, 0.48f, 0.18f}, true);
}

void vainas(Mezcla& m) {  // 8
    m.esfera(0.32f, 0.5f, {0, 0.25f, 0}, {0.24f, 0.42f, 0.16f}, false);
    for (int k = 0; k < 6; ++k)
        m.esfera(0.05f, 0.22f, anillo(0.28f, 1.05f * static_cast<float>(k), 0.22f + 0.1f * static_cast<float>(k % 2)),
                 {1.0f, 0.25f, 0.12f}, true, {0.3f, 0.0f, 0.3f});
}

void cristales(Mezcla& m) {  // 9
    for (int k = 0; k < 6; ++k) {
        const float a = 1.1f * static_cast<float>(k), c = 0.35f + 0.15f * static_cast<float>(k % 3);
        // A top radius of 0 makes the cylinder a cone. Lengths run 0.35, 0.5, 0.65 and repeat, and
        // the centre is raised by half of that.
        m.cilindro(0.0f, 0.08f, c, anillo(0.15f, a, c * 0.5f), {0.55f, 0.9f, 1.0f}, true,
                   {0.3f * std::cos(a), 0.0f, 0.3f * std::sin(a)});
    }
    m.esfera(0.18f, 0.12f, {0, 0.04f, 0}, {0.45f, 0.4f, 0.42f}, false);
}

// Looks of the tiers without a function of their own. A tier outside those listed still gets a
// plant: a green stem with three white fruits.
void frutos(Mezcla& m, int t) {  // 10, 12, 13 and any other
    const glm::vec3 tallo = t == 10 ? glm::vec3(0.3f, 0.28f, 0.36f) : t == 13 ? glm::vec3(0.85f, 0.66f, 0.22f) : HOJA;
    m.cilindro(0.025f, 0.04f, 0.75f, {0, 0.37f, 0}, tallo, false);
    for (int k = 0; k < 4; ++k) {
        const float a = PI * static_cast<float>(k) / 2.0f;
        m.esfera(0.16f, 0.03f, anillo(0.12f, a, 0.45f), t == 13 ? glm::vec3(0.8f, 0.7f, 0.3f) : HOJA, false,
                 {0.5f * std::cos(a), -a, -0.5f * std::sin(a)}, {1.0f, 1.0f, 0.4f});
    }
    const glm::vec3 fruto = t == 10   ? glm::vec3(0.55f, 0.3f, 1.0f)
                            : t == 12 ? glm::vec3(1.0f, 0.9f, 0.35f)
                            : t == 13 ? glm::vec3(1.0f, 0.8f, 0.2f)
                                      : glm::vec3(1.0f);
    const int n = t == 13 ? 6 : 3;
    for (int k = 0; k < n; ++k) {
        const float a = 2 * PI * static_cast<float>(k) / static_cast<float>(n);
        // For 13 the six fruits form a level ring at 0.62 under one larger fruit; otherwise the
        // three climb through 0.62, 0.70 and 0.78.
        const float y = t == 13 ? 0.62f : 0.62f + 0.08f * static_cast<float>(k);
        m.esfera(0.08f, 0.16f, anillo(t == 13 ? 0.16f : 0.12f, a, y), fruto, true);
    }
    if (t == 13) m.esfera(0.11f, 0.22f, {0, 0.86f, 0}, {1.0f, 0.95f, 0.6f}, true);
}

}  // namespace

// Builds the look on the first request for a tier and hands out the same two shared meshes after
// that, so a change to one shows wherever it is used. The cache is a plain static map without a
// lock and keeps its meshes for the run.
std::pair<std::shared_ptr<motor::Malla>, std::shared_ptr<motor::Malla>> Plantas::malla(int t) {
    static std::map<int, std::pair<std::shared_ptr<motor::Malla>, std::shared_ptr<motor::Malla>>> hechas;
    if (auto it = hechas.find(t); it != hechas.end()) return it->second;
    Mezcla m;
    switch (t) {
        case 1: espigas(m); break;
        case 2: bayas(m); break;
        case 3: hongos(m); break;
        case 4: tallos(m); break;
        case 5: flores(m, {0.88f, 0.92f, 1.0f}, true); break;
        case 6: frutal(m); break;
        case 7: flores(m, {0.96f, 0.98f, 1.0f}, false); break;
        case 8: vainas(m); break;
        case 9: cristales(m); break;
        case 11: flores(m, {1.0f, 0.66f, 0.38f}, true); break;
        default: frutos(m, t); break;
    }
    std::pair<std::shared_ptr<motor::Malla>, std::shared_ptr<motor::Malla>> r;
    // An empty list leaves a null pointer, so callers must check both halves: tier 1 consists of
    // glowing parts alone and has no lit mesh.
    if (!m.luz.vacio()) r.first = motor::Malla::desde(std::move(m.luz));
    if (!m.brillo.vacio()) r.second = motor::Malla::desde(std::move(m.brillo));
    hechas[t] = r;
    return r;
}

}  // namespace velmora
