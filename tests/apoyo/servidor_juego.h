// ServidorJuego: a game server on loopback for tests. It listens on
// 127.0.0.1 on a port the system picks, records every request it gets
// (method, path, raw target, headers, body, fields in order) and answers the
// endpoints the way the game server does, from a small state of its own
// (users, tokens, characters, maps, queued snapshots). Any endpoint can be
// given another answer with responder(); answers can be held back and let go
// one by one to test what is in flight.
//
// Later suites add their endpoints with responder() (or extend the defaults
// here); answers are built from motor::Valor records.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/valor.h"

namespace prueba {

struct PeticionRecibida {
    std::string metodo;   // "GET", "POST"
    std::string camino;   // without the leading "/": "api/state.php"
    std::string objetivo; // raw target as sent: "/api/state.php?since=0"
    std::string cuerpo;   // raw body
    std::vector<std::pair<std::string, std::string>> cabeceras;
    std::vector<std::pair<std::string, std::string>> campos;  // decoded form (POST) or query (GET) fields, in order

    std::string cabecera(std::string_view nombre) const;  // "" when missing (name case ignored)
    bool tiene_cabecera(std::string_view nombre) const;
    std::string campo(std::string_view nombre) const;     // "" when missing
    bool tiene_campo(std::string_view nombre) const;
};

struct RespuestaPrueba {
    int estado = 200;
    std::string cuerpo;
    std::string tipo = "application/json";

    static RespuestaPrueba json(const motor::Valor& v, int estado = 200);
    // {"ok": false, "code": code, "error": texto}
    static RespuestaPrueba fallo(std::string_view code, std::string_view texto = "", int estado = 200);
};

class ServidorJuego {
public:
    using Manejador = std::function<RespuestaPrueba(const PeticionRecibida&)>;

    ServidorJuego();
    ~ServidorJuego();
    ServidorJuego(const ServidorJuego&) = delete;
    ServidorJuego& operator=(const ServidorJuego&) = delete;

    bool en_marcha() const;
    int puerto() const;
    std::string base() const;  // "http://127.0.0.1:<port>/"

    // Another answer for an endpoint path ("api/state.php").
    void responder(std::string camino, Manejador m);
    void responder(std::string camino, int estado, std::string cuerpo, std::string tipo = "application/json");
    // Back to the game server's own answer.
    void olvidar(std::string_view camino);

    // ---- what arrived
    std::vector<PeticionRecibida> recibidas() const;
    std::vector<PeticionRecibida> recibidas(std::string_view camino) const;
    std::size_t cuantas() const;
    std::size_t cuantas(std::string_view camino) const;
    void limpiar_recibidas();
    // Waits (real time) until n requests arrived in all.
    bool esperar(std::size_t n, double segundos = 5.0) const;

    // ---- holding answers back: while on, every request waits before it is
    // answered until soltar() lets it go (oldest first).
    void retener(bool si);
    void soltar(std::size_t n = 1);
    std::size_t retenidas() const;
    bool esperar_retenidas(std::size_t n, double segundos = 5.0) const;

    // ---- the game server's state
    void agregar_usuario(std::string nombre, std::string clave);
    // The token handed out at the user's latest sign-in ("" when none is valid).
    std::string token_de(std::string_view usuario) const;
    bool token_valido(std::string_view token) const;
    // Queues the whole answer of the next poll ("ok": true is added when missing).
    void encolar_foto(const motor::Valor& foto);
    std::size_t fotos_en_cola() const;
    // The answer of "api/map.php" for a map id ("ok": true is added when missing).
    void poner_mapa(std::string id, const motor::Valor& respuesta);

    // Percent-decoding of a form field ('+' is a space).
    static std::string decodificar(std::string_view s);

private:
    struct Impl;
    std::unique_ptr<Impl> _i;
};

}  // namespace prueba
