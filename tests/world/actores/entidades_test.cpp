// Snapshot actors: appearing, moving, dying and going back to the pool; the
// missing model retried; companions; looks; level of detail; picking; and
// records that stay the snapshot's own.
#include <gtest/gtest.h>

#include "actores_prueba.h"
#include "apoyo/captura_log.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/camara3d.h"
#include "world/actores/figura.h"

using motor::Valor;
using prueba::foto_de;
using prueba::monstruo;
using velmora::Entidades;
using velmora::Figura;

namespace {

class EntidadesTest : public prueba::ActoresPrueba {};

}  // namespace

TEST_F(EntidadesTest, ActorsAppearMoveDieAndGoBackToTheirPool) {
    foto(foto_de({monstruo(1, 10, 10), monstruo(2, 12, 10), monstruo(0, 5, 5)}));
    ASSERT_EQ(ent->cuantas(), 2u);  // id 0 is no actor
    Figura* f = ent->figura(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->padre(), ent);
    EXPECT_TRUE(f->visible());
    EXPECT_NEAR(f->posicion().x, 10.0f, 1e-4);
    EXPECT_EQ(ent->lista(), (std::vector<std::int64_t>{1, 2}));
    const std::size_t parqueadas = pool->parqueados("fig:mob_zombi");

    // Three tiles away: chased at no less than 5.4 tiles a second, running.
    ahora += 400;
    foto(foto_de({monstruo(1, 13, 10), monstruo(2, 12, 10)}));
    cuadros(1);
    EXPECT_EQ(f->anim_actual, "correr");
    const float tras_uno = f->posicion().x;
    EXPECT_GE(tras_uno - 10.0f, 5.4f * 0.05f - 1e-3f);
    cuadros(20);
    EXPECT_NEAR(f->posicion().x, 13.0f, 1e-3);

    // Ten tiles at once: reached at once.
    foto(foto_de({monstruo(1, 23, 10), monstruo(2, 12, 10)}));
    cuadros(1);
    EXPECT_NEAR(f->posicion().x, 23.0f, 1e-3);

    // Life at 0: falls and is not moved any more.
    foto(foto_de({monstruo(1, 23, 10), monstruo(2, 12, 10, {{"hp", 0.0}})}));
    ASSERT_TRUE(ent->datos(2)->muriendo);
    EXPECT_FALSE(ent->vivo(2));
    EXPECT_EQ(ent->figura(2)->anim_actual, "morir");
    const glm::vec3 caida = ent->figura(2)->posicion();
    foto(foto_de({monstruo(1, 23, 10), monstruo(2, 15, 10, {{"hp", 0.0}})}));
    cuadros(10);
    EXPECT_EQ(ent->figura(2)->posicion(), caida);
    // Life back within 2 s of the fall: still lying; after that, up again.
    ahora += 1500;
    foto(foto_de({monstruo(1, 23, 10), monstruo(2, 15, 10, {{"hp", 1.0}})}));
    EXPECT_TRUE(ent->datos(2)->muriendo);
    ahora += 600;
    foto(foto_de({monstruo(1, 23, 10), monstruo(2, 15, 10, {{"hp", 1.0}})}));
    EXPECT_FALSE(ent->datos(2)->muriendo);

    // Not listed: gone, its figure parked, never freed.
    Figura* f2 = ent->figura(2);
    foto(foto_de({monstruo(1, 23, 10)}));
    EXPECT_EQ(ent->cuantas(), 1u);
    EXPECT_EQ(ent->figura(2), nullptr);
    EXPECT_FALSE(ent->datos(2).has_value());
    EXPECT_EQ(pool->parqueados("fig:mob_zombi"), parqueadas + 1);
    EXPECT_EQ(f2->padre(), pool->guardadero());
    // The next monster takes the parked figure.
    foto(foto_de({monstruo(1, 23, 10), monstruo(3, 5, 5)}));
    EXPECT_EQ(ent->figura(3), f2);
    EXPECT_TRUE(f2->visible());
}

TEST_F(EntidadesTest, AStrikeFlinchesOnlyWhenLifeDrops) {
    foto(foto_de({monstruo(1, 10, 10, {{"hp", 1.0}})}));
    Figura* f = ent->figura(1);
    foto(foto_de({monstruo(1, 10, 10, {{"hp", 0.6}})}));
    EXPECT_GT(f->destello_golpe(), 0.0);
    EXPECT_DOUBLE_EQ(ent->datos(1)->hp, 0.6);
}

