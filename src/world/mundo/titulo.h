// Titulo: the world scene's side of the title screen (ui/pantallas/portada.h).
// It shows and hides the screen, answers each of its request signals with a
// request to the server, signs the player in (name and password,
// registration, Google through the system's browser), fetches the account's
// character list and hands the chosen character to the polling service and
// to map loading. The screen draws and checks; every decision about what is
// sent, what comes back and where the game goes next is made here.
//
// Creating a character does not start play: the list comes back with the
// new character in it, and play starts when the player chooses one.
//
// Google by the browser: a code of 32 random bytes (64 hexadecimal
// characters) is made for each attempt; only its SHA-256 goes to the page
// api/oauth/start.php opened in the system's browser, and the code itself is
// polled at api/oauth/poll.php every GOOGLE_CADA seconds (at once when the
// window gets the focus back) until the sign-in is ready or GOOGLE_VENCE_MS
// have passed. Where the app's own sign-in plugin is (PluginGoogle::buscar)
// and the server gave a client id, a tap asks the plugin instead: its id
// token goes to api/oauth/google_id.php; a failure goes on by the browser at
// once, a cancellation makes the next tap go by the browser.
//
// Credentials, tokens and browser pages go only to a safe base address
// (https://, or http:// on this machine's loopback; Net::direccion_segura):
// otherwise nothing is sent or opened and the screen says why. Passwords are
// handed straight to the request and never kept or logged.
// Main thread only; everything lives as long as one load of the scene.
#pragma once
#include <cstdint>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;
class PluginGoogle;
class Portada;

class Titulo {
public:
    static constexpr double GOOGLE_CADA = 2.0;
    static constexpr std::int64_t GOOGLE_VENCE_MS = 600000;

    explicit Titulo(Mundo& m);

    void mostrar_portada();
    void ocultar_portada();
    Portada* portada() const { return _portada; }
    bool portada_visible() const;

    // Signs in with a name and password.
    void entrar(const std::string& usuario, const std::string& clave);
    // Fetches the character list and goes on (by switch, re-entry, or the list step).
    void elegir_personaje();
    void tomar_personaje(std::int64_t id);

    // ---- Google
    void ver_si_hay_google(bool y_entrar = false);
    void entrar_con_google();
    void entrar_con_google_navegador();
    void google_preguntar();
    // The window got the focus back: a pending browser sign-in is polled at once.
    void foco_vuelto();
    const std::string& google_codigo() const { return _google_codigo; }
    bool google_preguntando() const { return _google_preguntando; }

    // A diagnostic report (online only; the answer is ignored).
    void diag(const std::string& tipo, const std::string& motivo);

    // The per-frame step: the browser sign-in's wait and the "--cambiar-pj=" frame.
    void cuadro(double dt);

private:
    void _conectar(Portada& p);
    void _registrar(const std::string& usuario, const std::string& correo, const std::string& clave);
    void _crear(const std::string& nombre, int clase, const std::string& ax);
    void _olvide();
    void _google_esperar();
    void _google_token(const std::string& id_token);
    void _google_listo(const motor::Valor& r);
    void _guardar_token(const std::string& token);
    // A text for the player: on the title screen when it is shown, else the status line.
    void _decir(const std::string& t);
    bool _segura() const;

    Mundo& _m;
    Portada* _portada = nullptr;
    std::string _google_cliente;
    std::string _google_motivo;
    PluginGoogle* _google_plugin = nullptr;  // the sign-in plugin whose signals are heard
    std::string _google_codigo;
    std::int64_t _google_hasta = 0;
    bool _google_preguntando = false;
    double _google_espera = -1;  // seconds to the next poll; -1 none scheduled
    bool _foco_conectado = false;
};

}  // namespace velmora
