/*
 * Builds low-poly props as loose triangles and packs them into a binary glTF string. The shape
 * functions work out corner points, then hand them to Parte::triangulo, which adds one entry per
 * corner to three parallel arrays, so positions, normals and colours keep the same length.
 * Variation comes from the caller's Dado: each draw moves its state on, so adding or dropping a
 * draw changes what is built afterwards with it. Once the parts are filled, a_glb reads them
 * without changing them and turns each part that has triangles into one primitive with its own
 * material.
 */
#include "generador/decorado/malla_gen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

namespace gen::decorado {

namespace {
constexpr float PI = 3.14159265358979f;
}

// The cross product gives both the face direction and, by its length, twice the area. A triangle
// with almost no area is dropped, since dividing by that length would give a useless normal. The
// shapes lean on this: a tronco with r1 = 0 passes a triangle whose two top corners coincide, and
// so does the last piece of a hoja.
void Parte::triangulo(glm::vec3 a, glm::vec3 b, glm::vec3 c, float tono) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float l = glm::length(n);
    if (l < 1e-9f) return;
    n /= l;
    // Tones above 1 can push a channel past full, so it is clamped: 0.95 at tone 1.1 would be
    // 1.045 and is stored as 1. Alpha is stored as 1 whatever the part's colour says.
    const glm::vec4 col(glm::clamp(glm::vec3(color) * tono, 0.0f, 1.0f), 1.0f);
    for (const glm::vec3& v : {a, b, c}) {
        posiciones.push_back(v);
        normales.push_back(n);
        colores.push_back(col);
    }
}

// Parts are matched by material name alone. When the name exists already, the colour, roughness
// and double-sidedness passed here are ignored and the first caller's stay, so a different look
// needs a different name.
Parte& ModeloGen::parte(const std::string& material, glm::vec4 color, float aspereza, bool doble) {
    for (Parte& p : partes)
        if (p.material == material) return p;
    Parte p;
    p.material = material;
    p.color = color;
    p.aspereza = aspereza;
    p.doble_cara = doble;
    partes.push_back(std::move(p));
    return partes.back();
}

// Only the top ring is moved by `inclina`, and it stays level, so the tube leans by shearing. No
// bottom face is made. The random turn keeps the corners of several trunks from lining up.
void tronco(Parte& p, Dado& d, glm::vec3 base, float alto, float r0, float r1, int lados, glm::vec3 inclina) {
    const glm::vec3 arriba = base + glm::vec3(0, alto, 0) + inclina;
    const float giro = d.entre(0, 2 * PI);
    for (int i = 0; i < lados; ++i) {
        const float a0 = giro + 2 * PI * i / lados, a1 = giro + 2 * PI * (i + 1) / lados;
        const glm::vec3 b0 = base + glm::vec3(std::cos(a0) * r0, 0, std::sin(a0) * r0);
        const glm::vec3 b1 = base + glm::vec3(std::cos(a1) * r0, 0, std::sin(a1) * r0);
        const glm::vec3 t0 = arriba + glm::vec3(std::cos(a0) * r1, 0, std::sin(a0) * r1);
        const glm::vec3 t1 = arriba + glm::vec3(std::cos(a1) * r1, 0, std::sin(a1) * r1);
        const float tono = d.entre(0.85f, 1.1f);
        // The corner order makes the normals point outward; swapping two corners would turn the
        // side inside out.
        p.triangulo(b0, t1, b1, tono);
        p.triangulo(b0, t0, t1, tono);
        // The lid is built one slice per side, a little lighter than the side below it. A tube
        // that ends in a point has no lid to close.
        if (r1 > 0.001f) p.triangulo(arriba, t1, t0, tono * 1.05f);
    }
}