TEST_F(EntidadesTest, AMissingModelIsToldAndTriedAgainAtTheNextSnapshot) {
    int intentos = 0;
    bool hay = false;
    ent->cargar_modelo = [&](const std::string& m) -> std::shared_ptr<motor::Modelo> {
        if (m != "mob_imp") return motor::Modelo::cargar("models/" + m + ".glb");
        ++intentos;
        return hay ? motor::Modelo::cargar("models/mob_imp.glb") : nullptr;
    };
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    const Valor imp = monstruo(7, 10, 10, {{"s", ""}, {"c", "fire_imp"}});
    foto(foto_de({imp}));
    EXPECT_EQ(ent->cuantas(), 0u);
    EXPECT_EQ(log.contar("[entidades] falta el modelo mob_imp"), 1);
    foto(foto_de({imp}));
    EXPECT_EQ(intentos, 2);
    hay = true;
    foto(foto_de({imp}));
    EXPECT_EQ(ent->cuantas(), 1u);
    EXPECT_TRUE(ent->registrado("mob_imp"));
}

TEST_F(EntidadesTest, CompanionsAreCardsOfTheirOwnerAndHiddenOnesLeave) {
    const Valor c = Valor::de({{"k", "reri"}, {"o", 57}, {"lv", 25}, {"x", 8}, {"y", 8}, {"a", 1}});
    foto(foto_de({}, {}, {c}));
    const auto e = ent->datos(-58);
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->comp);
    EXPECT_EQ(e->nombre, "Reri");
    EXPECT_EQ(e->d.dic("lk").texto("eq"), "kn4|#7a8aa8|0,kn4|#7a8aa8|0,kn4|#7a8aa8|0,kn4|#7a8aa8|0,kn4|#7a8aa8|0");
    EXPECT_EQ(e->d.dic("lk").ent("wt"), 5);
    // A new attack counter swings, but not within 600 ms of the last swing.
    ahora += 700;
    Valor c2 = c.copia();
    c2["a"] = 2;
    foto(foto_de({}, {}, {c2}));
    EXPECT_TRUE(ent->figura(-58)->anim_actual == "golpe" || ent->figura(-58)->anim_actual == "golpe2");
    EXPECT_EQ(ent->datos(-58)->golpe_t, ahora);
    // Companions never fall from records.
    c2["hp"] = 0.0;
    foto(foto_de({}, {}, {c2}));
    EXPECT_FALSE(ent->datos(-58)->muriendo);
    Valor oculto = c2.copia();
    oculto["d"] = 1;
    foto(foto_de({}, {}, {oculto}));
    EXPECT_EQ(ent->cuantas(), 0u);
}

TEST_F(EntidadesTest, ALookChangeRedressesOrExchangesTheFigure) {
    const std::vector<std::string> modelos = cuerpos();
    Valor jug =
        Valor::de({{"id", 40}, {"c", 1}, {"n", "Ana"}, {"x", 6}, {"y", 6}, {"lk", Valor::de({{"w", "sword"}})}});
    foto(foto_de({}, {jug}));
    Figura* f = ent->figura(40);
    ASSERT_NE(f, nullptr);
    // A look without an appearance wears the class's default body.
    EXPECT_EQ(ent->datos(40)->modelo, modelos[3]);
    // Equipment only: the same figure, dressed again.
    Valor j2 = jug.copia();
    j2["lk"] = Valor::de({{"w", "bow"}});
    foto(foto_de({}, {j2}));
    EXPECT_EQ(ent->figura(40), f);
    EXPECT_NE(ent->datos(40)->look.find("bow"), std::string::npos);
    if (modelos[1] == modelos[3]) GTEST_SKIP() << "the catalogue gives one body for both styles";
    // Another body: a new figure where the record has it now.
    Valor j3 = jug.copia();
    j3["x"] = 9;
    j3["lk"] = Valor::de({{"ax", "50.0.0.0.0.0.0.0.0"}});
    foto(foto_de({}, {j3}));
    EXPECT_EQ(ent->datos(40)->modelo, modelos[1]);
    EXPECT_NEAR(ent->figura(40)->posicion().x, 9.0f, 1e-4);
    EXPECT_EQ(f->padre(), pool->guardadero());
}

