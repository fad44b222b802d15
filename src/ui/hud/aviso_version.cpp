/*
 * Finds out that a newer game exists and covers the screen with a prompt to update. paso() and
 * al_foco() trigger revisar(), which asks either the store plugin or the server's manifest; those
 * answers, and update errors arriving on Bus, all end in mostrar(). _duro is the state that rules
 * the rest: once an error sets it, checks stop, softer notices are ignored and the prompt can no
 * longer be postponed. al_dibujar() rebuilds _botones, which tomar() uses to turn a press and
 * release into actualizar_ahora() or mas_tarde().
 */
#include "ui/hud/aviso_version.h"

#include <algorithm>

#include "core/actualizador.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "core/plugin_actualizar.h"
#include "motor/base/arbol.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/plataforma/sistema.h"

namespace velmora {
using motor::Evento;
using motor::TipoEvento;

namespace {
constexpr motor::Color NARANJA{0.85f, 0.45f, 0.12f};
constexpr motor::Color GRIS{0.36f, 0.38f, 0.44f};
constexpr motor::Color ORO_TITULO{1.0f, 0.82f, 0.38f};
}  // namespace

const char* AvisoVersion::texto_modo(std::string_view modo) {
    if (modo == "play") return "Actualizala desde Google Play: se abre la pantalla de Google y el juego vuelve solo.";
    if (modo == "reiniciar") return "Se baja sola (unos pocos MB) al volver a abrir el juego.";
    if (modo == "instalador") return "Hay que bajar el juego nuevo desde la página.";
    if (modo == "web") return "Se carga sola al recargar la página.";
    return "";
}

AvisoVersion::AvisoVersion() : motor::Capa(ORDEN, "AvisoVersion") {
    poner_proceso(true);
    poner_modo_pausa(motor::ModoPausa::SIEMPRE);
    poner_toma_pulsaciones(true);
    poner_visible(false);
    _fuente = Estilo::fuente();
    // Connected only here, so Bus must already be registered when this object is built for its
    // errors to arrive.
    if (Bus* bus = Bus::uno())
        bus->red_error.conectar(this, [this](const std::string& clave, const std::string&) { red_error(clave); });
}

AvisoVersion::~AvisoVersion() = default;

// ------------------------------------------------------------------ services

Actualizador* AvisoVersion::_actualizador() const {
    // An injected updater wins over the one in the tree; callers must handle nullptr, the result
    // without either.
    if (actualizador) return actualizador;
    if (motor::Arbol* a = arbol()) return a->global_como<Actualizador>("Actualizador");
    return nullptr;
}

std::string AvisoVersion::_url(std::string_view camino) const {
    if (url) return url(camino);
    if (const Cfg* c = Cfg::uno()) return c->url(camino);
    return Cfg::unir_url(Cfg::SERVIDOR_BASE, camino);
}

std::int64_t AvisoVersion::_ahora_ms() const { return reloj_ms ? reloj_ms() : motor::Reloj::ms(); }

PluginActualizar* AvisoVersion::_plugin() {
    PluginActualizar* p = plugin ? plugin() : PluginActualizar::buscar();
    // Several paths call this, so the flag keeps the signals from being connected twice. It stays
    // unset while no plugin is found, and a later call can still connect one.
    if (!p || _plugin_conectado) return p;
    _plugin_conectado = true;
    p->estado.conectar(this, [this](bool hay, int) {
        // Passing the current _duro keeps a forced prompt forced and leaves an ordinary one
        // postponable.
        if (hay) mostrar(_duro, "play");
    });
    p->fallo.conectar(this, [](const std::string& m) { motor::imprimir("[version] Play: " + m); });
    return p;
}

// ------------------------------------------------------------------ checks

void AvisoVersion::paso(double delta) {
    if (_canal) _canal->bombear();
    _t += delta;
    if (!_primera_hecha && _t >= PRIMERA_S) {
        _primera_hecha = true;
        revisar();
    }
    if (_t >= _siguiente) {
        // Advancing from the due time and not from _t keeps late frames from shifting the
        // schedule.
        _siguiente += CADA_S;
        revisar();
    }
    // Negative means no update is waiting. actualizar_ahora() sets the delay, and the store update
    // starts once, on the frame that takes it below zero.
    if (_tienda_t >= 0) {
        _tienda_t -= delta;
        if (_tienda_t < 0)
            if (PluginActualizar* p = _plugin()) p->actualizar();
    }
}

void AvisoVersion::al_foco() {
    if (_ahora_ms() - _ultima_ms > FOCO_MS) revisar();
}

void AvisoVersion::revisar() {
    // Stamped before the early returns, so a check that ends up asking nothing also holds back the
    // next one from al_foco().
    _ultima_ms = _ahora_ms();
    _revisiones++;
    const Actualizador::Entorno& ent = Actualizador::entorno();
    if (!ent.exportado || _duro) return;
    if (ent.tienda) {
        if (PluginActualizar* p = _plugin()) p->revisar();
        return;
    }
    if (!Actualizador::puede_actualizar()) return;
    if (!_canal) {
        _canal = std::make_unique<motor::CanalHttp>();
        _canal->poner_tiempo_limite(ESPERA_S);
    }
    // Drops a request still under way, so a new check replaces the old one instead of running
    // beside it.
    _canal->cancelar();
    motor::PeticionHttp p;
    // The changing time makes each check a different URL, which keeps a cache from answering with
    // an old manifest.
    p.url = _url(MANIFIESTO) + "?t=" + std::to_string(motor::Reloj::unix_s());
    p.cabeceras = {"Accept: application/json"};
    if (_canal->pedir(std::move(p), [this](const motor::RespuestaHttp& r) { recibir_manifiesto(r); })) _pedidos++;
}

void AvisoVersion::recibir_manifiesto(const motor::RespuestaHttp& r) {
    // Failures end silently, here and on bad JSON; a later check simply asks again.
    if (r.resultado != 0 || r.estado != 200) return;
    bool ok = false;
    const motor::Valor m = motor::Valor::desde_json(r.cuerpo, &ok);
    if (!ok || !m.es_dic()) return;
    const std::string base = m.texto("base"), ultima = m.texto("version");
    const Actualizador* act = _actualizador();
    const std::string version = act ? act->version() : Actualizador::BASE;
    const std::string mala = act ? act->version_mala() : std::string();
    // A newer base needs a new installer; the same base with a newer version needs only a restart.
    // With BASE 1.2.0 and 1.2.3 running, base 1.3.0 gives "instalador", while base 1.2.0 with
    // version 1.2.5 gives "reiniciar", unless 1.2.5 is the version marked as bad.
    if (!base.empty() && Actualizador::mas_nueva(base, Actualizador::BASE)) {
        mostrar(false, "instalador", base);
    } else if (base == Actualizador::BASE && Actualizador::mas_nueva(ultima, version) && ultima != mala) {
        mostrar(false, "reiniciar", ultima);
    }
}

void AvisoVersion::red_error(const std::string& clave) {
    if (clave == "err.update_play")
        mostrar(true, "play");
    else if (clave == "err.update_app")
        mostrar(true, Actualizador::entorno().web ? "web" : "reiniciar");
}

// ------------------------------------------------------------------ prompt

void AvisoVersion::mostrar(bool duro, std::string_view modo, std::string_view version) {
    // After postponing 1.2.5, another notice for 1.2.5 is dropped but one for 1.2.6 shows. A
    // forced call passes regardless.
    if (!duro && (_duro || (_pospuesta && *_pospuesta == version))) return;
    _duro = _duro || duro;
    _modo = std::string(modo);
    // A forced prompt names no version, whatever the caller passed.
    _version = _duro ? std::string() : std::string(version);
    const std::string texto = texto_modo(_modo);
    if (_duro)
        _mensaje = DURO + texto;
    else if (!_version.empty())
        _mensaje = "Versión " + _version + ". " + texto;
    else
        _mensaje = texto;
    _con_mas_tarde = !_duro;
    poner_visible(true);
    redibujar();
}

void AvisoVersion::mas_tarde() {
    // Also guards direct calls: a forced prompt stays up even if this is reached without its
    // button.
    if (!_con_mas_tarde) return;
    _pospuesta = _version;
    poner_visible(false);
}

void AvisoVersion::actualizar_ahora() {
    if (_modo == "play") {
        if (PluginActualizar* p = _plugin()) {
            // Asks the store again first and lets paso() start the update after the delay, giving
            // the answer time to arrive.
            p->revisar();
            _tienda_t = DEMORA_TIENDA_S;
        } else {
            motor::Sistema::abrir_url(PLAY_URL);
        }
    } else if (_modo == "reiniciar") {
        Actualizador* act = _actualizador();
        if (!act || !act->reiniciar(arbol())) {
            // Without an updater, or if the restart is refused, the prompt stays open and its text
            // tells of the failure.
            _mensaje = FALLO_REINICIO;
            redibujar();
        }
    } else if (_modo == "instalador") {
        motor::Sistema::abrir_url(_url(PAGINA));
    } else if (_modo == "web") {
        // Only the web build has a hosting page to reload.
        motor::imprimir("[version] esta versión no corre en una página: cerrá y volvé a abrir el juego");
    }
}

void AvisoVersion::_pulsar(const std::string& accion) {
    if (accion == "actualizar")
        actualizar_ahora();
    else if (accion == "tarde")
        mas_tarde();
}

void AvisoVersion::tomar(Evento& e) {
    if (Estilo::eco(e) || !visible_en_arbol() || e.manejado) return;
    const glm::vec2 p = a_local({e.x, e.y});
    auto bajo = [&](glm::vec2 q) -> std::string {
        for (const HitEntry& b : _botones)
            if (b.rect.contiene(q)) return b.accion;
        return {};
    };
    switch (e.tipo) {
        case TipoEvento::MOVIMIENTO:
            // Movement is not consumed, and a redraw is asked for only when the button under the
            // pointer changes.
            if (std::string s = bajo(p); s != _sobre) {
                _sobre = s;
                redibujar();
            }
            return;
        case TipoEvento::TOQUE:
        case TipoEvento::BOTON_RATON: {
            if (e.tipo == TipoEvento::BOTON_RATON && e.boton != 1) {
                e.marcar_manejado();
                return;
            }
            if (!e.pulsado) {
                // The action runs on release, and only over the button that took the press, so
                // sliding off cancels it. _apretado is cleared before acting.
                const std::string a = _apretado;
                _apretado.clear();
                redibujar();
                if (!a.empty() && a == bajo(p)) _pulsar(a);
                e.marcar_manejado();
                return;
            }
            _apretado = bajo(Estilo::acertar(_botones, p));
            redibujar();
            e.marcar_manejado();
            return;
        }
        case TipoEvento::ARRASTRE:
        case TipoEvento::RUEDA:
            e.marcar_manejado();
            return;
        default:
            return;
    }
}

void AvisoVersion::al_dibujar(motor::Lienzo& l) {
    const glm::vec2 v = l.tam();
    // A negative _e_armado means the scale is not yet fixed; it is taken from the canvas height
    // once and reused by later draws.
    if (_e_armado < 0) _e_armado = Estilo::escala_ui(v.y, 0.6f, 1.5f);
    const float e = _e = _e_armado;
    _botones.clear();
    l.rect({0, 0, v.x, v.y}, {0, 0, 0, 0.7f});
    const float w = std::min(560 * e, v.x), pad = 28 * e;
    const int tam_titulo = static_cast<int>(24 * e), tam = static_cast<int>(17 * e);
    const float alto_msg = motor::alto_texto_envuelto(*_fuente, _mensaje, tam, w - 2 * pad);
    // The box grows with the wrapped message: at scale 1 a text 40 high gives 28 + 30 + 14 + 40 +
    // 22 + 52 + 28 = 214. The paragraph's offset of 44 below is the 30 + 14 of this sum, so change
    // them together.
    const float h = pad + 30 * e + 14 * e + alto_msg + 22 * e + 52 * e + pad;
    _caja = {(v.x - w) / 2, (v.y - h) / 2, w, h};
    l.caja(_caja, Estilo::panel(true, true));
    Estilo::texto(l, *_fuente, tam_titulo, {_caja.x + w / 2, _caja.y + pad + 24 * e}, TITULO, ORO_TITULO, true,
                  w - 2 * pad);
    motor::EstiloTexto et;
    et.color = Estilo::TEXTO;
    et.color_sombra = Estilo::SOMBRA_TEXTO;
    l.parrafo(*_fuente, tam, {_caja.x + pad, _caja.y + pad + 44 * e + static_cast<float>(tam)}, w - 2 * pad, _mensaje,
              et);
    const float by = _caja.abajo() - pad - 52 * e;
    const int n = _con_mas_tarde ? 2 : 1;
    // At scale 1 and full width, two buttons get (560 - 3 * 28) / 2 = 238 each, while a single one
    // is capped at 300 and centred.
    const float bw = n == 2 ? (w - 3 * pad) / 2 : std::min(w - 2 * pad, 300 * e);
    auto boton = [&](const Rect& r, const char* t, const motor::Color& c, const char* accion) {
        const bool vivo = _sobre == accion || _apretado == accion;
        Estilo::boton(l, *_fuente, r, t, vivo ? c.aclarado(0.2f) : c, accion, e, 17);
        // Records the rectangle just drawn, so what is seen and what can be pressed agree.
        _botones.push_back({r, accion, {}});
    };
    if (n == 2) {
        boton({_caja.x + pad, by, bw, 52 * e}, "Actualizar ahora", NARANJA, "actualizar");
        boton({_caja.x + 2 * pad + bw, by, bw, 52 * e}, "Más tarde", GRIS, "tarde");
    } else {
        boton({_caja.x + (w - bw) / 2, by, bw, 52 * e}, "Actualizar ahora", NARANJA, "actualizar");
    }
}

}  // namespace velmora
