// The generated town models: every model the town loads exists, loads as
// glTF with a mesh, stands on the ground at a size that fits its place in
// the layout (a house within its 3 × 3 block, a wall segment one tile
// long), and the same run writes the same bytes. Each far version is one
// part, no heavier than the model, over about the same bounds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apoyo/carpeta_temporal.h"
#include "generador/familia.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "world/entorno/ciudad_plano.h"

namespace {

const gen::Familia* familia() {
    for (const auto& f : gen::familias())
        if (f.nombre == "ciudad") return &f;
    return nullptr;
}

std::vector<std::uint8_t> leer(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

motor::CajaEjes caja_de(const std::vector<std::uint8_t>& bytes, const std::string& nombre) {
    auto m = motor::Modelo::desde_bytes(bytes, "models/" + nombre + ".glb");
    EXPECT_TRUE(m) << nombre;
    motor::CajaEjes c;
    bool hay = false;
    if (!m) return c;
    auto raiz = m->instanciar();
    raiz->recorrer([&](motor::Nodo& n) {
        auto* im = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (!im || !im->malla()) return;
        for (std::size_t i = 0; i < im->malla()->num_superficies(); ++i) {
            const motor::CajaEjes s = im->malla()->arreglos(i).caja();
            c = hay ? motor::CajaEjes(glm::min(c.min, s.min), glm::max(c.max, s.max)) : s;
            hay = true;
        }
    });
    EXPECT_TRUE(hay) << nombre;
    return c;
}

// Surfaces and triangles of a model's first mesh.
std::pair<std::size_t, std::size_t> partes_de(const std::vector<std::uint8_t>& bytes, const std::string& nombre) {
    auto m = motor::Modelo::desde_bytes(bytes, "models/" + nombre + ".glb");
    if (!m || !m->primera_malla()) return {0, 0};
    const auto& malla = *m->primera_malla();
    std::size_t tri = 0;
    for (std::size_t i = 0; i < malla.num_superficies(); ++i) tri += malla.arreglos(i).num_triangulos();
    return {malla.num_superficies(), tri};
}

}  // namespace

TEST(CiudadGenerada, EveryTownModelLoadsStandsOnTheGroundAndFitsItsPlace) {
    const gen::Familia* f = familia();
    ASSERT_NE(f, nullptr);
    CarpetaTemporal ca, cb;
    const std::filesystem::path a(ca.ruta()), b(cb.ruta());
    gen::Contexto xa, xb;
    xa.salida = a;
    xb.salida = b;
    ASSERT_TRUE(f->hacer(xa));
    ASSERT_TRUE(f->hacer(xb));
    for (std::string_view nv : velmora::PlanoCiudad::MODELOS()) {
        const std::string n(nv);
        const auto bytes = leer(a / "models" / (n + ".glb"));
        ASSERT_FALSE(bytes.empty()) << n;
        EXPECT_EQ(bytes, leer(b / "models" / (n + ".glb"))) << n;
        const motor::CajaEjes c = caja_de(bytes, n);
        EXPECT_NEAR(c.min.y, 0.0f, 0.05f) << n;
        EXPECT_GT(c.max.y, 0.3f) << n;
        EXPECT_LT(std::max(c.max.x - c.min.x, c.max.z - c.min.z), 3.6f) << n;  // within a house block
        if (n.rfind("casa", 0) == 0 || n.rfind("sfc_casa", 0) == 0) {
            EXPECT_GT(c.max.y, 2.5f) << n;
        }
    }
    std::size_t cerca = 0, lejos = 0;
    for (std::string_view nv : velmora::PlanoCiudad::MODELOS()) {
        const std::string n(nv), l = n + "_lod";
        const auto bytes = leer(a / "models" / (l + ".glb"));
        ASSERT_FALSE(bytes.empty()) << l;
        EXPECT_EQ(bytes, leer(b / "models" / (l + ".glb"))) << l;
        const auto [partes, tri] = partes_de(bytes, l);
        const auto [partes_cerca, tri_cerca] = partes_de(leer(a / "models" / (n + ".glb")), n);
        EXPECT_EQ(partes, 1u) << l;
        EXPECT_LE(tri, tri_cerca) << l;
        EXPECT_GT(tri, tri_cerca / 5) << l;
        cerca += partes_cerca;
        lejos += partes;
        const motor::CajaEjes c = caja_de(bytes, l), d = caja_de(leer(a / "models" / (n + ".glb")), n);
        EXPECT_LT(glm::length(c.min - d.min) + glm::length(c.max - d.max), 0.25f) << l;
    }
    EXPECT_GT(cerca, 2 * lejos);  // most pieces are several parts
    for (const char* n : {"muro", "puesto"})
        EXPECT_LT(partes_de(leer(a / "models" / (std::string(n) + "_lod.glb")), n).second * 2,
                  partes_de(leer(a / "models" / (std::string(n) + ".glb")), n).second)
            << n;
    const motor::CajaEjes muro = caja_de(leer(a / "models/muro.glb"), "muro");
    EXPECT_NEAR(muro.max.x - muro.min.x, 1.04f, 0.01f);  // one tile, overlapping its neighbours a little
    const motor::CajaEjes fuente = caja_de(leer(a / "models/fuente.glb"), "fuente");
    EXPECT_LT(fuente.max.y, velmora::PlanoCiudad::FUENTE_CHORRO);  // the jet's water rises above the spout
}