TEST_F(EntidadesTest, LocalFiguresSurviveSnapshotsThatDoNotListThem) {
    ent->local_poner(monstruo(900000001, 10, 12), true);
    foto(foto_de({monstruo(1, 10, 10)}));
    foto(Valor::nuevo_dic());  // no monsters at all
    EXPECT_EQ(ent->lista(), (std::vector<std::int64_t>{900000001}));
    ent->local_mover(900000001, 14, 12, 3.0);
    cuadros(40);
    EXPECT_NEAR(ent->figura(900000001)->posicion().x, 14.0f, 1e-3);
    ent->local_vida(900000001, 0.0);
    EXPECT_TRUE(ent->datos(900000001)->muriendo);
    ent->local_quitar(900000001);
    EXPECT_EQ(ent->cuantas(), 0u);
}

TEST_F(EntidadesTest, LevelOfDetailKeepsTargetDyingAndBossesAndPersonsFirst) {
    tope = 10;
    heroe = glm::vec3(0.0f, 0.0f, 0.0f);
    std::vector<Valor> mons;
    for (int i = 1; i <= 27; ++i) mons.push_back(monstruo(i, i, 1));
    mons.push_back(monstruo(30, 35, 35, {{"b", 1}}));     // a far boss
    mons.push_back(monstruo(31, 36, 36, {{"hp", 0.0}}));  // far, dying
    std::int64_t objetivo = 29;
    mons.push_back(monstruo(29, 34, 30));  // far, the target
    ent->blanco = [&] { return objetivo; };
    Valor jug = Valor::de({{"id", 50}, {"c", 1}, {"x", 12}, {"y", 1}});  // a person 12 away counts as 4
    foto(foto_de(mons, {jug}));
    cuadros(12);  // the figures are made a few a frame; then a pass of the level of detail
    int visibles = 0;
    for (std::int64_t id : ent->lista()) visibles += ent->figura(id)->visible() ? 1 : 0;
    EXPECT_EQ(visibles, 10);
    for (std::int64_t id : {29, 30, 31, 50, 1, 2, 3, 4, 5, 6}) {
        EXPECT_TRUE(ent->figura(id)->visible()) << id;
    }
    EXPECT_FALSE(ent->figura(7)->visible());
    ASSERT_NE(ent->figura(7)->animador, nullptr);
    EXPECT_FALSE(ent->figura(7)->animador->activo());
    // Hidden figures keep moving.
    const float x = ent->figura(7)->posicion().z;
    foto(foto_de(
        [&] {
            auto m = mons;
            m[6] = monstruo(7, 7, 3);
            return m;
        }(),
        {jug}));
    cuadros(2);
    EXPECT_GT(ent->figura(7)->posicion().z, x);
}

// A monster beyond the figure cap takes a snapshot's life drop without its
// animation player; once the hero comes near and it shows within the
// flinch, it plays the flinch from where it would be.
TEST_F(EntidadesTest, AMonsterStruckWhileHiddenByTheCapFlinchesWhenItShows) {
    tope = 1;
    heroe = glm::vec3(2.0f, 0.0f, 2.0f);
    foto(foto_de({monstruo(1, 2, 2), monstruo(2, 30, 30)}));
    cuadros(12);
    Figura* cerca = ent->figura(1);
    Figura* lejos = ent->figura(2);
    ASSERT_TRUE(cerca && lejos && lejos->animador);
    ASSERT_TRUE(cerca->visible());
    ASSERT_FALSE(lejos->visible());
    const std::string antes = lejos->animador->actual();
    foto(foto_de({monstruo(1, 2, 2, {{"hp", 0.5}}), monstruo(2, 30, 30, {{"hp", 0.5}})}));
    EXPECT_EQ(cerca->animador->actual(), "dolor");
    EXPECT_EQ(lejos->anim_actual, "dolor");
    EXPECT_GT(lejos->destello_golpe(), 0.0);
    EXPECT_EQ(lejos->animador->actual(), antes);
    heroe = glm::vec3(30.0f, 0.0f, 30.0f);
    for (int i = 0; i < 10 && !lejos->visible(); ++i) cuadros(1);
    ASSERT_TRUE(lejos->visible());
    ASSERT_GT(lejos->bloqueo(), 0.0);
    EXPECT_EQ(lejos->animador->actual(), "dolor");
    EXPECT_NEAR(lejos->animador->posicion(), Figura::BLOQUEO_DOLOR - lejos->bloqueo(), 1e-6);
}

