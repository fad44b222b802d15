// The combat controller: targets and the chase, the attack request and each
// kind of answer, powers and their cool-downs, the mounted charge, the rules
// of player fights, refusals, rewards and the three power buttons.
#include <gtest/gtest.h>

#include "combate_prueba.h"
#include "world/actores/figura.h"

using motor::Valor;
using prueba::foto_de;
using prueba::monstruo;

namespace {

// Runs the combat controller against a test server and a scene that records what it is told. A
// test usually gives a snapshot with foto, sets the server's next answer in respuesta, chooses a
// target or presses a power, and moves time on with ticks of 10 ms each. Requests leave during a
// tick and answers come back later, so llegaron or respondido must come before a check on the
// outcome. The hero starts at (10, 10), so a monster's x less 10 is its distance in tiles.
class CombateTest : public prueba::CombatePrueba {};

}  // namespace

TEST_F(CombateTest, ABasicHitSendsItsFieldsAndShowsTheAnswer) {
    foto(foto_de({monstruo(1, 11, 10, {{"c", "gold_zombie"}})}));
    // One answer carries several rewards at once: a share under 100, which must be told, an
    // excellent drop, and a quest at 3 of 3, which counts as finished.
    respuesta = Valor::desde_json(R"({"ok":true,"mp":70,"hits":[{"id":1,"dmg":57,"crit":true}],"dead":[1],
        "reward":{"exp":1200,"zen":30,"share":34,"pb":10,"drops":[{"name":"Espada","exc":1,"plus":7}],"gems":2,
                  "quests":[{"p":3,"n":3}]},"killed":1})");
    c->elegir(1);
    ticks(1);
    ASSERT_TRUE(llegaron("api/attack.php", 1));
    const auto p = srv.recibidas("api/attack.php").at(0);
    std::vector<std::string> claves;
    for (auto& [k, v] : p.campos) claves.push_back(k);
    // The min keeps resize from padding a shorter list with empty names, which would confuse the
    // failure message.
    claves.resize(std::min<std::size_t>(claves.size(), 6));  // the queue adds its own after ours
    EXPECT_EQ(claves, (std::vector<std::string>{"kind", "target", "ax", "ay", "sq", "client"}));
    EXPECT_EQ(p.campo("kind"), "monster");
    EXPECT_EQ(p.campo("target"), "1");
    EXPECT_EQ(p.campo("ax"), "10");
    EXPECT_EQ(p.campo("sq"), "1");
    EXPECT_EQ(p.campo("client"), ses->cliente_id);
    EXPECT_EQ(escena.llegadas, 1);
    EXPECT_EQ(escena.animaciones.at(0), velmora::Elenco::golpe_de(1, 1));

    // The count is asserted first because the lines below index the list.
    ASSERT_EQ(escena.num.vistos.size(), 1u);
    EXPECT_EQ(escena.num.vistos[0].texto, "57");
    EXPECT_TRUE(escena.num.vistos[0].critico);
    EXPECT_EQ(ses->yo.ent("mp"), 70);
    EXPECT_TRUE(ent->datos(1)->muriendo);  // falls before the next snapshot
    // The target is let go with the answer; the fallen monster is still in the table, so a kept
    // target could be struck again.
    EXPECT_EQ(c->blanco, 0);
    // The order matters here: the boss kill is told first, then the excellent drop, then the
    // finished quest.
    EXPECT_EQ(escena.reri, (std::vector<std::string>{"jefe", "excelente", "mision"}));
    EXPECT_EQ(escena.misiones, 1);
    ASSERT_EQ(escena.charla.lineas.size(), 3u);
    EXPECT_NE(escena.charla.lineas[0].find("1.200"), std::string::npos);
    EXPECT_NE(escena.charla.lineas[0].find("34"), std::string::npos);
    EXPECT_NE(escena.charla.lineas[0].find("10"), std::string::npos);
    EXPECT_NE(escena.charla.lineas[1].find("Espada +7"), std::string::npos);
    // The word for an excellent item is looked up, not written out, so a change of wording does
    // not break the test.
    EXPECT_NE(escena.charla.lineas[1].find(velmora::Textos::uno()->t("item.exc") + " Espada"), std::string::npos);
}

