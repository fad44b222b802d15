// The world scene's actors part: the offline test world's sample loot,
// what the HUD and the buttons read of the actors, the loot and the fight,
// snapshots reaching the actors and the loot, a press on a monster making
// it the target, the key actions, and a map change emptying it all.
#include "world/mundo/actores_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "apoyo/captura_log.h"

#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "escena_mundo.h"
#include "motor/escena3d/camara3d.h"
#include "ui/hud/botonera.h"
#include "ui/hud/chat.h"
#include "ui/hud/hud.h"
#include "world/actores/botin.h"
#include "world/actores/combate.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/actores/reri_voz.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/plantas.h"
#include "world/mundo/acceso.h"
#include "world/mundo/armado.h"
#include "world/mundo/correccion.h"
#include "world/mundo/partes_hud.h"
#include "world/mundo/practica_mundo.h"
#include "world/mundo/superpuesto.h"

using motor::Valor;

namespace {

class ActoresMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    }
    velmora::ActoresMundo& a() { return m->actores(); }
    // Where an actor stands on the screen (its chest), or nothing when it is off it.
    std::optional<glm::vec2> en_pantalla(std::int64_t id) {
        const motor::Camara3D& cam = *m->s.camara->camara();
        const glm::vec2 tam = m->acceso().tam_vista();
        const glm::vec3 p = a().actores()->figura(id)->posicion() + glm::vec3(0, 0.9f, 0);
        if (cam.esta_detras(p)) return std::nullopt;
        const glm::vec2 q = cam.proyectar(p, tam);
        if (q.x < 0 || q.y < 0 || q.x > tam.x || q.y > tam.y) return std::nullopt;
        return q;
    }
};

}  // namespace

TEST_F(ActoresMundoTest, TheOfflineWorldLaysItsSampleLootOnceAndHasNoMonsters) {
    abrir_sin_mapa(false, {"--pos=40x40"});
    m->armado().arrancar(pasto(80, 80));
    ASSERT_NE(a().actores(), nullptr);
    EXPECT_EQ(a().actores()->cuantas(), 0u);
    // Four drops around the hero's tile, as the sample lists them.
    velmora::Botin& b = *a().botin();
    ASSERT_EQ(b.mostrados(), 4u);
    const glm::ivec2 h = m->casilla_heroe();
    EXPECT_EQ(b.casilla_de(1), h + glm::ivec2(2, -1));
    EXPECT_EQ(b.casilla_de(4), h + glm::ivec2(-3, -2));
    EXPECT_EQ(velmora::Botin::categoria(b.datos_de(3)), "exc");
    EXPECT_FALSE(b.datos_de(4).tiene("c"));
    // Nothing to fight: the attack key finds no target and sends nothing.
    a().accion("atacar");
    EXPECT_EQ(a().combate()->blanco, 0);
    EXPECT_EQ(srv.cuantas("api/attack.php"), 0u);
    // A rebuild empties the loot and does not lay the sample again.
    m->armado().arrancar(pasto(80, 80));
    EXPECT_EQ(b.mostrados(), 0u);
}