// A snapshot with far more actors than a game can show: MAX_ACTORES are taken
// (one line, not one a snapshot), and their figures are made a few at a time,
// the rest over the next frames, so no frame builds them all.
TEST_F(EntidadesTest, AHugeSnapshotIsCutAndItsFiguresMadeOverSeveralFrames) {
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    std::vector<Valor> mons;
    for (int i = 1; i <= 3000; ++i) mons.push_back(monstruo(i, i % 40, i / 40 % 40));
    const Valor f = foto_de(mons);
    foto(f);
    EXPECT_EQ(ent->cuantas(), static_cast<std::size_t>(Entidades::FIGURAS_POR_CUADRO));
    EXPECT_EQ(ent->por_hacer(), Entidades::MAX_ACTORES - Entidades::FIGURAS_POR_CUADRO);
    cuadros(1);
    EXPECT_EQ(ent->cuantas(), 2u * Entidades::FIGURAS_POR_CUADRO);
    for (int i = 0; i < 100 && ent->por_hacer() > 0; ++i) cuadros(1);
    EXPECT_EQ(ent->cuantas(), Entidades::MAX_ACTORES);
    EXPECT_NE(ent->figura(1), nullptr);
    EXPECT_EQ(ent->figura(static_cast<std::int64_t>(Entidades::MAX_ACTORES) + 1), nullptr);
    foto(f);
    EXPECT_EQ(ent->cuantas(), Entidades::MAX_ACTORES) << "the actors already made stay";
    EXPECT_EQ(log.contar_prefijo("[entidades] la foto trae 3000 actores"), 1);
}

TEST_F(EntidadesTest, APressPicksTheNearestMonsterOnScreenAndEarlierOnATie) {
    foto(foto_de({monstruo(1, 10, 10), monstruo(2, 10, 10), monstruo(3, 14, 10)},
                 {Valor::de({{"id", 60}, {"x", 12}, {"y", 10}})}));
    auto* cam = arbol.raiz()->crear<motor::Camara3D>("cam");
    cam->poner_posicion({12.0f, 6.0f, 20.0f});
    cam->mirar_a({12.0f, 0.0f, 10.0f}, {0, 1, 0});
    const glm::vec2 tam(1280, 720);
    const glm::vec2 sobre = cam->proyectar(ent->figura(1)->posicion() + glm::vec3(0, 0.9f, 0), tam);
    EXPECT_EQ(ent->apuntar(*cam, sobre, tam), 1);
    EXPECT_EQ(ent->apuntar(*cam, sobre + glm::vec2(300, -300), tam), 0);
    const glm::vec2 persona = cam->proyectar(ent->figura(60)->posicion() + glm::vec3(0, 0.9f, 0), tam);
    EXPECT_EQ(ent->apuntar(*cam, persona, tam, 60.0f, true), 60);
    EXPECT_NE(ent->apuntar(*cam, persona, tam, 70.0f, false), 60);
}

TEST_F(EntidadesTest, RecordsHandedOutStayTheirHoldersOwn) {
    Valor f = foto_de({monstruo(1, 10, 10)});
    foto(f);
    const auto copia = ent->datos(1);
    ent->corregir(1, 15, 11);
    // The snapshot's record is not written into; the entry has its own.
    EXPECT_EQ(f.lista("monsters").en(0).ent("x"), 10);
    EXPECT_EQ(ent->datos(1)->d.ent("x"), 15);
    foto(foto_de({}));
    // A copy taken earlier outlives the actor.
    EXPECT_EQ(copia->d.ent("x"), 10);
    EXPECT_EQ(copia->nombre, "Zombi");
}

