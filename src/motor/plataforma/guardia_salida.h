// GuardiaSalida: a quit that is asked for is honoured within a bounded time,
// whatever the main thread is doing. While one lives it catches SIGTERM,
// SIGINT and SIGHUP (passing them on to the handler that was there, so the
// window layer still turns them into its quit event); a quit request (the
// signal, or pedir() from the frame loop when the window is closed) starts a
// timer of the process. The frame loop reads pedida() every frame and ends
// the game the normal way; when the program has not finished `plazo` seconds
// after the request (a frame stuck in long work, a stop that hangs), the
// timer's signal logs one line and ends the process at once with code 0. Settings
// files are written whole to a temporary file and renamed, so ending at any
// moment leaves the last saved settings intact.
//
// One at a time (the signal handlers reach the live one). No thread of its
// own: the leak checker's tracer misread one at exit. The signals are caught
// from escuchar() on, called once the window layer has put its own handlers.
// terminar() is what ends the process (called from the timer's signal):
// _exit by default; tests give a stand-in that only notes it.
#pragma once
#include <atomic>
#include <functional>

namespace motor {

class GuardiaSalida {
public:
    static constexpr double PLAZO = 1.2;  // seconds from the request to the forced end (the rest of 2 s is the exit)

    explicit GuardiaSalida(double plazo = PLAZO, std::function<void(int)> terminar = {});
    ~GuardiaSalida();
    GuardiaSalida(const GuardiaSalida&) = delete;
    GuardiaSalida& operator=(const GuardiaSalida&) = delete;

    // Catches the signals from now on (once).
    void escuchar();

    // A quit was asked for (any thread; the signal handler's flag included).
    static bool pedida();
    // Asks for the quit from the program itself (the window's close): the
    // countdown starts as for a signal. Any thread; no guard alive: nothing.
    static void pedir();
    // Whether the countdown ran out and terminar() was called (tests).
    bool forzada() const { return _forzada.load(); }
    // The timer's signal: the time is up.
    void _vencer();

private:
    double _plazo;
    std::function<void(int)> _terminar;
    bool _vigila = false;   // this is the live guard
    bool _escucha = false;  // its handlers are in
    std::atomic<bool> _forzada{false};
};

}  // namespace motor