TEST_F(ActoresMundoTest, TheHudAndTheButtonsReadTheActorsTheLootAndTheFight) {
    abrir_sin_mapa(false, {"--pos=40x40"});
    m->armado().arrancar(pasto(80, 80));
    a().actores()->aplicar_foto(
        Valor::desde_json(R"({"monsters":[{"id":5,"s":"zombie","n":"Zombi","lv":7,"x":43,"y":40,"hp":0.5}]})"));
    ASSERT_EQ(a().actores()->cuantas(), 1u);
    ASSERT_TRUE(m->s.hud && m->s.hud->entidades);
    const velmora::ActoresHud& ah = *m->s.hud->entidades;
    ASSERT_EQ(ah.cuantos(), 1u);
    velmora::ActorHud x;
    ASSERT_TRUE(ah.actor(0, x));
    EXPECT_EQ(x.id, 5);
    EXPECT_TRUE(x.con_figura && x.mob);
    EXPECT_EQ(x.nombre, "Zombi");
    EXPECT_EQ(x.nivel, 7);
    EXPECT_FLOAT_EQ(x.hp, 0.5f);
    EXPECT_FALSE(ah.actor(1, x));
    EXPECT_FALSE(ah.datos(6, x));
    // The loot labels, one per shown drop.
    ASSERT_TRUE(m->s.hud->carteles);
    EXPECT_EQ(m->s.hud->carteles().size(), 4u);
    // The attack button lights with a monster near, the pick-up one with loot near.
    ASSERT_TRUE(m->partes_hud().hay_objetivo && m->partes_hud().hay_botin);
    EXPECT_TRUE(m->partes_hud().hay_objetivo());
    EXPECT_TRUE(m->partes_hud().hay_botin());
    // The fight reaches the scene's action buttons: offline, 12 potions of each kind.
    ASSERT_TRUE(m->s.botonera);
    arbol.paso(0.3);
    EXPECT_EQ(m->s.botonera->cantidad["vida"], 12);
    EXPECT_TRUE(m->s.botonera->es_puede("cura"));
    // The buttons' ids are actions too: "auto" switches the assistant on.
    m->partes_hud().boton("auto");
    EXPECT_TRUE(a().combate()->ayudante);
    // The monster leaves: nothing near, the plates go.
    a().actores()->aplicar_foto(Valor::desde_json(R"({"monsters":[]})"));
    EXPECT_EQ(ah.cuantos(), 0u);
    ahora += 300;
    EXPECT_FALSE(m->partes_hud().hay_objetivo());
    // The world's stop frees the actors and the loot before the scene goes; the
    // HUD may draw once more and finds none.
    a().actores()->aplicar_foto(Valor::desde_json(R"({"monsters":[{"id":5,"s":"zombie","x":43,"y":40}]})"));
    a().actores()->liberar();
    a().botin()->liberar();
    arbol.paso(0.016);
    EXPECT_EQ(a().actores(), nullptr);
    EXPECT_EQ(ah.cuantos(), 0u);
    EXPECT_FALSE(ah.datos(5, x));
    EXPECT_TRUE(m->s.hud->carteles().empty());
    EXPECT_FALSE(m->partes_hud().hay_botin());
}

TEST_F(ActoresMundoTest, SnapshotsReachTheActorsAndTheLoot) {
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(80, 80));
    EXPECT_EQ(a().actores()->cuantas(), 0u);  // no samples online
    const Valor foto = Valor::desde_json(R"({"me":{"x":20,"y":20},"now":1000000,
        "monsters":[{"id":3,"s":"zombie","x":22,"y":20}],
        "items":[{"id":9,"x":21,"y":21,"n":"Joya","k":"jewel"},{"id":10,"x":19,"y":21,"c":"../../x","n":"Raro"}]})");
    bus->foto_nueva.emitir(foto);
    m->correccion().llego_foto(foto);
    EXPECT_EQ(a().actores()->cuantas(), 1u);
    EXPECT_TRUE(a().botin()->esta(9));
    EXPECT_TRUE(a().botin()->esta(10));  // a code that is no plain name only gets the generic icon
    // The first snapshot of the entry fetches the bag and, with the guide, loads the buttons; once.
    ASSERT_TRUE(respuestas([&] { return srv.cuantas("api/inventory.php") == 1 && srv.cuantas("api/guide.php") >= 1; }));
    EXPECT_EQ(srv.recibidas("api/inventory.php").at(0).campo("action"), "list");
    m->correccion().llego_foto(foto);
    net->bombear();
    EXPECT_EQ(srv.cuantas("api/inventory.php"), 1u);
}

