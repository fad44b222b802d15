/*
 * Checks the signal hub: it is found globally once registered in the tree, and its signals reach
 * connected listeners with their values.
 */
#include <gtest/gtest.h>

#include "core/bus.h"
#include "motor/base/arbol.h"

using namespace velmora;

TEST(Bus, ReachedByNameAndDropsListenersWithTheirOwner) {
    motor::Arbol arbol;
    EXPECT_EQ(Bus::uno(), nullptr);
    Bus* bus = arbol.registrar_global("Bus", std::make_unique<Bus>());
    ASSERT_EQ(Bus::uno(), bus);

    std::vector<std::string> oido;
    auto dueno = std::make_unique<motor::ConVida>();
    bus->aviso.conectar(dueno.get(), [&](const std::string& t, const std::string& c) { oido.push_back(t + "/" + c); });
    bus->aviso.emitir("Hola", "bueno");
    // Destroying the owner disconnects the listener, so the second message adds nothing to oido.
    dueno.reset();
    bus->aviso.emitir("Nadie", "sys");
    EXPECT_EQ(oido, (std::vector<std::string>{"Hola/bueno"}));
}

TEST(Bus, RecordsArriveShared) {
    Bus bus;
    motor::Valor foto = motor::Valor::de({{"on", 3}});
    motor::Valor visto;
    bus.foto_nueva.conectar([&](const motor::Valor& v) { visto = v; });
    bus.foto_nueva.emitir(foto);
    // Compares identity, not content: listeners receive the same record.
    EXPECT_TRUE(visto.mismo(foto));
}
