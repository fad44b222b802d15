// Sharing the human clips: re-basing on a small built skeleton pair
// (rotations moved to the other rest pose, positions scaled by the hip
// heights, finger tracks gone) and which model gets which library.
#include "core/catalogo/animaciones_compartidas.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "motor/animacion/esqueleto.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/nodo3d.h"

using namespace velmora;
using motor::PoseHueso;

namespace {

// The axis is normalised here, so callers may pass a slanted one such as (1, 0.2, 0).
glm::quat giro(float grados, glm::vec3 eje) { return glm::angleAxis(glm::radians(grados), glm::normalize(eje)); }

// glm's quaternion constructor takes w first, so the default is the identity rotation.
PoseHueso pose(glm::vec3 p, glm::quat q = glm::quat(1, 0, 0, 0)) {
    PoseHueso h;
    h.posicion = p;
    h.rotacion = q;
    return h;
}

// Source: Hips at 1.0, Spine, Arm, and a finger on the arm.
void fuente(motor::Esqueleto& s) {
    int hips = s.agregar_hueso("Hips", -1, pose({0, 1.0f, 0}));
    int spine = s.agregar_hueso("Spine", hips, pose({0, 0.2f, 0}, giro(10, {1, 0, 0})));
    int arm = s.agregar_hueso("LeftArm", spine, pose({0.2f, 0.3f, 0}, giro(-80, {0, 0, 1})));
    s.agregar_hueso("LeftHandIndex1", arm, pose({0.3f, 0, 0}));
}

// Target: hips lower, the spine's rest pose differs, the arm has the same local rest.
void destino(motor::Esqueleto& t) {
    // The hip heights, 0.9 here and 1.0 in the source, set the position scale of 0.9. Tail has no
    // counterpart in the source and no track in the clip.
    int hips = t.agregar_hueso("Hips", -1, pose({0, 0.9f, 0}));
    int spine = t.agregar_hueso("Spine", hips, pose({0, 0.18f, 0}, giro(-25, {1, 0.2f, 0})));
    int arm = t.agregar_hueso("LeftArm", spine, pose({0.2f, 0.3f, 0}, giro(-80, {0, 0, 1})));
    t.agregar_hueso("LeftHandIndex1", arm, pose({0.3f, 0, 0}));
    t.agregar_hueso("Tail", hips, pose({0, 0, -0.2f}));
}

// Builds one clip with eight tracks, chosen so that each rule of re-basing has something to act
// on: rotations, positions, two fingers and a blend shape. Each call makes a new library, so a
// test that compares the copy with the original has to keep the one it passed in.
motor::BibliotecaPtr biblioteca() {
    auto c = std::make_shared<motor::Animacion>("caminar");
    c->poner_duracion(1.0f);
    int r_hips = c->agregar_pista(motor::TipoPista::ROTACION, "Esqueleto:Hips");
    c->insertar_clave(r_hips, 0.0f, giro(5, {0, 1, 0}));
    int p_hips = c->agregar_pista(motor::TipoPista::POSICION, "Esqueleto:Hips");
    c->insertar_clave(p_hips, 0.0f, glm::vec3(0, 1.0f, 0));
    c->insertar_clave(p_hips, 0.5f, glm::vec3(0.1f, 1.05f, 0));
    int r_spine = c->agregar_pista(motor::TipoPista::ROTACION, "Esqueleto:Spine");
    c->insertar_clave(r_spine, 0.0f, giro(10, {1, 0, 0}));  // the source's own rest
    c->insertar_clave(r_spine, 0.5f, giro(30, {1, 0, 0}));
    int p_spine = c->agregar_pista(motor::TipoPista::POSICION, "Esqueleto:Spine");
    c->insertar_clave(p_spine, 0.0f, glm::vec3(0, 0.2f, 0));
    int r_arm = c->agregar_pista(motor::TipoPista::ROTACION, "Esqueleto:LeftArm");
    c->insertar_clave(r_arm, 0.0f, giro(-70, {0, 0, 1}));
    int dedo = c->agregar_pista(motor::TipoPista::ROTACION, "Esqueleto:LeftHandIndex1");
    c->insertar_clave(dedo, 0.0f, giro(40, {0, 0, 1}));
    // Has no keys, and neither skeleton has this bone. It must still be removed, so finger tracks
    // have to be recognised by name and not by looking the bone up.
    c->agregar_pista(motor::TipoPista::ROTACION, "Esqueleto:RightHandThumb2");
    int forma = c->agregar_pista(motor::TipoPista::FORMA, "Cuerpo:sonrisa");
    c->insertar_clave(forma, 0.0f, glm::vec4(0.7f, 0, 0, 0));
    auto b = std::make_shared<motor::BibliotecaAnimacion>();
    b->agregar("caminar", c);
    return b;
}

// Tracks are found by the part of the path after the colon, here the bone name. Key values share
// one type for all track kinds, so a rotation has to be converted back to a quaternion.
glm::quat clave_q(const motor::Animacion& a, std::string_view hueso, int k) {
    int p = a.buscar_pista_objetivo(hueso, motor::TipoPista::ROTACION);
    EXPECT_GE(p, 0) << hueso;
    return motor::Animacion::a_cuaternion(a.clave(p, k).valor);
}

void cerca(glm::quat a, glm::quat b) {
    // A quaternion and its negative are the same rotation, so one is flipped when their signs
    // disagree; otherwise equal rotations would fail the comparison by component.
    if (glm::dot(a, b) < 0) b = -b;
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
    EXPECT_NEAR(a.w, b.w, 1e-4);
}

}  // namespace

