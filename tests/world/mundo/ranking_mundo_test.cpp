// The ranking's glue with a recording stand-in panel: the toggling opener,
// the offline sample, the request and its failure.
#include "world/mundo/ranking_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "motor/dibujo2d/capa.h"
#include "world/mundo/mundo.h"
#include "world/mundo/rutas.h"

namespace {

using prueba::RespuestaPrueba;

// Stands in for the ranking panel: the operations the glue uses, recorded.
class RankingDePrueba : public motor::Capa {
public:
    RankingDePrueba() : motor::Capa(1, "RankingDePrueba") {}
    void abrir(const std::string& nombre) {
        mi_nombre = nombre;
        ++aperturas;
        poner_visible(true);
    }
    void poner(const motor::Valor& d) { puestos.push_back(d); }
    void decir(const std::string& t) { aviso = t; }
    motor::Senal<> cerrar_pedido;
    std::string mi_nombre, aviso;
    int aperturas = 0;
    std::vector<motor::Valor> puestos;
};

class RankingMundoTest : public prueba::EscenaMundo {
protected:
    RankingDePrueba* panel() {
        return dynamic_cast<RankingDePrueba*>(m->paneles().buscar(velmora::RankingMundo::NOMBRE));
    }
    void usar() {
        m->ranking_mundo().usar<RankingDePrueba>();
        m->paneles().sonido = [this](const std::string& n, double) { sonidos.push_back(n); };
    }
    std::vector<std::string> sonidos;
};

}  // namespace

TEST_F(RankingMundoTest, SinServidorMuestraLaTablaDePruebaYSeCierraConLaMismaTecla) {
    abrir_sin_mapa(false);
    usar();
    EXPECT_FALSE(panel()) << "made on first opening";
    ASSERT_TRUE(m->rutas().menu("ranking"));
    RankingDePrueba* r = panel();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->visible());
    EXPECT_EQ(r->mi_nombre, "Derivud");
    ASSERT_EQ(r->puestos.size(), 1u);
    EXPECT_EQ(r->puestos[0].lista("ranking").tam(), 12u);
    EXPECT_TRUE(m->paneles().otra_ventana_abierta());
    EXPECT_TRUE(m->paneles().nuevas().empty()) << "an own-frame panel";

    // The opener toggles: the second press hides it without a sound.
    ASSERT_TRUE(m->rutas().menu("ranking"));
    EXPECT_FALSE(r->visible());
    EXPECT_EQ(r->aperturas, 1);
    EXPECT_TRUE(sonidos.empty());
    ASSERT_TRUE(m->rutas().menu("ranking"));
    EXPECT_EQ(r->aperturas, 2);
    EXPECT_EQ(panel(), r) << "one panel for the scene";
    r->cerrar_pedido.emitir();
    EXPECT_FALSE(r->visible());
    EXPECT_EQ(sonidos, std::vector<std::string>{"cerrar"});
    EXPECT_EQ(srv.cuantas("api/ranking.php"), 0u);
}

TEST_F(RankingMundoTest, EnLineaPideLaTablaYUnFalloLaDejaVaciaConSuMotivo) {
    abrir_sin_mapa(true);
    cfg->personaje = 31;
    usar();
    ses->yo["name"] = "Nimue";
    srv.responder("api/ranking.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(
            motor::Valor::de({{"ok", true},
                              {"ranking", motor::Valor::lista_de({motor::Valor::de({{"name", "Nimue"}})})},
                              {"online", 9}}));
    });
    m->ranking_mundo().abrir();
    RankingDePrueba* r = panel();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mi_nombre, "Nimue");
    ASSERT_TRUE(hasta([&] { return !r->puestos.empty(); }));
    EXPECT_EQ(r->puestos[0].ent("online"), 9);
    const auto q = srv.recibidas("api/ranking.php");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FALSE(q[0].tiene_campo("action")) << "no fields of its own";
    EXPECT_EQ(q[0].campo("char_id"), "31");

    srv.responder("api/ranking.php",
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::fallo("err.too_fast"); });
    m->ranking_mundo().abrir();  // hides
    m->ranking_mundo().abrir();
    ASSERT_TRUE(hasta([&] { return r->puestos.size() == 2; }));
    EXPECT_EQ(r->puestos[1].lista("ranking").tam(), 0u);
    EXPECT_EQ(r->puestos[1].ent("online", -1), 0);
    EXPECT_EQ(r->aviso, "Esperá unos segundos");
}
