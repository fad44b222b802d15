// A whole siege run, headless, on a controlled clock, against the loopback
// game server: pauses, spawns, the wave pay and its refusals, the next wave,
// the keep's fall and the end.
#include "world/asedio/asedio.h"

#include <thread>

#include "apoyo/captura_log.h"
#include "asedio_prueba.h"
#include "core/pool.h"

namespace prueba {
namespace {

using velmora::CampoAsedio;

// Which exit a spawned monster came from (its nearest).
int salida_de(const velmora::Asedio& a, const V& puesta) {
    // The index is returned, not the point, because the tests do arithmetic modulo 4 on the order
    // of the exits. The strict comparison below keeps the lower index on a tie. A placed row's "y"
    // is the map's second axis, which is z in the scene.
    int mejor = 0;
    double d = 1e9;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 e(a.campo().salidas()[std::size_t(i)]);
        const double dd = glm::length(glm::vec2(float(puesta.real("x")), float(puesta.real("y"))) - e);
        if (dd < d) d = dd, mejor = i;
    }
    return mejor;
}

// The position in the list picks the turret place. After its four {0, 0} entries fuerte() lists
// (27, 19) and (35, 19) first, the two beside the north gate, so two entries here arm that gate
// alone.
V turrets_norte() {
    V t = V::nueva_lista();
    t.agregar(V::de({{"k", "ballesta"}, {"lv", 1}}));
    t.agregar(V::de({{"k", "ballesta"}, {"lv", 1}}));
    return V::de({{"torres", t}});
}

TEST_F(AsedioPrueba, UnaCorridaDeUnaOleadaEnteraHastaElFin) {
    // The options must be set before nuevo(), which copies op into the run it builds; the run made
    // by SetUp still has the defaults.
    op.ya = true;
    op.norte = true;
    op.rastro = true;
    op.foto_festejo = 1;
    nuevo();
    responder([](const std::string& accion, int) {
        if (accion == "ola")
            return RespuestaPrueba::json(
                V::de({{"ok", true},
                       {"ola", 1},
                       {"escudos", 44},
                       {"puntos_run", 4},
                       {"siguiente", V::de({{"n", 2}, {"orden", orden(1)}, {"cada_ms", 50}})},
                       {"premio", V::de({{"exp", 1200},
                                         {"zen", 3400},
                                         {"escudos", 4},
                                         {"botin", V::lista_de({V::de({{"n", "Espada"}, {"q", 2}, {"plus", 3}})})}})},
                       {"items", V::lista_de({V::de({{"id", 9}})})}}));
        // Any action other than "ola" gets this answer, which here serves the request for the end
        // of the run.
        return RespuestaPrueba::json(V::de({{"ok", true},
                                            {"resumen", V::de({{"olas", 1}, {"escudos", 4}, {"motivo", "salir"}})},
                                            {"record", 5},
                                            {"escudos", 44},
                                            {"corridas", V::de({{"quedan", 1}})}}));
    });
    // Both start null, and the wait for the end further down relies on it: resumen stops being
    // null only once termino has fired.
    V premio, resumen;
    a->premio_ola.conectar([&](const V& p) { premio = p; });
    a->termino.conectar([&](const V& r) { resumen = r; });
    CapturaLog log;

    a->poner_plan(plan(V::de({{"n", 1}, {"orden", orden(4)}, {"cada_ms", 250}}), turrets_norte()));
    EXPECT_EQ(a->s.fase, "pausa");
    EXPECT_DOUBLE_EQ(a->s.pausa, 1.5);
    EXPECT_TRUE(a->activo());
    // The pause is 1.5 s, so 14 steps leave 0.1 s of it and the fifteenth starts the fight.
    cuadros(14);
    EXPECT_EQ(a->s.fase, "pausa");
    cuadros(1);
    ASSERT_EQ(a->s.fase, "pelea");
    EXPECT_TRUE(aviso_con("¡Oleada 1! Que no lleguen a la torre"));

    // Spawns: the first 0.4 s in, then one every third step (250 ms), all from the north.
    std::vector<int> pasos;
    for (int i = 1; i <= 13; ++i) {
        const std::size_t antes = figs.puestas.size();
        cuadros(1);
        if (figs.puestas.size() > antes) pasos.push_back(i);
    }
    // The interval starts anew at the step that spawns, and the overshoot is not carried over.
    // From 0.4 s the next is due at 0.65 and leaves at 0.7, then 0.95 gives 1.0. Carrying the
    // overshoot would give 4, 7, 9, 12.
    EXPECT_EQ(pasos, (std::vector<int>{4, 7, 10, 13}));
    for (const V& p : figs.puestas) EXPECT_EQ(salida_de(*a, p), 0);
    EXPECT_EQ(figs.puestas.front().entero("id"), CampoAsedio::ID_MOB);

    // The two crossbows at the north gate kill all four; the wave is paid.
    ASSERT_TRUE(hasta([&] { return a->s.fase == "pausa"; }, 20.0));
    ASSERT_EQ(de_accion("ola"), 1u);
    const auto ola = srv.recibidas("api/asedio.php").front();
    EXPECT_EQ(ola.campo("n"), "1");
    // The keep's life goes to the server as a percentage; no monster reached it, so it is whole.
    EXPECT_EQ(ola.campo("castillo"), "100");
    EXPECT_EQ(a->s.ola, 1);
    EXPECT_EQ(a->s.escudos, 44);
    EXPECT_EQ(a->s.escudos_run, 4);
    EXPECT_EQ(premio.ent("exp"), 1200);
    EXPECT_TRUE(escena.inventario.es_lista());
    ASSERT_FALSE(escena.chats.empty());
    EXPECT_EQ(escena.chats.front(), "Oleada 1: +1.200 exp · +3.400 zen · +4 escudos");
    EXPECT_NE(escena.chats[1].find("2× Espada +3"), std::string::npos);
    EXPECT_TRUE(log.contiene("[asedio] oleada 1 ganada: exp=1200 escudos=44"));
    // Figures of the dead leave 1.8 s after their death; the screenshot 1 s after the pay.
    EXPECT_EQ(escena.fotos, 0);
    cuadros(11);
    EXPECT_EQ(escena.fotos, 1);

    // The next wave of the pay's plan: one monster, id after the four.
    ASSERT_TRUE(hasta([&] { return a->s.fase == "pelea"; }));
    ASSERT_TRUE(hasta([&] { return figs.puestas.size() == 5; }));
    // Ids run on across waves and are not handed out again, so a figure of the first wave can't be
    // mistaken for one of the second.
    EXPECT_EQ(figs.puestas.back().entero("id"), CampoAsedio::ID_MOB + 4);
    EXPECT_EQ(a->vivos(), 1);

    a->terminar("salir");
    // The phase changes at once, before the server has answered; the summary comes only with the
    // answer, hence the wait below.
    EXPECT_EQ(a->s.fase, "fin");
    EXPECT_FALSE(a->activo());
    ASSERT_TRUE(hasta([&] { return !resumen.es_nulo(); }));
    EXPECT_EQ(srv.recibidas("api/asedio.php").back().campo("motivo"), "salir");
    EXPECT_EQ(resumen.ent("olas"), 1);
    // The server sends record, escudos and corridas beside "resumen", not inside it. The run folds
    // them into the one table it emits, with escudos under the name escudos_total.
    EXPECT_EQ(resumen.ent("record"), 5);
    EXPECT_EQ(resumen.ent("escudos_total"), 44);
    EXPECT_EQ(resumen.dic("corridas").ent("quedan"), 1);
    // No step after the end.
    const std::size_t n = figs.puestas.size();
    cuadros(20);
    EXPECT_EQ(figs.puestas.size(), n);
}

TEST_F(AsedioPrueba, LaTorreCaeYElResumenSaleDeLosContadores) {
    op.rastro = true;
    op.ya = true;
    nuevo();
    responder([](const std::string&, int) { return RespuestaPrueba::fallo("err.nada"); });
    V resumen;
    a->termino.conectar([&](const V& r) { resumen = r; });
    CapturaLog log;
    // Everything is set for a quick fall: hard hits, fast monsters that stop for nobody and a keep
    // at 5 % of its life. reglas() builds a new table on each call, so the changes below stay
    // within this plan.
    V p = plan(V::de({{"n", 1}, {"orden", orden(3)}, {"cada_ms", 50}, {"dmg", 200.0}}));
    p["reglas"]["sim"].poner("mob_vel", 20.0);
    p["reglas"]["sim"]["roles"].poner("normal", V::de({{"pasa", 1}}));
    p.poner("castillo", 5);
    a->poner_plan(p);
    EXPECT_NEAR(a->s.torre_hp, 50.0, 1e-9);
    ASSERT_TRUE(hasta([&] { return !resumen.es_nulo(); }, 10.0));
    EXPECT_EQ(de_accion("ola"), 0u);
    EXPECT_EQ(de_accion("fin"), 1u);
    EXPECT_EQ(srv.recibidas("api/asedio.php").back().campo("motivo"), "cayo");
    EXPECT_TRUE(log.contiene("[asedio] cayó la torre en la oleada 1"));
    EXPECT_TRUE(aviso_con("¡Cayó la Torre del Homenaje! Resististe 0 oleadas"));
    EXPECT_TRUE(aviso_con("¡Están atacando la Torre del Homenaje!"));
    // A failed end: the summary of the run's own counters.
    EXPECT_EQ(resumen.texto("motivo"), "cayo");
    EXPECT_EQ(resumen.ent("olas"), 0);
    // The refused answer brought no figures, so 3 and 40 are still the record and escudos that
    // plan() gave at the start.
    EXPECT_EQ(resumen.ent("record"), 3);
    EXPECT_EQ(resumen.ent("escudos_total"), 40);
}

TEST_F(AsedioPrueba, LaCaidaSeMiraAntesQueLaOleadaGanada) {
    // One monster only, so that its death alone would win the wave.
    a->poner_plan(plan(V::de({{"n", 1}, {"orden", orden(1)}, {"cada_ms", 50}})));
    a->ya();
    ASSERT_TRUE(hasta([&] { return a->vivos() == 1 && a->s.cola.empty(); }));
    const std::int64_t id = a->s.vivos.front().id;
    // The last monster dies by a delayed hit in the same step in which the keep is at 0.
    a->despues(0.0, [this, id] { a->danar(*a->monstruo(id), 1e9, "", false); });
    // Both endings now hold in the next step: the delayed hit empties the live table and the keep
    // has no life. If the win were looked at first, a wave would be paid for a fallen keep.
    a->s.torre_hp = 0;
    cuadros(1);
    EXPECT_EQ(a->s.fase, "fin");
    // pedidas also waits for the request queue to empty, so an "ola" sent along with "fin" would
    // show in the count below.
    ASSERT_TRUE(pedidas("fin", 1));
    EXPECT_EQ(de_accion("ola"), 0u);
}

TEST_F(AsedioPrueba, PausasYVidaInicialDeLaTorre) {
    struct Caso {
        const char* nombre;
        int ola;
        V castillo;
        bool ya;
        double pausa, vida;
    };
    // A run with waves already won pauses 10 s instead of 18, and op.ya overrides both with 1.5.
    // castillo is a percentage held between 5 and 100: 80 gives 800 of 1000, 3 and 0 both give 50,
    // and 150 gives 1000.
    const Caso casos[] = {
        {"nueva corrida", 0, V(), false, 18.0, 1000.0},
        {"retomada", 2, V(80), false, 10.0, 800.0},
        {"con --asedio-ya", 2, V(100), true, 1.5, 1000.0},
        {"castillo 3 da el 5 %", 0, V(3), false, 18.0, 50.0},
        {"castillo 0 da el 5 %", 0, V(0), false, 18.0, 50.0},
        {"castillo 150 da el 100 %", 0, V(150), false, 18.0, 1000.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        op.ya = c.ya;
        nuevo();
        V p = plan(V::de({{"n", 1}}), V::nuevo_dic(), c.ola);
        // A null castillo means that the key is left out of the plan, which gives a whole keep; a
        // 0 that is present gives the 5 % minimum.
        if (!c.castillo.es_nulo()) p.poner("castillo", c.castillo);
        a->poner_plan(p);
        EXPECT_DOUBLE_EQ(a->s.pausa, c.pausa);
        EXPECT_NEAR(a->s.torre_hp, c.vida, 1e-9);
    }
}

TEST_F(AsedioPrueba, ElTopeDeVivosYLasSalidasPorTurno) {
    a->poner_plan(plan(V::de({{"n", 1}, {"orden", orden(30)}, {"cada_ms", 50}})));
    a->ya();
    cuadros(1);
    ASSERT_EQ(a->s.fase, "pelea");
    // One a step, never two, and at most 9 alive on the low level.
    for (int i = 0; i < 30; ++i) {
        const std::size_t antes = figs.puestas.size();
        cuadros(1);
        // The interval of 50 ms is half a step, so a timer that caught up would place two at once.
        EXPECT_LE(figs.puestas.size() - antes, 1u);
    }
    EXPECT_EQ(a->s.vivos.size(), 9u);
    // vivos() counts those still queued as well as those on the map: 9 and 21 here.
    EXPECT_EQ(a->vivos(), 30);
    // Normal monsters take the four exits in turn.
    for (std::size_t i = 1; i < 9; ++i)
        EXPECT_EQ(salida_de(*a, figs.puestas[i]), (salida_de(*a, figs.puestas[i - 1]) + 1) % 4);
    // One dies: the next leaves at the first step after.
    a->danar(a->s.vivos.front(), 1e9, "", false);
    // The cap held the spawn back while its timer had long run out, so a single step fills the
    // free place.
    cuadros(1);
    EXPECT_EQ(figs.puestas.size(), 10u);
    EXPECT_EQ(a->s.vivos.size(), 9u);
}

TEST_F(AsedioPrueba, ElJefeTomaUnaSalidaAlAzarYCorreElTurno) {
    a->poner_plan(plan(V::de({{"n", 1}, {"jefe", 1}, {"orden", V::lista_de({0, 1, 0})}, {"cada_ms", 50}})));
    a->ya();
    cuadros(1);
    EXPECT_TRUE(aviso_con("¡Oleada 1! Viene un JEFE con ellos"));
    // With 50 ms between them the three leave at steps 4, 5 and 6; eight steps leave a margin.
    cuadros(8);
    ASSERT_EQ(figs.puestas.size(), 3u);
    // The boss's own exit is random and can't be checked, but he uses up a turn: the normal
    // monster after him is two exits on from the first, not one.
    EXPECT_EQ(salida_de(*a, figs.puestas[2]), (salida_de(*a, figs.puestas[0]) + 2) % 4);
    EXPECT_EQ(figs.puestas[1].ent("b"), 1);
    // The text is cut before the name of the exit, which changes with the random draw.
    EXPECT_TRUE(aviso_con("¡Ogro viene por el"));
    // A boss's life is its role's share.
    EXPECT_NEAR(a->s.vivos[1].max, 12.0 * 3.0 * 4.0, 1e-9);
}

TEST_F(AsedioPrueba, SinTiposLaEntradaSeDescarta) {
    V p = plan(V::de({{"n", 1}, {"orden", orden(2)}, {"cada_ms", 50}}));
    // The queue's entries then point at no type. They must be thrown away and not waited for, or
    // the wave would never end; here it empties without a figure and goes on to ask for its pay.
    p.poner("tipos", V::nueva_lista());
    a->poner_plan(p);
    a->ya();
    ASSERT_TRUE(pedidas("ola", 1));
    EXPECT_TRUE(figs.puestas.empty());
}

// The pay of a wave: the server's answers as a table.
TEST_F(AsedioPrueba, ElCobroDeLaOleada) {
    using Resp = std::function<RespuestaPrueba(const std::string&, int)>;
    // A valid answer to "estado" with wave 1 already won. The case that uses it expects no such
    // request, so a run that did ask would show both in the count and in its wave.
    const V estado = plan(V::de({{"n", 2}, {"orden", orden(1)}}), V::nuevo_dic(), 1);
    struct Caso {
        const char* nombre;
        Resp resp;
        std::size_t olas;     // "ola" requests in all
        std::string fase;     // phase after it
        int ola;              // waves won after it
        bool aviso_fallo;     // the pay's failure notice shown
        std::size_t estados;  // "estado" requests
    };
    const Caso casos[] = {
        {"éxito",
         [](const std::string&, int) {
             return RespuestaPrueba::json(V::de({{"ok", true}, {"ola", 1}}));
         },
         1, "pausa", 1, false, 0},
        {"demasiado rápido nueve veces",
         [](const std::string& ac, int) {
             // Too fast is a refusal worth retrying: the run asks nine times in all, then shows
             // the notice and stays in "cobrando".
             return ac == "ola" ? RespuestaPrueba::fallo("err.asedio_rapido") : RespuestaPrueba::fallo("err.nada");
         },
         9, "cobrando", 0, true, 0},
        {"una respuesta perdida y luego ya cobrada",
         [](const std::string&, int vez) {
             // The 900 ms exceed the 0.4 s limit set below, so the first answer is lost to the run
             // though the server got the request. The "already paid" of the retry then counts as
             // success, and the wave is added.
             if (vez == 0) std::this_thread::sleep_for(std::chrono::milliseconds(900));
             return vez == 0 ? RespuestaPrueba::json(V::de({{"ok", true}}))
                             : RespuestaPrueba::fallo("err.asedio_ola", "Ya cobrada");
         },
         2, "pausa", 1, false, 0},
        {"ya cobrada al primer intento",
         [estado](const std::string& ac, int) {
             if (ac == "estado") {
                 V e = estado.copia();
                 e.poner("ok", true);
                 return RespuestaPrueba::json(e);
             }
             // The same refusal with no lost request before it is a failure: the run can't take
             // the wave as its own, so it shows the message and adds nothing.
             return RespuestaPrueba::fallo("err.asedio_ola", "Ya cobrada");
         },
         1, "cobrando", 0, true, 0},
        {"un error del servidor deja la corrida cobrando",
         [](const std::string&, int vez) {
             // A second request would succeed, so the single one expected shows that a 500 is not
             // retried.
             return vez == 0 ? RespuestaPrueba::json(V::de({{"ok", false}}), 500)
                             : RespuestaPrueba::json(V::de({{"ok", true}, {"ola", 1}}));
         },
         1, "cobrando", 0, true, 0},

    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        {
            // The handler counts in _veces on the server's thread, so clearing it needs the same
            // lock. The count must restart because each case chooses its answer by it.
            std::lock_guard l(_m);
            _veces.clear();
        }
        srv.limpiar_recibidas();
        avisos.clear();
        net->poner_tiempo_limite(0.4);
        responder(c.resp);
        nuevo();
        // An empty order makes a wave with nobody in it: the first frame starts the fight and the
        // second finds it won.
        a->poner_plan(plan(V::de({{"n", 1}, {"orden", V::nueva_lista()}})));
        a->ya();
        cuadros(2);
        ASSERT_EQ(a->s.fase, "cobrando");
        ASSERT_TRUE(hasta(
            [&] {
                // A request that has arrived is not yet an answer taken in. The empty queue and
                // the four free channels show that nothing is still under way.
                return a->s.fase != "cobrando" || (de_accion("ola") >= c.olas && de_accion("estado") >= c.estados &&
                                                   net->en_cola() == 0 && net->canales_libres() == 4);
            },
            30.0));
        cuadros_lentos(30);  // no further retry comes
        EXPECT_EQ(de_accion("ola"), c.olas);
        EXPECT_EQ(de_accion("estado"), c.estados);
        EXPECT_EQ(a->s.fase, c.fase);
        EXPECT_EQ(a->s.ola, c.ola);
        // The failure notice is either the general text or the server's own message, depending on
        // the case.
        EXPECT_EQ(aviso_con("No se pudo cobrar la oleada") || aviso_con("Ya cobrada"), c.aviso_fallo);
    }
}

TEST_F(AsedioPrueba, UnaRespuestaTrasLiberarLaCorridaSeIgnora) {
    a->poner_plan(plan(V::de({{"n", 1}, {"orden", V::nueva_lista()}})));
    // Holding must start before the wave does, so that the pay request is caught with its answer
    // still pending when the run is replaced.
    srv.retener(true);
    a->ya();
    cuadros(2);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    EXPECT_EQ(a->s.fase, "cobrando");
    nuevo();
    srv.soltar();
    srv.retener(false);
    cuadros_lentos(20);
    // The new run has had no plan, so any other phase would mean that it took in the answer meant
    // for the freed one.
    EXPECT_EQ(a->s.fase, "cargando");
    EXPECT_EQ(de_accion("ola"), 1u);
}

TEST_F(AsedioPrueba, ElCalentamientoDejaUnaFiguraListaEnElPool) {
    // The pool and its makers must be in place before poner_plan, since the warm-up begins with
    // the plan. The keys are "fig:" and the name that the fake's preparar returns, "mob_" and the
    // type's s.
    auto* pool = arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
    int hechas = 0;
    pool->registrar("fig:mob_zombie", [&] {
        ++hechas;
        return std::make_unique<motor::Nodo>("fig");
    });
    pool->registrar("fig:mob_ogro", [&] {
        ++hechas;
        return std::make_unique<motor::Nodo>("fig");
    });
    a->poner_plan(plan(V::de({{"n", 1}})));
    cuadros(10);
    // One of each model, taken and given back frame after frame.
    EXPECT_EQ(hechas, 2);
    EXPECT_EQ(pool->parqueados("fig:mob_zombie"), 1u);
    EXPECT_EQ(pool->parqueados("fig:mob_ogro"), 1u);
}

// A 3D figure of the warm-up is shown for one frame, tiny at the player's
// feet, so that its first draw is paid in the pause; the next frame it is
// parked again. A run freed while one is shown takes it along, and the pool
// then makes another when asked.
TEST_F(AsedioPrueba, ElCalentamientoMuestraCadaFiguraUnCuadroJuntoAlJugador) {
    auto* pool = arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
    int hechas = 0;
    for (const char* clave : {"fig:mob_zombie", "fig:mob_ogro"})
        pool->registrar(clave, [&hechas] {
            ++hechas;
            return std::make_unique<motor::Nodo3D>("fig");
        });
    escena.hpos = {30.0f, 1.5f, 26.0f};
    a->poner_plan(plan(V::de({{"n", 1}})));
    // The normal type's model takes six frames, the boss's one.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        cuadros(1);
        auto* f = a->buscar_como<motor::Nodo3D>("fig", false);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->visible());
        EXPECT_EQ(f->posicion(), escena.hpos);
        EXPECT_LT(f->escala().y, 0.05f);
        // The shown figure is out of the pool, so none is parked. The next frame gives it back
        // before taking it again, which is why six frames of one model make a single figure.
        EXPECT_EQ(pool->parqueados(i < 6 ? "fig:mob_zombie" : "fig:mob_ogro"), 0u);
        EXPECT_EQ(hechas, i < 6 ? 1 : 2);
    }
    // The eighth frame has no model left to show and only parks the last one.
    cuadros(1);
    EXPECT_FALSE(a->buscar("fig", false));
    EXPECT_EQ(pool->parqueados("fig:mob_zombie"), 1u);
    EXPECT_EQ(pool->parqueados("fig:mob_ogro"), 1u);

    nuevo();
    a->poner_plan(plan(V::de({{"n", 1}})));
    cuadros(1);
    ASSERT_TRUE(a->buscar("fig", false));
    nuevo();
    cuadros(1);
    EXPECT_TRUE(pool->sacar("fig:mob_zombie"));
    // Two were made by the first run. The second took the parked zombie and was freed while
    // showing it, so the pool had none left and sacar made the third.
    EXPECT_EQ(hechas, 3);
}

TEST_F(AsedioPrueba, SinPlanNadaSeSimulaNiSePide) {
    cuadros(50);
    EXPECT_EQ(a->s.fase, "cargando");
    EXPECT_FALSE(a->activo());
    // Ending a run that never had a plan must not send "fin" either, so the count below covers
    // every action.
    a->terminar("salir");
    cuadros(5);
    EXPECT_EQ(srv.cuantas("api/asedio.php"), 0u);
}

}  // namespace
}  // namespace prueba
