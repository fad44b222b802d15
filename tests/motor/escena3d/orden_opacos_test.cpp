// The order of the opaque draws: what hides comes before what it hides, the
// ground after what stands on it, the priority above both, and the draws of
// one program kept together within a band of distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "motor/escena3d/orden_opacos.h"

using motor::PuestoOpaco;

namespace {

// Stand-ins for programs and materials: only their addresses count.
const int PROGRAMAS[5] = {};  // plain, skinned, instanced, ground, foliage
const int MATERIALES[8] = {};

struct Cosa {
    const char* nombre;
    int programa, material;
    float dist;
    bool suelo = false;
    int prioridad = 0;
};

std::vector<PuestoOpaco> puestos(const std::vector<Cosa>& cosas) {
    std::vector<PuestoOpaco> p;
    for (std::size_t i = 0; i < cosas.size(); ++i) {
        const Cosa& c = cosas[i];
        p.push_back({c.prioridad, c.suelo, motor::banda_distancia(c.dist), &PROGRAMAS[c.programa],
                     &MATERIALES[c.material], c.dist, static_cast<std::uint32_t>(i)});
    }
    return p;
}

// The place of each item (by its index) once sorted.
std::vector<std::size_t> lugares(const std::vector<Cosa>& cosas) {
    auto p = puestos(cosas);
    std::sort(p.begin(), p.end(), motor::antes_opaco);
    std::vector<std::size_t> lugar(p.size());
    for (std::size_t k = 0; k < p.size(); ++k) lugar[p[k].orden] = k;
    return lugar;
}

int cambios_de_programa(std::vector<PuestoOpaco> p) {
    int n = 0;
    for (std::size_t k = 1; k < p.size(); ++k) n += p[k].programa != p[k - 1].programa;
    return n;
}

}  // namespace

// A town frame seen from the camera behind the hero: who hides whom.
TEST(OrdenOpacos, LoQueTapaVaAntesQueLoTapadoYElSueloAlFinal) {
    const std::vector<Cosa> cosas = {
        {"suelo bajo el heroe", 3, 0, 9.0f, true},
        {"suelo de la plaza", 3, 1, 30.0f, true},
        {"suelo tras la loma", 3, 0, 70.0f, true},
        {"heroe", 1, 2, 14.0f},
        {"vendedora tras el heroe", 1, 3, 22.0f},
        {"casa de la plaza", 0, 4, 31.0f},
        {"guardia tras la casa", 1, 2, 48.0f},
        {"barril ante la casa", 0, 5, 20.0f},
        {"arboles cercanos", 2, 6, 12.0f},
        {"muralla lejana", 0, 4, 90.0f},
        {"arboles lejanos", 2, 6, 120.0f},
        {"loma", 3, 1, 45.0f, true},
        {"contorno del heroe", 4, 7, 14.0f, false, 1},  // a later priority: after all of the above
    };
    struct Tapa {
        const char *delante, *detras;
    };
    const Tapa tapa[] = {
        {"heroe", "vendedora tras el heroe"},           {"heroe", "casa de la plaza"},
        {"barril ante la casa", "casa de la plaza"},    {"casa de la plaza", "guardia tras la casa"},
        {"arboles cercanos", "casa de la plaza"},       {"casa de la plaza", "muralla lejana"},
        {"muralla lejana", "arboles lejanos"},          {"heroe", "suelo bajo el heroe"},
        {"casa de la plaza", "suelo de la plaza"},      {"loma", "suelo tras la loma"},
        {"guardia tras la casa", "suelo tras la loma"}, {"suelo bajo el heroe", "contorno del heroe"},
    };
    const auto lugar = lugares(cosas);
    auto indice = [&](const char* n) {
        for (std::size_t i = 0; i < cosas.size(); ++i)
            if (std::string(cosas[i].nombre) == n) return i;
        ADD_FAILURE() << "sin " << n;
        return std::size_t{0};
    };
    for (const auto& t : tapa)
        EXPECT_LT(lugar[indice(t.delante)], lugar[indice(t.detras)]) << t.delante << " tapa " << t.detras;
}

// Over a crowded frame: nothing nearer by the band factor ever follows
// something farther of its kind, and the programs change far less often
// than in a plain near-to-far order.
TEST(OrdenOpacos, EnUnCuadroLlenoLasBandasGuardanLaDistanciaYAgrupanProgramas) {
    std::vector<Cosa> cosas;
    std::uint32_t azar = 12345;
    auto siguiente = [&azar] { return (azar = azar * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < 400; ++i) {
        const bool suelo = i % 8 == 0;
        const float dist = 3.0f + static_cast<float>(siguiente() % 15000) / 100.0f;
        cosas.push_back(
            {"", suelo ? 3 : static_cast<int>(siguiente() % 5), static_cast<int>(siguiente() % 8), dist, suelo});
    }
    auto p = puestos(cosas);
    std::sort(p.begin(), p.end(), motor::antes_opaco);
    for (std::size_t j = 0; j < p.size(); ++j)
        for (std::size_t i = 0; i < j; ++i) {
            if (p[i].suelo != p[j].suelo) {
                EXPECT_FALSE(p[i].suelo) << "el suelo antes que lo que está encima";
                continue;
            }
            EXPECT_FALSE(p[j].dist * motor::RAZON_BANDA <= p[i].dist) << p[j].dist << " dibujado tras " << p[i].dist;
        }
    auto cerca_a_lejos = puestos(cosas);
    std::stable_sort(cerca_a_lejos.begin(), cerca_a_lejos.end(), [](const PuestoOpaco& a, const PuestoOpaco& b) {
        return a.suelo != b.suelo ? b.suelo : a.dist < b.dist;
    });
    const int nuestros = cambios_de_programa(p), sin_agrupar = cambios_de_programa(cerca_a_lejos);
    EXPECT_LT(nuestros * 3, sin_agrupar) << nuestros << " cambios contra " << sin_agrupar;
}

TEST(OrdenOpacos, LasBandasCrecenConLaDistanciaYAguantanValoresRaros) {
    int antes = motor::banda_distancia(0.0f);
    EXPECT_EQ(antes, 0);
    for (float d = 0.05f; d < 5000.0f; d *= 1.07f) {
        const int b = motor::banda_distancia(d);
        EXPECT_GE(b, antes) << d;
        EXPECT_GT(motor::banda_distancia(std::max(d, motor::BASE_BANDA) * motor::RAZON_BANDA), b) << d;
        antes = b;
    }
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_GE(motor::banda_distancia(inf), antes);
    EXPECT_EQ(motor::banda_distancia(nan), 0);
    EXPECT_EQ(motor::banda_distancia(-3.0f), 0);
}
