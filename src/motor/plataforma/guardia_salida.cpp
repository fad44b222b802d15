#include "motor/plataforma/guardia_salida.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>

#include "motor/base/log.h"

namespace motor {

namespace {

constexpr int SENALES[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int N_SENALES = sizeof(SENALES) / sizeof(SENALES[0]);

// Set by the handler and by pedir(); a lock-free flag is all a handler may touch.
std::atomic<bool> g_pedida{false};
std::atomic<GuardiaSalida*> g_viva{nullptr};
struct sigaction g_antes[N_SENALES];
static_assert(std::atomic<bool>::is_always_lock_free);

void al_recibir(int senal) {
    g_pedida.store(true);
    for (int i = 0; i < N_SENALES; ++i) {
        if (SENALES[i] != senal) continue;
        // The handler that was there (the window layer's) still hears it.
        const struct sigaction& a = g_antes[i];
        if (a.sa_flags & SA_SIGINFO) {
            if (a.sa_sigaction) a.sa_sigaction(senal, nullptr, nullptr);
        } else if (a.sa_handler != SIG_DFL && a.sa_handler != SIG_IGN && a.sa_handler) {
            a.sa_handler(senal);
        }
    }
}

}  // namespace

GuardiaSalida::GuardiaSalida(double plazo, std::function<void(int)> terminar)
    : _plazo(plazo), _terminar(std::move(terminar)) {
    if (!_terminar) _terminar = [](int codigo) { ::_exit(codigo); };
    g_pedida.store(false);
    GuardiaSalida* nadie = nullptr;
    if (!g_viva.compare_exchange_strong(nadie, this)) {
        avisar("[salida] ya hay otra guardia de salida: esta no vigila");
        return;
    }
    struct sigaction a {};
    a.sa_handler = al_recibir;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    for (int i = 0; i < N_SENALES; ++i) sigaction(SENALES[i], &a, &g_antes[i]);
    _hilo = std::thread([this] { _vigilar(); });
}

GuardiaSalida::~GuardiaSalida() {
    if (g_viva.load() != this) return;
    {
        std::lock_guard<std::mutex> l(_m);
        _fin = true;
    }
    _cv.notify_all();
    if (_hilo.joinable()) _hilo.join();
    for (int i = 0; i < N_SENALES; ++i) sigaction(SENALES[i], &g_antes[i], nullptr);
    g_pedida.store(false);  // a request belongs to the guard that heard it
    g_viva.store(nullptr);
}

bool GuardiaSalida::pedida() { return g_pedida.load(); }

void GuardiaSalida::pedir() {
    if (g_viva.load()) g_pedida.store(true);
}

void GuardiaSalida::_vigilar() {
    using reloj = std::chrono::steady_clock;
    constexpr auto MIRADA = std::chrono::milliseconds(25);
    std::unique_lock<std::mutex> l(_m);
    // The request: the flag is looked at a few dozen times a second.
    while (!_fin && !g_pedida.load()) _cv.wait_for(l, MIRADA);
    if (_fin) return;
    const auto limite =
        reloj::now() + std::chrono::duration_cast<reloj::duration>(std::chrono::duration<double>(_plazo));
    // The normal end destroys the guard before the time is up.
    if (_cv.wait_until(l, limite, [this] { return _fin; })) return;
    _forzada.store(true);
    l.unlock();
    error("[salida] la salida pedida no terminó a tiempo: se cierra ya");
    _terminar(0);
}

}  // namespace motor
