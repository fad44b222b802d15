// Compartir: the invitation window. It shows the player's invitation link
// and code, shares the invitation message (the clipboard, a messaging
// service's send page, a social network's sharer page, or the owner's share
// menu through "nativo"), and collects the reward of each real visit of the
// link, up to a number a day. Counting visits and paying them are the
// server's: the window merges its answers key by key (a later answer
// replaces only the keys it carries; `premio_dado` and `items` are not
// kept) and emits `pedido`.
//
// A collect answer (one holding `premio_dado`) shows "¡Cobraste …!" above the
// collect button for 3 s with the sound "nivel". While shown the window
// redraws about twelve times a second when there are visits to collect
// (the reward box glows) or that message runs, and otherwise only on change.
//
// The messaging and social hosts are settings of the window; only their
// paths and query keys are fixed. The clipboard and the browser are hooks
// (tests give their own); by default the system's. A clipboard write that
// fails says "No se pudo copiar" instead of claiming a copy.
// Main thread only; made once and kept.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Compartir : public Pantalla {
public:
    static constexpr double COBRO_S = 3.0;
    static constexpr double CADA_REDIBUJO_S = 1.0 / 12.0;
    static constexpr const char* COPIADO = "¡Copiado! Pegalo donde quieras.";
    static constexpr const char* NO_COPIADO = "No se pudo copiar";

    Compartir();

    // Merges a ShareState and redraws.
    void poner(const motor::Valor& d);
    // The invitation message with the code and the link.
    std::string mensaje() const;
    // The messaging service's and the social network's addresses.
    std::string direccion_mensajes() const;
    std::string direccion_red() const;
    // "¡Cobrar 1 visita!", "¡Cobrar 2 visitas!"; "¡Cobraste …!" likewise.
    static std::string texto_cobrar(std::int64_t n);
    static std::string texto_cobrado(std::int64_t n);
    // "Por cada visita: 2× Joya, 1× Caja y 30.000 zen" of a ShareState.
    static std::string texto_premio(const motor::Valor& d);
    // Percent-encoding of everything but the unreserved characters (RFC 3986).
    static std::string codificar(std::string_view t);

    // ("cobrar", {}) | ("nativo", {texto})
    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // ---- settings and hooks
    // The two services' hosts (the owner sets them from the settings; these are the defaults).
    static constexpr const char* HOST_MENSAJES = "https://api.whatsapp.com";
    static constexpr const char* HOST_RED = "https://www.facebook.com";
    std::string host_mensajes = HOST_MENSAJES;
    std::string host_red = HOST_RED;
    std::function<bool(std::string_view)> copiar;        // the clipboard; empty: the system's
    std::function<bool(std::string_view)> abrir_enlace;  // the browser; empty: the system's

    // ---- read by the owner and tests
    const motor::Valor& datos() const { return _datos; }
    bool con_datos() const { return _con_datos; }
    const std::string& cobro() const { return _cobro; }
    double cobro_resta() const { return _cobro_resta; }
    // The per-frame step: the clock, the glow's redraws and the collect message.
    void paso(double delta);

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void procesar(double delta) override { paso(delta); }

private:
    float _invitacion(const Rect& r);
    void _premio(const Rect& r);
    bool _copiar(std::string_view t) const;
    float _pulso() const;

    motor::Valor _datos = motor::Valor::nuevo_dic();
    bool _con_datos = false;
    std::string _cobro;
    double _cobro_resta = 0;
    double _t = 0;
    double _desde_dibujo = 0;
};

}  // namespace velmora
