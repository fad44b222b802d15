// The duels glue against the loopback game server with a controlled clock:
// the opening's requests online and offline, the queue poll (only while
// shown and queued, one at a time, stopped by leaving and by hiding), a
// rival found, the damage-over-time numbers with the drowning notice, and
// the town music's hysteresis.
#include "world/mundo/duelos_mundo.h"

#include <gtest/gtest.h>

#include <atomic>

#include "apoyo/registro_mapa.h"
#include "escena_mundo.h"
#include "ui/pantallas/duelos.h"
#include "world/entorno/terreno.h"
#include "world/mundo/armado.h"
#include "world/mundo/correccion.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::DuelosMundo;

namespace {

RespuestaPrueba bien(Valor d) {
    d["ok"] = true;
    return RespuestaPrueba::json(d);
}

class DuelosMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        bus->aviso.conectar([this](const std::string& t, const std::string& k) { avisos.push_back(k + ":" + t); });
    }
    DuelosMundo& d() { return m->duelos_mundo(); }
    velmora::Duelos* panel() { return d().panel(); }
    // Online with api/pvp.php answering by action: status with a queue until `rival`, then a match.
    void en_linea() {
        srv.responder("api/pvp.php", [this](const PeticionRecibida& p) {
            const std::string a = p.campo("action");
            if (a == "semana") return bien(Valor::de({{"semana", 1}, {"fin", 0}}));
            if (a == "leave") return bien(Valor::de({{"me", Valor::de({{"rating", 1000}})}}));
            if (rival) return bien(Valor::de({{"match", Valor::de({{"id", 4}})}}));
            return bien(Valor::de({{"queue", Valor::de({{"since", 0}})}}));
        });
        abrir_sin_mapa(true);
        ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0; }));
        srv.limpiar_recibidas();
    }
    std::vector<std::string> acciones() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/pvp.php")) r.push_back(q.campo("action"));
        return r;
    }
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    // The duel requests sent so far, once every one was answered.
    std::size_t pvp() {
        EXPECT_TRUE(quieto());
        return srv.cuantas("api/pvp.php");
    }
    // Frames of the poll of `s` seconds in steps of 0.1 s, the answers pumped between.
    void sondear(double s) {
        for (double t = 0; t < s - 1e-9; t += 0.1) {
            d().vigilar_duelo(0.1);
            net->bombear();
        }
    }

    std::vector<std::string> avisos;
    std::atomic<bool> rival{false};
};

TEST_F(DuelosMundoTest, SinServidorLasMuestrasYElAviso) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("duelos"));
    velmora::Duelos* p = panel();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(p->aviso, DuelosMundo::SIN_SERVIDOR);
    EXPECT_FALSE(p->cargando());
    EXPECT_EQ(p->ranking().tam(), 2u);
    EXPECT_EQ(p->ranking().en(0).texto("n"), "Kaelen");
    // The Duelo tab of the sample, in the game's own words.
    p->solapa = velmora::Duelos::DUELO;
    p->usar_grabador();
    p->_dibujar_ahora({1280, 720});
    const auto& l = static_cast<const motor::LienzoGrabador&>(p->lienzo());
    for (const char* t : {"Puntaje 1180", "12 victorias · 7 derrotas", "Puesto 14 de la tabla",
                          "¡Ganaste el duelo! contra Draven · Puntaje +18 · +25.000 zen"})
        EXPECT_NE(l.buscar_texto(t), nullptr) << t;
    // The week's tab it opened on has its sample too: no "Preguntando…" beside the notice.
    p->solapa = velmora::Duelos::SEMANA;
    p->_dibujar_ahora({1280, 720});
    EXPECT_EQ(l.buscar_texto("Preguntando…"), nullptr);
    EXPECT_NE(l.buscar_texto("Vas 2º con 20 puntos (5 victorias, 5 derrotas)"), nullptr);
    EXPECT_NE(l.buscar_texto("Se reparte en 3 días y 5 h"), nullptr);
    // Every other request tells the same.
    p->aviso.clear();
    d().pvp("join");
    EXPECT_EQ(p->aviso, DuelosMundo::SIN_SERVIDOR);
    EXPECT_EQ(srv.cuantas("api/pvp.php"), 0u);
}