// The ids 99 and 98 are not in the snapshot, so their numbers have no actor to stand over and use
// the hero's place, 1.6 up.
TEST_F(CombateTest, AFullShareIsNotToldAndHitsOffTheMapShowOverTheHero) {
    respuesta = Valor::desde_json(R"({"ok":true,"hits":[{"id":99,"dmg":5},{"id":98,"miss":true}],
        "reward":{"exp":1,"zen":2,"share":100}})");
    foto(foto_de({monstruo(1, 11, 10)}));
    c->elegir(1);
    ticks(1);
    ASSERT_TRUE(llegaron("api/attack.php", 1));
    ASSERT_EQ(escena.num.vistos.size(), 2u);
    EXPECT_NEAR(escena.num.vistos[0].pos.y, escena.heroe.y + 1.6f, 1e-4);
    EXPECT_EQ(escena.num.vistos[1].texto, velmora::Textos::uno()->t("game.miss"));
    ASSERT_EQ(escena.charla.lineas.size(), 1u);
    // The dot separates the share from the rest of the reward line, so its absence shows that a
    // share of 100 was left out.
    EXPECT_EQ(escena.charla.lineas[0].find(" · "), std::string::npos);
}

TEST_F(CombateTest, TheAttackPeriodFollowsTheHerosSpeed) {
    // Offline no answer has to be waited for, so the numbers shown within one second count the
    // hits.
    escena.online = false;
    foto(foto_de({monstruo(1, 11, 10)}));
    struct Caso {
        Valor stats;
        std::size_t golpes_en_un_segundo;
    };
    // The counts fit aspd as milliseconds between hits: 400 gives hits near 0, 400 and 800, so
    // three. Taken as it stands, 150 would give seven, so the five expected here show a lower
    // limit on the period. Without stats a slower default applies.
    const Caso casos[] = {{Valor::de({{"aspd", 150}}), 5}, {Valor(), 2}, {Valor::de({{"aspd", 400}}), 3}};
    for (const Caso& k : casos) {
        // The field is erased, not set to null, so that the case tests a record without stats and
        // not the previous row's value.
        if (k.stats.es_nulo())
            ses->yo.borrar("stats");
        else
            ses->yo["stats"] = k.stats;
        escena.num.vistos.clear();
        // Five seconds clear the wait left by the previous case, so each count starts with a hero
        // ready to strike.
        ahora += 5000;
        c->elegir(1);
        ticks(100);  // 1 s
        EXPECT_EQ(escena.num.vistos.size(), k.golpes_en_un_segundo) << k.stats.a_json();
    }
}

TEST_F(CombateTest, AWaitWithoutCooldownLetsTheNextHitStartSoon) {
    // The answer says to wait but gives no time, so the controller must use its own short delay.
    respuesta = Valor::de({{"ok", true}, {"wait", true}});
    foto(foto_de({monstruo(1, 11, 10)}));
    c->elegir(1);
    ticks(1);
    ASSERT_TRUE(llegaron("api/attack.php", 1));
    // Time is counted from the arrival of the request. The loop below stops after 1000 ms, so a
    // hit that never starts fails the check and does not hang the test.
    const std::int64_t t0 = ahora;
    while (!c->pegando() && ahora - t0 < 1000) ticks(1);
    EXPECT_LE(ahora - t0, 200);
    EXPECT_GE(ahora - t0, 170);
}