TEST(AnimacionesCompartidas, RebasaRotacionesPosicionesYDedos) {
    motor::Esqueleto s, t;
    fuente(s);
    destino(t);
    auto lib = biblioteca();
    auto r = AnimacionesCompartidas::rebasar(*lib, s, t);
    ASSERT_TRUE(r);
    auto c = r->obtener("caminar");
    ASSERT_TRUE(c);
    EXPECT_NE(c, lib->obtener("caminar"));
    // Finger tracks are gone from the copy, not from the shared library.
    EXPECT_LT(c->buscar_pista_objetivo("LeftHandIndex1", motor::TipoPista::ROTACION), 0);
    EXPECT_LT(c->buscar_pista_objetivo("RightHandThumb2", motor::TipoPista::ROTACION), 0);
    EXPECT_GE(lib->obtener("caminar")->buscar_pista_objetivo("LeftHandIndex1", motor::TipoPista::ROTACION), 0);
    // Eight tracks less the two finger tracks leave six; nothing else may be dropped.
    EXPECT_EQ(c->num_pistas(), lib->obtener("caminar")->num_pistas() - 2);
    // Positions of every bone scaled by 0.9 / 1.0.
    int ph = c->buscar_pista_objetivo("Hips", motor::TipoPista::POSICION);
    // The second hip key (0.1, 1.05, 0) becomes (0.09, 0.945, 0): sideways movement shrinks along
    // with the height.
    EXPECT_NEAR(c->clave(ph, 1).valor.x, 0.09f, 1e-5);
    EXPECT_NEAR(c->clave(ph, 1).valor.y, 0.945f, 1e-5);
    int ps = c->buscar_pista_objetivo("Spine", motor::TipoPista::POSICION);
    EXPECT_NEAR(c->clave(ps, 0).valor.y, 0.18f, 1e-5);
    // Root bone with equal rests: prefix identity, keys unchanged.
    cerca(clave_q(*c, "Hips", 0), giro(5, {0, 1, 0}));
    // The source's rest pose of the spine becomes the target's rest pose.
    cerca(clave_q(*c, "Spine", 0), t.reposo(t.buscar_hueso("Spine")).rotacion);
    // The arm's rest is the same locally, but its parent's differs: the key moves.
    glm::quat brazo = clave_q(*c, "LeftArm", 0);
    // The absolute dot product is the cosine of half the angle between the rotations, so a value
    // below 0.9999 means the key turned by more than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(brazo, giro(-70, {0, 0, 1}))), 0.9999f);
    // Blend-shape tracks are left alone.
    int f = c->buscar_pista_objetivo("sonrisa", motor::TipoPista::FORMA);
    // Stops the test here if the track is gone, since its index is used on the next line.
    ASSERT_GE(f, 0);
    EXPECT_FLOAT_EQ(c->clave(f, 0).valor.x, 0.7f);
}

// With the same skeleton on both sides the corrections are identities and the scale is 1.0 / 1.0,
// so the keys must come back as they were. This catches a correction applied on one side only.
TEST(AnimacionesCompartidas, MismosRepososNoCambianNada) {
    motor::Esqueleto s, t;
    fuente(s);
    fuente(t);
    auto lib = biblioteca();
    auto c = AnimacionesCompartidas::rebasar(*lib, s, t)->obtener("caminar");
    auto o = lib->obtener("caminar");
    for (const char* h : {"Hips", "Spine", "LeftArm"}) cerca(clave_q(*c, h, 0), clave_q(*o, h, 0));
    cerca(clave_q(*c, "Spine", 1), giro(30, {1, 0, 0}));
    int ph = c->buscar_pista_objetivo("Hips", motor::TipoPista::POSICION);
    EXPECT_FLOAT_EQ(c->clave(ph, 0).valor.y, 1.0f);
}