TEST_F(DuelosMundoTest, AlAbrirPideLaSemanaYLuegoElEstado) {
    en_linea();
    // Every channel busy with a held request, so the two wait in the queue in
    // the order they were asked and leave one per channel freed.
    srv.retener(true);
    for (int i = 0; i < velmora::Net::MAX_CANALES; ++i) net->pedir("api/otro.php", Valor::nuevo_dic(), nullptr);
    ASSERT_TRUE(srv.esperar_retenidas(velmora::Net::MAX_CANALES));
    ASSERT_TRUE(m->rutas().menu("duelos"));
    ASSERT_GE(net->en_cola(), 2u);
    while (net->en_cola() > 0) {
        const std::size_t antes = srv.cuantas();
        srv.soltar();
        ASSERT_TRUE(respuestas([&] { return srv.cuantas() == antes + 1; }));
    }
    srv.retener(false);
    ASSERT_TRUE(quieto());
    EXPECT_EQ(acciones(), (std::vector<std::string>{"semana", "status"}));
    EXPECT_TRUE(panel()->buscando());
    EXPECT_EQ(panel()->semana().ent("semana"), 1);
}

TEST_F(DuelosMundoTest, LaColaSeSondeaDeAUnoMientrasSeMuestra) {
    en_linea();
    d().abrir();
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    ASSERT_TRUE(panel()->buscando());

    sondear(1.4);
    EXPECT_EQ(pvp(), 0u);
    sondear(0.2);
    EXPECT_EQ(pvp(), 1u);

    // A held answer holds the next poll, however long it takes.
    srv.retener(true);
    sondear(1.6);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    sondear(5.4);  // a plain 1.5 s beat would now be two thirds on its way
    EXPECT_EQ(m->paneles().en_vuelo(), 1u);
    srv.retener(false);
    EXPECT_EQ(pvp(), 2u);
    sondear(1.0);
    EXPECT_EQ(pvp(), 2u) << "the count starts again at the answer";
    sondear(0.6);
    EXPECT_EQ(pvp(), 3u);

    // Hidden, it stops.
    velmora::Paneles::esconder(panel());
    sondear(4.0);
    EXPECT_EQ(pvp(), 3u);

    // Shown again and leaving the queue: the status without a queue stops it at once.
    d().abrir();
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    d().pvp("leave");
    ASSERT_TRUE(quieto());
    EXPECT_FALSE(panel()->buscando());
    sondear(4.0);
    EXPECT_EQ(pvp(), 1u);
    EXPECT_EQ(acciones(), std::vector<std::string>{"leave"});
}

TEST_F(DuelosMundoTest, UnRivalCierraLaVentana) {
    en_linea();
    d().abrir();
    ASSERT_TRUE(quieto());
    rival = true;
    sondear(1.6);
    ASSERT_TRUE(quieto());
    EXPECT_FALSE(panel()->visible());
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "bueno:¡Rival encontrado! Preparate");
    sondear(3.0);
    EXPECT_EQ(pvp(), 3u) << "semana, status and the one poll";
}

