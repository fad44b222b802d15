/*
 * Mounts figures from small models written to a temporary folder and checks their clips, locks,
 * turning, swimming, materials, hits and resets. The fixture writes the models, points the global
 * resource root at them and clears the model cache and the human clip library before a test mounts
 * a figure. Tests then call procesar on a lone figure, or put it in a tree whose paso moves the
 * figure and its clip player together. The root, the caches and the underwater flag outlive a
 * test, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "humano_prueba.h"
#include "motor/animacion/animacion.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/figura.h"

using namespace velmora;
using prueba::OpcionesModelo;

namespace {

// The order matters to the pose: the model writer turns the spine by 10° times the place in this
// list, so over one second "reposo" reaches 10° and "dolor" 110°. That difference lets a test tell
// the clips apart by rotation.
const std::vector<std::string> HUMANOS = {"reposo", "caminar",  "correr",  "nadar",    "golpe", "golpe2",
                                          "patada", "disparar", "conjuro", "conjuro2", "dolor", "morir"};

// A resource folder with the shared human clips and a few models of each family.
class FiguraTest : public ::testing::Test {
protected:
    // The files have to be on disk before the root is changed, and the caches are emptied after
    // it, so that nothing loaded by an earlier test stands in for these models.
    void SetUp() override {
        OpcionesModelo anim;
        anim.clips = HUMANOS;
        prueba::escribir_modelo(tmp, "models/anim_humano.glb", anim);
        // No clips of its own: whatever this body plays has to come from anim_humano.glb.
        prueba::escribir_modelo(tmp, "models/pj_prueba.glb", OpcionesModelo{});
        OpcionesModelo zm;
        zm.humano = false;
        // Both "Idle" and "reposo" are present on purpose, to see that an old name is not mapped
        // over a clip the model already has.
        zm.clips = {"Idle", "Walk", "Run", "Punch", "reposo", "Death"};
        prueba::escribir_modelo(tmp, "models/zm_prueba.glb", zm);
        // A copy of the options above, so it keeps the creature bones; the shorter clip list
        // leaves it without a run.
        OpcionesModelo zp = zm;
        zp.clips = {"Idle", "reposo", "caminar"};
        prueba::escribir_modelo(tmp, "models/zp_prueba.glb", zp);
        OpcionesModelo lobo;
        lobo.humano = false;
        lobo.clips = {"reposo", "reposo2", "caminar", "correr", "golpe"};
        prueba::escribir_modelo(tmp, "models/fa_lobo.glb", lobo);
        OpcionesModelo arana = zm;
        arana.clips = {"warte_pose", "walk_ani_vor", "Attack"};
        prueba::escribir_modelo(tmp, "models/an_arana_terror.glb", arana);
        OpcionesModelo roca;
        roca.con_piel = false;
        // One material with an empty name, which is not the same as no material: the surface
        // exists but its name gives no zone.
        roca.materiales = {""};
        prueba::escribir_modelo(tmp, "models/roca.glb", roca);
        prueba::copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
        motor::Modelo::vaciar_cache();
        BibliotecaHumana::reiniciar();
        // A static flag shared by the figures; left on, it would turn the walk of the next test
        // into a swim.
        Figura::bajo_agua = false;
    }
    // Runs while the temporary folder still exists, since tmp is a member and is destroyed after
    // this.
    void TearDown() override {
        Figura::bajo_agua = false;
        BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
        motor::Recursos::global().usar_raiz("");
    }
    // Mounts a model and hands over the figure. It uses EXPECT because ASSERT cannot be used in a
    // function that returns a value, so a failed mount is reported and the test goes on with that
    // figure.
    std::unique_ptr<Figura> figura(std::string_view modelo, std::string_view receta = "personaje") {
        auto f = std::make_unique<Figura>();
        EXPECT_TRUE(f->montar_nombre(modelo, receta));
        return f;
    }
    CarpetaTemporal tmp{"velmora-figura"};
};

// A family's foreign clip names are reached through the common ones, while a human body borrows
// the shared clips. Comparing the clips themselves, not just their names, shows whether two names
// lead to one clip.
TEST_F(FiguraTest, ClipsSegunLaFamiliaDelModelo) {
    auto h = figura("pj_prueba");
    ASSERT_TRUE(h->animador);
    EXPECT_TRUE(h->humana());
    EXPECT_TRUE(h->animador->tiene_animacion("conjuro2"));

    auto zm = figura("zm_prueba");
    EXPECT_FALSE(zm->humana());
    EXPECT_TRUE(zm->animador->tiene_animacion("caminar"));
    EXPECT_TRUE(zm->animador->tiene_animacion("Walk"));  // the old name stays
    EXPECT_TRUE(zm->animador->tiene_animacion("morir"));
    // It already had "reposo": that clip is kept, "Idle" only answers to its own name.
    EXPECT_NE(zm->animador->animacion("reposo"), zm->animador->animacion("Idle"));

    auto zp = figura("zp_prueba");
    // A common name without a source clip stays absent; nothing is put in its place.
    EXPECT_FALSE(zp->animador->tiene_animacion("correr"));
    EXPECT_FALSE(zp->humana());

    auto arana = figura("an_arana_terror");
    EXPECT_EQ(arana->animador->animacion("reposo"), arana->animador->animacion("warte_pose"));
    EXPECT_TRUE(arana->animador->tiene_animacion("golpe"));
    EXPECT_FALSE(arana->humana());

    auto lobo = figura("fa_lobo");
    EXPECT_FALSE(lobo->humana());  // a creature skeleton keeps its own clips only
    EXPECT_FALSE(lobo->animador->tiene_animacion("conjuro"));

    auto roca = figura("roca");
    EXPECT_EQ(roca->animador, nullptr);
    roca->animar("reposo");  // nothing to play, nothing fails
    EXPECT_EQ(roca->anim_actual, "");
}

TEST_F(FiguraTest, SinBibliotecaCompartidaQuedaConSusClipsYNoEsHumana) {
    // Removed before a figure is mounted, and SetUp has just restarted the library, so the clips
    // cannot come from an earlier load. The body has none itself, hence "reposo" is refused and
    // the current clip stays empty.
    std::filesystem::remove(tmp / "models/anim_humano.glb");
    motor::Recursos::global().usar_raiz(tmp.ruta());
    auto h = figura("pj_prueba");
    EXPECT_FALSE(h->humana());
    h->animar("reposo");
    EXPECT_EQ(h->anim_actual, "");
}

// The loop flag sits on the shared clip, not on the figure's player, so setting it through one
// figure changes it for the others that use that clip.
TEST_F(FiguraTest, ElBucleEsDelClipYLoCompartenLasFiguras) {
    auto a = figura("pj_prueba");
    auto b = figura("pj_prueba");
    a->en_bucle("caminar", true);
    EXPECT_TRUE(b->animador->animacion("caminar")->bucle());
    a->en_bucle("no_existe", true);  // nothing
}

TEST_F(FiguraTest, AnimarRespetaBloqueoYForzado) {
    auto f = figura("pj_prueba");
    f->animar("golpe", false, 0.5);
    EXPECT_EQ(f->anim_actual, "golpe");
    f->animar("dolor");  // during the lock: dropped
    EXPECT_EQ(f->anim_actual, "golpe");
    // 0.3 s of the 0.5 s lock have passed, so the idle is still refused; the 0.25 s below bring
    // the total to 0.55 s and it is accepted.
    f->procesar(0.3);
    f->animar("reposo");
    EXPECT_EQ(f->anim_actual, "golpe");
    f->procesar(0.25);
    f->animar("reposo");
    EXPECT_EQ(f->anim_actual, "reposo");
    f->animar("morir", true, 0.2);  // forced through any lock
    EXPECT_EQ(f->anim_actual, "morir");
    // Forcing gets past a lock but not past a missing clip, and the current one is kept.
    f->animar("clip_que_no_hay", true);
    EXPECT_EQ(f->anim_actual, "morir");
}

TEST_F(FiguraTest, TiempoDeLosAtaquesYRepeticionForzada) {
    auto f = figura("pj_prueba");
    for (const auto& a : Figura::ATAQUES) {
        f->animar(a.clip, true);
        // The start time is capped at the clip's length, because the test clips last one second
        // and a table entry may begin later than that.
        EXPECT_NEAR(f->animador->posicion(), std::min(a.inicio, f->animador->duracion()), 1e-6) << a.clip;
        EXPECT_NEAR(f->animador->velocidad(), a.velocidad, 1e-9) << a.clip;
    }
    f->animar("caminar", true);
    f->animador->avanzar(0.3);
    EXPECT_GT(f->animador->posicion(), 0.2);
    f->animar("caminar");  // the same clip unforced: nothing
    EXPECT_GT(f->animador->posicion(), 0.2);
    f->animar("caminar", true);  // forced: back to the start
    EXPECT_NEAR(f->animador->posicion(), 0.0, 1e-6);
    f->animar("golpe", true);
    f->animador->avanzar(0.1);
    f->animar("golpe", true);
    // A forced repeat goes back to the table's start for this attack, 0.5 s, and not to zero as
    // "caminar" did.
    EXPECT_NEAR(f->animador->posicion(), 0.5, 1e-6);
}

// The wolf has a clip called "golpe" too, but the start times and rates of the table belong to the
// human clips, so it plays from zero at normal speed.
TEST_F(FiguraTest, UnaCriaturaNoUsaLaTablaDeAtaques) {
    auto f = figura("fa_lobo");
    f->animar("golpe");
    EXPECT_NEAR(f->animador->posicion(), 0.0, 1e-6);
    EXPECT_NEAR(f->animador->velocidad(), 1.0, 1e-9);
    EXPECT_EQ(f->golpe_monstruo(), "correr");
    f->reiniciar_anim();
    f->animar("reposo");
    EXPECT_EQ(f->anim_actual, "reposo2");  // the wolf's idle
    EXPECT_TRUE(f->animador->animacion("reposo2")->bucle());
}

// Each call moves the playing rate 15% of the way to its target, so the rate glides when the speed
// changes. For a walk at speed 0 the target is 0.75, and the first call gives 1 + (0.75 - 1) *
// 0.15 = 0.9625.
TEST_F(FiguraTest, RitmoDelPasoSegunLaVelocidad) {
    struct Caso {
        const char* clip;
        double v, objetivo;
    };
    // The cases cover the lower limit (standing still gives 0.75), the upper one (20 gives 1.45)
    // and values between them.
    for (const Caso& c : {Caso{"caminar", 0.0, 0.75}, Caso{"caminar", 1.6, 1.0}, Caso{"correr", 20.0, 1.45},
                          Caso{"correr", 6.24, 1.2}, Caso{"nadar", 4.2, 1.0}}) {
        auto f = figura("pj_prueba");
        f->animar(c.clip);
        f->ritmo_paso(c.v);
        EXPECT_NEAR(f->animador->velocidad(), 1.0 + (c.objetivo - 1.0) * 0.15, 1e-9) << c.clip << " " << c.v;
        // After 200 calls the remaining gap is 0.85 to the power 200, far below the tolerance.
        for (int i = 0; i < 200; ++i) f->ritmo_paso(c.v);
        EXPECT_NEAR(f->animador->velocidad(), c.objetivo, 1e-6) << c.clip << " " << c.v;
        f->animar("golpe", true);  // leaving the moving clips sets the rate back
        EXPECT_NEAR(f->animador->velocidad(), 1.6, 1e-9);
        f->animar("dolor", true);
        EXPECT_NEAR(f->animador->velocidad(), 1.0, 1e-9);
        f->ritmo_paso(c.v);  // not a moving clip: nothing
        EXPECT_NEAR(f->animador->velocidad(), 1.0, 1e-9);
    }
}

TEST_F(FiguraTest, GiroPorElCaminoCorto) {
    auto f = figura("pj_prueba");
    f->plantar_giro(3.1);
    // A yaw of 0 faces -Z, so the direction for a yaw is (-sin, 0, -cos).
    f->mirar_hacia({-std::sin(-3.1f), 0, -std::cos(-3.1f)});  // the facing of yaw −3.1
    EXPECT_NEAR(f->giro_objetivo(), -3.1, 1e-6);
    f->procesar(1.0 / 60.0);
    const double y = f->yaw();
    // Moving towards ±π through the back, not back through 0.
    EXPECT_TRUE(std::abs(y) > 3.1 - 1e-4) << y;
    for (int i = 0; i < 120; ++i) f->procesar(1.0 / 60.0);
    EXPECT_FALSE(f->girando());
    EXPECT_NEAR(f->yaw(), -3.1, 1e-3);
    // A nearly null direction has no dependable angle, so the target stays as it was.
    f->mirar_hacia({0, 0, 0.001f});  // too short: ignored
    EXPECT_FALSE(f->girando());
}

// Under water a walk is played as a swim, and the body is raised by a blend that runs from 0 to 1.
// The blend follows the clip: it sinks back on "reposo" although the flag is still set.
TEST_F(FiguraTest, NadaBajoElAguaYVuelveAHundirse) {
    Figura::bajo_agua = true;
    auto f = figura("pj_prueba");
    f->animar("caminar");
    EXPECT_EQ(f->anim_actual, "nadar");
    for (int i = 0; i < 24; ++i) f->procesar(1.0 / 60.0);  // 0.4 s
    EXPECT_NEAR(f->nado(), 1.0, 1e-9);
    // The tolerance leaves room for the height to vary around 0.75 while swimming.
    EXPECT_NEAR(f->cuerpo->posicion().y, 0.75, 0.09);
    f->animar("reposo");
    for (int i = 0; i < 30; ++i) f->procesar(1.0 / 60.0);
    // Half a second is not enough to sink back, though 0.4 s was enough to rise; after 54 steps,
    // 0.9 s, the blend is exactly zero.
    EXPECT_GT(f->nado(), 0.0);
    for (int i = 0; i < 24; ++i) f->procesar(1.0 / 60.0);  // about 0.83 s in all
    EXPECT_EQ(f->nado(), 0.0);
    EXPECT_EQ(f->cuerpo->posicion().y, 0.0f);
}

// The zone is taken from the start of the material name, so "xmetal" has none although it contains
// one. The zone then picks the recipe, "ropa" giving "tela".
TEST_F(FiguraTest, ZonasPorElPrincipioDelNombre) {
    EXPECT_EQ(Figura::zona_de("metal_placas.001"), "metal");
    EXPECT_EQ(Figura::zona_de("ropa_tunica"), "ropa");
    EXPECT_EQ(Figura::zona_de("xmetal"), "");
    EXPECT_EQ(Figura::zona_de(""), "");
    auto f = figura("pj_prueba");
    ASSERT_EQ(f->zona("ropa").size(), 1u);
    EXPECT_EQ(f->zona("ropa")[0]->meta("receta").a_texto(), "tela");
    EXPECT_EQ(f->zona("piel")[0]->meta("receta").a_texto(), "piel");
    EXPECT_EQ(f->zona("metal")[0]->meta("receta").a_texto(), "metal");
    EXPECT_EQ(f->materiales().size(), 3u);
    auto r = figura("roca", "criatura");
    // The unnamed surface takes its standard material (base colour kept as the mark).
    ASSERT_EQ(r->materiales().size(), 1u);
    EXPECT_TRUE(r->materiales()[0]->tiene_meta("color_base"));
}

TEST_F(FiguraTest, MaterialesPrivadosYTintes) {
    auto a = figura("pj_prueba");
    auto b = figura("pj_prueba");
    EXPECT_NE(a->materiales()[0], b->materiales()[0]);
    // A zone keeps the colour the model gives it, under the figure's tint.
    const glm::vec4 modelo = OpcionesModelo{}.color;
    EXPECT_EQ(b->materiales()[1]->vec4("tinte"), modelo);
    a->tinte(motor::Color(1, 0, 0));
    // The figure's tint multiplies the model's colour: (0.8, 0.6, 0.5) under red becomes (0.8, 0,
    // 0).
    EXPECT_EQ(a->materiales()[1]->vec4("tinte"), glm::vec4(modelo.r, 0, 0, 1));
    EXPECT_EQ(b->materiales()[1]->vec4("tinte"), modelo);
    a->tintar_zona("metal", motor::Color(0, 0, 1));
    // A zone's own tint replaces the figure's instead of multiplying it; blue under the red set
    // above would have come out black.
    EXPECT_EQ(a->zona("metal")[0]->vec4("tinte"), glm::vec4(0, 0, 1, 1));
    a->golpear(false);
    EXPECT_FLOAT_EQ(a->materiales()[0]->real("golpe"), 1.0f);
    a->procesar(0.1);
    // The flash fades by 5 per second, so 0.1 s takes it from 1 to 0.5. The next 0.2 s would reach
    // -0.5, and it stops at 0.
    EXPECT_NEAR(a->materiales()[0]->real("golpe"), 0.5f, 1e-5);
    a->procesar(0.2);
    EXPECT_EQ(a->materiales()[0]->real("golpe"), 0.0f);
}

TEST_F(FiguraTest, GolpearPideDolorConBloqueo) {
    auto f = figura("pj_prueba");
    f->golpear();
    EXPECT_EQ(f->anim_actual, "dolor");
    EXPECT_NEAR(f->bloqueo(), 0.55, 1e-9);
}

// A figure at rest in a tree, as the snapshot actors hold theirs.
Figura* en_reposo(motor::Arbol& arbol, std::unique_ptr<Figura> f) {
    arbol.poner_salir_al_cerrar(false);
    auto* puesta = static_cast<Figura*>(arbol.raiz()->agregar(std::move(f)));
    puesta->animar("reposo");
    return puesta;
}

// Reads the bone that the human test clips turn, as the witness of what was last sampled. It is
// meant for humanoid bodies, as the creature chain has no "Spine1"; without a skeleton it gives
// the identity.
glm::quat giro_espalda(Figura& f) {
    motor::Esqueleto* e = f.esqueleto();
    return e ? e->pose(e->buscar_hueso("Spine1")).rotacion : glm::quat(1, 0, 0, 0);
}

// Two equal figures, one struck and one asked for the pain clip directly, must end in the same
// pose. The hit itself leaves the skeleton untouched and the next step samples it.
TEST_F(FiguraTest, ElDolorDeUnGolpeEmpiezaDesdeSuPrincipioEnElPasoSiguiente) {
    motor::Arbol arbol;
    Figura* golpeada = en_reposo(arbol, figura("pj_prueba"));
    Figura* pedida = en_reposo(arbol, figura("pj_prueba"));
    arbol.paso(0.3);
    const glm::quat antes = giro_espalda(*golpeada);
    golpeada->golpear();
    // Asked for, started at its beginning, but nothing sampled in the hit itself.
    EXPECT_EQ(golpeada->anim_actual, "dolor");
    EXPECT_EQ(golpeada->animador->actual(), "dolor");
    EXPECT_EQ(golpeada->animador->posicion(), 0.0);
    EXPECT_EQ(giro_espalda(*golpeada), antes);
    // The next step poses it exactly as a pain clip asked for at once.
    pedida->animar("dolor", false, Figura::BLOQUEO_DOLOR);
    arbol.paso(0.05);
    EXPECT_NEAR(golpeada->animador->posicion(), 0.05, 1e-9);
    const glm::quat a = giro_espalda(*golpeada), b = giro_espalda(*pedida);
    EXPECT_NE(a, antes);
    // For unit quaternions a dot product near 1 means the same rotation.
    EXPECT_NEAR(glm::dot(a, b), 1.0f, 1e-6f);
    EXPECT_NEAR(golpeada->bloqueo(), Figura::BLOQUEO_DOLOR - 0.05, 1e-9);
}

// The first hit of a frame decides: a second one before the next step is dropped whole, pain
// included, even if the first asked for none.
TEST_F(FiguraTest, DosGolpesAntesDeUnCuadroSonUnDestelloYUnDolor) {
    motor::Arbol arbol;
    Figura* f = en_reposo(arbol, figura("pj_prueba"));
    arbol.paso(0.1);
    // The life drop of a fallen figure strikes it without a flinch; the blow of
    // the same snapshot adds nothing (no pain clip on the ground).
    f->golpear(false);
    f->golpear();
    EXPECT_EQ(f->destello_golpe(), 1.0);
    EXPECT_EQ(f->anim_actual, "reposo");
    arbol.paso(0.1);
    EXPECT_NEAR(f->materiales()[0]->real("golpe"), 0.5f, 1e-5);
    // A frame later a blow flashes and flinches again.
    f->golpear();
    EXPECT_EQ(f->materiales()[0]->real("golpe"), 1.0f);
    EXPECT_EQ(f->anim_actual, "dolor");
}

// The flash runs on the figure's own clock and keeps fading while hidden, whereas the skeleton is
// sampled by the player, which is off.
TEST_F(FiguraTest, UnaFiguraOcultaPorElTopeNoMuestreaYTomaElDestelloEnSuCuadro) {
    motor::Arbol arbol;
    Figura* f = en_reposo(arbol, figura("pj_prueba"));
    arbol.paso(0.3);
    // Hidden as the level of detail hides a figure beyond the cap.
    f->poner_visible(false);
    f->animador->poner_activo(false);
    const glm::quat antes = giro_espalda(*f);
    f->golpear();
    EXPECT_EQ(f->anim_actual, "dolor");
    arbol.paso(0.1);
    EXPECT_EQ(giro_espalda(*f), antes);
    // The flash it was not drawn with is where it would be when it shows again.
    EXPECT_NEAR(f->materiales()[0]->real("golpe"), 0.5f, 1e-5);
    f->poner_visible(true);
    f->animador->poner_activo(true);
    arbol.paso(0.05);
    EXPECT_NE(giro_espalda(*f), antes);
}

// Hidden as the level of detail hides a figure beyond the cap, or shown again.
void ocultar(Figura& f, bool oculta) {
    // Visibility and the player's activity are separate switches, and a figure counts as hidden
    // here with both off.
    f.poner_visible(!oculta);
    f.animador->poner_activo(!oculta);
}

// While hidden, the figure's current clip and its player disagree: the figure says "dolor" and its
// lock runs, but the player stays on "reposo". The pain is handed to the player when the figure
// shows again, moved on by the time already spent.
TEST_F(FiguraTest, GolpeadaOcultaMuestraAlVolverElDolorDondeIria) {
    motor::Arbol arbol;
    Figura* oculta = en_reposo(arbol, figura("pj_prueba"));
    Figura* vista = en_reposo(arbol, figura("pj_prueba"));
    arbol.paso(0.3);
    ocultar(*oculta, true);
    const glm::quat antes = giro_espalda(*oculta);
    for (Figura* f : {oculta, vista}) f->golpear();
    // The same pain and lock as a figure on screen, its player left alone.
    EXPECT_EQ(oculta->anim_actual, "dolor");
    EXPECT_EQ(oculta->bloqueo(), vista->bloqueo());
    EXPECT_EQ(oculta->animador->actual(), "reposo");
    // Refused while the lock runs, as on screen.
    oculta->animar("caminar");
    EXPECT_EQ(oculta->anim_actual, "dolor");
    for (int i = 0; i < 4; ++i) arbol.paso(0.05);
    EXPECT_EQ(giro_espalda(*oculta), antes);
    // Shown 0.2 s into its lock: the clip from there, and once the blend is
    // over the same pose as the figure struck on screen.
    ocultar(*oculta, false);
    // Another 0.2 s makes 0.4 s since the hit, still inside the 0.55 s lock, so both figures are
    // in the middle of the pain.
    for (int i = 0; i < 4; ++i) arbol.paso(0.05);
    EXPECT_EQ(oculta->animador->actual(), "dolor");
    EXPECT_NEAR(oculta->animador->posicion(), vista->animador->posicion(), 1e-9);
    EXPECT_NEAR(glm::dot(giro_espalda(*oculta), giro_espalda(*vista)), 1.0f, 1e-6f);
    EXPECT_NEAR(oculta->bloqueo(), vista->bloqueo(), 1e-9);
}

TEST_F(FiguraTest, GolpeadaOcultaQueVuelveTrasElBloqueoNoEmpiezaElDolor) {
    motor::Arbol arbol;
    Figura* f = en_reposo(arbol, figura("pj_prueba"));
    arbol.paso(0.3);
    ocultar(*f, true);
    f->golpear();
    // Twelve steps are 0.6 s, just past the 0.55 s lock, so the waiting pain is given up and the
    // player keeps its idle.
    for (int i = 0; i < 12; ++i) arbol.paso(0.05);
    ocultar(*f, false);
    arbol.paso(0.05);
    EXPECT_EQ(f->animador->actual(), "reposo");
    EXPECT_EQ(f->bloqueo(), 0.0);
    // Another clip asked for later plays at once.
    f->animar("caminar");
    EXPECT_EQ(f->animador->actual(), "caminar");
}

// The waiting pain must not overwrite a later request, or a figure that died out of sight would
// come back flinching.
TEST_F(FiguraTest, UnClipPedidoMientrasEstaOcultaGanaAlDolorPendiente) {
    motor::Arbol arbol;
    Figura* f = en_reposo(arbol, figura("pj_prueba"));
    arbol.paso(0.3);
    ocultar(*f, true);
    f->golpear();
    f->animar("morir", true);  // a forced clip, as a fall is
    ocultar(*f, false);
    arbol.paso(0.05);
    EXPECT_EQ(f->anim_actual, "morir");
    EXPECT_EQ(f->animador->actual(), "morir");
}

// Without a "dolor" clip a hit sets no lock either, as that would freeze the body on its old clip;
// the flash remains as the sign of the blow.
TEST_F(FiguraTest, UnCuerpoSinDolorNoLoTomaNiOcultoNiALaVista) {
    for (const bool oculta : {false, true}) {
        SCOPED_TRACE(oculta ? "oculta" : "a la vista");
        motor::Arbol arbol;
        Figura* f = en_reposo(arbol, figura("fa_lobo"));
        arbol.paso(0.1);
        ocultar(*f, oculta);
        const std::string antes = f->anim_actual;
        f->golpear();
        EXPECT_EQ(f->anim_actual, antes);
        EXPECT_EQ(f->bloqueo(), 0.0);
        EXPECT_EQ(f->destello_golpe(), 1.0);
    }
}

TEST_F(FiguraTest, DoradoYVueltaALoComun) {
    auto f = figura("pj_prueba");
    f->dorar(true);
    for (const auto& m : f->materiales()) {
        EXPECT_FLOAT_EQ(m->real("metal"), 0.8f);
        EXPECT_FLOAT_EQ(m->real("emision_fuerza"), 1.8f);
    }
    // Searching backwards from position 0 tests that the key starts with "oro|", whatever follows.
    EXPECT_EQ(f->efecto_clave().rfind("oro|", 0), 0u);
    f->dorar(false);
    for (const auto& m : f->materiales()) {
        EXPECT_FLOAT_EQ(m->real("metal"), 0.0f);
        // Leaving the gold sets the common roughness of 0.7, not the 0.8 written in the model
        // file.
        EXPECT_FLOAT_EQ(m->real("aspereza"), 0.7f);
        EXPECT_FLOAT_EQ(m->real("emision_fuerza"), 0.0f);
    }
    EXPECT_EQ(f->efecto_clave(), "");
}

// Resetting also clears the current clip's name, so the next request for a clip is not mistaken
// for a repeat and dropped.
TEST_F(FiguraTest, ReiniciarDejaLaFiguraLista) {
    auto f = figura("pj_prueba");
    f->animar("correr");
    f->ritmo_paso(7.0);
    f->golpear(false);
    f->mirar_hacia({1, 0, 0});
    f->reiniciar();
    EXPECT_EQ(f->anim_actual, "");
    EXPECT_FALSE(f->girando());
    EXPECT_EQ(f->destello_golpe(), 0.0);
    EXPECT_EQ(f->materiales()[0]->real("golpe"), 0.0f);
    EXPECT_EQ(f->animador->velocidad(), 1.0);
    f->animar("reposo");
    EXPECT_EQ(f->anim_actual, "reposo");
}

}  // namespace