// Without a Hips bone in the target there is no height to compare, so the scale stays 1. The
// root's height of 0.5 must not be used in its place, or the key would drop from 1.0 to 0.5.
TEST(AnimacionesCompartidas, SinCaderaLasPosicionesQuedan) {
    motor::Esqueleto s, t;
    fuente(s);
    t.agregar_hueso("Root", -1, pose({0, 0.5f, 0}));
    auto c = AnimacionesCompartidas::rebasar(*biblioteca(), s, t)->obtener("caminar");
    int ph = c->buscar_pista_objetivo("Hips", motor::TipoPista::POSICION);
    EXPECT_FLOAT_EQ(c->clave(ph, 0).valor.y, 1.0f);
}

// The pj_ and fa_ models share one plain copy of the clips, while the mob_, persona_ and jefe_
// models here get a library re-based on their own skeleton. The counter shows that the source
// scene is built twice in all, however many models ask.
TEST(AnimacionesCompartidas, QueBibliotecaRecibeCadaModelo) {
    AnimacionesCompartidas a;
    int instancias = 0;
    auto lib = biblioteca();
    a.poner_instanciar([&]() -> std::unique_ptr<motor::Nodo3D> {
        ++instancias;
        auto raiz = std::make_unique<motor::Nodo3D>("anim_humano");
        auto* arm = raiz->crear<motor::Nodo3D>("Armature");
        fuente(*arm->crear<motor::Esqueleto>("Esqueleto"));
        auto* rep = raiz->crear<motor::ReproductorAnimacion>("ReproductorAnimacion");
        // An empty library is added first, so the lookup has to pass over it to reach the one with
        // clips.
        rep->agregar_biblioteca("vacia", std::make_shared<motor::BibliotecaAnimacion>());
        rep->agregar_biblioteca("", lib);
        return raiz;
    });
    motor::Esqueleto t1, t2;
    destino(t1);
    fuente(t2);
    auto comun = a.biblioteca_para("pj_paladin", &t1);
    ASSERT_TRUE(comun);
    EXPECT_NE(comun, lib) << "una copia profunda";
    EXPECT_TRUE(comun->tiene("caminar"));
    EXPECT_EQ(a.biblioteca_para("fa_lobo", &t1), comun);
    // With no skeleton there is nothing to re-base on, so the common library is returned. That
    // answer must not be stored for mob_orco, because the next request brings a skeleton and
    // expects its own library.
    EXPECT_EQ(a.biblioteca_para("mob_orco", nullptr), comun);
    auto mob = a.biblioteca_para("mob_orco", &t1);
    EXPECT_NE(mob, comun);
    // The result is kept by model name: t2 has other rest poses, but the library made for t1 is
    // returned again.
    EXPECT_EQ(a.biblioteca_para("mob_orco", &t2), mob) << "la primera figura del modelo decide";
    EXPECT_NE(a.biblioteca_para("persona_h", &t2), mob);
    EXPECT_NE(a.biblioteca_para("jefe_rey", &t1), comun);
    ASSERT_TRUE(a.esqueleto_fuente());
    EXPECT_EQ(a.esqueleto_fuente()->num_huesos(), 4);
    EXPECT_EQ(instancias, 2) << "una para la biblioteca, otra para el esqueleto";
}

// The scene has no skeleton, so even when clips are found they cannot be re-based; a library still
// has to come back. A search that finds no clips returns null.
TEST(AnimacionesCompartidas, SinEscenaOSinClips) {
    AnimacionesCompartidas a;
    bool con_clips = false;
    a.poner_instanciar([&]() -> std::unique_ptr<motor::Nodo3D> {
        auto raiz = std::make_unique<motor::Nodo3D>("anim_humano");
        auto* rep = raiz->crear<motor::ReproductorAnimacion>("ReproductorAnimacion");
        rep->agregar_biblioteca("", con_clips ? biblioteca() : std::make_shared<motor::BibliotecaAnimacion>());
        return raiz;
    });
    motor::Esqueleto t;
    destino(t);
    EXPECT_FALSE(a.biblioteca_para("mob_orco", &t));
    con_clips = true;  // nothing was stored: the next request looks again
    EXPECT_TRUE(a.biblioteca_para("mob_orco", &t));

    // A factory that returns null, as when the scene cannot be loaded, must give a null library
    // and a null source skeleton instead of a crash.
    AnimacionesCompartidas nada;
    nada.poner_instanciar([]() -> std::unique_ptr<motor::Nodo3D> { return nullptr; });
    EXPECT_FALSE(nada.biblioteca_para("pj_x", &t));
    EXPECT_FALSE(nada.esqueleto_fuente());
}
