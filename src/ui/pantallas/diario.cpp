/*
 * Holds the daily reward panel's state and the values worked out from the server's record.
 * abrir_con() raises the loading flag and emits "status"; poner() stores the answer, lowers the
 * flag and, if a claimed day came with it, starts the flash that paso() ages. dia(), texto_boton()
 * and relleno_quincena() read the stored record on each call, so no derived value has to be kept
 * in step with it.
 */
#include "ui/pantallas/diario.h"

#include <algorithm>
#include <cstdio>

namespace velmora {

Diario::Diario() : Pantalla("Diario") {
    titulo = "Premio diario";
    ancho_base = 1180;
    alto_base = 720;
}

void Diario::abrir_con() {
    _cargando = true;
    _cobrado = 0;
    _destello = 0.0;
    abrir();
    pedido.emitir("status");
}

void Diario::poner(const motor::Valor& d) {
    _info = d.es_dic() ? d : motor::Valor::nuevo_dic();
    _cargando = false;
    const int cobrado = d.ent("dia_cobrado", 0);
    if (cobrado > 0) {
        _cobrado = cobrado;
        _destello = 0.0;
        _sonar("nivel", 0.9);
        std::string t = "¡Cobraste el premio del día " + std::to_string(cobrado) + "!";
        if (d.ent("con_vip", 0) == 1) t += "  (y el VIP)";
        if (const int hito = d.ent("hito", 0); hito > 0)
            t += "  ¡Y el de los " + std::to_string(hito) + " días de la quincena!";
        aviso = t;
    }
    redibujar();
}

void Diario::fallo(const std::string& t) {
    _cargando = false;
    decir(t);
}

Diario::Dia Diario::dia(int n) const {
    const int cobrados = _info.ent("cobrados", 0);
    Dia d;
    // With 3 days claimed and `puede` true, day 4 is today's; without `puede` no day is.
    d.hoy = _info.logico("puede") && n == cobrados + 1;
    d.cobrado = n <= cobrados;
    d.lejos = n > _info.ent("alcanza", 7);
    return d;
}

std::string Diario::estado_celda(const Dia& d, bool bloqueada) {
    if (bloqueada) return "🔒 VIP";
    if (d.cobrado) return "✔ cobrado";
    if (d.hoy) return "¡HOY!";
    if (d.lejos) return "no llegás";
    return {};
}

std::string Diario::texto_boton() const {
    const int cobrados = _info.ent("cobrados", 0);
    if (puede()) return "Cobrar el premio de hoy (día " + std::to_string(cobrados + 1) + ")";
    if (cobrados >= 7) return "¡Cobraste toda la semana! El lunes hay más";
    return "Ya cobraste hoy. Mañana, el día " + std::to_string(cobrados + 1);
}

double Diario::relleno_quincena() const {
    const motor::Valor q = _info.dic("quincena");
    const motor::Valor hitos = q.lista("hitos");
    // The last milestone sets the full width, so the list must come in ascending order: 6 days
    // with a last milestone of 12 fill 0.5.
    double tope = hitos.vacio() ? 0.0 : static_cast<double>(hitos.en(hitos.tam() - 1).entero("dias", 0));
    if (tope <= 0.0) tope = 12.0;
    return std::clamp(static_cast<double>(q.entero("dias", 0)) / tope, 0.0, 1.0);
}

void Diario::_accion(const std::string& accion, const motor::Valor&) {
    if (accion != "cobrar" || _cargando || !puede()) return;
    // Raised before the emit, so an answer given inside it can still lower the flag.
    _cargando = true;
    redibujar();
    pedido.emitir("claim");
}

void Diario::paso(double delta) {
    Pantalla::paso(delta);
    if (_cobrado <= 0 || _destello >= DESTELLO_S) return;
    _destello += delta;
    if (visible()) redibujar();
}

}  // namespace velmora
