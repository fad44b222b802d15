// The developer tools' own computations, without their programs: the plain
// text forms, the lake search, the clip peaks and the class model list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/catalogo/elenco.h"
#include "motor/animacion/animacion.h"
#include "motor/base/ruido.h"
#include "world/entorno/mapa_prueba.h"
#include "world/herramientas/elenco_foto.h"
#include "world/herramientas/formato.h"
#include "world/herramientas/lagos.h"
#include "world/herramientas/largos.h"
#include "world/herramientas/mats.h"

using namespace velmora;

TEST(FormatoHerramientas, PlainForms) {
    EXPECT_EQ(formato::real(3.0), "3");
    EXPECT_EQ(formato::real(0.25), "0.25");
    EXPECT_EQ(formato::real(-0.0), "0");
    EXPECT_EQ(formato::real(1.0e9f), "1000000000");
    EXPECT_EQ(formato::real(31.064449f), "31.06445");
    EXPECT_EQ(formato::vec(glm::ivec2(-1, -1)), "(-1, -1)");
    EXPECT_EQ(formato::vec(glm::vec3(1.5f, 0.0f, -2.0f)), "(1.5, 0, -2)");
    EXPECT_EQ(formato::lista({formato::redondear(0.4333, 0.01), formato::redondear(12.34, 0.1)}), "[0.43, 12.3]");
}

TEST(LagosHerramienta, NearestCandidateOfTheTestMapsNoiseFirstInRowOrder) {
    // The scan computed here in the plainest way, against the tool's answer.
    const motor::Ruido r(MapaPrueba::ajustes_suelo(Lagos::SEMILLA));
    glm::ivec2 mejor(-1, -1);
    float md = 1.0e9f;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float d = std::hypot(x - 128.0f, y - 132.0f);
            if (r.muestra(x, y) < -0.5 && d > 30.0f && d < md) md = d, mejor = {x, y};
        }
    const Lago l = Lagos::buscar();
    EXPECT_EQ(l.casilla, mejor);
    EXPECT_FLOAT_EQ(l.distancia, md);
    ASSERT_NE(l.casilla, glm::ivec2(-1, -1)) << "the test map's noise has lakes";
    EXPECT_TRUE(Lagos::linea(l).starts_with("LAGO (" + std::to_string(mejor.x) + ", "));
}

TEST(LagosHerramienta, WithoutACandidateTheLineSaysSo) {
    motor::AjustesRuido a;
    a.frecuencia = 0.0;  // every sample is the value at the origin: no lake anywhere or everywhere
    const motor::Ruido plano(a);
    if (plano.muestra(0, 0) >= -0.5) {
        EXPECT_EQ(Lagos::linea(Lagos::buscar(plano)), "LAGO (-1, -1) 1000000000");
    }
}

namespace {
// A clip of 1 s in which one bone turns at a steady speed over a window of time.
motor::Animacion clip_que_gira(const std::string& hueso, float desde, float hasta, float radianes,
                               motor::TipoPista tipo = motor::TipoPista::ROTACION) {
    motor::Animacion a("prueba");
    a.poner_duracion(1.0f);
    int p = a.agregar_pista(tipo, "Esqueleto:" + hueso);
    const glm::vec3 eje(0, 1, 0);
    if (tipo == motor::TipoPista::ROTACION) {
        a.insertar_clave(p, 0.0f, glm::angleAxis(0.0f, eje));
        a.insertar_clave(p, desde, glm::angleAxis(0.0f, eje));
        a.insertar_clave(p, hasta, glm::angleAxis(radianes, eje));
        a.insertar_clave(p, 1.0f, glm::angleAxis(radianes, eje));
    } else {
        a.insertar_clave(p, 0.0f, glm::vec3(0));
        a.insertar_clave(p, 1.0f, glm::vec3(5));
    }
    return a;
}
}  // namespace

TEST(LargosHerramienta, PeakIsTheFirstFastestStepOfTheSetsRotationTracks) {
    // The right arm turns 1 rad between 0.4 and 0.5 s: 10 rad/s, first reached at the step ending past 0.4.
    motor::Animacion a = clip_que_gira("RightArm", 0.4f, 0.5f, 1.0f);
    PicoGiro p = Largos::pico(a, Largos::BRAZO);
    EXPECT_NEAR(p.velocidad, 10.0f, 0.05f);
    EXPECT_GT(p.tiempo, 0.4f);
    EXPECT_LE(p.tiempo, 0.51f);
    // The leg set does not hold that bone.
    EXPECT_EQ(Largos::pico(a, Largos::PIERNA).velocidad, 0.0f);
    // Position tracks of the same bone never count.
    motor::Animacion pos = clip_que_gira("RightArm", 0.4f, 0.5f, 1.0f, motor::TipoPista::POSICION);
    EXPECT_EQ(Largos::pico(pos, Largos::BRAZO).velocidad, 0.0f);
}

TEST(LargosHerramienta, LinesInListOrderAndMissingClips) {
    motor::BibliotecaAnimacion b;
    b.agregar("patada", std::make_shared<motor::Animacion>(clip_que_gira("RightUpLeg", 0.2f, 0.3f, 0.5f)));
    std::vector<std::string> l = Largos::lineas(b);
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[0], "golpe FALTA");
    EXPECT_EQ(l[2].substr(0, 26), "patada largo=1 brazo=[0, 0");
    EXPECT_NE(l[2].find(" pierna=[0.2"), std::string::npos) << l[2];
    EXPECT_EQ(l[8], "bloquear FALTA");
}

TEST(MatsHerramienta, EachClassModelOnceInFirstOrder) {
    std::vector<std::string> m = Mats::modelos();
    EXPECT_EQ(m.size(), 25u);
    EXPECT_EQ(m.front(), Elenco::CLASES[0][0]);
    for (std::size_t i = 0; i < m.size(); ++i) EXPECT_EQ(std::count(m.begin(), m.end(), m[i]), 1) << m[i];
    EXPECT_EQ(Mats::linea("pj_nada", nullptr), "pj_nada FALTA");
}

TEST(ElencoFotoHerramienta, RowsOfSevenAndTheFartherCameraPastARow) {
    EXPECT_EQ(ElencoFoto::lugar(0), glm::vec3(-4.5f, 0, 0));
    EXPECT_EQ(ElencoFoto::lugar(6), glm::vec3(4.5f, 0, 0));
    EXPECT_EQ(ElencoFoto::lugar(7), glm::vec3(-4.5f, 0, -3.2f));  // the eighth starts the second row
    EXPECT_EQ(ElencoFoto::camara_desde(7), glm::vec3(0, 2.2f, 9.5f));
    EXPECT_EQ(ElencoFoto::camara_desde(8), glm::vec3(0, 2.2f, 11.5f));
    EXPECT_EQ(ElencoFoto::camara_mira(8), glm::vec3(0, -0.2f, -1.6f));
}
