#include "motor/plataforma/guardia_salida.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cmath>

#include "motor/base/log.h"

namespace motor {

namespace {

constexpr int SENALES[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int N_SENALES = sizeof(SENALES) / sizeof(SENALES[0]);

// Set by the handler and by pedir(); a lock-free flag is all a handler may touch.
std::atomic<bool> g_pedida{false};
std::atomic<GuardiaSalida*> g_viva{nullptr};
struct sigaction g_antes[N_SENALES];
struct sigaction g_antes_alarma;
timer_t g_reloj;
std::atomic<bool> g_reloj_listo{false};
double g_plazo = GuardiaSalida::PLAZO;
static_assert(std::atomic<bool>::is_always_lock_free);

// Starts the countdown (async-signal-safe: timer_settime only).
void contar() {
    if (!g_reloj_listo.load()) return;
    itimerspec t{};
    t.it_value.tv_sec = static_cast<time_t>(g_plazo);
    t.it_value.tv_nsec = static_cast<long>((g_plazo - std::floor(g_plazo)) * 1e9);
    if (t.it_value.tv_sec == 0 && t.it_value.tv_nsec == 0) t.it_value.tv_nsec = 1;
    timer_settime(g_reloj, 0, &t, nullptr);
}

void al_recibir(int senal) {
    const bool ya = g_pedida.exchange(true);
    if (!ya) contar();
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

// The time is up: one line (write is all a handler may use) and the end.
void al_vencer(int) {
    static const char LINEA[] = "[salida] la salida pedida no terminó a tiempo: se cierra ya\n";
    (void)!::write(2, LINEA, sizeof(LINEA) - 1);
    if (GuardiaSalida* g = g_viva.load()) g->_vencer();
    else ::_exit(0);
}

}  // namespace

GuardiaSalida::GuardiaSalida(double plazo, std::function<void(int)> terminar)
    : _plazo(plazo), _terminar(std::move(terminar)) {
    g_pedida.store(false);
    GuardiaSalida* nadie = nullptr;
    if (!g_viva.compare_exchange_strong(nadie, this)) {
        avisar("[salida] ya hay otra guardia de salida: esta no vigila");
        return;
    }
    _vigila = true;
}

void GuardiaSalida::escuchar() {
    if (!_vigila || _escucha) return;
    _escucha = true;
    g_plazo = _plazo;
    // The countdown is a timer of the process: it runs whatever the main thread is doing.
    struct sigaction alarma {};
    alarma.sa_handler = al_vencer;
    sigemptyset(&alarma.sa_mask);
    sigaction(SIGALRM, &alarma, &g_antes_alarma);
    sigevent ev{};
    ev.sigev_notify = SIGEV_SIGNAL;
    ev.sigev_signo = SIGALRM;
    if (timer_create(CLOCK_MONOTONIC, &ev, &g_reloj) == 0)
        g_reloj_listo.store(true);
    else
        avisar("[salida] sin reloj para la salida: una salida pedida espera al cuadro");
    struct sigaction a {};
    a.sa_handler = al_recibir;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    for (int i = 0; i < N_SENALES; ++i) sigaction(SENALES[i], &a, &g_antes[i]);
}

GuardiaSalida::~GuardiaSalida() {
    if (!_vigila) return;
    if (_escucha) {
        for (int i = 0; i < N_SENALES; ++i) sigaction(SENALES[i], &g_antes[i], nullptr);
        if (g_reloj_listo.exchange(false)) timer_delete(g_reloj);
        sigaction(SIGALRM, &g_antes_alarma, nullptr);
    }
    g_pedida.store(false);  // a request belongs to the guard that heard it
    g_viva.store(nullptr);
}

bool GuardiaSalida::pedida() { return g_pedida.load(); }

void GuardiaSalida::pedir() {
    if (!g_viva.load()) return;
    if (!g_pedida.exchange(true)) contar();
}

void GuardiaSalida::_vencer() {
    _forzada.store(true);
    if (_terminar)
        _terminar(0);
    else
        ::_exit(0);
}

}  // namespace motor
