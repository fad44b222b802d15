// The generated vegetation and rock models: every model the decoration asks
// for exists with its "_lod" version, loads as glTF with a mesh, stands on
// the ground, has a sensible size, the far version is lighter, and the same
// run writes the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apoyo/carpeta_temporal.h"
#include "generador/familia.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/malla.h"
#include "world/entorno/siembra.h"

namespace {

const gen::Familia* familia() {
    for (const auto& f : gen::familias())
        if (f.nombre == "decorado") return &f;
    return nullptr;
}

std::vector<std::uint8_t> leer(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<std::string> nombres() {
    std::vector<std::string> n = {"pasto"};
    for (const auto& r : velmora::Siembra::SIEMBRA) {
        n.emplace_back(r.tipo);
        for (const char* tema : {"meadow", "snow"})
            if (const char* m = velmora::Siembra::arbol_tema(tema, r.tipo)) n.emplace_back(m);
    }
    return n;
}

std::size_t triangulos(const motor::Malla& m) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < m.num_superficies(); ++i) n += m.arreglos(i).num_triangulos();
    return n;
}

}  // namespace

TEST(DecoradoGenerado, EveryModelAndItsFarFormLoadsAndStandsOnTheGround) {
    const gen::Familia* f = familia();
    ASSERT_NE(f, nullptr);
    CarpetaTemporal carpeta;
    const std::filesystem::path dir = carpeta.ruta();
    gen::Contexto c;
    c.salida = dir;
    ASSERT_TRUE(f->hacer(c));
    for (const std::string& n : nombres()) {
        SCOPED_TRACE(n);
        const auto cerca = motor::Modelo::desde_bytes(leer(dir / "models" / (n + ".glb")), "models/" + n + ".glb");
        const auto lejos =
            motor::Modelo::desde_bytes(leer(dir / "models" / (n + "_lod.glb")), "models/" + n + "_lod.glb");
        ASSERT_TRUE(cerca && lejos);
        ASSERT_GE(cerca->num_mallas(), 1u);
        ASSERT_GE(lejos->num_mallas(), 1u);
        const motor::Malla& m = *cerca->malla(0);
        EXPECT_LT(triangulos(*lejos->malla(0)), triangulos(m));
        EXPECT_GE(m.num_superficies(), 1u);
        const motor::CajaEjes caja = m.caja();
        // Stands on the ground: sunk a touch at most, rocks sit partly buried.
        EXPECT_LE(caja.min.y, 0.12f);
        EXPECT_GE(caja.min.y, n.rfind("ph_roca", 0) == 0 ? -0.4f : -0.12f);
        const float alto = caja.max.y - caja.min.y;
        EXPECT_GT(alto, 0.1f);
        EXPECT_LT(alto, 6.5f);
        // Trees are taller than the hero, grass and stones lower.
        if (n.rfind("arbol_", 0) == 0 || n.rfind("sfa_", 0) == 0) {
            EXPECT_GT(alto, 2.5f);
        }
        if (n == "pasto" || n == "ph_roca_2") {
            EXPECT_LT(alto, 0.8f);
        }
        for (std::size_t s = 0; s < m.num_superficies(); ++s) {
            EXPECT_EQ(m.arreglos(s).colores.size(), m.arreglos(s).num_vertices());
            EXPECT_EQ(m.arreglos(s).normales.size(), m.arreglos(s).num_vertices());
        }
    }
}

TEST(DecoradoGenerado, TheSameRunWritesTheSameModels) {
    const gen::Familia* f = familia();
    ASSERT_NE(f, nullptr);
    CarpetaTemporal a, b;
    gen::Contexto ca, cb;
    ca.salida = std::filesystem::path(a.ruta());
    cb.salida = std::filesystem::path(b.ruta());
    ASSERT_TRUE(f->hacer(ca));
    ASSERT_TRUE(f->hacer(cb));
    for (const std::string& n : {std::string("arbol_0"), std::string("ph_roca_1_lod"), std::string("pasto")})
        EXPECT_EQ(leer(ca.salida / "models" / (n + ".glb")), leer(cb.salida / "models" / (n + ".glb"))) << n;
}