// The chase limit lies between the two distances: 23 tiles is dropped at the first tick, 20 is
// still followed.
TEST_F(CombateTest, TheChaseDropsFarTargetsAndRepathsSparingly) {
    foto(foto_de({monstruo(1, 33, 10), monstruo(2, 30, 10)}));
    c->elegir(1);  // 23 tiles away
    ticks(1);
    EXPECT_EQ(c->blanco, 0);
    c->elegir(2);  // 20 tiles away
    // vacio tells the controller whether the hero has run out of path. While it is false and the
    // target stands still, one path must last the whole second.
    escena.vacio = false;
    ticks(100);  // 1 s, the target standing still
    EXPECT_EQ(escena.caminos.size(), 1u);
    escena.vacio = true;  // the hero stopped: a new path, but not before 450 ms
    // These 400 ms are shorter than the 450 ms between paths. The first tick asks for the second
    // path, since the first is a second old, and a third cannot follow yet.
    ticks(40);
    EXPECT_EQ(escena.caminos.size(), 2u);
    escena.vacio = false;
    foto(foto_de({monstruo(1, 33, 10), monstruo(2, 29, 10)}));
    // 600 ms pass the 450 ms limit, so the target's move from 30 to 29 brings exactly one new
    // path, to its new tile.
    ticks(60);
    ASSERT_EQ(escena.caminos.size(), 3u);
    EXPECT_EQ(escena.caminos.back(), glm::ivec2(29, 10));
}

TEST_F(CombateTest, RefusalsAndWhatThePlayerSees) {
    foto(foto_de({monstruo(1, 12, 10)}));
    std::vector<std::pair<std::string, std::string>> malos;
    bus->aviso.conectar([&](const std::string& t, const std::string& k) { malos.push_back({t, k}); });
    // Sends one basic hit and waits for it. The target is chosen again each time because some
    // refusals drop it, and 3000 ms pass so that no earlier delay or shortened reach holds the hit
    // back. The count n is read before the tick, since the tick sends the request.
    auto golpe = [&](const Valor& r) {
        respuesta = r;
        c->elegir(1);
        ahora += 3000;
        const std::size_t n = srv.cuantas("api/attack.php");
        ticks(1);
        return llegaron("api/attack.php", n + 1);
    };
    // Out of sight: the reach is one tile for 2.5 s.
    ASSERT_TRUE(golpe(Valor::desde_json(R"({"ok":false,"code":"err.no_sight"})")));
    // The monster is two tiles away, near enough for the hit just sent. With the reach cut to one
    // tile the hero has to walk, so new paths within the next 500 ms show the cut.
    const std::size_t caminos = escena.caminos.size();
    ticks(50);
    EXPECT_GT(escena.caminos.size(), caminos);
    // Too far: both put where the server has them.
    ASSERT_TRUE(golpe(Valor::desde_json(R"({"ok":false,"code":"err.too_far","x":4,"y":5,"mx":12,"my":14})")));
    EXPECT_EQ(escena.acuerdos.back(), glm::ivec2(4, 5));
    EXPECT_EQ(ent->casilla_de(1), glm::ivec2(12, 14));
    // The correction left the monster at (12, 14), out of reach; this snapshot brings it back
    // beside the hero so the next hit can go out.
    foto(foto_de({monstruo(1, 11, 10)}));
    // A code of the "too" family without a row of its own: silent on a basic hit.
    ahora += 3000;
    ASSERT_TRUE(golpe(Valor::desde_json(R"({"ok":false,"code":"err.too_tired","error":""})")));
    // The list has been filling since the start, so this also covers the sight and distance
    // refusals above.
    EXPECT_TRUE(malos.empty());
    // A player-fight refusal drops the target and tells the answer's text as a bad notice.
    ASSERT_TRUE(golpe(Valor::desde_json(R"({"ok":false,"code":"err.pvp_safe","error":"Zona segura"})")));
    // golpe chose the monster again just before, so a 0 here can only come from the refusal.
    EXPECT_EQ(c->blanco, 0);
    ASSERT_EQ(malos.size(), 1u);
    EXPECT_EQ(malos[0], (std::pair<std::string, std::string>{"Zona segura", "malo"}));
    EXPECT_EQ(escena.avisos.back(), "Zona segura");
    // A vanished monster: dropped, the next snapshot asked for.
    ASSERT_TRUE(golpe(Valor::desde_json(R"({"ok":false,"code":"err.mob_gone"})")));
    EXPECT_EQ(c->blanco, 0);
}

