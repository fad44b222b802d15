/*
 * Keeps the panel's working state and carries out what its buttons ask. abrir_con takes the combat
 * component and a separate copy of the assistant's settings; from then on each press arrives in
 * _accion as an action name with a value. Putting a power on a button and switching the assistant
 * act on the combat component at once, while the check boxes, steppers and power list change only
 * the copy _aj until _guardar sends it. The drawing code reads the same copy and the same PASOS
 * table, so what is shown and what is edited agree.
 */
#include "ui/pantallas/poderes.h"

#include <algorithm>
#include <cstdint>

#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "world/actores/combate.h"

namespace velmora {
using motor::Valor;

Poderes::Poderes() : Pantalla("poderes") {
    titulo = "Poderes";
    ancho_base = 820;
    alto_base = 680;
    solapas = {"Poderes", "Ayudante"};
}

// Built once, on first use. _pasos draws from this table and _mover clamps with it, so the limit
// where a stepper button goes dead is the limit the value stops at.
const std::vector<Poderes::Paso>& Poderes::PASOS() {
    static const std::vector<Paso> p = {
        {"hp", 10, 90, 5, "%d %%", "helper.hp"},
        {"mp", 5, 90, 5, "%d %%", "helper.mp"},
        {"r", 3, 12, 1, "%d casillas", "helper.radius"},
    };
    return p;
}

std::string Poderes::_t(std::string_view clave, const Valor& vars) { return Textos::texto(clave, vars); }

std::string Poderes::nombre(std::string_view id) { return _t("skill." + std::string(id)); }

bool Poderes::colocable(std::string_view motivo) { return motivo.empty() || motivo == "sin maná"; }

// The short reason stays inside the sentence: "nivel 20" gives "Se usa desde el nivel 20". A
// reason with no case here comes out unchanged.
std::string Poderes::razon(std::string_view motivo) {
    if (motivo == "sin orbe") return "Falta su orbe: lo sueltan los monstruos";
    if (motivo.starts_with("nivel ")) return "Se usa desde el " + std::string(motivo);
    if (motivo.starts_with("evolución ")) return "Pide la " + std::string(motivo);
    return std::string(motivo);
}

std::vector<const SkillInfo*> Poderes::lista() const {
    std::vector<const SkillInfo*> r;
    const Elenco* e = Elenco::uno();
    if (!e) return r;
    for (const SkillInfo& p : e->poderes_de(clase)) r.push_back(&p);
    return r;
}

void Poderes::abrir_con(Combate& c, int cual) {
    _combate = &c;
    solapa = cual == AYUDANTE ? AYUDANTE : PODERES;
    _aj = c.ajustes_en_vigor().copia();
    // The edits below index the settings by key, so anything that is not a dictionary is replaced
    // by the base settings.
    if (!_aj.es_dic()) _aj = Combate::ajustes_base();
    abrir();
}

// _desde is the first row shown; a tab starts from its top and does not inherit the other tab's
// page.
void Poderes::_solapa_cambio() { _desde = 0; }

void Poderes::_accion(const std::string& accion, const Valor& dato) {
    if (!_combate) return;
    if (accion == "poner")
        _poner(dato.ent("n"), dato.texto("id"));
    else if (accion == "marcar")
        _marcar(dato.a_texto());
    else if (accion == "menos" || accion == "mas")
        _mover(dato.a_texto(), accion == "mas" ? 1 : -1);
    else if (accion == "sk")
        _elegir(dato.a_int());
    else if (accion == "guardar")
        _guardar();
    else if (accion == "prender")
        _prender();
    else
        return;
    redibujar();
}

void Poderes::_poner(int n, const std::string& id) {
    if (n < 1 || n > 3) return;
    const Elenco* e = Elenco::uno();
    const SkillInfo* p = e ? e->poder(id) : nullptr;
    // The reason is asked again at the press, because it may have changed since the row was drawn.
    if (!p || !colocable(_combate->motivo(p, true))) return;
    _combate->poner_en_boton(n, id);
    aviso = motor::fmt("Listo: %s va en el botón %d", nombre(id).c_str(), n);
}

void Poderes::_marcar(const std::string& clave) {
    if (clave != "ap" && clave != "ac" && clave != "bf") return;
    // A missing key counts as on, as in _marcas, so the first press on it writes 0.
    _aj[clave] = _aj.entero(clave, 1) != 0 ? 0 : 1;
}

void Poderes::_mover(const std::string& clave, int signo) {
    for (const Paso& p : PASOS()) {
        if (clave != p.clave) continue;
        // A value far out of range (bad server data) is first brought within a
        // step of it, so the sum never overflows and the result is the same.
        const std::int64_t v = std::clamp<std::int64_t>(_aj.tiene(p.clave) ? _aj.entero(p.clave, p.minimo) : p.minimo,
                                                        p.minimo - p.paso, p.maximo + p.paso);
        // With hp (10 to 90 by 5), a stored 500 is first cut to 95: minus gives 90, plus gives
        // 100, which is cut back to 90.
        _aj[clave] = static_cast<int>(std::clamp<std::int64_t>(v + signo * p.paso, p.minimo, p.maximo));
        return;
    }
}

// Toggles a slot by rebuilding the list without it. Pressing 2 on [2, 5, 2] leaves [5], repeats
// included; pressing 2 again appends it at the end, [5, 2].
void Poderes::_elegir(int slot) {
    const Valor antes = _aj.lista("sk");
    Valor sk = Valor::nueva_lista();
    bool estaba = false;
    for (std::size_t i = 0; i < antes.tam(); i++) {
        if (antes.en(i).a_int(-1) == slot)
            estaba = true;
        else
            sk.agregar(antes.en(i));
    }
    if (!estaba) sk.agregar(slot);
    _aj["sk"] = sk;
}

void Poderes::_guardar() {
    if (_guardando) return;
    // Set before the call, so a reply that arrives during the call still leaves the flag cleared.
    _guardando = true;
    _combate->guardar_ajustes(_aj.copia(), ReplyCallback(this, [this](bool ok, const Valor& r) {
                                  _guardando = false;
                                  if (ok)
                                      aviso = _t("helper.saved");
                                  else if (motivo)
                                      aviso = motivo(r, "No se pudo guardar");
                                  else
                                      aviso = r.texto("error", "No se pudo guardar");
                                  redibujar();
                              }));
}

void Poderes::_prender() {
    _combate->prender_ayudante(!_combate->ayudante);
    // The state is read after the call, so the panel asks to close only when the assistant really
    // ended up on.
    if (_combate->ayudante) cerrar_pedido.emitir();
}

}  // namespace velmora
