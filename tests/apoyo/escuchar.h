// escuchar_en_hilo: binds a cpp-httplib server to a free port of 127.0.0.1 and
// runs its accept loop on `hilo`, returning once that loop runs (stop() does
// nothing before it does). Gives the port, or 0 or less when none could be
// bound; then no thread is started.
#pragma once
#include <httplib.h>

#include <chrono>
#include <thread>

namespace prueba {

inline int escuchar_en_hilo(httplib::Server& srv, std::thread& hilo) {
    int puerto = srv.bind_to_any_port("127.0.0.1");
    if (puerto <= 0) return puerto;
    hilo = std::thread([&srv] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return puerto;
}

}  // namespace prueba
