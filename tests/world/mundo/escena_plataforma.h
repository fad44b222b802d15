// The world scene built on the loopback server with our stand-ins of the
// phone app's plugins installed when a test asks (con_tienda, or its own
// PlataformaPrueba): the fixture of the tests that play the platform's
// steps through the game's own panels and glue. tocar() presses a button
// of a real panel as drawn. TearDown takes the plugins and build facts back.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "escena_mundo.h"
#include "motor/base/evento.h"
#include "ui/pantallas/publicidad.h"
#include "world/mundo/paneles.h"
#include "world/mundo/plataforma_prueba.h"

namespace {

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::AnunciosPrueba;
using velmora::Paneles;
using velmora::PlataformaPrueba;
using velmora::Publicidad;

// Taps the button of `accion` (and `dato`, when given) of a panel as drawn.
bool tocar(velmora::Pantalla& p, const std::string& accion, const Valor& dato = {}) {
    p._dibujar_ahora({1280, 720});
    for (const auto& b : p.botones())
        if (b.accion == accion && (dato.es_nulo() || b.dato == dato)) {
            motor::Evento e;
            e.tipo = motor::TipoEvento::TOQUE;
            e.pulsado = true;
            e.x = b.rect.centro().x, e.y = b.rect.centro().y;
            p._recibir(e);
            return true;
        }
    return false;
}

class PlataformaPruebaTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        Publicidad::olvidar_inicio();
        cfg->personaje = 77;
        srv.responder("api/anuncios.php", [this](const PeticionRecibida& q) {
            const std::string a = q.campo("action");
            if (a == "start") return RespuestaPrueba::json(Valor::de({{"ok", true}, {"ticket", "T42"}}));
            if (a == "reward")
                return RespuestaPrueba::json(Valor::de(
                    {{"ok", true}, {"quedan", 2}, {"lugares", Valor::de({{"tarea", 1}})}, {"zen_ganado", 0}}));
            return RespuestaPrueba::json(Valor::de({{"ok", true},
                                                    {"quedan", 3},
                                                    {"prueba", prueba_cuenta},
                                                    {"lugares", Valor::de({{"tarea", 1}, {"asedio", 1}})}}));
        });
        // A task not started, whose free change was used: its change is offered for a video.
        srv.responder("api/enganche.php", [](const PeticionRecibida&) {
            const Valor tarea = Valor::de({{"t", "cazar"}, {"n", 80}, {"k", 0}, {"c", 0}});
            return RespuestaPrueba::json(Valor::de(
                {{"ok", true}, {"premio", 20000}, {"cambio", 1}, {"tareas", Valor::lista_de({tarea, tarea, tarea})}}));
        });
    }
    void TearDown() override {
        plataforma.reset();  // takes the plugins and the build facts back
        Publicidad::olvidar_inicio();
    }
    void con_tienda() {
        plataforma = std::make_unique<PlataformaPrueba>(PlataformaPrueba::Tipo::TIENDA);
        plataforma->instalar();
    }
    void en_linea() {
        abrir_sin_mapa(true);
        ASSERT_TRUE(quieto());
        srv.limpiar_recibidas();
    }
    // The stand-ins' answers and the server's, until both are done.
    bool quieto() {
        return respuestas([&] {
            const bool algo = plataforma && plataforma->atender();
            return !algo && m->paneles().en_vuelo() == 0 && net->en_cola() == 0 &&
                   net->canales_libres() == velmora::Net::MAX_CANALES;
        });
    }
    std::vector<std::string> acciones() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/anuncios.php")) r.push_back(q.campo("action"));
        return r;
    }
    AnunciosPrueba& anuncios() { return plataforma->anuncios; }
    velmora::PagosPrueba& pagos() { return plataforma->pagos; }

    std::unique_ptr<PlataformaPrueba> plataforma;
    int prueba_cuenta = 0;
};

}  // namespace
