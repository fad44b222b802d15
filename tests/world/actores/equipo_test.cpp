#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "humano_prueba.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/figura.h"
#include "world/actores/puno_cerrado.h"

using namespace velmora;
using prueba::OpcionesModelo;

namespace {

bool casi_igual(const glm::mat4& a, const glm::mat4& b, float eps = 1e-4f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > eps) return false;
    return true;
}

// A bow: tips at x = 0.1 (|y| = 1), the far side of its grip at x = −0.2.
std::string arco_glb() {
    GltfPrueba g;
    int pos = g.accesor({0.1f, 1, 0, 0.1f, -1, 0, -0.2f, 0, 0, 0, 0.05f, 0.01f}, "VEC3");
    int ind = g.accesor_u16({0, 1, 2, 0, 2, 3}, "SCALAR");
    g.agregar("materials", {{"name", "madera_arco"}});
    g.agregar("meshes", {{"primitives", {{{"attributes", {{"POSITION", pos}}}, {"indices", ind}, {"material", 0}}}}});
    g.nodo({{"name", "arco"}, {"mesh", 0}}, true);
    auto b = g.glb();
    return std::string(b.begin(), b.end());
}

class EquipoTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpcionesModelo anim;
        anim.clips = {"reposo", "caminar", "disparar", "golpe"};
        prueba::escribir_modelo(tmp, "models/anim_humano.glb", anim);
        prueba::escribir_modelo(tmp, "models/pj_prueba.glb", OpcionesModelo{});
        prueba::escribir_modelo(tmp, "models/persona_h.glb", OpcionesModelo{});
        OpcionesModelo arma;
        arma.con_piel = false;
        arma.materiales = {"metal_hoja"};
        arma.tamano_caja = 0.2f;
        for (const char* n : {"arma_espada", "wp_bk_1", "arma_escudo", "ala_pluma", "acc_sombrero", "kit_capa", "arma_baston"})
            prueba::escribir_modelo(tmp, std::string("models/") + n + ".glb", arma);
        tmp.escribir("models/arma_arco.glb", arco_glb());
        OpcionesModelo roca;
        roca.con_piel = false;
        prueba::escribir_modelo(tmp, "models/roca.glb", roca);
        prueba::copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
        motor::Modelo::vaciar_cache();
        BibliotecaHumana::reiniciar();
    }
    void TearDown() override {
        BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
        motor::Recursos::global().usar_raiz("");
    }
    std::unique_ptr<Figura> figura(std::string_view modelo) {
        auto f = std::make_unique<Figura>();
        EXPECT_TRUE(f->montar_nombre(modelo));
        return f;
    }
    CarpetaTemporal tmp{"velmora-equipo"};
};

