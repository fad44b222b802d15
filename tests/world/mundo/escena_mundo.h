// EscenaMundo: the world scene as the game runs it, for tests: a node tree
// with the services it reaches (Cfg, Bus, Net, Ses, Textos) pointed at a
// loopback game server, a controlled millisecond clock, and the scene made
// with the switches a test gives, without a window (no 3D view). The frame
// step drives the scene, the request queue and the polling together. Each
// test has a user data folder of its own, so settings one test saves do not
// reach the next one run in the same process.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "apoyo/datos_propios.h"
#include "apoyo/esperar.h"
#include "apoyo/registro_mapa.h"
#include "apoyo/servidor_juego.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "net/net.h"
#include "net/ses.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"

namespace prueba {

class EscenaMundo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(srv.en_marcha());
        arbol.poner_salir_al_cerrar(false);
        cfg = arbol.registrar_global("Cfg", std::make_unique<velmora::Cfg>());
        bus = arbol.registrar_global("Bus", std::make_unique<velmora::Bus>());
        net = arbol.registrar_global("Net", std::make_unique<velmora::Net>());
        ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
        cfg->servidor = srv.base();
        cfg->token.clear();
        ses->poner_reloj([this] { return ahora; });
    }

    // Opens the scene with these user arguments and runs its first frame.
    // With a view (a GL context made current), the loading screen comes too.
    velmora::Mundo& abrir(std::vector<std::string> args, bool con_vista = false) {
        velmora::Mundo::Opciones op;
        op.argumentos = std::move(args);
        op.exportado = false;
        op.reloj = [this] { return ahora; };
        op.con_vista = con_vista;
        arbol.cambiar_escena(std::make_unique<velmora::Mundo>(std::move(op)));
        arbol.paso(0.0);
        m = dynamic_cast<velmora::Mundo*>(arbol.escena_actual());
        EXPECT_TRUE(m);
        return *m;
    }
    // Online (the loopback server) or offline, with no map built.
    velmora::Mundo& abrir_sin_mapa(bool online, std::vector<std::string> mas = {}) {
        std::vector<std::string> args = online ? std::vector<std::string>{"--servidor=" + srv.base()}
                                               : std::vector<std::string>{"--prueba", "--portada=registro"};
        args.insert(args.end(), mas.begin(), mas.end());
        return abrir(args);
    }
    // Online, with a grass map w × h built and the requests of the start answered.
    void abrir_en_linea(int w = 40, int h = 40) {
        abrir_sin_mapa(true, {"--pos=5x5"});
        m->armado().arrancar(pasto(w, h));
        ASSERT_TRUE(
            respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
    }
    // A map of open grass w × h with a wall border.
    static motor::Valor pasto(int w, int h, const std::string& id = "prueba") {
        std::vector<std::string> filas;
        for (int y = 0; y < h; ++y) {
            std::string f;
            for (int x = 0; x < w; ++x) f += (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? '8' : '0';
            filas.push_back(f);
        }
        motor::Valor r = apoyo::registro_mapa(filas, w, h);
        r["id"] = id;
        return r;
    }
    // Frames of dt seconds until cond holds (real time bounded).
    bool hasta(const std::function<bool()>& cond, double dt = 0.016, double segundos = 5.0) {
        return esperar_hasta(cond, [&] { arbol.paso(dt); }, segundos, std::chrono::milliseconds(1));
    }
    // Answers of the queue without running the scene's frame.
    bool respuestas(const std::function<bool()>& cond, double segundos = 5.0) {
        return esperar_hasta(cond, [&] { net->bombear(); }, segundos, std::chrono::milliseconds(1));
    }

    DatosPropios carpeta_datos;  // first: it outlives the tree and whatever saves on the way out
    ServidorJuego srv;
    motor::Arbol arbol;
    velmora::Cfg* cfg = nullptr;
    velmora::Bus* bus = nullptr;
    velmora::Net* net = nullptr;
    velmora::Ses* ses = nullptr;
    velmora::Mundo* m = nullptr;
    std::int64_t ahora = 1000;
};

}  // namespace prueba