// `arruga` acts in three ways: it shifts the tip sideways in world units, scales each ring radius
// by up to twice its value, and moves ring points up or down by half its value times `alto`. At
// 0.08 and a height of 2, radii run from 84% to 116% and ring heights vary by 0.08.
void cono(Parte& p, Dado& d, glm::vec3 base, float radio, float alto, int lados, float arruga) {
    const glm::vec3 punta = base + glm::vec3(d.entre(-arruga, arruga), alto, d.entre(-arruga, arruga));
    const float giro = d.entre(0, 2 * PI);
    // The ring is drawn at random once and kept, so that neighbouring sides meet at the same
    // points. Drawing the points again for each side would open gaps.
    std::vector<glm::vec3> anillo;
    for (int i = 0; i < lados; ++i) {
        const float a = giro + 2 * PI * i / lados;
        const float r = radio * d.entre(1.0f - arruga * 2, 1.0f + arruga * 2);
        anillo.push_back(base + glm::vec3(std::cos(a) * r, d.entre(-arruga, arruga) * alto * 0.5f, std::sin(a) * r));
    }
    for (int i = 0; i < lados; ++i) {
        // The modulo closes the ring: with 6 sides, side 5 joins point 5 to point 0.
        const glm::vec3 a = anillo[static_cast<std::size_t>(i)], b = anillo[static_cast<std::size_t>((i + 1) % lados)];
        p.triangulo(a, punta, b, d.entre(0.82f, 1.12f));
        p.triangulo(a, b, base - glm::vec3(0, 0.02f, 0), 0.7f);  // the underside
    }
}

// Each level splits every face into four, so the count is 20 times 4 to the power of `nivel`:
// level 2 gives 320 faces and 960 stored vertices. The points start at distance 1 from the centre,
// which makes `escala` the radius along each axis.
void bola(Parte& p, Dado& d, glm::vec3 centro, glm::vec3 escala, int nivel, float arruga) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<std::uint32_t, 3>> caras = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (auto& x : v) x = glm::normalize(x);
    for (int k = 0; k < nivel; ++k) {
        // Two faces share each edge, so the midpoint is remembered and used by both. With separate
        // copies, the roughening further down would move each one differently and tear the
        // surface.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> medios;
        auto medio = [&](std::uint32_t a, std::uint32_t b) {
            // Sorting the pair makes edge (3, 7) and edge (7, 3) the same key, as the two
            // neighbours walk it in opposite directions.
            auto key = std::minmax(a, b);
            auto it = medios.find(key);
            if (it != medios.end()) return it->second;
            v.push_back(glm::normalize(v[a] + v[b]));
            return medios[key] = static_cast<std::uint32_t>(v.size() - 1);
        };
        std::vector<std::array<std::uint32_t, 3>> nuevas;
        for (auto& c : caras) {
            const std::uint32_t a = medio(c[0], c[1]), b = medio(c[1], c[2]), e = medio(c[2], c[0]);
            nuevas.push_back({c[0], a, e});
            nuevas.push_back({c[1], b, a});
            nuevas.push_back({c[2], e, b});
            nuevas.push_back({a, b, e});
        }
        caras = std::move(nuevas);
    }
    // Roughening waits until the splitting is done, because new midpoints are pushed back to unit
    // length. Each point gets one factor, so the faces round it stay joined.
    for (auto& x : v) x = centro + x * escala * d.entre(1.0f - arruga, 1.0f + arruga);
    for (auto& c : caras) {
        // Faces turned up are lit a touch warmer; those below darker.
        const glm::vec3 n = glm::normalize(glm::cross(v[c[1]] - v[c[0]], v[c[2]] - v[c[0]]));
        // The slope factor runs from 0.68 for a face looking straight down to 1.04 for one looking
        // straight up, before the random variation.
        p.triangulo(v[c[0]], v[c[1]], v[c[2]], d.entre(0.88f, 1.08f) * (0.86f + 0.18f * n.y));
    }
}