TEST_F(EquipoTest, ArmaEnLaManoDerechaConSuCalceYSigueAlHueso) {
    auto f = figura("pj_prueba");
    f->equipar("arma", "arma_espada", motor::Color(1, 0, 0));
    auto* adj = dynamic_cast<motor::AdjuntoHueso*>(f->equipo("arma"));
    ASSERT_TRUE(adj);
    EXPECT_EQ(adj->hueso(), "RightHand");
    EXPECT_EQ(adj->meta("modelo").a_texto(), "arma_espada");
    ASSERT_TRUE(f->equipo_modelo("arma"));
    EXPECT_TRUE(
        casi_igual(f->equipo_modelo("arma")->transformacion(), Figura::matriz_calce(Figura::calce_base("arma"))));
    // Equipment materials stay out of the figure's list; the metal zone takes the slot's tint.
    const std::size_t n = f->materiales().size();
    auto* mi = dynamic_cast<motor::InstanciaMalla*>(f->equipo_modelo("arma")->buscar("Cuerpo"));
    ASSERT_TRUE(mi);
    EXPECT_TRUE(mi->meta("equipo").a_logico());
    auto* mat = dynamic_cast<motor::MaterialShader*>(mi->material_superficie(0).get());
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->vec4("tinte"), glm::vec4(1, 0, 0, 1));
    f->tinte(motor::Color(0, 1, 0));
    EXPECT_EQ(mat->vec4("tinte"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(f->materiales().size(), n);

    // The same model with another tint keeps what is there.
    motor::Nodo3D* antes = f->equipo_modelo("arma");
    f->equipar("arma", "arma_espada", motor::Color(0, 0, 1));
    EXPECT_EQ(f->equipo_modelo("arma"), antes);
    EXPECT_EQ(mat->vec4("tinte"), glm::vec4(1, 0, 0, 1));

    // It follows the animated hand.
    f->animar("golpe", true);
    f->animador->avanzar(0.4);
    motor::Esqueleto* e = f->esqueleto();
    e->actualizar();
    EXPECT_TRUE(casi_igual(adj->global(), e->global() * e->pose_global(e->buscar_hueso("RightHand"))));

    f->equipar("arma", "");
    EXPECT_EQ(f->equipo("arma"), nullptr);
}

TEST_F(EquipoTest, ArcoEnLaIzquierdaCambiaDeCalceAlDisparar) {
    auto f = figura("pj_prueba");
    f->equipar("arma", "arma_arco");
    auto* adj = dynamic_cast<motor::AdjuntoHueso*>(f->equipo("arma"));
    ASSERT_TRUE(adj);
    EXPECT_EQ(adj->hueso(), "LeftHand");
    motor::Nodo3D* arco = f->equipo_modelo("arma");
    EXPECT_NEAR(arco->escala().x, 0.85f, 1e-5);
    const float agarre = 0.1f + 0.85f * (-0.3f);
    // The grip point (local x = the offset) sits at the fit's position.
    auto punto = [&] { return glm::vec3(arco->transformacion() * glm::vec4(agarre, 0, 0, 1)); };
    EXPECT_NEAR(glm::length(punto() - Figura::calce_base("arco_lleva").pos), 0.0f, 1e-4);
    EXPECT_FALSE(f->tirando_arco());
    f->animar("disparar");
    EXPECT_TRUE(f->tirando_arco());
    EXPECT_NEAR(glm::length(punto() - Figura::calce_base("arco").pos), 0.0f, 1e-4);
    const glm::mat4 tirando = arco->transformacion();
    f->animar("disparar", true);  // the state stays: not placed again
    EXPECT_TRUE(casi_igual(arco->transformacion(), tirando));
    f->animar("reposo", true);
    EXPECT_FALSE(f->tirando_arco());
    EXPECT_NEAR(glm::length(punto() - Figura::calce_base("arco_lleva").pos), 0.0f, 1e-4);
}

TEST_F(EquipoTest, SinEsqueletoNoCuelgaNada) {
    auto f = figura("roca");
    f->equipar("arma", "arma_espada");
    f->equipar("escudo", "arma_escudo");
    f->equipar("alas", "ala_pluma");
    EXPECT_EQ(f->equipo("arma"), nullptr);
    EXPECT_EQ(f->equipo("alas"), nullptr);
    f->equipar("arma", "no_existe");
    EXPECT_EQ(f->equipo("arma"), nullptr);
}

TEST_F(EquipoTest, CuerpoModularAgarraConLaManoYCierraElPuno) {
    auto f = figura("persona_h");
    ASSERT_TRUE(f->es_modular());
    f->equipar("arma", "arma_espada");
    motor::Esqueleto* e = f->esqueleto();
    auto* puno = dynamic_cast<PunoCerrado*>(e->buscar("puno_arma", false));
    ASSERT_TRUE(puno);
    EXPECT_DOUBLE_EQ(puno->cierre, 1.0);
    // The computed grip replaces the fit, straight under the attachment.
    motor::Nodo3D* modelo = f->equipo_modelo("arma");
    EXPECT_EQ(modelo->padre(), f->equipo("arma"));
    auto g = f->agarre_mano("RightHand", "arma_espada", false);
    ASSERT_TRUE(g);
    EXPECT_TRUE(casi_igual(modelo->transformacion(), *g));

    // A book keeps its fit and closes the fist to 0.55.
    f->equipar("arma", "wp_bk_1");
    puno = dynamic_cast<PunoCerrado*>(e->buscar("puno_arma", false));
    ASSERT_TRUE(puno);
    EXPECT_DOUBLE_EQ(puno->cierre, 0.55);
    f->equipar("escudo", "arma_escudo");
    ASSERT_TRUE(e->buscar("puno_escudo", false));
    f->equipar("escudo", "");
    EXPECT_EQ(e->buscar("puno_escudo", false), nullptr);
}

TEST_F(EquipoTest, PunoCurvaLosDedosSoloMientrasEsta) {
    auto f = figura("persona_h");
    motor::Esqueleto* e = f->esqueleto();
    const int medio2 = e->buscar_hueso("RightHandMiddle2");
    const int medio2_izq = e->buscar_hueso("LeftHandMiddle2");
    e->actualizar();
    const glm::quat libre = e->pose_final(medio2).rotacion;
    auto* puno = e->crear<PunoCerrado>("RightHand", 0.55, "puno_prueba");
    auto* puno_izq = e->crear<PunoCerrado>("LeftHand", 1.0, "puno_izq");
    e->marcar_cambio();
    e->actualizar();
    const glm::quat cerrado = e->pose_final(medio2).rotacion;
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(libre) * cerrado)), 78.0f * 0.55f, 0.01f);
    // No build-up: worked out again, the curl is the same.
    e->marcar_cambio();
    e->actualizar();
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(libre) * e->pose_final(medio2).rotacion)), 42.9f, 0.01f);
    // The left hand turns the other way about its knuckle line (the mirror image of the right's).
    const glm::vec3 eje_d = glm::axis(glm::inverse(libre) * cerrado);
    const glm::vec3 eje_i = glm::axis(e->pose_final(medio2_izq).rotacion);
    EXPECT_LT(eje_d.z * eje_i.z, 0.0f);
    EXPECT_NEAR(std::abs(eje_d.x), std::abs(eje_i.x), 1e-4);
    e->soltar(puno);
    e->soltar(puno_izq);
    e->marcar_cambio();
    e->actualizar();
    EXPECT_NEAR(glm::angle(glm::inverse(libre) * e->pose_final(medio2).rotacion), 0.0f, 1e-4);
}

