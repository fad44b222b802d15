// The world scene's effects part: the hero's blows show their effect at the
// struck monster, effects at an actor stand at its figure (or at the hero),
// other players' powers and level-ups from the snapshot's events, and the
// own level-up.
#include "world/mundo/efectos_mundo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "escena_mundo.h"
#include "motor/base/log.h"
#include "motor/escena3d/instancia_malla.h"
#include "world/actores/combate.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/efectos/efectos.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/correccion.h"
#include "world/mundo/eventos.h"

using motor::Valor;

namespace {

class EfectosMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    }
    velmora::Efectos& fx() { return *m->s.efectos; }
    // Live layers standing within r of a point on the ground (height ignored).
    int capas_cerca(glm::vec3 p, float r = 0.6f) {
        int n = 0;
        for (const auto& v : fx().capas_vivas()) {
            const glm::vec3 q = v.inst->posicion();
            n += glm::length(glm::vec2(q.x - p.x, q.z - p.z)) < r;
        }
        return n;
    }
    // Online, a grass map with the own player at (20, 20) and another player 5 at (x, 20).
    void con_otro_jugador(float x) {
        abrir_sin_mapa(true, {"--pos=20x20"});
        m->armado().arrancar(pasto(80, 80));
        ses->yo = Valor::desde_json(R"({"id":1,"x":20,"y":20,"evo":2})");
        Valor foto = Valor::desde_json(R"({"me":{"id":1,"x":20,"y":20},"now":1000000,
            "players":[{"id":5,"n":"Otra","c":2,"lv":9,"y":20,"hp":1,"lk":{"ev":1}}]})");
        foto["players"][0]["x"] = static_cast<double>(x);
        bus->foto_nueva.emitir(foto);
        m->correccion().llego_foto(foto);
        ASSERT_NE(m->actores().actores()->figura(5), nullptr);
        for (int i = 0; i < 60; ++i) arbol.paso(0.05);  // earlier effects are over
        ASSERT_TRUE(fx().capas_vivas().empty());
    }
    void evento(const char* json) {
        Valor l = Valor::nueva_lista();
        l.agregar(Valor::desde_json(json));
        m->eventos().procesar(l);
    }
};

}  // namespace

TEST_F(EfectosMundoTest, TheHerosBlowShowsItsEffectAtTheMonster) {
    abrir_sin_mapa(false, {"--pos=40x40"});
    EXPECT_EQ(m->actores().efectos(), nullptr);  // no effects node before the first build
    m->armado().arrancar(pasto(80, 80));
    ASSERT_NE(m->actores().efectos(), nullptr);
    // A monster three tiles from the hero (the offline test world has none of its own).
    m->actores().actores()->aplicar_foto(
        Valor::desde_json(R"({"monsters":[{"id":900,"s":"zombie","n":"Zombi","lv":4,"x":43,"y":40,"hp":1}]})"));
    ASSERT_NE(m->actores().actores()->figura(900), nullptr);
    m->actores().accion("atacar");
    const std::int64_t blanco = m->actores().combate()->blanco;
    ASSERT_NE(blanco, 0);
    const velmora::Figura* f = m->actores().actores()->figura(blanco);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(hasta([&] { return capas_cerca(f->posicion()) > 0; }, 0.016, 10.0));
}

TEST_F(EfectosMundoTest, EffectsStandAtTheActorsFigureOrAtTheHero) {
    con_otro_jugador(24.0f);
    const velmora::Figura* f = m->actores().actores()->figura(5);
    velmora::EfectosMundo& em = m->efectos_mundo();
    struct Caso {
        std::int64_t id;
        glm::vec3 donde;
    };
    for (const Caso& c : {Caso{5, f->posicion()}, Caso{0, m->pos_heroe()}, Caso{77, m->pos_heroe()}}) {
        SCOPED_TRACE(c.id);
        fx().poner_nivel(velmora::Efectos::BAJA);  // the main layer only
        em.efecto_en(c.id, "fire", 0.2);
        ASSERT_EQ(fx().capas_vivas().size(), 1u);
        const auto& v = fx().capas_vivas().back();
        EXPECT_EQ(capas_cerca(c.donde, 0.01f), 1);
        EXPECT_FALSE(v.inst->visible());  // waits for its delay
        EXPECT_NEAR(v.t, -0.2, 1e-6);
        // A figure smaller than 0.6 still gets an effect of 0.6.
        EXPECT_NEAR(v.inst->escala().y, 0.8f * std::max(0.6f, c.id == 5 ? f->escala().y : 1.0f), 1e-4);
        for (int i = 0; i < 40; ++i) arbol.paso(0.05);
        // The impact show of a power: the kind's effect, a burst and, above grade 1, more.
        fx().poner_nivel(velmora::Efectos::MEDIA);
        em.poder_en(c.id, "w_chain", "bolt", 0.0, true);
        EXPECT_GE(capas_cerca(c.donde), 3);
        for (int i = 0; i < 40; ++i) arbol.paso(0.05);
    }
}