// The monster is 4 tiles away: inside the 9 for choosing a target, outside the 2 for striking. The
// power must stay queued until the hero stands at x 12.
TEST_F(CombateTest, PowersWaitForTheirTargetAndKeepTheirCooldown) {
    foto(foto_de({monstruo(1, 14, 10)}));
    respuesta = Valor::desde_json(R"({"ok":true,"mp":92,"hits":[{"id":1,"dmg":120}]})");
    // No target: the nearest monster within 9 becomes it; the power waits for reach (2).
    ASSERT_TRUE(c->usar_poder("k_strike"));
    EXPECT_EQ(c->blanco, 1);
    EXPECT_EQ(c->en_cola, "k_strike");
    ticks(1);
    EXPECT_EQ(srv.cuantas("api/attack.php"), 0u);
    escena.heroe = glm::vec3(12.0f, 0.0f, 10.0f);
    ticks(1);
    ASSERT_TRUE(llegaron("api/attack.php", 1));
    EXPECT_EQ(srv.recibidas("api/attack.php").at(0).campo("skill"), "k_strike");
    EXPECT_EQ(ses->yo.ent("mp"), 92);
    // The queue must be empty once the power is sent, or it would be cast again when its cooldown
    // ends.
    EXPECT_TRUE(c->en_cola.empty());
    // Cooling down: refused without a word.
    EXPECT_FALSE(c->usar_poder("k_strike"));
    EXPECT_TRUE(escena.avisos.empty());
    // A refused power loses its cooldown.
    ahora += 2000;
    respuesta = Valor::desde_json(R"({"ok":false,"code":"err.too_slow","error":""})");
    ASSERT_TRUE(c->usar_poder("k_strike"));
    ticks(1);
    ASSERT_TRUE(llegaron("api/attack.php", 2));
    EXPECT_FALSE(escena.avisos.empty());  // the same family on a power is told
    // The clock was not moved on after the refusal, so the power is ready only because its
    // cooldown was given back. After the accepted cast above, the same call was refused.
    EXPECT_TRUE(c->usar_poder("k_strike"));
}

TEST_F(CombateTest, APowerOnTheHeroPressedDuringAHitIsCastAfterTheAnswer) {
    foto(foto_de({monstruo(1, 11, 10)}));
    // Holding the answers keeps the basic hit pending, so the power is surely pressed in the
    // middle of it.
    srv.retener(true);
    c->elegir(1);
    ticks(1);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    ASSERT_TRUE(c->usar_poder("k_whirl"));
    EXPECT_EQ(c->en_cola, "k_whirl");
    srv.soltar(1);
    // The answer must have been handled before the next tick, since the queued power cannot start
    // while a hit is pending.
    ASSERT_TRUE(respondido([&] { return !c->pegando(); }));
    ticks(1);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    srv.retener(false);
    srv.soltar(1);
    ASSERT_TRUE(llegaron("api/attack.php", 2));
    const auto p = srv.recibidas("api/attack.php").at(1);
    EXPECT_EQ(p.campo("skill"), "k_whirl");
    // The power works around the hero, yet the request still names the chosen monster.
    EXPECT_EQ(p.campo("target"), "1");
}

TEST_F(CombateTest, WhyAPowerCannotBeUsed) {
    struct Caso {
        Valor yo;
        const char* poder;
        std::string corto;
    };
    const Valor base = ses->yo.copia();
    // Each case edits its own copy; writing into base would carry one case's level or mana into
    // the next.
    auto con = [&](std::initializer_list<std::pair<const char*, Valor>> mas) {
        Valor y = base.copia();
        for (auto& [k, v] : mas) y.poner(k, v);
        return y;
    };
    // The two level rows differ only in resets: at level 10 a hero without resets is told he needs
    // level 30, while one with 2 resets passes.
    const Caso casos[] = {
        {base, "k_strike", ""},
        {base, "k_dawn", "evolución 1"},
        {con({{"evo", 3}}), "k_earth", "sin orbe"},
        {con({{"level", 10}, {"resets", 0}}), "k_whirl", "nivel 30"},
        {con({{"level", 10}, {"resets", 2}}), "k_whirl", ""},
        {con({{"mp", 10}}), "k_whirl", "sin maná"},
    };
    for (const Caso& k : casos) {
        ses->yo = k.yo;
        EXPECT_EQ(c->motivo(elenco->poder(k.poder), true), k.corto) << k.poder;
    }
    // A missing power is a valid argument and gives the text that asks the player to choose one.
    EXPECT_EQ(c->motivo(nullptr, true), "elegí");
    escena.online = false;
    // The session still holds the last case, with only 10 mana, so the empty reason comes from
    // being offline.
    EXPECT_EQ(c->motivo(elenco->poder("k_sun"), true), "");
}

