// GemasMundo: the world scene's glue for the gem shop (node "gemas"). It
// opens the shop with the player record (the sample one when that is
// empty) and its status (offline a built-in one; online api/premium.php
// "status"), and turns the shop's requests into requests through the panel
// registry: gem packs by the web payment page (api/pay.php "create", then
// "check" from "Ya pagué: revisar"; a store build hands the pack to the
// store instead) and the gem purchases of api/premium.php, whose answers go
// back to the shop with the text of what was bought.
//
// While one purchase is out, further buying actions send nothing (a
// double tap would buy twice). A payment page the system could not open
// says so and keeps the order, so "Ya pagué" still checks it.
//
// The shop is any panel on the frame (Pantalla) with the operations the
// glue calls: abrir_gemas(yo), poner(d), decir(t), the fields `orden` and
// `solapa`, and the signal pedido(accion, datos); when it has them, the glue
// also sets `info` (a record of its own), `reloj_srv` (the server clock in
// seconds), `es_play` and `precio_tienda` (the store build's), and ends a
// failed request with fallo(t) instead of decir(t). The game's shop (Gemas)
// is the scene's; tests give a recording one. Main thread only.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/audio.h"
#include "motor/base/log.h"
#include "motor/base/valor.h"
#include "motor/plataforma/sistema.h"
#include "net/ses.h"
#include "ui/pantallas/pagos_play.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

class GemasTextos {
public:
    static constexpr const char* NOMBRE = "gemas";
    static constexpr const char* SIN_SERVIDOR = "Sin servidor no se puede comprar";
    // The offline shop status.
    static motor::Valor de_prueba();
    // The text of a purchase's answer by action ("" for "exc_list" and others).
    static std::string listo(const std::string& accion, const motor::Valor& d);
    // The actions that spend gems or money.
    static bool compra(const std::string& accion);
};

template <class G>
class GemasMundo {
public:
    explicit GemasMundo(Mundo& m) : _m(m) {
        _m.paneles().poner_abridor(GemasTextos::NOMBRE, [this](const Paneles::Apertura& a) { abrir(a.solapa); });
    }

    // Opens the shop with the player record (on tab `solapa` when given: "0" VIP) and asks its status.
    void abrir(const std::string& solapa = {}) {
        G& g = _hacer();
        if (!solapa.empty()) g.solapa = std::atoi(solapa.c_str());
        const Ses* ses = Ses::uno();
        motor::Valor yo = ses ? ses->yo : motor::Valor();
        if (!yo.es_dic() || yo.vacio()) yo = yo_de_prueba ? yo_de_prueba() : motor::Valor::nuevo_dic();
        g.abrir_gemas(yo);
        if (!_m.s.con_servidor) {
            g.poner(GemasTextos::de_prueba());
            return;
        }
        _pedir("api/premium.php", "status", motor::Valor::nuevo_dic(),
               [this](const motor::Valor& d) { _panel->poner(d); });
    }
    void abrir(const char* solapa) { abrir(std::string(solapa)); }

    // One request of the shop.
    void gemas(const std::string& accion, const motor::Valor& datos) {
        G& g = _hacer();
        if (!_m.s.con_servidor) return g.decir(GemasTextos::SIN_SERVIDOR);
        if (GemasTextos::compra(accion) && _fuera) {
            motor::imprimir("[mundo] gemas: \"" + accion + "\" espera la compra anterior");
            return;
        }
        if (accion == "pack") return _pack(datos);
        if (accion == "check") return _check(datos);
        _pedir("api/premium.php", accion, datos, [this, accion](const motor::Valor& d) {
            _panel->poner(d);
            if (accion == "exc_list") return;
            if (accion == "buy_junta") {
                const std::int64_t hasta = d.entero("junta_until", 0);
                if (Ses* s = Ses::uno()) s->yo["aj"] = hasta;
                // A shop whose record is its own took it with the answer.
                if constexpr (requires { _panel->info["junta_until"] = hasta; }) _panel->info["junta_until"] = hasta;
            }
            if (Audio* a = Audio::uno()) a->sonar("juntar", 0.9);
            _panel->decir(GemasTextos::listo(accion, d));
        });
    }

