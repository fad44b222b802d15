// Store purchases on a build without the store: nothing connects, nothing is
// bought, and the player is told why.
#include "ui/pantallas/pagos_play.h"

#include <gtest/gtest.h>

#include "motor/plataforma/sistema.h"

using velmora::PagosPlay;

namespace {

struct PluginAnotado : velmora::PluginPagos {
    std::vector<std::string>* llamadas;
    explicit PluginAnotado(std::vector<std::string>* l) : llamadas(l) {}
    void iniciar() override { llamadas->push_back("iniciar"); }
    void productos(const std::string& ids) override { llamadas->push_back("productos " + ids); }
    void pendientes() override { llamadas->push_back("pendientes"); }
    void comprar(const std::string& id, const std::string&) override { llamadas->push_back("comprar " + id); }
};

TEST(PagosPlay, FueraDeLaTiendaNoSeConectaNiSeCompra) {
    ASSERT_FALSE(motor::Sistema::funciones().tienda);
    EXPECT_FALSE(PagosPlay::es_play());
    PagosPlay& p = PagosPlay::uno();
    std::vector<std::string> llamadas, avisos;
    const auto id = p.aviso.conectar([&](const std::string& t) { avisos.push_back(t); });

    // Even a plugin given by the platform is not connected off the store build.
    p.poner_plugin(std::make_unique<PluginAnotado>(&llamadas));
    p.iniciar();
    p.iniciar();
    EXPECT_FALSE(p.conectado());
    p.comprar("g100");
    EXPECT_TRUE(llamadas.empty());
    EXPECT_EQ(avisos, std::vector<std::string>{"Google Play no está disponible"});
    p.aviso.desconectar(id);
    p.poner_plugin(nullptr);
}

TEST(PagosPlay, LosPreciosDeLaTiendaSeGuardanPorProducto) {
    PagosPlay& p = PagosPlay::uno();
    int listos = 0;
    const auto id = p.productos_listos.conectar([&] { listos++; });
    p.al_productos(R"([{"id":"g100","precio":"$ 1.000"},{"id":"g550","precio":"$ 5.000"}])");
    p.al_productos("{\"no\":\"es una lista\"}");  // kept as it was, still announced
    EXPECT_EQ(listos, 2);
    EXPECT_EQ(p.precio("g550"), "$ 5.000");
    EXPECT_EQ(p.precio("g9"), "");
    p.productos_listos.desconectar(id);
}

}  // namespace