TEST_F(CombateTest, TheMountedChargeCoolsDownByStage) {
    c->golpe_montura();
    EXPECT_EQ(escena.avisos, (std::vector<std::string>{"Tenés que ir montado"}));
    escena.look = Valor::de({{"mon", 1}, {"mte", 3}});
    respuesta = Valor::desde_json(R"({"ok":false,"code":"err.no_target","error":""})");
    c->golpe_montura();
    EXPECT_EQ(escena.efectos.back(), "0:charge") << "a look without a mount code";
    ASSERT_FALSE(escena.bar.enfriados.empty());
    // This is checked before the request is waited for: the cooldown shows as soon as the charge
    // starts. Stage 3 gives 10 seconds.
    EXPECT_EQ(escena.bar.enfriados.back(), (std::pair<std::string, double>{"golpe_mt", 10.0}));
    ASSERT_TRUE(llegaron("api/attack.php", 1));
    const auto p = srv.recibidas("api/attack.php").at(0);
    EXPECT_EQ(p.campo("skill"), "mount");
    EXPECT_EQ(p.campo("target"), "0");
    // Refused: it can go again at once; the effect is the mount's own.
    escena.look = Valor::de({{"mon", 1}, {"mte", 3}, {"mt", "mt_oso"}});
    c->golpe_montura();
    ASSERT_TRUE(llegaron("api/attack.php", 2));
    EXPECT_EQ(escena.efectos.back(), "0:quake");
    // In a siege fight it strikes around the hero with the stage's multiplier.
    prueba::AsedioFalso sitio;
    escena.sitio = &sitio;
    // Twenty seconds are more than the 10 of the charge, so no cooldown can hide the siege strike.
    ahora += 20000;
    c->golpe_montura();
    EXPECT_EQ(sitio.llamadas, (std::vector<std::string>{"area 2.6 3.2"}));
}

TEST_F(CombateTest, WhoTheHeroMayAttack) {
    // The hero is player 5 in party 9 and clan 3, at war with clan 4, with mode 0; the cards below
    // are measured against these ids.
    ses->yo = Valor::desde_json(R"({"id":5,"party":{"id":9},"clan":{"id":3},"war":{"foe":4},"pkx":{"mode":0}})");
    struct Caso {
        const char* tarjeta;
        bool duelo;
        const char* evento;
        bool puede;
    };
    // The rows fix which rule wins: the hero himself is refused even in a duel, a duel overrides
    // the party, and one's own clan is spared even on the clan war map.
    const Caso casos[] = {
        {R"({"id":5})", true, "", false},                 // never the hero
        {R"({"id":6,"pt":9})", true, "", true},           // a duel allows all
        {R"({"id":6,"pt":9})", false, "", false},         // party
        {R"({"id":6,"cl":3})", false, "clanwar", false},  // own clan
        {R"({"id":6,"cl":8})", false, "clanwar", true},   // clan war map: anyone with a clan
        {R"({"id":6})", false, "clanwar", false},
        {R"({"id":6,"cl":4})", false, "", true},  // the clan at war
        {R"({"id":6,"cl":8})", false, "", false},
    };
    for (const Caso& k : casos) {
        escena.duelo_falso.corre = k.duelo;
        escena.evento = k.evento;
        EXPECT_EQ(c->puede_pegar(Valor::desde_json(k.tarjeta)), k.puede) << k.tarjeta << " " << k.evento;
    }
    // The last row left no duel and no event, so this card differs from that refused row only in
    // the mode.
    ses->yo["pkx"] = Valor::de({{"mode", 1}});
    EXPECT_TRUE(c->puede_pegar(Valor::desde_json(R"({"id":6,"cl":8})")));
}

