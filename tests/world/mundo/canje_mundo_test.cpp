// The exchange's glue with a recording stand-in panel: offline records, the
// requests of its three tabs and what each failure asks again.
#include "world/mundo/canje_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "escena_mundo.h"
#include "paneles_de_prueba.h"
#include "ui/pantallas/canje.h"
#include "world/mundo/mundo.h"
#include "world/mundo/rutas.h"

namespace {

using prueba::CanjeDePrueba;
using prueba::RespuestaPrueba;
using velmora::CanjeMundo;

class CanjeMundoTest : public prueba::EscenaMundo {
protected:
    CanjeDePrueba* panel() { return dynamic_cast<CanjeDePrueba*>(m->paneles().buscar(CanjeMundo::NOMBRE)); }
    void en_linea(std::vector<std::string> mas = {}) {
        srv.responder("api/canje.php", [](const prueba::PeticionRecibida&) {
            return RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
        });
        abrir_sin_mapa(true, std::move(mas));
        m->canje_mundo().usar<CanjeDePrueba>();
        ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0; }));
        srv.limpiar_recibidas();
    }
    // What api/canje.php was asked, in order.
    std::vector<std::string> acciones() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/canje.php")) r.push_back(q.campo("action"));
        return r;
    }
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
};

}  // namespace

TEST_F(CanjeMundoTest, SinServidorCadaSolapaRecibeUnRegistroVacio) {
    abrir_sin_mapa(false);
    m->canje_mundo().usar<CanjeDePrueba>();
    ASSERT_TRUE(m->rutas().menu("canje"));
    CanjeDePrueba* c = panel();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->puestos.size(), 1u);
    EXPECT_EQ(c->puestos[0].ent("pide"), 5);
    EXPECT_EQ(c->puestos[0].lista("piezas").tam(), 0u);
    c->pedido_mascota.emitir("mat_buy", "pm_1");
    c->pedido_trueque.emitir("trocar", "7", 2);
    EXPECT_EQ(c->mascotas.size(), 1u);
    ASSERT_EQ(c->trueques.size(), 1u);
    EXPECT_EQ(c->trueques[0].lista("trueques").tam(), 0u);
    EXPECT_EQ(srv.cuantas("api/canje.php"), 0u);
}

TEST_F(CanjeMundoTest, LosCamposDeCadaAccion) {
    en_linea();
    m->canje_mundo().abrir();
    CanjeDePrueba* c = panel();
    ASSERT_TRUE(quieto());
    c->pedido.emitir("trade", motor::Valor::lista_de({11, 12}));
    ASSERT_TRUE(quieto());
    c->pedido_mascota.emitir("mat_buy", "pm_2");
    ASSERT_TRUE(quieto());
    c->pedido_trueque.emitir("trocar", "b3", 4);
    ASSERT_TRUE(quieto());
    const auto q = srv.recibidas("api/canje.php");
    ASSERT_GE(q.size(), 5u);
    EXPECT_EQ(q[1].campo("ids[0]"), "11");
    EXPECT_EQ(q[1].campo("ids[1]"), "12");
    EXPECT_EQ(q[2].campo("pet"), "pm_2");
    EXPECT_EQ(acciones(), (std::vector<std::string>{"status", "trade", "mat_buy", "mascotas", "trocar"}));
    EXPECT_EQ(q[4].campo("id"), "b3");
    EXPECT_EQ(q[4].campo("veces"), "4");
}

TEST_F(CanjeMundoTest, LoQueCadaFalloVuelveAPedir) {
    en_linea();
    m->canje_mundo().abrir();
    CanjeDePrueba* c = panel();
    ASSERT_TRUE(quieto());
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida& p) {
        if (p.campo("action") == "status" || p.campo("action") == "mascotas")
            return RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
        return RespuestaPrueba::fallo("err.no_zen");
    });
    struct Caso {
        const char* nombre;
        std::function<void()> apretar;
        std::vector<std::string> luego;
    };
    const Caso casos[] = {
        {"trade", [&] { c->pedido.emitir("trade", motor::Valor::lista_de({1})); }, {"trade", "status"}},
        {"mat_buy", [&] { c->pedido_mascota.emitir("mat_buy", "pm_1"); }, {"mat_buy", "mascotas"}},
        {"trocar", [&] { c->pedido_trueque.emitir("trocar", "1", 1); }, {"trocar", "trueques"}},
        {"trueques", [&] { c->pedido_trueque.emitir("trueques", "", 0); }, {"trueques"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        srv.limpiar_recibidas();
        c->fallos.clear();
        k.apretar();
        ASSERT_TRUE(quieto());
        ASSERT_TRUE(quieto());
        EXPECT_EQ(acciones(), k.luego);
        ASSERT_FALSE(c->fallos.empty());
        EXPECT_EQ(c->fallos[0], "Dinero insuficiente");
    }
}

TEST_F(CanjeMundoTest, LoQueSeCompraSeCuentaEnElPanel) {
    en_linea();
    m->canje_mundo().abrir();
    CanjeDePrueba* c = panel();
    ASSERT_TRUE(quieto());
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida& p) {
        const std::string a = p.campo("action");
        if (a == "mat_buy")
            return RespuestaPrueba::json(
                motor::Valor::de({{"ok", true}, {"mat", motor::Valor::de({{"qty", 3}, {"name", "Pluma de grifo"}})}}));
        if (a == "pet_up") return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"nivel", 4}}));
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"mia", 1}}));
    });
    c->pedido_mascota.emitir("mat_buy", "pm_1");
    ASSERT_TRUE(respuestas([&] { return !c->mascotas.empty(); }));
    EXPECT_EQ(c->aviso, "¡3 Pluma de grifo a tu bolsa! La mascota se arma con la Domadora.");
    c->pedido_mascota.emitir("pet_up", "");
    ASSERT_TRUE(respuestas([&] { return c->mascotas.size() == 2; }));
    EXPECT_EQ(c->aviso, "¡Tu mascota subió al nivel 4!");
}

TEST_F(CanjeMundoTest, LaComidaYLasSolapasDeLosInterruptores) {
    en_linea({"--solapa=1"});
    m->canje_mundo().en_comida = true;
    m->canje_mundo().abrir();
    CanjeDePrueba* c = panel();
    ASSERT_TRUE(c);
    EXPECT_FALSE(m->canje_mundo().en_comida);
    EXPECT_EQ(c->solapas, (std::vector<int>{2, 1}));
    EXPECT_EQ(c->grupos, (std::vector<std::string>{"comida", "comida"})) << "a tab alone keeps the group";
    ASSERT_TRUE(quieto());
    std::vector<std::string> a = acciones();  // the channels answer in any order
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<std::string>{"mascotas", "status", "trueques"}));
}

TEST_F(CanjeMundoTest, ElCanjeDelJuegoSeAbreDesdeElMenu) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("canje"));
    auto* c = dynamic_cast<velmora::Canje*>(m->paneles().buscar(CanjeMundo::NOMBRE));
    ASSERT_TRUE(c) << "the game's own panel is plugged in";
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(c->solapa, velmora::Canje::EXCELENTES);
    EXPECT_EQ(srv.cuantas("api/canje.php"), 0u);
}