TEST_F(DuelosMundoTest, UnFalloVaALaLineaDeAviso) {
    srv.responder("api/pvp.php", [](const PeticionRecibida& p) {
        if (p.campo("action") == "join") return RespuestaPrueba::fallo("", "Ya estás en un duelo");
        return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    abrir_sin_mapa(true);
    d().abrir();
    ASSERT_TRUE(quieto());
    d().pvp("join");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(panel()->aviso, "Ya estás en un duelo");
    EXPECT_TRUE(panel()->visible());
}

class DuelosMundoMapa : public DuelosMundoTest {
protected:
    // A 40 × 40 grass map whose columns 20 and beyond are paved, the hero at (10, 10).
    void con_mapa(const std::string& tema = "meadow") {
        abrir_sin_mapa(true, {"--pos=10x10"});
        std::vector<std::string> filas;
        for (int y = 0; y < 40; ++y) {
            std::string f;
            for (int x = 0; x < 40; ++x) f += (x == 0 || y == 0 || x == 39 || y == 39) ? '8' : (x >= 20 ? '5' : '0');
            filas.push_back(f);
        }
        Valor r = apoyo::registro_mapa(filas, 40, 40);
        r["id"] = "prueba";
        r["theme"] = tema;
        m->armado().arrancar(r);
        ASSERT_TRUE(m->s.heroe);
        ASSERT_TRUE(m->s.terreno);
        d().musica_ciudad = [this](bool si) { musica.push_back(si); };
        m->numero.conectar([this](glm::vec3 p, const std::string& t, bool crit, const std::string& k) {
            numeros.push_back(t + (crit ? "!" : "") + ":" + k);
            alto = p.y - m->pos_heroe().y;
        });
    }
    void ir_a(float x) { m->s.heroe->poner_posicion({x, 0.0f, 10.0f}); }
    void lugar(double s) {
        for (double t = 0; t < s - 1e-9; t += 0.1) d().vigilar_lugar(0.1);
    }
    std::vector<bool> musica;
    std::vector<std::string> numeros;
    float alto = 0;
};

TEST_F(DuelosMundoMapa, LaMusicaDeLaCiudadConHisteresis) {
    con_mapa();
    lugar(2.0);
    EXPECT_EQ(musica, std::vector<bool>{false});
    // In and out again within a second: nothing changes.
    ir_a(18.5f);  // column 18: the paved column 20 is two tiles away
    lugar(0.5);
    ir_a(10.0f);
    lugar(3.0);
    EXPECT_EQ(musica, std::vector<bool>{false});
    // Held in town: the town's music after about 1.5 s more, and once.
    ir_a(18.5f);
    lugar(1.5);
    EXPECT_EQ(musica, std::vector<bool>{false});
    lugar(0.6);
    EXPECT_EQ(musica, (std::vector<bool>{false, true}));
    lugar(5.0);
    EXPECT_EQ(musica, (std::vector<bool>{false, true}));
}

TEST_F(DuelosMundoMapa, EnLaArenaNuncaHayCiudad) {
    con_mapa("arena");
    ir_a(25.0f);
    lugar(4.0);
    EXPECT_EQ(musica, std::vector<bool>{false});
}

TEST_F(DuelosMundoMapa, LosNumerosDelDanoYElAvisoDeAhogo) {
    con_mapa();
    auto foto = [](Valor me) { return Valor::de({{"me", me}, {"events", Valor::nueva_lista()}}); };
    m->correccion().llego_foto(
        foto(Valor::de({{"x", 10}, {"y", 10}, {"ahg", 35}, {"psn", 12}, {"chl", 0}, {"brn", -4}, {"ahogo", 1}})));
    EXPECT_EQ(numeros, (std::vector<std::string>{"-35:ahogo", "-12:veneno"}));
    EXPECT_NEAR(alto, DuelosMundo::ALTO_NUMERO, 1e-3f);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], std::string("sys:") + DuelosMundo::AHOGO_AVISO);

    const Valor ahogado = Valor::de({{"x", 10}, {"y", 10}, {"ahogo", 1}, {"brn", 7}, {"chl", 3}});
    ahora += 29000;
    m->correccion().llego_foto(foto(ahogado));
    EXPECT_EQ(avisos.size(), 1u) << "not again within 30 s";
    EXPECT_EQ(numeros.back(), "-7:quemadura");
    EXPECT_EQ(numeros[numeros.size() - 2], "-3:frio");
    ahora += 1500;
    m->correccion().llego_foto(foto(ahogado));
    EXPECT_EQ(avisos.size(), 2u);
    // Out of the water and back in: at once.
    m->correccion().llego_foto(foto(Valor::de({{"x", 10}, {"y", 10}, {"ahogo", 0}})));
    ahora += 100;
    m->correccion().llego_foto(foto(ahogado));
    EXPECT_EQ(avisos.size(), 3u);
}

}  // namespace