TEST_F(EfectosMundoTest, AnotherPlayersPowerIsCastAndStrikesTheTarget) {
    con_otro_jugador(24.0f);
    const glm::vec3 caster = m->actores().actores()->figura(5)->posicion();
    fx().poner_nivel(velmora::Efectos::MEDIA);
    // States, the own casts and powers without a caster draw nothing.
    for (const char* nada : {R"({"t":"fx","d":{"by":5,"fx":"poison","sk":"w_chain","tx":27,"ty":20}})",
                             R"({"t":"fx","d":{"by":5,"fx":"","sk":"w_chain"}})",
                             R"({"t":"fx","d":{"by":1,"fx":"bolt","sk":"w_chain","tx":27,"ty":20}})",
                             R"({"t":"fx","d":{"by":0,"fx":"bolt","sk":"w_chain","tx":27,"ty":20}})",
                             R"({"t":"fx","d":{"by":9,"fx":"bolt","sk":"w_chain","tx":27,"ty":20}})"}) {
        evento(nada);
        EXPECT_TRUE(fx().capas_vivas().empty()) << nada;
    }
    // A power: the cast circle at the caster, the impact at the target 0.25 s later.
    evento(R"({"t":"fx","d":{"by":5,"fx":"bolt","sk":"w_chain","tx":27,"ty":20}})");
    EXPECT_GT(capas_cerca(caster), 0);
    const glm::vec3 meta(27.0f, 0.0f, 20.0f);
    ASSERT_GT(capas_cerca(meta), 0);
    for (const auto& v : fx().capas_vivas()) {
        const glm::vec3 q = v.inst->posicion();
        if (glm::length(glm::vec2(q.x - meta.x, q.z - meta.z)) < 0.6f) {
            EXPECT_LE(v.t, -0.25 + 1e-6);
        }
    }
    for (int i = 0; i < 60; ++i) arbol.paso(0.05);
    // Without a power id the effect alone shows at the target point.
    evento(R"({"t":"fx","d":{"by":5,"fx":"holy","tx":22,"ty":21}})");
    EXPECT_GT(capas_cerca({22.0f, 0.0f, 21.0f}), 0);
    EXPECT_EQ(capas_cerca(caster), 0);
}

TEST_F(EfectosMundoTest, ATargetThatIsNoNumberIsLoggedAndDrawnAtTheCaster) {
    con_otro_jugador(24.0f);
    const glm::vec3 caster = m->actores().actores()->figura(5)->posicion();
    std::vector<std::string> avisos;
    motor::poner_gancho_log([&](motor::NivelLog n, std::string_view l) {
        if (n == motor::NivelLog::AVISO) avisos.emplace_back(l);
    });
    Valor l = Valor::nueva_lista();
    l.agregar(Valor::desde_json(R"({"t":"fx","d":{"by":5,"fx":"bolt","sk":"w_chain","ty":20}})"));
    l[0]["d"]["tx"] = std::numeric_limits<double>::infinity();
    m->eventos().procesar(l);
    motor::poner_gancho_log(nullptr);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("[mundo]"), std::string::npos);
    ASSERT_FALSE(fx().capas_vivas().empty());
    for (const auto& v : fx().capas_vivas()) {
        const glm::vec3 q = v.inst->posicion();
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    }
    EXPECT_GT(capas_cerca(caster), 0);
}

TEST_F(EfectosMundoTest, APowerFarFromTheHeroDrawsNothing) {
    con_otro_jugador(56.0f);  // 36 away
    evento(R"({"t":"fx","d":{"by":5,"fx":"bolt","sk":"w_chain","tx":57,"ty":20}})");
    EXPECT_TRUE(fx().capas_vivas().empty());
}

TEST_F(EfectosMundoTest, LevelUpsPlayAtTheHeroAndAtPlayersNearby) {
    con_otro_jugador(24.0f);
    const glm::vec3 otra = m->actores().actores()->figura(5)->posicion();
    fx().poner_nivel(velmora::Efectos::ALTA);
    // Another player's: stage 1 of its look (three columns around it).
    evento(R"({"t":"level","d":{"id":5,"level":10}})");
    EXPECT_GE(capas_cerca(otra, 1.2f), 10);
    EXPECT_EQ(capas_cerca(m->pos_heroe()), 0);
    for (int i = 0; i < 80; ++i) arbol.paso(0.05);
    ASSERT_TRUE(fx().capas_vivas().empty());
    // The own: stage 2 of the own record, at the hero.
    evento(R"({"t":"level","d":{"id":1,"level":10}})");
    EXPECT_GE(capas_cerca(m->pos_heroe(), 1.6f), 10);
    EXPECT_EQ(capas_cerca(otra), 0);
}

TEST_F(EfectosMundoTest, APlayersLevelUpFarAwayShowsNothing) {
    con_otro_jugador(60.0f);  // 40 away
    evento(R"({"t":"level","d":{"id":5,"level":10}})");
    EXPECT_TRUE(fx().capas_vivas().empty());
}
