// ActoresPrueba: a small world for the snapshot-actor and combat tests: a
// node tree with the pools and the signal hub, a flat grass terrain, a
// resource folder with the game's shaders and small rigged models under the
// names the catalogue gives the monsters and bodies the tests list, and the
// snapshot actors on a controlled millisecond clock.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "core/bus.h"
#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "humano_prueba.h"
#include "motor/animacion/modelo.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/entidades.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

namespace prueba {

inline motor::Valor monstruo(std::int64_t id, double x, double y,
                             std::initializer_list<std::pair<const char*, motor::Valor>> mas = {}) {
    motor::Valor m = motor::Valor::de({{"id", id}, {"s", "zombie"}, {"c", ""}, {"n", "Zombi"}, {"x", x}, {"y", y}});
    for (auto& [k, v] : mas) m.poner(k, v);
    return m;
}

inline motor::Valor foto_de(std::vector<motor::Valor> mons, std::vector<motor::Valor> jug = {},
                            std::vector<motor::Valor> comps = {}) {
    auto lista = [](std::vector<motor::Valor>& v) {
        motor::Valor l = motor::Valor::nueva_lista();
        for (auto& x : v) l.agregar(x);
        return l;
    };
    return motor::Valor::de({{"monsters", lista(mons)}, {"players", lista(jug)}, {"comps", lista(comps)}});
}

class ActoresPrueba : public ::testing::Test {
protected:
    static const std::vector<std::string>& clips() {
        static const std::vector<std::string> c = {"reposo", "caminar", "correr", "nadar",  "golpe",
                                                   "golpe2", "dolor",   "morir",  "conjuro"};
        return c;
    }
    void SetUp() override {
        OpcionesModelo criatura;
        criatura.humano = false;
        criatura.clips = clips();
        for (const char* m : {"mob_zombi", "mob_imp", "zm_frog"})
            escribir_modelo(tmp, std::string("models/") + m + ".glb", criatura);
        OpcionesModelo humano;
        humano.clips = clips();
        for (const std::string& m : cuerpos()) escribir_modelo(tmp, "models/" + m + ".glb", humano);
        copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
        motor::Modelo::vaciar_cache();
        velmora::BibliotecaHumana::reiniciar();

        arbol.poner_salir_al_cerrar(false);
        pool = arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        bus = arbol.registrar_global("Bus", std::make_unique<velmora::Bus>());
        std::vector<std::string> filas(40, std::string(40, '0'));
        terreno = arbol.raiz()->crear<velmora::Terreno>();
        terreno->configurar(apoyo::registro_mapa(filas), velmora::Temas::colores(velmora::Temas::tema("meadow")));
        ent = arbol.raiz()->crear<velmora::Entidades>();
        ent->reloj = [this] { return ahora; };
        ent->max_figuras = [this] { return tope; };
        ent->posicion_heroe = [this] { return heroe; };
        ent->preparar(terreno);
    }
    void TearDown() override {
        velmora::BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
        motor::Recursos::global().usar_raiz("");
    }
    // The bodies that the player cards of the tests use; the last is the one
    // a person whose look names no appearance wears (its class's default).
    static std::vector<std::string> cuerpos() {
        return {velmora::Elenco::cuerpo(1, motor::Valor::nuevo_dic()),
                velmora::Elenco::cuerpo(1, motor::Valor::de({{"ax", "50.0.0.0.0.0.0.0.0"}})),
                velmora::Elenco::cuerpo(1, motor::Valor::de({{"ax", "49.5.0.0.2.0.2.0.0"}})),
                velmora::Elenco::cuerpo(1, velmora::Aspecto::vestido_de_clase(motor::Valor::nuevo_dic(), 1))};
    }
    // Frames of dt seconds, the clock running along.
    void cuadros(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) {
            ahora += static_cast<std::int64_t>(dt * 1000.0);
            arbol.paso(dt);
        }
    }
    void foto(const motor::Valor& f) { bus->foto_nueva.emitir(f); }

    CarpetaTemporal tmp{"velmora-entidades"};
    motor::Arbol arbol;
    velmora::Pool* pool = nullptr;
    velmora::Bus* bus = nullptr;
    velmora::Terreno* terreno = nullptr;
    velmora::Entidades* ent = nullptr;
    std::int64_t ahora = 10000;
    int tope = 0;
    std::optional<glm::vec3> heroe = glm::vec3(20.0f, 0.0f, 20.0f);
};

}  // namespace prueba
