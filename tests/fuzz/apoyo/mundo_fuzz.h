// MundoFuzz: the world scene as the game runs it, for the fuzz targets that
// reach the world: the services it reaches (Cfg, Bus, Net, Ses, Textos,
// Pool, Elenco) in a node tree without a window, the scene made once with no
// 3D view, online against an address where nothing answers (its requests
// fail at once) or the server a target names at its first call, on a
// controlled clock. A map answer is built as the game
// builds it (Ses::armar_mapa, then the world build); a snapshot goes in as
// the poll hands it over (Ses::aplicar), followed by a frame. The ground is
// built for the hero's chunk only and the plants one chunk around it: the
// readers of the map and the snapshots are under test, not the mesh of every
// chunk in sight, which would cost each input a hundred chunks.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/bus.h"
#include "core/catalogo/elenco.h"
#include "core/cfg.h"
#include "core/pool.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/valor.h"
#include "net/net.h"
#include "net/ses.h"
#include "world/entorno/ajustes_entorno.h"
#include "world/entorno/decorado.h"
#include "world/entorno/terreno.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"

namespace fuzz {

class MundoFuzz {
public:
    // Port 9 (discard) on loopback: nothing listens, a request fails at once.
    static constexpr const char* NADIE = "http://127.0.0.1:9/";

    static MundoFuzz& uno(const std::string& servidor = NADIE) {
        static MundoFuzz w(servidor);
        return w;
    }

    velmora::Mundo& mundo() { return *_m; }
    velmora::Ses& ses() { return *_ses; }
    velmora::Net& net() { return *_net; }

    // A map answer of "api/map.php", built into the world.
    void armar(const motor::Valor& respuesta) { _m->armado().arrancar(velmora::Ses::armar_mapa(respuesta)); }
    // A snapshot, then one frame of 0.25 s.
    void foto(const motor::Valor& f) {
        _ahora += 250;
        _ses->aplicar(f);
        paso(0.25);
    }
    void paso(double dt) {
        acortar_vista();
        _net->bombear();
        _arbol.paso(dt);
    }

    // The nearest chunks only, at the running graphics level.
    void acortar_vista() {
        auto hasta = [](double distancia) {
            return [distancia] {
                velmora::AjustesEntorno a = velmora::AjustesEntorno::del_juego();
                a.distancia = distancia;
                return a;
            };
        };
        if (velmora::Terreno* t = _m->s.terreno) t->poner_ajustes(hasta(0.0));     // the hero's chunk
        if (velmora::Decorado* d = _m->s.decorado) d->poner_ajustes(hasta(16.0));  // one chunk each way
    }

private:
    explicit MundoFuzz(const std::string& servidor) {
        // The settings and saved state of the runs stay out of the user's folder.
        if (!std::getenv("VELMORA_DATOS")) {
            const std::string d = (std::filesystem::temp_directory_path() / "velmora-fuzz-datos").string();
            std::filesystem::create_directories(d);
            setenv("VELMORA_DATOS", d.c_str(), 1);
        }
        _arbol.poner_salir_al_cerrar(false);
        _cfg = _arbol.registrar_global("Cfg", std::make_unique<velmora::Cfg>());
        _arbol.registrar_global("Bus", std::make_unique<velmora::Bus>());
        _net = _arbol.registrar_global("Net", std::make_unique<velmora::Net>());
        _ses = _arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        _arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
        _arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        _arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
        _cfg->servidor = servidor;
        _cfg->token.clear();
        _ses->poner_reloj([this] { return _ahora; });
        velmora::Mundo::Opciones op;
        op.argumentos = std::vector<std::string>{"--servidor=" + servidor};
        op.exportado = false;
        op.reloj = [this] { return _ahora; };
        op.con_vista = false;
        _arbol.cambiar_escena(std::make_unique<velmora::Mundo>(std::move(op)));
        _arbol.paso(0.0);
        _m = dynamic_cast<velmora::Mundo*>(_arbol.escena_actual());
        if (!_m) std::abort();
    }

    motor::Arbol _arbol;
    velmora::Cfg* _cfg = nullptr;
    velmora::Net* _net = nullptr;
    velmora::Ses* _ses = nullptr;
    velmora::Mundo* _m = nullptr;
    std::int64_t _ahora = 1000;
};

}  // namespace fuzz