TEST_F(EquipoTest, PunoSinDedosNoHaceNada) {
    OpcionesModelo sin;
    sin.dedos = false;
    prueba::escribir_modelo(tmp, "models/persona_m.glb", sin);
    auto f = figura("persona_m");
    motor::Esqueleto* e = f->esqueleto();
    auto* puno = e->crear<PunoCerrado>("RightHand", 1.0);
    e->marcar_cambio();
    e->actualizar();
    EXPECT_TRUE(puno->curvas(*e).empty());
}

TEST_F(EquipoTest, KitYAccesorioColgadosAlHueso) {
    auto f = figura("pj_prueba");
    std::vector<Figura::PiezaKit> kit = {{"kit_capa", "Spine2", 1.0, {}}, {"acc_sombrero", "Head", 0.5, {0, 0.1f, 0}}};
    f->poner_kit(kit, motor::Color(1, 0, 0));
    ASSERT_TRUE(f->equipo("kit0"));
    ASSERT_TRUE(f->equipo("kit1"));
    motor::Nodo3D* pieza = f->equipo_modelo("kit0");
    const motor::TestigoVida pieza_vive = pieza->vida();
    f->poner_kit(kit, motor::Color(1, 0, 0));  // the same: built once
    EXPECT_TRUE(motor::vivo(pieza_vive)) << "the first piece stays";
    EXPECT_EQ(f->equipo_modelo("kit0"), pieza);
    // Metres keep the modelled size in the figure's space.
    EXPECT_NEAR(f->equipo_modelo("kit1")->escala().x, 0.5f, 1e-5);
    f->poner_kit({}, motor::Color(1, 0, 0));
    EXPECT_EQ(f->equipo("kit0"), nullptr);

    f->poner_accesorio("acc_sombrero", "", motor::Color(0, 1, 0));
    ASSERT_TRUE(f->equipo("accesorio"));
    // Sized to the head: half the distance from Head to HeadTop_End (0.2 m) is 0.1.
    EXPECT_NEAR(f->equipo_modelo("accesorio")->escala().x, 0.1f, 1e-5);
    motor::Nodo3D* acc = f->equipo_modelo("accesorio");
    const motor::TestigoVida acc_vive = acc->vida();
    f->poner_accesorio("acc_sombrero", "Head", motor::Color(0, 0, 1));  // another tint: made again
    ASSERT_TRUE(f->equipo_modelo("accesorio"));
    // Made again: the first model is gone, or still there beside a new one (a
    // freed model's address may be the new one's, so it alone tells nothing).
    EXPECT_TRUE(!motor::vivo(acc_vive) || f->equipo_modelo("accesorio") != acc);
    f->poner_accesorio("", "", motor::Color());
    EXPECT_EQ(f->equipo("accesorio"), nullptr);
}

