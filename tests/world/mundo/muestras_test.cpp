// The offline sample records: their shape where panels rely on it, and a
// fresh record on every call.
#include "world/mundo/muestras.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/marco/iconos.h"
#include "ui/pantallas/catalogo_tienda.h"
#include "ui/pantallas/comparar.h"
#include "ui/pantallas/objeto.h"
#include "world/mundo/bolsa_mundo.h"
#include "world/mundo/evolucion_mundo.h"
#include "world/mundo/tienda_mundo.h"

using velmora::Muestras;

TEST(Muestras, LaTablaDeRanking) {
    const motor::Valor t = Muestras::tabla();
    const motor::Valor filas = t.lista("ranking");
    ASSERT_EQ(filas.tam(), 12u);
    EXPECT_EQ(t.ent("online"), 5);
    EXPECT_EQ(t.texto("server"), "prueba");
    for (std::size_t i = 0; i < filas.tam(); ++i) {
        const motor::Valor f = filas.en(i);
        const int n = static_cast<int>(i);
        EXPECT_EQ(f.ent("pos"), n + 1);
        EXPECT_EQ(f.ent("class"), n % 7 + 1);
        EXPECT_EQ(f.ent("level"), 400 - 27 * n);
        EXPECT_EQ(f.ent("resets"), std::max(0, 12 - n));
        EXPECT_EQ(f.ent("pk"), n == 3 ? 3 : 0) << "only Draven";
        EXPECT_EQ(f.ent("online"), n % 3 == 0 ? 1 : 0);
    }
    EXPECT_EQ(filas.en(3).texto("name"), "Draven");
}

TEST(Muestras, LaBolsaLlevaCuatroPiezasPuestas) {
    const motor::Valor b = Muestras::bolsa();
    ASSERT_EQ(b.tam(), 12u);
    std::set<int> puestas, ids;
    for (std::size_t i = 0; i < b.tam(); ++i) {
        ids.insert(b.en(i).ent("id"));
        if (b.en(i).texto("loc") == "equip") puestas.insert(b.en(i).ent("islot"));
    }
    EXPECT_EQ(puestas, (std::set<int>{1, 2, 3, 7}));
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 12);
}

TEST(Muestras, LasDemasTienenLaFormaDelServidor) {
    const motor::Valor yo = Muestras::yo();
    EXPECT_EQ(yo.texto("name"), "Derivud");
    EXPECT_EQ(yo.dic("party").lista("m").tam(), 3u);
    EXPECT_EQ(yo.dic("stats").ent("max_hp"), 4820);
    const motor::Valor mapas = Muestras::mapas();
    ASSERT_EQ(mapas.tam(), 10u);
    EXPECT_EQ(mapas.en(9).texto("id"), "vacio");
    EXPECT_EQ(mapas.en(9).ent("rs"), 6);
    EXPECT_TRUE(mapas.en(0).obtener("event").es_nulo());
    const motor::Valor clan = Muestras::clan();
    EXPECT_EQ(clan.dic("clan").ent("id"), 1);
    EXPECT_EQ(clan.lista("members").tam(), 4u);
    EXPECT_EQ(clan.lista("requests").en(0).texto("n"), "Seren");
    const motor::Valor tienda = Muestras::tienda();
    ASSERT_EQ(tienda.tam(), 18u);
    EXPECT_EQ(tienda.en(17).ent("id"), 1017);
    EXPECT_EQ(tienda.en(17).texto("code"), "x_17");
    EXPECT_EQ(tienda.en(17).texto("icon"), "pendant");
}

TEST(Muestras, ElBotinAlrededorDelHeroeConSusCodigos) {
    const motor::Valor b = Muestras::botin({10, 20});
    ASSERT_EQ(b.tam(), 4u);
    EXPECT_EQ(b.en(0).ent("x"), 12);
    EXPECT_EQ(b.en(0).ent("y"), 19);
    EXPECT_EQ(b.en(0).texto("c"), "sw_8");
    EXPECT_EQ(b.en(2).texto("c"), "kn9_3");
    EXPECT_FALSE(b.en(3).tiene("c")) << "the soul jewel has no code";
}

