// Compuerta: holds the loopback server's handler of one endpoint until the
// test lets it go, so that endpoint is as slow as the test wants while the
// others answer at once. The wait is bounded (a forgotten gate lets go by
// itself after `LIMITE`), and the handler holds the gate by a shared pointer,
// so the server may outlive the test's own reference.
#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "apoyo/servidor_juego.h"

namespace prueba {

class Compuerta {
public:
    static constexpr std::chrono::seconds LIMITE{20};

    void esperar() {
        std::unique_lock<std::mutex> l(_m);
        _cv.wait_for(l, LIMITE, [this] { return _abierta; });
    }
    void abrir() {
        {
            std::lock_guard<std::mutex> l(_m);
            _abierta = true;
        }
        _cv.notify_all();
    }

    // Makes `camino` of `srv` answer `{"ok": true, "n": <its field n>}` once the gate opens.
    static std::shared_ptr<Compuerta> en(ServidorJuego& srv, std::string camino) {
        auto c = std::make_shared<Compuerta>();
        srv.responder(std::move(camino), [c](const PeticionRecibida& p) {
            c->esperar();
            return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"n", p.campo("n")}}));
        });
        return c;
    }

private:
    std::mutex _m;
    std::condition_variable _cv;
    bool _abierta = false;
};

}  // namespace prueba