TEST_F(EquipoTest, DesequiparTodoVaciaLasRanuras) {
    auto f = figura("pj_prueba");
    f->equipar("arma", "arma_espada");
    f->equipar("alas", "ala_pluma");
    f->poner_kit({{"kit_capa", "Spine2", 1.0, {}}}, motor::Color(1, 1, 1));
    f->desequipar_todo();
    EXPECT_EQ(f->equipo("arma"), nullptr);
    EXPECT_EQ(f->equipo("alas"), nullptr);
    EXPECT_FALSE(f->tiene_meta("kit"));
}

// The wings beat about their fit: x scale and pitch swing with the phase,
// faster and wider while the figure walks, the other axes keep their base;
// each figure has its own phase offset.
TEST_F(EquipoTest, LasAlasBatenSegunElPaso) {
    auto f = figura("pj_prueba");
    auto otra = figura("pj_prueba");
    f->equipar("alas", "ala_pluma");
    otra->equipar("alas", "ala_pluma");
    motor::Nodo3D* ala = f->equipo_modelo("alas");
    ASSERT_TRUE(ala);
    const glm::vec3 esc0 = ala->escala(), giro0 = ala->rotacion_euler();
    struct Rango {
        float esc_min = 9, esc_max = -9, giro_min = 9, giro_max = -9;
    };
    auto medir = [&](double segundos, int* distintas) {
        Rango r;
        for (double t = 0.0; t < segundos; t += 0.02) {
            f->procesar(0.02);
            otra->procesar(0.02);
            const glm::vec3 e = ala->escala(), g = ala->rotacion_euler();
            r.esc_min = std::min(r.esc_min, e.x / esc0.x);
            r.esc_max = std::max(r.esc_max, e.x / esc0.x);
            r.giro_min = std::min(r.giro_min, g.x - giro0.x);
            r.giro_max = std::max(r.giro_max, g.x - giro0.x);
            EXPECT_NEAR(e.y, esc0.y, 1e-5);
            EXPECT_NEAR(e.z, esc0.z, 1e-5);
            EXPECT_NEAR(g.y, giro0.y, 1e-4);
            EXPECT_NEAR(g.z, giro0.z, 1e-4);
            if (std::abs(otra->equipo_modelo("alas")->escala().x - e.x) > 1e-3f) ++*distintas;
        }
        return r;
    };
    int distintas = 0;
    // Standing: 0.0021 rad per ms, a period of 3 s; ±5 % and up to 0.04 rad.
    Rango quieto = medir(3.2, &distintas);
    EXPECT_NEAR(quieto.esc_min, 0.95f, 0.002f);
    EXPECT_NEAR(quieto.esc_max, 1.05f, 0.002f);
    EXPECT_NEAR(quieto.giro_min, 0.0f, 0.002f);
    EXPECT_NEAR(quieto.giro_max, 0.04f, 0.002f);
    // Walking: 0.0062 rad per ms, about a second a beat; ±10 % and up to 0.09 rad.
    f->animar("caminar");
    otra->animar("caminar");
    Rango andando = medir(1.2, &distintas);
    EXPECT_NEAR(andando.esc_min, 0.9f, 0.005f);
    EXPECT_NEAR(andando.esc_max, 1.1f, 0.005f);
    EXPECT_NEAR(andando.giro_max, 0.09f, 0.004f);
    EXPECT_GT(distintas, 100) << "cada figura bate con su propia fase";
    // Without wings nothing beats and nothing fails.
    f->equipar("alas", "");
    f->procesar(0.02);
    EXPECT_EQ(f->equipo_modelo("alas"), nullptr);
}