    G* panel() const { return _panel; }
    bool compra_fuera() const { return _fuera; }
    // The sample player record offline (the scene's samples).
    std::function<motor::Valor()> yo_de_prueba;

private:
    G& _hacer() {
        if (_panel) return *_panel;
        _panel = _m.paneles().nueva(std::make_unique<G>(), GemasTextos::NOMBRE);
        _panel->pedido.conectar(&_m, [this](const std::string& a, const motor::Valor& d) { gemas(a, d); });
        // Remaining VIP and pickup days run on the server's clock (seconds); the device's until it is known.
        if constexpr (requires { _panel->reloj_srv = [] { return std::int64_t{0}; }; })
            _panel->reloj_srv = [] {
                const Ses* s = Ses::uno();
                const std::int64_t ms = s ? s->ahora_srv() : 0;
                return ms > 0 ? ms / 1000 : Pantalla::ahora();
            };
        if constexpr (requires { _panel->es_play = [] { return false; }; }) {
            _panel->es_play = [] { return PagosPlay::es_play(); };
            _panel->precio_tienda = [](const std::string& id) { return PagosPlay::uno().precio(id); };
        }
        return *_panel;
    }

    template <class F>
    void _pedir(const std::string& endpoint, const std::string& accion, const motor::Valor& datos, F al_ok) {
        Paneles::Pedido p;
        p.endpoint = endpoint;
        p.accion = accion;
        p.datos = datos.es_dic() ? datos.copia() : motor::Valor::nuevo_dic();
        p.sin_servidor = GemasTextos::SIN_SERVIDOR;
        const bool compra = GemasTextos::compra(accion);
        const bool salio = _m.paneles().pedir(
            _panel, std::move(p),
            [this, compra, al_ok](const motor::Valor& d) {
                if (compra) _fuera = false;
                al_ok(d);
            },
            [this, compra](const motor::Valor&, const std::string& motivo) {
                if (compra) _fuera = false;
                // A shop that waits for its status ends the wait with the reason.
                if constexpr (requires { _panel->fallo(motivo); })
                    _panel->fallo(motivo);
                else
                    _panel->decir(motivo);
            });
        if (salio && compra) _fuera = true;
    }

    void _pack(const motor::Valor& datos) {
        if (PagosPlay::es_play()) {
            motor::imprimir("[mundo] gemas: el paquete " + datos.texto("pack") + " va por la tienda");
            return;
        }
        _panel->decir("Abriendo Mercado Pago…");
        _pedir("api/pay.php", "create", motor::Valor::de({{"pack", datos.obtener("pack")}}),
               [this](const motor::Valor& d) {
                   _panel->orden = d.texto("ref");
                   // The order stays either way: "Ya pagué" checks it even when the page did not open.
                   if (!motor::Sistema::abrir_url(d.texto("url")))
                       _panel->decir("No se pudo abrir la página de pago");
                   else
                       _panel->decir("Cuando termines de pagar, tocá «Ya pagué»");
               });
    }

    void _check(const motor::Valor& datos) {
        _pedir("api/pay.php", "check", motor::Valor::de({{"ref", datos.obtener("ref")}}),
               [this](const motor::Valor& d) {
                   if (d.entero("credited", 0) > 0) {
                       _panel->orden.clear();
                       if (Audio* a = Audio::uno()) a->sonar("juntar", 0.9);
                       _panel->decir("¡Se acreditaron las gemas!");
                       abrir();
                       return;
                   }
                   _panel->decir(motor::fmt("Todavía no se aprobó el pago (%s)", d.texto("status", "?").c_str()));
               });
    }

    Mundo& _m;
    G* _panel = nullptr;
    bool _fuera = false;  // a purchase is out
};

}  // namespace velmora