// The width lies level, at right angles to the axis. A blade that points straight up has no such
// direction, so the X axis is used. Triangles are made for one side only; the back shows through
// the part's `doble_cara`.
void hoja(Parte& p, glm::vec3 base, glm::vec3 punta, float ancho, glm::vec3 curva, int tramos) {
    const glm::vec3 eje = punta - base;
    glm::vec3 lado = glm::cross(eje, glm::vec3(0, 1, 0));
    if (glm::length(lado) < 1e-5f) lado = glm::vec3(1, 0, 0);
    lado = glm::normalize(lado);
    // The bend grows with the square of the distance: halfway along a quarter of `curva` is
    // applied, and the end lands on `punta` plus all of it.
    auto punto = [&](float u) { return base + eje * u + curva * (u * u); };
    // The base has about 16% of the greatest width, the widest point is near u = 0.39, and the
    // width reaches zero near u = 0.83. The limit of 1 keeps the sine from turning negative beyond
    // that.
    auto medio_ancho = [&](float u) { return ancho * 0.5f * std::sin(PI * std::min(1.0f, u * 1.15f + 0.05f)); };
    for (int i = 0; i < tramos; ++i) {
        const float u0 = static_cast<float>(i) / tramos, u1 = static_cast<float>(i + 1) / tramos;
        const glm::vec3 c0 = punto(u0), c1 = punto(u1);
        const glm::vec3 l0 = lado * medio_ancho(u0), l1 = lado * (i + 1 == tramos ? 0.0f : medio_ancho(u1));
        const float tono = 0.8f + 0.3f * u1;
        p.triangulo(c0 - l0, c1 + l1, c0 + l0, tono);
        p.triangulo(c0 - l0, c1 - l1, c1 + l1, tono);
    }
}