// A figure's own fits ("calce_arco", "calce_arco2", "calce_vara") replace the
// shared ones for that figure only; keys missing from the record keep the
// shared values.
TEST_F(EquipoTest, CalcesPropiosDeUnaFigura) {
    auto f = figura("pj_prueba");
    auto comun = figura("pj_prueba");
    auto lista = [](float a, float b, float c) { return motor::Valor::lista_de({a, b, c}); };
    f->poner_meta("calce_arco2", motor::Valor::de({{"pos", lista(0.1f, 0.2f, 0.3f)}, {"giro", lista(0, 0, 0)}, {"esc", 0.5}}));
    f->poner_meta("calce_arco", motor::Valor::de({{"esc", 0.6}}));
    f->poner_meta("calce_vara", motor::Valor::de({{"giro", lista(10, 20, 30)}}));

    const Figura::Calce lleva = f->calce("arco_lleva");
    EXPECT_EQ(lleva.pos, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_DOUBLE_EQ(lleva.escala, 0.5);
    const Figura::Calce tira = f->calce("arco");
    EXPECT_EQ(tira.pos, Figura::calce_base("arco").pos);
    EXPECT_EQ(tira.giro, Figura::calce_base("arco").giro);
    EXPECT_DOUBLE_EQ(tira.escala, 0.6);
    EXPECT_EQ(f->calce("vara").giro, glm::vec3(10, 20, 30));
    EXPECT_EQ(f->calce("vara").pos, Figura::calce_base("vara").pos);
    // Fits without an override key stay shared.
    EXPECT_EQ(f->calce("escudo").pos, Figura::calce_base("escudo").pos);

    // The bow hangs by this figure's fit: its grip point on the fit's
    // position, at the fit's scale; the other figure keeps the shared one.
    f->equipar("arma", "arma_arco");
    comun->equipar("arma", "arma_arco");
    const float agarre = 0.1f + 0.85f * (-0.3f);
    auto punto = [&](Figura& x) {
        return glm::vec3(x.equipo_modelo("arma")->transformacion() * glm::vec4(agarre, 0, 0, 1));
    };
    EXPECT_NEAR(glm::length(punto(*f) - glm::vec3(0.1f, 0.2f, 0.3f)), 0.0f, 1e-4);
    EXPECT_NEAR(f->equipo_modelo("arma")->escala().x, 0.5f, 1e-5);
    EXPECT_NEAR(glm::length(punto(*comun) - Figura::calce_base("arco_lleva").pos), 0.0f, 1e-4);
    EXPECT_NEAR(comun->equipo_modelo("arma")->escala().x, 0.85f, 1e-5);
    f->animar("disparar");
    EXPECT_NEAR(f->equipo_modelo("arma")->escala().x, 0.6f, 1e-5);

    // A staff takes the figure's "vara" fit.
    f->equipar("arma", "arma_baston");
    EXPECT_TRUE(casi_igual(f->equipo_modelo("arma")->transformacion(), Figura::matriz_calce(f->calce("vara"))));
    comun->equipar("arma", "arma_baston");
    EXPECT_TRUE(
        casi_igual(comun->equipo_modelo("arma")->transformacion(), Figura::matriz_calce(Figura::calce_base("vara"))));
}

}  // namespace