TEST_F(ActoresMundoTest, APressOnAMonsterMakesItTheTarget) {
    abrir_sin_mapa(false, {"--pos=40x40"});
    m->armado().arrancar(pasto(80, 80));
    a().actores()->aplicar_foto(Valor::desde_json(R"({"monsters":[
        {"id":1,"s":"zombie","x":43,"y":38},{"id":2,"s":"orc","x":37,"y":38},{"id":3,"s":"goblin","x":40,"y":35}]})"));
    a().botin()->limpiar();  // the sample loot would take the press first
    ASSERT_TRUE(m->s.camara && m->s.camara->camara());
    m->s.camara->plantar(m->pos_heroe());
    arbol.paso(0.016);
    const motor::Camara3D& cam = *m->s.camara->camara();
    const glm::vec2 tam = m->acceso().tam_vista();
    std::int64_t elegido = 0;
    glm::vec2 punto(0.0f);
    for (std::int64_t id : a().actores()->lista()) {
        const glm::vec3 p = a().actores()->figura(id)->posicion() + glm::vec3(0, 0.9f, 0);
        if (cam.esta_detras(p)) continue;
        const glm::vec2 q = cam.proyectar(p, tam);
        if (q.x < 0 || q.y < 0 || q.x > tam.x || q.y > tam.y) continue;
        elegido = id;
        punto = q;
        break;
    }
    ASSERT_NE(elegido, 0) << "no monster on screen";
    m->s.npc_destino = "3";  // walking to an NPC: the monster takes over
    EXPECT_TRUE(a().apretar(punto));
    EXPECT_EQ(m->s.npc_destino, "");
    EXPECT_EQ(a().combate()->blanco, a().actores()->apuntar(cam, punto, tam));
    EXPECT_NE(a().combate()->blanco, 0);
    // The ground far from everyone walks and drops the target.
    EXPECT_FALSE(a().apretar({2.0f, 2.0f}));
    // A plant in front of the monster is taken first: the press is left to the places part.
    a().combate()->soltar();
    ASSERT_TRUE(m->s.plantas);
    const glm::vec3 pm = a().actores()->figura(elegido)->posicion();
    m->s.plantas->poner(Valor::de({{"map", "prueba"},
                                   {"code", "hierba"},
                                   {"name", "Hierba"},
                                   {"tier", 3},
                                   {"seg", 3.0},
                                   {"pl", Valor::lista_de({Valor::lista_de({1, pm.x, pm.z, 0})})}}),
                        0);
    ASSERT_GE(m->s.plantas->apuntar(&cam, punto, tam, 40.0f), 0) << "the plant under the same point";
    EXPECT_TRUE(a().apretar(punto));  // the places part takes it and walks there
    EXPECT_EQ(a().combate()->blanco, 0);
}

// A tap on a player who may be hit (PK mode on) is a fight only where fights
// are expected: a clan war, a duel shown, or against the target already
// chosen. Elsewhere it starts no fight and sends no attack.
TEST_F(ActoresMundoTest, ATapOnAHittablePlayerIsAFightOnlyWhereFightsAreExpected) {
    abrir_sin_mapa(true, {"--pos=40x40"});
    m->armado().arrancar(pasto(80, 80));
    ses->yo = Valor::desde_json(R"({"id":5,"hp":100,"pkx":{"mode":1}})");
    // The loopback server's polls list nobody: the player is put back before each tap.
    const Valor otra = Valor::desde_json(R"({"players":[{"id":9,"n":"Otra","c":2,"x":40,"y":37,"hp":1}]})");
    a().actores()->aplicar_foto(otra);
    a().botin()->limpiar();
    ASSERT_TRUE(m->s.camara && m->s.camara->camara());
    m->s.camara->plantar(m->pos_heroe());
    arbol.paso(0.016);
    const std::optional<glm::vec2> punto = en_pantalla(9);
    ASSERT_TRUE(punto) << "the player is not on screen";
    velmora::Combate& c = *a().combate();
    ASSERT_TRUE(c.puede_pegar(a().actores()->datos(9)->d));

    a().apretar(*punto);
    EXPECT_EQ(c.blanco, 0) << "one tap in PK mode made a stranger the target";
    for (int i = 0; i < 30; ++i) arbol.paso(0.05);
    EXPECT_EQ(srv.cuantas("api/attack.php"), 0u);

    // Already the target: the tap keeps them so.
    a().actores()->aplicar_foto(otra);
    ses->yo = Valor::desde_json(R"({"id":5,"hp":100,"pkx":{"mode":1}})");
    c.elegir(9, true);
    ASSERT_TRUE(en_pantalla(9));  // the camera moved meanwhile
    EXPECT_TRUE(a().apretar(*en_pantalla(9)));
    EXPECT_EQ(c.blanco, 9);
    EXPECT_TRUE(c.blanco_jugador);
    // A clan war: the tap fights.
    c.soltar();
    m->s.mapa["event"] = "clanwar";
    EXPECT_TRUE(a().apretar(*en_pantalla(9)));
    EXPECT_EQ(c.blanco, 9);
}

