// GuardiaSalida: a quit that is asked for is honoured within a bounded time,
// whatever the main thread is doing. While one lives it catches SIGTERM,
// SIGINT and SIGHUP (passing them on to the handler that was there, so the
// window layer still turns them into its quit event), and a thread of its own
// waits for a quit request: the signal, or pedir() from the frame loop when
// the window is closed. The frame loop reads pedida() every frame and ends
// the game the normal way; when the program has not finished `plazo` seconds
// after the request (a frame stuck in long work, a stop that hangs), the
// thread logs one line and ends the process at once with code 0. Settings
// files are written whole to a temporary file and renamed, so ending at any
// moment leaves the last saved settings intact.
//
// One at a time (the signal handler reaches the live one). terminar() is
// what ends the process: _exit by default; tests give their own.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace motor {

class GuardiaSalida {
public:
    static constexpr double PLAZO = 1.6;  // seconds from the request to the forced end

    explicit GuardiaSalida(double plazo = PLAZO, std::function<void(int)> terminar = {});
    ~GuardiaSalida();
    GuardiaSalida(const GuardiaSalida&) = delete;
    GuardiaSalida& operator=(const GuardiaSalida&) = delete;

    // A quit was asked for (any thread; the signal handler's flag included).
    static bool pedida();
    // Asks for the quit from the program itself (the window's close): the
    // countdown starts as for a signal. Any thread; no guard alive: nothing.
    static void pedir();
    // Whether the countdown ran out and terminar() was called (tests).
    bool forzada() const { return _forzada.load(); }

private:
    void _vigilar();

    double _plazo;
    std::function<void(int)> _terminar;
    std::mutex _m;
    std::condition_variable _cv;
    bool _fin = false;
    std::atomic<bool> _forzada{false};
    std::thread _hilo;
};

}  // namespace motor
