/*
 * Decides when the guided tour may speak a tip and remembers which ones each character has had.
 * The two frame watchers count down with dt and, when due, go through consejo_una_vez or
 * decir_evento, which both end in _hablar. The memory is a comma-joined list of ids per character
 * in Cfg, read by _leer and extended by _agregar.
 */
#include "world/mundo/consejos.h"

#include "core/cfg.h"
#include "net/ses.h"
#include "ui/hud/cartel.h"
#include "world/actores/combate.h"
#include "world/mundo/mundo.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

bool Consejos::en_lista(const std::string& lista, const std::string& id) {
    // Commas around both sides make only whole ids match: "c_pk" is not found in "c_pk_asesino".
    // An empty id would match an empty list (",," in ",,"), so the callers rule it out first.
    return ("," + lista + ",").find("," + id + ",") != std::string::npos;
}

Consejos::Tutor* Consejos::tutor() {
    // A maker that returns null leaves _tutor null, so the next call asks it again.
    if (!_tutor && crear_tutor) _tutor = crear_tutor();
    return _tutor;
}

std::string Consejos::_clave() const { return std::to_string(Ses::yo_de_uno().entero("id", 0)); }

std::string Consejos::_leer(const char* seccion) const {
    const Cfg* c = Cfg::uno();
    return c ? c->leer(seccion, _clave(), "").a_texto() : std::string();
}

void Consejos::_agregar(const char* seccion, const std::string& id) {
    Cfg* c = Cfg::uno();
    if (!c) return;
    const std::string antes = _leer(seccion);
    // Adds without looking for duplicates; callers check en_lista first.
    c->escribir(seccion, _clave(), antes.empty() ? id : antes + "," + id);
    c->guardar();
}

void Consejos::_hablar(Tutor& t, const std::string& id) {
    const Cfg* c = Cfg::uno();
    t.poner_idioma(c ? c->idioma : std::string("es"));
    t.consejo(id);
}

bool Consejos::consejo_una_vez(const std::string& id, bool siempre) {
    const motor::Valor y = Ses::yo_de_uno();
    if (!_m.s.con_servidor || id.empty()) return false;
    // A record without a level counts as 99 and is refused here.
    if (!siempre && y.entero("level", 99) > NIVEL_TOPE) return false;
    if (y.entero("resets", 0) != 0) return false;
    if (!paso_bienvenida || paso_bienvenida() != "fin") return false;
    if (en_lista(_leer("consejos"), id)) return false;
    Tutor* t = tutor();
    // Tested before marking, so a tip refused during the tour's steps can still come later.
    if (!t || t->activa()) return false;
    _agregar("consejos", id);
    _hablar(*t, id);
    return true;
}

void Consejos::cuadro_consejos(double dt) {
    _consejos_t -= dt;
    if (_consejos_t > 0.0 || !_m.s.con_servidor) return;
    const motor::Valor y = Ses::yo_de_uno();
    if (y.entero("level", 99) > NIVEL_TOPE) return;
    // Rearmed only past the checks above, so a character who starts to qualify is looked at in the
    // next frame.
    _consejos_t = CADA_CONSEJO;
    if (y.entero("psn_on", 0) == 1) consejo_una_vez("c_veneno");
    const Cartel* c = _m.superpuesto().cartel();
    const motor::Valor q = c ? c->misiones_en_curso() : motor::Valor();
    for (std::size_t i = 0; q.es_lista() && i < q.tam(); ++i)
        if (q.en(i).real("p", 0.0) >= q.en(i).real("n", 1.0)) {
            consejo_una_vez("c_cumplida");
            break;
        }
}

void Consejos::cuadro_eventos(double dt) {
    _eventos_t -= dt;
    if (_eventos_t > 0.0) return;
    _eventos_t = CADA_EVENTO;
    const Cartel* c = _m.superpuesto().cartel();
    const motor::Valor y = Ses::yo_de_uno();
    if (!_m.s.con_servidor || !c || y.entero("level", 0) < NIVEL_EVENTOS) return;
    if (!paso_bienvenida || paso_bienvenida() != "fin") return;
    Tutor* t = tutor();
    if (!t || t->ocupada()) return;
    if (const std::int64_t pk = y.entero("pk", 0); pk == 1)
        consejo_una_vez("c_pk_peligroso", true);
    else if (pk >= 2)
        consejo_una_vez("c_pk_asesino", true);
    const std::string oidos = _leer("eventos_oidos");
    const motor::Valor& ev = c->eventos_activos();
    for (std::size_t i = 0; ev.es_lista() && i < ev.tam(); ++i) {
        const std::string codigo = ev.en(i).texto("code");
        if (codigo.empty() || !Combate::nombre_llano(codigo) || en_lista(oidos, codigo)) continue;
        // Marked before speaking; the return below leaves further events to later checks.
        _agregar("eventos_oidos", codigo);
        decir_evento(codigo);
        return;
    }
}

void Consejos::decir_evento(const std::string& codigo) {
    Tutor* t = tutor();
    if (!t || !Combate::nombre_llano(codigo)) return;
    _hablar(*t, "ev_" + codigo);
}

}  // namespace velmora