TEST_F(CombateTest, TheDuelRivalIsTakenOnlyOnceTheFightBegins) {
    foto(foto_de({monstruo(1, 11, 10)}, {Valor::de({{"id", 6}, {"x", 12}, {"y", 10}})}));
    escena.duelo_falso.corre = true;
    escena.duelo_falso.rival = 6;
    escena.duelo_falso.inicio = 5000;
    // The duel start is compared with unix_ms, a separate clock from ahora. At 4000 the fight is
    // still a second away, and at exactly 5000 it has begun.
    unix_ms = 4000;
    c->atacar_cercano();
    EXPECT_EQ(c->blanco, 0);  // not the monster either
    unix_ms = 5000;
    c->atacar_cercano();
    EXPECT_EQ(c->blanco, 6);
    EXPECT_TRUE(c->blanco_jugador);
}

TEST_F(CombateTest, PowerButtonsAreCompletedSwappedAndSaved) {
    // The list has four entries for three buttons. The foreign w_magic gives way to k_strike, the
    // empty second entry to k_whirl, and k_vigor keeps the third button.
    cfg->escribir("juego", "poderes_77", Valor::lista_de({"w_magic", "", "k_vigor", "k_whirl"}));
    c->cargar_botones();
    // The foreign power is lost; the first free learned power takes its place.
    EXPECT_EQ(c->botones, (std::array<std::string, 3>{"k_strike", "k_whirl", "k_vigor"}));
    // Buttons count from 1 here, but the array counts from 0. As k_vigor was already on the third
    // button, the two powers change places and none appears twice.
    c->poner_en_boton(1, "k_vigor");
    EXPECT_EQ(c->botones, (std::array<std::string, 3>{"k_vigor", "k_whirl", "k_strike"}));
    // Read back from the settings with no separate save call, so the swap itself must have stored
    // the new order.
    const Valor guardado = cfg->leer("juego", "poderes_77");
    EXPECT_EQ(guardado.en(2).como_texto(), "k_strike");
    c->refrescar_botones();
    EXPECT_EQ(escena.bar.poderes[0].texto("fx"), "buff");
    EXPECT_TRUE(escena.bar.poderes[0].logico("ok"));
    // An empty button opens the powers panel.
    c->botones[2].clear();
    c->poder_de_boton(3);
    EXPECT_EQ(escena.poderes_abiertos, 1);
    // Offline every potion count is 12.
    escena.online = false;
    c->refrescar_botones();
    using T = velmora::BotonesAccion::Tabla;
    EXPECT_EQ(escena.bar.valor(T::cantidad, "vida").a_int(), 12);
    EXPECT_EQ(escena.bar.valor(T::cantidad, "comida").a_int(), 0);
    EXPECT_EQ(escena.bar.valor(T::motivo, "comida").como_texto(), "sin comida");
}

TEST_F(CombateTest, InASiegeFightStrikesGoToTheSiege) {
    prueba::AsedioFalso sitio;
    escena.sitio = &sitio;
    foto(foto_de({monstruo(1, 11, 10)}));
    c->elegir(1);
    ticks(1);
    // Two seconds let the basic hit finish, so the power is not kept waiting behind it.
    ahora += 2000;
    c->usar_poder("k_strike");
    ticks(1);
    EXPECT_EQ(sitio.llamadas, (std::vector<std::string>{"golpe 1 slash", "poder k_strike 1"}));
    // The siege takes both strikes in place of the server; a request as well would count them
    // twice.
    EXPECT_EQ(srv.cuantas("api/attack.php"), 0u);
}