// The binary block is filled first, because the JSON has to state its offsets and lengths.
std::string a_glb(const ModeloGen& m) {
    using nlohmann::json;
    std::string bin;
    json vistas = json::array(), accesores = json::array(), primitivas = json::array(), materiales = json::array();
    // Returns the index of the new view. Each block starts on a multiple of 4, as glTF asks for
    // its 4-byte components. Target 34962 marks vertex data and 34963 indices.
    auto agregar = [&](const void* datos, std::size_t bytes, int objetivo) {
        while (bin.size() % 4) bin.push_back('\0');
        const std::size_t ini = bin.size();
        bin.append(static_cast<const char*>(datos), bytes);
        vistas.push_back({{"buffer", 0}, {"byteOffset", ini}, {"byteLength", bytes}, {"target", objetivo}});
        return static_cast<int>(vistas.size() - 1);
    };
    for (const Parte& p : m.partes) {
        // A glTF accessor can't be empty, so a part without triangles is left out. Material
        // numbers therefore follow the `materiales` list and not the position in `partes`.
        if (p.posiciones.empty()) continue;
        const std::size_t n = p.posiciones.size();
        // glTF requires the bounds on the position accessor. The starting values are turned inside
        // out so that the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : p.posiciones) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        const int vp = agregar(p.posiciones.data(), n * sizeof(glm::vec3), 34962);
        const int vn = agregar(p.normales.data(), n * sizeof(glm::vec3), 34962);
        const int vc = agregar(p.colores.data(), n * sizeof(glm::vec4), 34962);
        std::vector<std::uint32_t> ind(n);
        // No vertex is shared, so the indices simply count up from 0.
        for (std::size_t i = 0; i < n; ++i) ind[i] = static_cast<std::uint32_t>(i);
        const int vi = agregar(ind.data(), n * sizeof(std::uint32_t), 34963);
        int vuv = -1;
        if (m.uv_caja) {
            // Each vertex projected along its face's main axis.
            std::vector<glm::vec2> uv(n);
            for (std::size_t i = 0; i < n; ++i) {
                const glm::vec3 a = glm::abs(p.normales[i]), v = p.posiciones[i] * m.escala_uv;
                // A tie goes to Y first, then X. With `escala_uv` at 0.5, the point (2, 1, 4) on a
                // face looking up gets (1, 2). Height is negated on the walls because glTF's V
                // runs downward.
                uv[i] = a.y >= a.x && a.y >= a.z ? glm::vec2(v.x, v.z) : (a.x >= a.z ? glm::vec2(v.z, -v.y) : glm::vec2(v.x, -v.y));
            }
            vuv = agregar(uv.data(), n * sizeof(glm::vec2), 34962);
        }
        // The accessors must follow in this order: positions at `base`, then normals, colours and
        // indices at +1, +2 and +3. Texture coordinates come last, so leaving them out doesn't
        // shift the others.
        const int base = static_cast<int>(accesores.size());
        accesores.push_back({{"bufferView", vp},
                             {"componentType", 5126},
                             {"count", n},
                             {"type", "VEC3"},
                             {"min", {lo.x, lo.y, lo.z}},
                             {"max", {hi.x, hi.y, hi.z}}});
        accesores.push_back({{"bufferView", vn}, {"componentType", 5126}, {"count", n}, {"type", "VEC3"}});
        accesores.push_back({{"bufferView", vc}, {"componentType", 5126}, {"count", n}, {"type", "VEC4"}});
        accesores.push_back({{"bufferView", vi}, {"componentType", 5125}, {"count", n}, {"type", "SCALAR"}});
        json atributos = {{"POSITION", base}, {"NORMAL", base + 1}, {"COLOR_0", base + 2}};
        if (vuv >= 0) {
            atributos["TEXCOORD_0"] = static_cast<int>(accesores.size());
            accesores.push_back({{"bufferView", vuv}, {"componentType", 5126}, {"count", n}, {"type", "VEC2"}});
        }
        materiales.push_back({{"name", p.material},
                              {"doubleSided", p.doble_cara},
                              {"pbrMetallicRoughness",
                               {{"baseColorFactor", {p.color.r, p.color.g, p.color.b, p.color.a}},
                                {"metallicFactor", 0.0},
                                {"roughnessFactor", p.aspereza}}}});
        primitivas.push_back({{"attributes", atributos},
                              {"indices", base + 3},
                              {"material", static_cast<int>(materiales.size() - 1)},
                              {"mode", 4}});
    }
    while (bin.size() % 4) bin.push_back('\0');
    json doc = {{"asset", {{"version", "2.0"}, {"generator", "velmora generador"}}},
                {"scene", 0},
                {"scenes", {{{"nodes", {0}}}}},
                {"nodes", {{{"name", m.nombre}, {"mesh", 0}}}},
                {"meshes", {{{"name", m.nombre}, {"primitives", primitivas}}}},
                {"materials", materiales},
                {"buffers", {{{"byteLength", bin.size()}}}},
                {"bufferViews", vistas},
                {"accessors", accesores}};
    // The text is padded with spaces, which JSON ignores, before its length is taken, so the
    // binary chunk starts on a multiple of 4.
    std::string texto = doc.dump();
    while (texto.size() % 4) texto.push_back(' ');
    std::string salida;
    // Copies the number in the machine's own byte order; the format is little-endian, so this
    // counts on a little-endian machine.
    auto u32 = [&salida](std::uint32_t v) { salida.append(reinterpret_cast<const char*>(&v), 4); };
    u32(0x46546C67);  // "glTF"
    u32(2);
    // The total covers the 12-byte header and 8 bytes ahead of each chunk: 400 bytes of JSON and
    // 1000 of data give 1428.
    u32(static_cast<std::uint32_t>(12 + 8 + texto.size() + 8 + bin.size()));
    u32(static_cast<std::uint32_t>(texto.size()));
    u32(0x4E4F534A);  // JSON
    salida += texto;
    u32(static_cast<std::uint32_t>(bin.size()));
    u32(0x004E4942);  // BIN
    salida += bin;
    return salida;
}

}  // namespace gen::decorado
