/*
 * Keeps the duel window's three records and routes requests and answers. Opening or changing tab
 * emits the request for that tab's data, and poner() files the answer by its keys, ends the
 * loading and redraws. The day's allowance lives in the status record but is also refreshed by the
 * week's answer, so the tabs agree. Queue times use the server's clock when it is known, through
 * _ahora().
 */
#include "ui/pantallas/duelos.h"

#include <algorithm>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"

namespace velmora {

namespace {
constexpr motor::Color ORO_DIA{1.0f, 0.82f, 0.25f};
constexpr std::int64_t DIA_S = 86400;
constexpr std::int64_t HORA_S = 3600;
constexpr std::int64_t MS_MINIMO = 1000000;  // a `since` below this (in seconds) is no clock time
}  // namespace

Duelos::Duelos() : Pantalla("Duelos") {
    titulo = "Duelos";
    ancho_base = 900;
    alto_base = 640;
    solapas = {"Semana", "Duelo", "Ranking"};
    con_reloj = true;
}

std::int64_t Duelos::_ahora() const {
    // A clock that is unset, or gives 0 or less, counts as unknown and the frame's own time is
    // used.
    const std::int64_t s = reloj_s ? reloj_s() : 0;
    return s > 0 ? s : Pantalla::ahora();
}

std::string Duelos::_t(const std::string& clave, const motor::Valor& vars) const { return Textos::texto(clave, vars); }

// ------------------------------------------------------------------ opening and answers

void Duelos::abrir_duelos(std::int64_t id_propio) {
    _mi_id = id_propio;
    _cargando = true;
    solapa = SEMANA;
    abrir();
    pedido.emitir("semana");
    redibujar();
}

void Duelos::poner(const motor::Valor& d) {
    // The order decides when several keys are present: `ranking` wins over `semana`.
    if (d.tiene("ranking")) {
        const motor::Valor l = d.obtener("ranking");
        _ranking = l.es_lista() ? l : motor::Valor::nueva_lista();
    } else if (d.tiene("semana")) {
        _semana = d.es_dic() ? d : motor::Valor::nuevo_dic();
        const motor::Valor hoy = d.obtener("hoy");
        // A week without `hoy` leaves the allowance from the last status in place.
        if (hoy.es_dic()) {
            if (!_estado.es_dic()) _estado = motor::Valor::nuevo_dic();
            _estado["hoy"] = hoy;
        }
    } else {
        // A copy: a later week's `hoy` is written into it.
        _estado = d.es_dic() ? d.copia() : motor::Valor::nuevo_dic();
        // Serves espera_s() as the start of the wait when the queue gives no usable one.
        _pedido_en = _ahora();
    }
    _cargando = false;
    redibujar();
}

bool Duelos::buscando() const { return visible() && _estado.obtener("queue").es_dic(); }

std::int64_t Duelos::espera_s() const {
    const motor::Valor cola = _estado.obtener("queue");
    if (!cola.es_dic()) return 0;
    const std::int64_t desde = cola.entero("since", 0) / 1000;
    // `since` comes in milliseconds: 1700000000000 becomes 1700000000 s and is used, while 0 falls
    // back to the last status's arrival. If the clock is behind the start, the wait reads 0 rather
    // than negative.
    const std::int64_t inicio = desde > MS_MINIMO ? desde : _pedido_en;
    return std::max<std::int64_t>(0, motor::restar_sat(_ahora(), inicio));
}

std::string Duelos::reparte_en(std::int64_t segundos) {
    segundos = std::max<std::int64_t>(0, segundos);
    const std::int64_t dias = segundos / DIA_S;
    if (dias >= 2) {
        // 200000 s are 2 days with 27200 s over, shown as 7 h; the rest of the hour is dropped.
        const std::int64_t horas = (segundos % DIA_S) / HORA_S;
        return motor::fmt("Se reparte en %lld días y %lld h", static_cast<long long>(dias),
                          static_cast<long long>(horas));
    }
    return "Se reparte en " + Textos::duracion(segundos);
}

// ------------------------------------------------------------------ shared drawing

// "Duelos de hoy: te quedan …", gold while duels are left, red otherwise; gives the next y.
float Duelos::_linea_dia(float x, float y, float ancho, const motor::Valor& hoy) {
    // Without a record nothing is drawn and y comes back unchanged, so no gap is left.
    if (!hoy.es_dic()) return y;
    const int quedan = hoy.ent("quedan", 0);
    std::string t = motor::fmt("Duelos de hoy: te quedan %d de %d", quedan, hoy.ent("tope", 5));
    const int extra_max = hoy.ent("extra_max", 3);
    // The video hint only where a video can be watched.
    if (hay_video && hay_video() && hoy.ent("extra", 0) < extra_max)
        t += motor::fmt("  ·  con un video sumás uno más (hasta %d)", extra_max);
    return parrafo(x, y, ancho, t, 15, quedan > 0 ? ORO_DIA : Estilo::ROJO_AVISO);
}

void Duelos::_cuerpo(const Rect& r) {
    if (_cargando) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
        return;
    }
    if (solapa == DUELO)
        _duelo_solapa(r);
    else if (solapa == RANKING)
        _ranking_solapa(r);
    else
        _semana_solapa(r);
}

// ------------------------------------------------------------------ actions

void Duelos::ir_a_solapa(int n) {
    if (n < SEMANA || n > RANKING) return;
    solapa = n;
    // The scroll position is shared by the tabs, so a new one starts at the top. The loading flag
    // is not raised: the last answer stays on view until the new one comes.
    _desde = 0;
    _solapa_cambio();
    redibujar();
}

void Duelos::_solapa_cambio() {
    if (solapa == DUELO)
        pedido.emitir("status");
    else if (solapa == RANKING)
        pedido.emitir("ranking");
    else
        pedido.emitir("semana");
}

void Duelos::_accion(const std::string& accion, const motor::Valor& dato) {
    if (accion == "periodo") {
        // Keeps the period to the two that exist: 5 becomes 1, and a datum that is no number gives
        // 0.
        _periodo = std::clamp(dato.a_int(0), 0, 1);
    } else if (accion == "ir_a_pelear") {
        aviso.clear();
        ir_a_solapa(DUELO);
    } else if (accion == "join" || accion == "leave" || accion == "video") {
        pedido.emitir(accion);
    }
    redibujar();
}

}  // namespace velmora