TEST_F(ActoresMundoTest, TheCompanionSpeaksOnlyOnTheMapAndNotTooOften) {
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(60, 60));
    ses->yo = Valor::de({{"id", 57}, {"x", 20}, {"y", 20}});
    std::vector<Valor> lineas;
    m->chat_linea.conectar([&](const Valor& d) { lineas.push_back(d); });
    a().reri_dice("jefe");
    EXPECT_TRUE(lineas.empty()) << "no companion on the map";
    a().actores()->aplicar_foto(Valor::desde_json(R"({"comps":[{"k":"reri","o":57,"x":21,"y":20}]})"));
    ASSERT_TRUE(a().actores()->local_hay(-58));
    a().reri_dice("jefe");
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0].texto("char"), "Reri");
    const auto jefe = velmora::ReriVoz::frases_de("jefe");
    EXPECT_NE(std::find(jefe.begin(), jefe.end(), lineas[0].texto("msg")), jefe.end());
    // Within the pause a jewel line is held back; a level-up line is not.
    a().reri_dice("joya");
    EXPECT_EQ(lineas.size(), 1u);
    a().reri_dice("nivel");
    EXPECT_EQ(lineas.size(), 2u);
    // A level gained and the hero's death are cues of their own, said whatever the pause.
    // The level comes both in the snapshot and as the level-up show: the companion says it once.
    bus->nivel_subio.emitir(21);
    m->practica().subi_de_nivel(21);
    ASSERT_EQ(lineas.size(), 3u);
    const auto nivel = velmora::ReriVoz::frases_de("nivel");
    EXPECT_NE(std::find(nivel.begin(), nivel.end(), lineas[2].texto("msg")), nivel.end());
    m->correccion().murio();
    ASSERT_EQ(lineas.size(), 4u);
    const auto muerte = velmora::ReriVoz::frases_de("muerte");
    EXPECT_NE(std::find(muerte.begin(), muerte.end(), lineas[3].texto("msg")), muerte.end());
}

TEST_F(ActoresMundoTest, OnceASecondTheCompanionGreetsWarnsAndChats) {
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(60, 60));
    ses->yo = Valor::de({{"id", 57}, {"hp", 100}, {"stats", Valor::de({{"max_hp", 100}})}});
    std::vector<std::string> dichos;
    m->chat_linea.conectar([&](const Valor& d) { dichos.push_back(d.texto("msg")); });
    auto de = [](std::string_view cat, const std::string& l) {
        const auto f = velmora::ReriVoz::frases_de(cat);
        return std::find(f.begin(), f.end(), l) != f.end();
    };
    a().cuadro(1.0);
    EXPECT_TRUE(dichos.empty()) << "not on the map yet";
    a().actores()->aplicar_foto(Valor::desde_json(R"({"comps":[{"k":"reri","o":57,"x":21,"y":20}]})"));
    a().cuadro(0.5);
    EXPECT_TRUE(dichos.empty()) << "checked once a second";
    a().cuadro(0.5);
    ASSERT_EQ(dichos.size(), 1u);
    EXPECT_TRUE(de("aparece", dichos[0]));
    a().cuadro(1.0);
    EXPECT_EQ(dichos.size(), 1u) << "still here: no second greeting, the chatter is only scheduled";
    // Below a quarter of the maximum life he warns, once per pause.
    ses->yo["hp"] = 20;
    a().cuadro(30.0);
    ASSERT_EQ(dichos.size(), 2u);
    EXPECT_TRUE(de("peligro", dichos[1]));
    a().cuadro(1.0);
    EXPECT_EQ(dichos.size(), 2u);
    // Out of danger, the chatter comes within six minutes.
    ses->yo["hp"] = 100;
    a().cuadro(361.0);
    ASSERT_EQ(dichos.size(), 3u);
    EXPECT_TRUE(de("charla", dichos[2]));
}