// The same snapshots, built and read from their text, leave the same table:
// every field is read with its default whatever form the record takes
// (a missing field, a text where a number goes, a real id).
TEST_F(EntidadesTest, ASnapshotReadFromItsTextActsAsTheBuiltOne) {
    const std::vector<Valor> fotos = {
        foto_de({monstruo(1, 10, 10, {{"b", 1}, {"lv", 12}, {"n", "Jefa"}, {"c", "gold_x"}}),
                 monstruo(2, 12, 10, {{"x", "diez"}, {"hp", "mucho"}, {"sz", 20}}), monstruo(3, 14, 11, {{"id", 3.0}})},
                {Valor::de({{"id", 40},
                            {"c", 1},
                            {"n", "Ana"},
                            {"x", 6},
                            {"y", 6},
                            {"ti", "t_novato"},
                            {"lk", Valor::de({{"w", "sword"}})}}),
                 Valor::de({{"id", 41}, {"c", "uno"}, {"x", 7}, {"y", 7}, {"lk", "no es un aspecto"}})}),
        foto_de({monstruo(1, 12, 10, {{"b", 1}, {"hp", 0.5}}), monstruo(2, 12, 10, {{"hp", 0}}),
                 monstruo(3, 14, 11, {{"id", 3.0}})},
                {Valor::de({{"id", 40}, {"c", 1}, {"x", 6.5}, {"y", 6}, {"lk", Valor::de({{"w", "bow"}})}}),
                 Valor::de({{"id", 41}, {"c", "uno"}, {"x", 7}, {"y", 7}})}),
    };
    struct Estado {
        std::int64_t id;
        std::string modelo, nombre, titulo, look;
        glm::vec3 meta, pos;
        double hp, golpe;
        bool muriendo, jefe;
        int nivel;
        std::optional<double> vel;
    };
    // The text a server might send with stale values first: a key written
    // twice holds its last value.
    auto con_repetidas = [](std::string t) {
        const std::string id = "{\"id\":", antes = R"({"x":99,"y":-4,"c":"x","id":)";
        for (std::size_t p = t.find(id); p != std::string::npos; p = t.find(id, p + antes.size()))
            t.replace(p, id.size(), antes);
        return t;
    };
    enum Modo { HECHAS, LEIDAS, REPETIDAS };
    auto pasar = [&](Modo modo) {
        ent->limpiar();
        ahora = 10000;
        std::vector<std::vector<Estado>> r;
        for (const Valor& f : fotos) {
            if (modo == REPETIDAS) {
                EXPECT_NE(con_repetidas(f.a_json()), f.a_json());
            }
            foto(modo == HECHAS   ? f
                 : modo == LEIDAS ? Valor::desde_json(f.a_json())
                                  : Valor::desde_json(con_repetidas(f.a_json())));
            cuadros(2);
            std::vector<Estado> paso;
            for (std::int64_t id : ent->lista()) {
                const auto e = ent->datos(id);
                paso.push_back({id, e->modelo, e->nombre, e->titulo, e->look, e->meta, e->fig->posicion(), e->hp,
                                e->fig->destello_golpe(), e->muriendo, e->jefe, e->nivel, e->vel});
            }
            r.push_back(paso);
        }
        return r;
    };
    const auto hechas = pasar(HECHAS);
    ASSERT_EQ(hechas[0].size(), 5u);
    for (const auto& leidas : {pasar(LEIDAS), pasar(REPETIDAS)}) {
        ASSERT_EQ(hechas.size(), leidas.size());
        for (std::size_t p = 0; p < hechas.size(); ++p) {
            ASSERT_EQ(hechas[p].size(), leidas[p].size());
            for (std::size_t i = 0; i < hechas[p].size(); ++i) {
                const Estado &a = hechas[p][i], &b = leidas[p][i];
                SCOPED_TRACE(testing::Message() << "foto " << p << " id " << a.id);
                EXPECT_EQ(a.id, b.id);
                EXPECT_EQ(a.modelo, b.modelo);
                EXPECT_EQ(a.nombre, b.nombre);
                EXPECT_EQ(a.titulo, b.titulo);
                EXPECT_EQ(a.look, b.look);
                EXPECT_EQ(a.meta, b.meta);
                EXPECT_EQ(a.pos, b.pos);
                EXPECT_EQ(a.hp, b.hp);
                EXPECT_EQ(a.golpe, b.golpe);
                EXPECT_EQ(a.muriendo, b.muriendo);
                EXPECT_EQ(a.jefe, b.jefe);
                EXPECT_EQ(a.nivel, b.nivel);
                EXPECT_EQ(a.vel, b.vel);
            }
        }
    }
    // What the defaults gave, to know the comparison saw them.
    const Estado& dos = hechas[0][1];
    EXPECT_EQ(dos.hp, 1.0);
    EXPECT_NEAR(dos.meta.x, 0.0f, 1e-4);
    EXPECT_TRUE(hechas[0][0].jefe);
    EXPECT_EQ(hechas[0][0].nivel, 12);
    EXPECT_EQ(hechas[0][3].titulo, "t_novato");
    EXPECT_GT(hechas[1][0].golpe, 0.0);
    EXPECT_TRUE(hechas[1][1].muriendo);
}
