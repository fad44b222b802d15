// Entering the world: the map's name greets the player as a "lugar" notice,
// named as every other part of the game names it.
#include "world/mundo/acceso.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "escena_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"

namespace {

class AccesoTest : public prueba::EscenaMundo {};

TEST_F(AccesoTest, LaEntradaSaludaConElNombreDelMapa) {
    std::vector<std::pair<std::string, std::string>> avisos;
    bus->aviso.conectar([&](const std::string& t, const std::string& k) { avisos.emplace_back(t, k); });
    abrir_sin_mapa(true, {"--pos=5x5"});
    m->s.mapa_id = "cripta_4";  // as the map's download sets it
    m->armado().arrancar(pasto(30, 30, "cripta_4"));
    auto saludo = [&] {
        for (const auto& [t, k] : avisos)
            if (k == "lugar") return t;
        return std::string();
    };
    ASSERT_NE(m->s.camara, nullptr);
    // The entry's camera move and greeting, without waiting for the ground or the welcome.
    m->acceso().movida_de_entrada();
    ASSERT_TRUE(hasta([&] { return !saludo().empty(); }, 0.1, 10.0));
    EXPECT_EQ(saludo(), "Cripta de Ónix · sala del jefe");
}

}  // namespace