TEST_F(ActoresMundoTest, ThePickUpButtonTakesWhatIsNearElseWalksToIt) {
    abrir_sin_mapa(false, {"--pos=40x40"});
    m->armado().arrancar(pasto(80, 80));
    prueba::CapturaLog log;
    // Offline: nothing can be taken; the player is told so, not "Levantaste", and the drop stays.
    a().accion("juntar");
    EXPECT_EQ(log.contar("[mundo] Sin servidor no se puede levantar Poción grande"), 1);
    EXPECT_FALSE(log.contiene("Levantaste"));
    EXPECT_NE(a().botin()->cerca_de(m->pos_heroe(), 2.2f), 0) << "the item is still on the ground";
    EXPECT_EQ(srv.cuantas("api/pickup.php"), 0u);
    // Nothing within 2.2 but loot within 9: the hero walks to it.
    a().botin()->limpiar();
    a().botin()->actualizar(Valor::desde_json(R"([{"id":7,"x":45,"y":40,"n":"Anillo"}])"));
    a().accion("juntar");
    EXPECT_EQ(m->s.botin_destino, 7);
    EXPECT_FALSE(m->s.camino.empty());
    EXPECT_FALSE(a().cerca_del_botin());
    // Nothing within 9.
    a().botin()->limpiar();
    m->s.camino.clear();
    a().accion("juntar");
    EXPECT_EQ(log.contar("[mundo] No hay nada cerca"), 1);
    EXPECT_EQ(m->s.botin_destino, 0);
}

TEST_F(ActoresMundoTest, APickUpIsAskedOfTheServerAndItsAnswerShown) {
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(60, 60));
    ASSERT_TRUE(m->superpuesto().chat());
    const velmora::Chat& chat = *m->superpuesto().chat();
    const std::size_t antes = chat.lineas().size();
    const Valor foto = Valor::desde_json(R"({"me":{"x":20,"y":20},"now":1000000,
        "items":[{"id":9,"x":20,"y":21,"n":"Joya","k":"jewel"},{"id":10,"x":24,"y":20,"n":"Espada"}]})");
    m->correccion().llego_foto(foto);
    srv.responder("api/pickup.php", [](const prueba::PeticionRecibida& p) {
        if (p.campo("id") == "10") return prueba::RespuestaPrueba::fallo("err.gone", "Ya no está");
        return prueba::RespuestaPrueba::json(Valor::desde_json(
            R"({"ok":true,"items":[{"id":1,"loc":"inv","kind":"potion","code":"pot_hp_1","qty":4,"hhp":50}]})"));
    });
    a().juntar(0);
    ASSERT_TRUE(respuestas([&] { return chat.lineas().size() > antes; }));
    const auto p = srv.recibidas("api/pickup.php").at(0);
    EXPECT_EQ(p.campo("id"), "9");
    EXPECT_EQ(p.campo("ax"), "20");
    EXPECT_EQ(p.campo("ay"), "20");
    EXPECT_FALSE(p.tiene_campo("action"));
    EXPECT_EQ(chat.lineas().back().texto, "Levantaste Joya");
    EXPECT_EQ(a().combate()->cuenta_pociones("hp"), 4) << "the answer's bag reaches the fight";
    // A refusal is told on the status line.
    prueba::CapturaLog log;
    a().juntar(10);
    ASSERT_TRUE(respuestas([&] { return log.contar("[mundo] Ya no está") == 1; }));
    // A walk to an item ends by picking it up.
    a().ir_a_botin(10);
    EXPECT_EQ(m->s.botin_destino, 10);
    EXPECT_TRUE(hasta([&] { return srv.cuantas("api/pickup.php") == 3; }));
    EXPECT_EQ(srv.recibidas("api/pickup.php").at(2).campo("id"), "10");
    EXPECT_EQ(m->s.botin_destino, 0);
}