TEST(Muestras, CadaLlamadaDaUnRegistroNuevo) {
    motor::Valor a = Muestras::tabla();
    a["ranking"] = motor::Valor::nueva_lista();
    EXPECT_EQ(Muestras::tabla().lista("ranking").tam(), 12u);
    motor::Valor y = Muestras::yo();
    y["party"]["m"] = motor::Valor::nueva_lista();
    EXPECT_EQ(Muestras::yo().dic("party").lista("m").tam(), 3u);
}

// The offline game shows one character: the player record, the bag and the
// shop carry the same money; the evolution sample carries 5.200.000, enough
// for both of its prices, so its zen rows show met.
TEST(Muestras, UnSoloDineroEnTodasLasMuestras) {
    const std::int64_t zen = Muestras::yo().entero("zen");
    EXPECT_EQ(zen, 1284500);
    EXPECT_EQ(velmora::BolsaMundo::ZEN_DE_PRUEBA, zen);
    EXPECT_EQ(velmora::TiendaMundo::ZEN_PRUEBA, zen);
    const motor::Valor evo = velmora::EvolucionMundo::de_prueba();
    EXPECT_EQ(evo.dic("class").entero("zen_have"), 5200000);
    EXPECT_GE(evo.dic("class").entero("zen_have"), evo.dic("wing").entero("zen"));
}

// The shop's sections come from each row's kind: potions, the scroll and the
// jewellery are not weapons, and a wearable row names the slot of its icon.
TEST(Muestras, LaTiendaPoneCadaArticuloEnSuSeccion) {
    struct Caso {
        const char* nombre;
        const char* seccion;
        int islot;
    };
    const Caso casos[] = {
        {"Espada corta", "armas", 1},    {"Libro de runas", "armas", 1},      {"Yelmo de cuero", "sets", 2},
        {"Botas de cuero", "sets", 6},   {"Escudo redondo", "escudos", 7},    {"Poción chica", "otros", 0},
        {"Poción de maná", "otros", 0},  {"Pergamino de vuelta", "otros", 0}, {"Anillo simple", "otros", 8},
        {"Colgante simple", "otros", 9},
    };
    const motor::Valor t = Muestras::tienda();
    std::vector<velmora::ItemRecord> filas;
    std::set<std::string> secciones;
    for (std::size_t i = 0; i < t.tam(); ++i) {
        filas.push_back(velmora::ItemRecord::leer(t.en(i)));
        secciones.insert(velmora::CatalogoTienda::tipo_de(filas.back()));
    }
    EXPECT_EQ(secciones, (std::set<std::string>{"armas", "sets", "escudos", "otros"}));
    for (const Caso& c : casos) {
        const velmora::ItemRecord* o = nullptr;
        for (const auto& f : filas)
            if (f.name == c.nombre) o = &f;
        ASSERT_NE(o, nullptr) << c.nombre;
        EXPECT_EQ(velmora::CatalogoTienda::tipo_de(*o), c.seccion) << c.nombre;
        EXPECT_EQ(o->islot, c.islot) << c.nombre;
    }
}

// The sample shop's rows compare with what is worn as the server's would:
// each weapon with its damage, each piece of armour and the shield with its
// defence, and the three potions each with a picture of its own.
TEST(Muestras, LaTiendaSeComparaYSusPocionesSeDistinguen) {
    const motor::Valor t = Muestras::tienda();
    std::set<std::string> pociones;
    for (std::size_t i = 0; i < t.tam(); ++i) {
        const velmora::ItemRecord o = velmora::ItemRecord::leer(t.en(i));
        std::map<std::string, int> n;
        for (const auto& f : velmora::Comparar::numeros(o)) n[f.clave] = f.valor;
        if (o.kind == "weapon") {
            EXPECT_GT(n["dmax"], 0) << o.name;
            EXPECT_GE(n["dmax"], n["dmin"]) << o.name;
        } else if (o.kind == "armor" || o.kind == "shield") {
            EXPECT_GT(n["def"], 0) << o.name;
        } else if (o.kind == "potion") {
            pociones.insert(velmora::Iconos::pocion_de(o.code));
        }
    }
    EXPECT_EQ(pociones, (std::set<std::string>{"potion_hp", "potion_big", "potion_mp"}));
}
