/*
 * Checks skeletal animation from clip to final vertex: sampling keys, playing and fading clips,
 * posing bones, changing poses with modifiers, and deforming meshes by skin and blend shapes.
 * Small helpers build a two-bone model, one-bone turning clips and clip libraries, so that each
 * expected angle can be worked out by hand. A player writes the clip's values into the skeleton or
 * the mesh weights, and the tests read them back as angles about z, positions or deformed
 * vertices. Most tests drive the player by hand with seeks and time steps; the modifier test runs
 * whole frames through a scene tree.
 */
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <memory>

#include "motor/animacion/animacion.h"
#include "motor/base/arbol.h"
#include "motor/animacion/esqueleto.h"
#include "motor/escena3d/malla.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/reproductor_animacion.h"

using namespace motor;

namespace {

constexpr float PI = 3.14159265358979f;

glm::quat giro_z(float grados) { return glm::angleAxis(glm::radians(grados), glm::vec3(0, 0, 1)); }

// Turns the x axis by the rotation and reads its heading in the xy plane, so it gives the full
// angle only for turns about z, in the range −180 to 180. For 90° the axis lands on (0, 1, 0) and
// atan2(1, 0) gives 90.
float angulo_z(const glm::quat& q) {
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

// A model: root / Esqueleto (Hips at height 1, Spine 0.5 above it) / player.
struct Modelo {
    // Owns the whole model; `esq` and `rep` are plain pointers to nodes inside it and stay good
    // only as long as those nodes live.
    std::unique_ptr<Nodo3D> raiz = std::make_unique<Nodo3D>("modelo");
    Esqueleto* esq = nullptr;
    ReproductorAnimacion* rep = nullptr;
    Modelo() {
        esq = raiz->crear<Esqueleto>("Esqueleto");
        // The order fixes the indexes the tests use directly: Hips is 0 and Spine is 1, with Hips
        // as its parent.
        esq->agregar_hueso("Hips", -1, PoseHueso{{0, 1, 0}});
        esq->agregar_hueso("Spine", 0, PoseHueso{{0, 0.5f, 0}});
        rep = raiz->crear<ReproductorAnimacion>();
    }
};

// A clip turning one bone about z from `de` to `a` degrees over `dur` seconds.
AnimacionPtr clip_giro(const char* hueso, float de, float a, float dur = 1.0f) {
    auto c = std::make_shared<Animacion>();
    c->poner_duracion(dur);
    // The track's target is written as node, colon, bone. With `de` equal to `a` the two keys make
    // a clip that holds one angle at any time.
    int p = c->agregar_pista(TipoPista::ROTACION, std::string("Esqueleto:") + hueso);
    c->insertar_clave(p, 0.0f, giro_z(de));
    c->insertar_clave(p, dur, giro_z(a));
    return c;
}

BibliotecaPtr biblioteca(std::initializer_list<std::pair<const char*, AnimacionPtr>> clips) {
    auto b = std::make_shared<BibliotecaAnimacion>();
    for (auto& [n, c] : clips) b->agregar(n, c);
    return b;
}

}  // namespace

TEST(Animacion, SeekPosesAtOnceAndAttachmentFollows) {
    Modelo m;
    auto* adj = m.esq->crear<AdjuntoHueso>("Spine");
    auto* arma = adj->crear<Nodo3D>("arma");
    arma->poner_posicion({1, 0, 0});
    m.rep->agregar_biblioteca("", biblioteca({{"girar", clip_giro("Spine", 0, 90)}}));
    ASSERT_TRUE(m.rep->reproducir("girar"));
    // No frame runs after this, so the seek itself has to write the pose: half of a 1 s turn from
    // 0 to 90 is 45°.
    m.rep->buscar(0.5);
    int spine = m.esq->buscar_hueso("Spine");
    EXPECT_NEAR(angulo_z(m.esq->pose(spine).rotacion), 45.0f, 0.01f);
    // The weapon 1 m along the bone's x: at 45° it sits at (cos, sin) above the spine.
    glm::vec3 p = arma->posicion_global();
    EXPECT_NEAR(p.x, std::cos(PI / 4), 1e-4);
    // The spine stands at 1 + 0.5 = 1.5, and the weapon's offset turns about that point.
    EXPECT_NEAR(p.y, 1.5f + std::sin(PI / 4), 1e-4);
    // At 90° the weapon's offset (1, 0) becomes (0, 1), hence x = 0 and y = 1.5 + 1 = 2.5.
    m.rep->buscar(1.0);
    EXPECT_NEAR(arma->posicion_global().x, 0.0f, 1e-4);
    EXPECT_NEAR(arma->posicion_global().y, 2.5f, 1e-4);
    EXPECT_EQ(m.rep->actual(), "girar");
}

TEST(Animacion, CrossFadeHalfwayBetweenTwoClips) {
    Modelo m;
    auto a = clip_giro("Spine", 0, 0);
    int hips_a = a->agregar_pista(TipoPista::ROTACION, "Esqueleto:Hips");  // only clip a moves the hips
    a->insertar_clave(hips_a, 0.0f, giro_z(60));
    m.rep->agregar_biblioteca("", biblioteca({{"a", a}, {"b", clip_giro("Spine", 90, 90)}}));
    m.rep->reproducir("a");
    m.rep->avanzar(0.1);
    // Fades over 0.4 s, so the 0.2 s step below gives each side half the weight: the spine is
    // between 0 and 90, and the hips, which clip b does not move, between 60 and their unturned
    // rest.
    m.rep->reproducir("b", 0.4);
    EXPECT_TRUE(m.rep->mezclando());
    m.rep->avanzar(0.2);
    EXPECT_NEAR(angulo_z(m.esq->pose(1).rotacion), 45.0f, 0.01f);
    EXPECT_NEAR(angulo_z(m.esq->pose(0).rotacion), 30.0f, 0.01f);  // halfway to the rest pose
    // 0.2 + 0.25 = 0.45 s is past the 0.4 s fade, so only clip b is left.
    m.rep->avanzar(0.25);
    EXPECT_FALSE(m.rep->mezclando());
    EXPECT_NEAR(angulo_z(m.esq->pose(1).rotacion), 90.0f, 0.01f);
    EXPECT_EQ(m.rep->actual(), "b");
    // Without a fade time the change is immediate.
    m.rep->reproducir("a", 0.0);
    EXPECT_NEAR(angulo_z(m.esq->pose(1).rotacion), 0.0f, 0.01f);
}

TEST(Animacion, LoopFlagLivesOnTheSharedClip) {
    Modelo uno, dos;
    auto lib = biblioteca({{"andar", clip_giro("Spine", 0, 90)}});
    uno.rep->agregar_biblioteca("", lib);
    dos.rep->agregar_biblioteca("", lib);
    // Copied before the loop flag is set, so the flag can show up in the copy only if the two
    // still share the clip.
    auto copia = lib->copia_profunda();
    uno.rep->animacion("andar")->poner_bucle(true);
    EXPECT_TRUE(dos.rep->animacion("andar")->bucle());
    EXPECT_FALSE(copia->obtener("andar")->bucle());  // a deep copy is its own

    int terminados = 0;
    dos.rep->termino.conectar([&](std::string) { ++terminados; });
    dos.rep->reproducir("andar");
    // The clip lasts 1 s, so 1.25 wraps to 0.25, and a quarter of the 90° turn is 22.5°.
    dos.rep->avanzar(1.25);
    EXPECT_NEAR(dos.rep->posicion(), 0.25, 1e-9);
    EXPECT_TRUE(dos.rep->reproduciendo());
    EXPECT_NEAR(angulo_z(dos.esq->pose(1).rotacion), 22.5f, 0.01f);

    dos.rep->animacion("andar")->poner_bucle(false);
    // From 0.25 s this runs past the end of a clip that no longer loops: the player stops there
    // and signals the end once. The further step below must not signal it again.
    dos.rep->avanzar(2.0);
    EXPECT_FALSE(dos.rep->reproduciendo());
    EXPECT_EQ(terminados, 1);
    EXPECT_NEAR(angulo_z(dos.esq->pose(1).rotacion), 90.0f, 0.01f);  // holds its last pose
    dos.rep->avanzar(1.0);
    EXPECT_EQ(terminados, 1);
    dos.rep->reproducir("andar");  // ended: starts again
    EXPECT_TRUE(dos.rep->reproduciendo());
    EXPECT_NEAR(dos.rep->posicion(), 0.0, 1e-9);
}

namespace {

// Adds 30° about z to one bone of the final pose.
class Curva : public ModificadorEsqueleto {
public:
    explicit Curva(int hueso) : ModificadorEsqueleto("curva"), _hueso(hueso) {}
    void modificar(Esqueleto& e, double) override {
        auto& p = e.pose_en_curso(_hueso);
        // Multiplies onto whatever the pose in progress holds, so it adds up unless the skeleton
        // starts each frame again from the animated pose.
        p.rotacion = p.rotacion * giro_z(30);
        ++veces;
    }
    int veces = 0;

private:
    int _hueso;
};

}  // namespace

TEST(Animacion, ModifierChangeIsGoneTheNextFrame) {
    Arbol arbol;
    auto modelo = std::make_unique<Modelo>();
    Modelo& m = *modelo;
    auto* curva = m.esq->crear<Curva>(1);
    auto* adj = m.esq->crear<AdjuntoHueso>("Spine");
    m.rep->agregar_biblioteca("", biblioteca({{"quieto", clip_giro("Spine", 10, 10)}}));
    // Looping keeps the player running, so the animated pose is written again in each frame of the
    // loop below.
    m.rep->animacion("quieto")->poner_bucle(true);
    m.rep->reproducir("quieto");
    // The tree takes the nodes over and `m.raiz` is no longer usable; `m.esq` and `m.rep` still
    // point to the same nodes.
    arbol.raiz()->agregar(std::move(m.raiz));
    for (int i = 0; i < 3; ++i) {
        arbol.paso(1.0 / 60);
        EXPECT_NEAR(angulo_z(m.esq->pose(1).rotacion), 10.0f, 0.01f);        // the animated pose
        // 10 from the clip plus 30 from the modifier. A change that piled up would read 70 in the
        // second frame.
        EXPECT_NEAR(angulo_z(m.esq->pose_final(1).rotacion), 40.0f, 0.01f);  // plus the modifier, once
        // The attachment follows the final pose, not the animated one, which is still at 10.
        EXPECT_NEAR(angulo_z(glm::quat_cast(adj->global())), 40.0f, 0.01f);
    }
    // Only a lower bound: what is fixed is the result of each frame, not how often the modifier
    // runs to reach it.
    EXPECT_GE(curva->veces, 3);
    // Without animation the pose nobody touches still gets the change once, not once per frame.
    m.rep->detener();
    arbol.paso(1.0 / 60);
    arbol.paso(1.0 / 60);
    EXPECT_NEAR(angulo_z(m.esq->pose_final(1).rotacion), 40.0f, 0.01f);
    curva->poner_activo(false);
    // Read without a step in between, so switching the modifier off must already show in the final
    // pose.
    EXPECT_NEAR(angulo_z(m.esq->pose_final(1).rotacion), 10.0f, 0.01f);
    // A modifier taken off the skeleton (not freed through the tree) leaves no change behind.
    curva->poner_activo(true);
    arbol.paso(1.0 / 60);
    EXPECT_NEAR(angulo_z(m.esq->pose_final(1).rotacion), 40.0f, 0.01f);
    // The returned node is held until the end of the test, so the change has to vanish because the
    // modifier was detached, not because it was destroyed.
    auto suelta = m.esq->soltar(curva);
    arbol.paso(1.0 / 60);
    EXPECT_NEAR(angulo_z(m.esq->pose_final(1).rotacion), 10.0f, 0.01f);
    EXPECT_NEAR(angulo_z(glm::quat_cast(adj->global())), 10.0f, 0.01f);
}

TEST(Animacion, TrackKeysReadRewrittenAndRemoved) {
    auto c = clip_giro("Spine", 0, 90, 2.0f);
    // Found by the bone's name alone, without the node part of the path, but the track type must
    // match as well.
    int p = c->buscar_pista_objetivo("Spine", TipoPista::ROTACION);
    ASSERT_GE(p, 0);
    EXPECT_EQ(c->pista(p).nodo(), "Esqueleto");
    EXPECT_EQ(c->buscar_pista_objetivo("Spine", TipoPista::POSICION), -1);
    ASSERT_EQ(c->num_claves(p), 2);
    EXPECT_NEAR(angulo_z(Animacion::a_cuaternion(c->clave(p, 1).valor)), 90.0f, 0.01f);
    // Time 1 falls between the keys at 0 and 2, so the new key takes index 1 and the old last key
    // moves to 2.
    EXPECT_EQ(c->insertar_clave(p, 1.0f, giro_z(10)), 1);  // in time order
    EXPECT_NEAR(angulo_z(c->muestrear_rotacion(p, 1.0f)), 10.0f, 0.01f);
    glm::quat q = giro_z(20);
    // Key values are plain four-component vectors in x, y, z, w order, while glm's quaternion
    // constructor takes w first by default.
    c->poner_valor_clave(p, 1, {q.x, q.y, q.z, q.w});
    // Halfway between 0° at time 0 and the rewritten 20° at time 1.
    EXPECT_NEAR(angulo_z(c->muestrear_rotacion(p, 0.5f)), 10.0f, 0.01f);
    c->quitar_clave(p, 1);
    EXPECT_EQ(c->num_claves(p), 2);
    // With the middle key gone the track again runs from 0 to 90 over 2 s, so time 1 is half the
    // turn.
    EXPECT_NEAR(angulo_z(c->muestrear_rotacion(p, 1.0f)), 45.0f, 0.01f);
    // Sampling past the ends: clamped without looping, wrapped with it.
    EXPECT_NEAR(angulo_z(c->muestrear_rotacion(p, 5.0f)), 90.0f, 0.01f);
    c->poner_bucle(true);
    // Time 3 in a 2 s loop wraps to 1, again 45°.
    EXPECT_NEAR(angulo_z(c->muestrear_rotacion(p, 3.0f)), 45.0f, 0.01f);
    int pos = c->agregar_pista(TipoPista::POSICION, "Esqueleto:Hips", Interpolacion::PASO);
    c->insertar_clave(pos, 0.0f, glm::vec3(0, 1, 0));
    c->insertar_clave(pos, 1.0f, glm::vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(c->muestrear(pos, 0.9f).y, 1.0f);  // step keys hold
    c->quitar_pista(p);
    EXPECT_EQ(c->num_pistas(), 1);
}

TEST(Animacion, LibrariesMergeAliasAndPlayerForAModelWithout) {
    auto propio = clip_giro("Spine", 0, 10);
    auto base = biblioteca({{"reposo", propio}});
    auto compartida = biblioteca({{"reposo", clip_giro("Spine", 0, 50)}, {"correr", clip_giro("Spine", 0, 90)}});
    // The result counts the clips taken over: of the two offered only "correr" is new.
    EXPECT_EQ(base->fusionar(*compartida), 1);  // the model's own "reposo" wins
    EXPECT_EQ(base->obtener("reposo"), propio);
    EXPECT_EQ(base->obtener("correr"), compartida->obtener("correr"));  // shared, not copied
    base->agregar("Idle", base->obtener("reposo"));                      // a second name
    EXPECT_EQ(base->nombres(), (std::vector<std::string>{"reposo", "correr", "Idle"}));
    auto copia = base->copia_profunda();
    EXPECT_NE(copia->obtener("reposo"), propio);
    // The deep copy must copy each clip once and keep the alias; a copy per name would break the
    // pair apart.
    EXPECT_EQ(copia->obtener("reposo"), copia->obtener("Idle"));  // still one clip under two names
    copia->obtener("correr")->quitar_pista(0);
    EXPECT_EQ(compartida->obtener("correr")->num_pistas(), 1);

    // A model that came without a player gets one made for it.
    auto raiz = std::make_unique<Nodo3D>("modelo");
    auto* esq = raiz->crear<Esqueleto>("Armature");  // other node name: the bone still resolves
    esq->agregar_hueso("Hips", -1);
    esq->agregar_hueso("Spine", 0);
    auto* rep = raiz->crear<ReproductorAnimacion>();
    // Nothing can play before a library is added, and the call says so by its result.
    EXPECT_FALSE(rep->reproducir("correr"));
    rep->agregar_biblioteca("", base);
    // Clips of a named library are listed and played as library/clip; those of the library added
    // under the empty name keep their bare names.
    rep->agregar_biblioteca("extra", biblioteca({{"saltar", clip_giro("Hips", 0, 30)}}));
    EXPECT_EQ(rep->lista_animaciones(), (std::vector<std::string>{"reposo", "correr", "Idle", "extra/saltar"}));
    ASSERT_TRUE(rep->reproducir("correr"));
    rep->buscar(1.0);
    EXPECT_NEAR(angulo_z(esq->pose(1).rotacion), 90.0f, 0.01f);
    ASSERT_TRUE(rep->reproducir("extra/saltar"));
    rep->buscar(1.0);
    EXPECT_NEAR(angulo_z(esq->pose(0).rotacion), 30.0f, 0.01f);
    rep->poner_activo(false);
    // Playing is still accepted while inactive and starts at 0; only the frame's own advance is
    // held back.
    rep->reproducir("correr");
    rep->procesar(0.5);  // inactive: frames do not move it
    EXPECT_DOUBLE_EQ(rep->posicion(), 0.0);
}

namespace {

// One triangle skinned to bone 1 of its own skeleton (bindings by index).
std::shared_ptr<Malla> triangulo() {
    ArreglosMalla a;
    a.posiciones = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    a.normales = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    // The first two vertices hang wholly on binding 1 and the third on binding 0.
    a.huesos = {glm::u16vec4(1, 0, 0, 0), glm::u16vec4(1, 0, 0, 0), glm::u16vec4(0, 0, 0, 0)};
    a.pesos = {glm::vec4(1, 0, 0, 0), glm::vec4(1, 0, 0, 0), glm::vec4(1, 0, 0, 0)};
    return Malla::desde(a);
}

}  // namespace

TEST(Animacion, SkinReboundByBoneNameToAnotherSkeleton) {
    Esqueleto propio("pieza");
    propio.agregar_hueso("Hips", -1);
    propio.agregar_hueso("Spine", 0, PoseHueso{{0, 1, 0}});
    auto piel = std::make_shared<Piel>();
    // The inverse of the rest transform cancels the bone's rest position, so a skeleton at rest
    // leaves the vertices where they are.
    piel->agregar({"", 0, glm::inverse(propio.reposo_global(0))});
    piel->agregar({"", 1, glm::inverse(propio.reposo_global(1))});

    auto figura = std::make_unique<Esqueleto>("figura");  // same names, other order
    figura->agregar_hueso("Root", -1);
    figura->agregar_hueso("Spine", 0, PoseHueso{{0, 1, 0}});
    figura->agregar_hueso("Hips", 0);
    auto* malla = figura->crear<MallaModelo>("pieza_pecho");
    malla->poner_malla(triangulo());
    malla->poner_piel(piel);
    // The indexes get their meaning from this skeleton: the rebind below needs it to turn 0 and 1
    // into Hips and Spine.
    malla->poner_esqueleto(&propio);
    EXPECT_EQ(malla->huesos_resueltos(), (std::vector<int>{0, 1}));

    // The result counts the bindings that found a bone. Hips goes from index 0 to 2 in the figure,
    // while Spine happens to be 1 in both.
    EXPECT_EQ(malla->reenlazar(figura.get()), 2);
    EXPECT_EQ(malla->huesos_resueltos(), (std::vector<int>{2, 1}));
    // The mesh now has a skin of its own with the bone names filled in, so other meshes using the
    // shared one are not affected.
    EXPECT_EQ(malla->piel()->union_(1).hueso, "Spine");
    EXPECT_EQ(piel->union_(1).hueso, "");  // the shared skin is untouched
    // The figure's spine moves up by 0.5: the two vertices bound to it follow.
    figura->poner_pose_posicion(1, {0, 1.5f, 0});
    auto a = malla->arreglos_deformados(0);
    EXPECT_NEAR(a.posiciones[0].y, 0.5f, 1e-5);
    EXPECT_NEAR(a.posiciones[1].y, 1.5f, 1e-5);
    // The third vertex hangs on Hips, which did not move.
    EXPECT_NEAR(a.posiciones[2].y, 0.0f, 1e-5);
    // A bone the new skeleton lacks: that binding stays unresolved, the rest works.
    Esqueleto corto("corto");
    corto.agregar_hueso("Spine", -1);
    EXPECT_EQ(malla->reenlazar(&corto), 1);
}

TEST(Animacion, BlendShapeWeightsAboveOneAndDrivenByTracks) {
    ArreglosMalla a;
    a.posiciones = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Each shape lists one displacement per vertex, which is scaled by the shape's weight and
    // added to the base position.
    a.formas = {{"encoge_pies", {{0, -0.1f, 0}, {0, -0.1f, 0}, {0, 0, 0}}, {}},
                {"cara_ancha", {{0.2f, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}}};
    auto raiz = std::make_unique<Nodo3D>("modelo");
    auto* cuerpo = raiz->crear<MallaModelo>("Cuerpo");
    cuerpo->poner_malla(Malla::desde(a));
    EXPECT_EQ(cuerpo->num_formas(), 2);
    EXPECT_TRUE(cuerpo->poner_peso_forma("encoge_pies", 1.7f));
    EXPECT_FALSE(cuerpo->poner_peso_forma("no_existe", 1.0f));
    EXPECT_FLOAT_EQ(cuerpo->peso_forma("encoge_pies"), 1.7f);
    auto v = cuerpo->arreglos_deformados(0);
    // The weight is not cut off at 1: 0.1 × 1.7 = 0.17 down.
    EXPECT_NEAR(v.posiciones[1].y, 1.0f - 0.17f, 1e-6);
    EXPECT_NEAR(v.posiciones[0].x, 1.0f, 1e-6);

    auto clip = std::make_shared<Animacion>();
    clip->poner_duracion(1.0f);
    int p = clip->agregar_pista(TipoPista::FORMA, "Cuerpo:cara_ancha");
    clip->insertar_clave(p, 0.0f, glm::vec4(0.0f));
    // A shape track keeps its weight in the x component of the key.
    clip->insertar_clave(p, 1.0f, glm::vec4(2.0f, 0, 0, 0));
    auto* rep = raiz->crear<ReproductorAnimacion>();
    rep->agregar_biblioteca("", biblioteca({{"cara", clip}}));
    rep->reproducir("cara");
    rep->buscar(0.5);
    // Halfway between the keys 0 and 2 the weight is 1, which moves the first vertex by the full
    // 0.2, to 1.2.
    EXPECT_FLOAT_EQ(cuerpo->peso_forma("cara_ancha"), 1.0f);
    EXPECT_FLOAT_EQ(cuerpo->peso_forma("encoge_pies"), 1.7f);  // not in the clip: untouched
    EXPECT_NEAR(cuerpo->arreglos_deformados(0).posiciones[0].x, 1.2f, 1e-6);
}