TEST_F(ActoresMundoTest, TheAutomaticPickupTakesWhatTheSettingsAllow) {
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(60, 60));
    srv.responder("api/pickup.php", [](const prueba::PeticionRecibida&) {
        return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    const std::int64_t ahora_s =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    m->correccion().llego_foto(Valor::desde_json(R"({"me":{"x":20,"y":20},"now":1000000,
        "items":[{"id":3,"x":20,"y":21,"n":"Espada"},{"id":4,"x":21,"y":20,"n":"Joya","k":"jewel"}]})"));
    a().cuadro(0.6);
    EXPECT_EQ(srv.cuantas("api/pickup.php"), 0u) << "not bought";
    ses->yo["aj"] = ahora_s + 3600;
    a().cuadro(0.6);
    ASSERT_TRUE(respuestas([&] { return srv.cuantas("api/pickup.php") == 1; }));
    EXPECT_EQ(srv.recibidas("api/pickup.php").at(0).campo("id"), "4") << "common gear stays unless switched on";
    // Switched off: nothing more.
    cfg->escribir("juntar", "activo", false);
    a().cuadro(0.6);
    net->bombear();
    EXPECT_EQ(srv.cuantas("api/pickup.php"), 1u);
}

TEST(ActoresMundoNombres, OnlyPlainNamesBecomePicturePaths) {
    for (const char* si : {"sw_corta", "pot-hp-1", "A9"}) EXPECT_TRUE(velmora::Combate::nombre_llano(si)) << si;
    for (const char* no : {"", "../x", "a/b", "a b", "a.png", "ñ"})
        EXPECT_FALSE(velmora::Combate::nombre_llano(no)) << no;
}

TEST_F(ActoresMundoTest, AnItemAskedForOrTakenIsNotAskedAgainUntilTheSnapshotTakesItAway) {
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(60, 60));
    srv.responder("api/pickup.php", [](const prueba::PeticionRecibida&) {
        return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    const std::int64_t ahora_s =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    ses->yo["aj"] = ahora_s + 3600;
    const Valor foto = Valor::desde_json(R"({"me":{"x":20,"y":20},"now":1000000,
        "items":[{"id":4,"x":21,"y":20,"n":"Joya","k":"jewel"}]})");
    m->correccion().llego_foto(foto);
    srv.retener(true);
    a().cuadro(0.6);
    a().cuadro(0.6);
    a().juntar(4);
    srv.retener(false);
    ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
    EXPECT_EQ(srv.cuantas("api/pickup.php"), 1u) << "one request while it was out";
    a().cuadro(0.6);
    net->bombear();
    EXPECT_EQ(srv.cuantas("api/pickup.php"), 1u) << "taken: it lies on only until the next snapshot";
    // The snapshot takes it away; should it lie there again, it may be asked for again.
    m->correccion().llego_foto(Valor::desde_json(R"({"me":{"x":20,"y":20},"now":1000100,"items":[]})"));
    m->correccion().llego_foto(foto);
    a().cuadro(0.6);
    ASSERT_TRUE(respuestas([&] { return srv.cuantas("api/pickup.php") == 2; }));
}

TEST_F(ActoresMundoTest, TheAutomaticPickupKeepsATappedItemAsTheWalksGoal) {
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(60, 60));
    srv.responder("api/pickup.php", [](const prueba::PeticionRecibida&) {
        return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    const std::int64_t ahora_s =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    ses->yo["aj"] = ahora_s + 3600;
    m->correccion().llego_foto(Valor::desde_json(R"({"me":{"x":20,"y":20},"now":1000000,
        "items":[{"id":9,"x":21,"y":20,"n":"Joya","k":"jewel"},{"id":10,"x":26,"y":20,"n":"Caja","k":"box"}]})"));
    a().ir_a_botin(10);
    ASSERT_EQ(m->s.botin_destino, 10);
    // On the way the automatic pickup takes the jewel at hand; the box stays the goal.
    a().cuadro(0.6);
    EXPECT_EQ(m->s.botin_destino, 10);
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/pickup.php") == 2; }, 0.05));
    EXPECT_EQ(srv.recibidas("api/pickup.php").at(0).campo("id"), "9");
    EXPECT_EQ(srv.recibidas("api/pickup.php").at(1).campo("id"), "10");
}

TEST_F(ActoresMundoTest, WithNoLootNearThePickUpButtonGoesToAPlant) {
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(60, 60));
    a().botin()->limpiar();
    m->s.plantas->poner(Valor::desde_json(R"({"code":"flor","pl":[[3,25,20,0]]})"), 0);
    a().accion("juntar");
    EXPECT_EQ(m->s.planta_destino, 3);
}
