/*
 * Keeps two appearances side by side: _base, what the hero wears now, and _trabajo, what the
 * player is composing. Selector presses reach paso through _accion and change _trabajo; the cost,
 * the button text and the labels are worked out afresh from the two whenever asked. Confirming
 * emits pedido and raises esperando, which listo or fallo lowers again. Pointer events pass
 * through _puntero before the frame sees them, and they are tested against _rect_vista, which the
 * drawing code fills in, so the preview reacts once the panel has been drawn.
 */
#include "ui/pantallas/cambiar_aspecto.h"

#include <algorithm>
#include <cmath>

#include "motor/base/evento.h"
#include "ui/pantallas/vista_previa.h"

namespace velmora {

using P = Aspecto::Parte;

// SEXO (-1) shares the list with the real part numbers, so whoever walks it must test for SEXO
// before using a value as an index. A tab number other than CARA or PELO gets the body list.
const std::vector<int>& CambiarAspecto::selectores(int solapa) {
    static const std::vector<int> cuerpo = {SEXO, P::ESTILO, P::PIEL, P::TRAJE, P::AURA, P::ACCESORIO};
    static const std::vector<int> cara = {P::OJOS, P::FORMA_OJOS, P::RASGOS, P::CEJAS, P::MARCAS, P::BARBA};
    static const std::vector<int> pelo = {P::PEINADO, P::PELO};
    return solapa == CARA ? cara : solapa == PELO ? pelo : cuerpo;
}

CambiarAspecto::CambiarAspecto() : Pantalla("CambiarAspecto") {
    titulo = "Cambiar el aspecto";
    ancho_base = 1180;
    alto_base = 700;
    solapas = {"Cuerpo", "Cara", "Pelo"};
    _vista = crear<VistaPrevia>();
}

CambiarAspecto::~CambiarAspecto() = default;

// ------------------------------------------------------------------ opening and answers

// The appearance the hero wears in the world: a look that names none wears
// the class's default one there, so the change starts from that one too
// (not from the old per-class body, which the world no longer shows).
AppearanceParts CambiarAspecto::_aspecto_de(const motor::Valor& lk) const {
    return Aspecto::de_look(Aspecto::vestido_de_clase(lk, clase), clase);
}

// clase and look are set before _aspecto_de runs, because it reads clase to find the default
// appearance. Starting _trabajo equal to _base makes the button open as "Sin cambios".
void CambiarAspecto::abrir_con(int cl, const motor::Valor& lk) {
    clase = std::clamp(cl, 1, 7);
    look = lk.es_dic() ? lk.copia() : motor::Valor::nuevo_dic();
    _base = _aspecto_de(look);
    _trabajo = _base;
    // Forgetting the key makes the next drawing hand the look to the preview even when it is the
    // same as last time.
    _clave_vista.clear();
    esperando = false;
    abrir();
    _vista->prender(true);
    _vista->de_nuevo();
}

// Replaces what was known instead of merging: without an "owned" list nothing counts as bought,
// and without "gems" the balance becomes -1, unknown, which does not block the button.
void CambiarAspecto::poner_info(const motor::Valor& d) {
    const motor::Valor o = d.obtener("owned");
    compradas = o.es_lista() ? Aspecto::compradas_de(o) : std::vector<std::string>{};
    gemas = d.tiene("gems") ? d.ent("gems", -1) : -1;
    cambio_gratis = d.ent("free_change") == 1;
    redibujar();
}

void CambiarAspecto::listo(const motor::Valor& nuevo_look, const motor::Valor& d) {
    look = nuevo_look.es_dic() ? nuevo_look.copia() : motor::Valor::nuevo_dic();
    _base = _aspecto_de(look);
    _trabajo = _base;
    esperando = false;
    // d goes through poner_info, so the reply to a change has to carry the owned list, the gems
    // and the free-change flag as well, or they are reset.
    poner_info(d);
    decir("¡Listo! Ya tenés el aspecto nuevo");
}

// _trabajo is kept, so the player can press again without composing the look anew.
void CambiarAspecto::fallo(const std::string& motivo) {
    esperando = false;
    decir(motivo);
}

void CambiarAspecto::al_cambiar_visibilidad() {
    if (_vista) _vista->prender(visible());
    // A release that arrives while hidden never reaches _puntero. A finger left in _dedos would
    // then count as half of a pinch at the next opening.
    if (!visible()) {
        _arrastra.reset();
        _dedos.clear();
        _dist_ultima = -1;
    }
}

// ------------------------------------------------------------------ cost and labels

int CambiarAspecto::costo() const {
    const int c = Aspecto::costo(_trabajo, compradas, _base, clase);
    // The free change waives a total of exactly CAMBIO_GEMAS; a total of any other size is charged
    // whole.
    return cambio_gratis && c == Aspecto::CAMBIO_GEMAS ? 0 : c;
}

// An empty action means the button cannot be pressed. The number in "Te faltan gemas" is the full
// cost, not the shortfall: with 30 gems and a cost of 50 it reads 50. With gemas at -1 that test
// is skipped.
std::pair<std::string, std::string> CambiarAspecto::boton_cambiar() const {
    if (_trabajo == _base) return {"Sin cambios", ""};
    if (esperando) return {"Cambiando…", ""};
    const int c = costo();
    if (c == 0) return {"Cambiar (gratis)", "cambiar"};
    if (gemas >= 0 && gemas < c) return {"Te faltan gemas (" + std::to_string(c) + ")", ""};
    return {"Cambiar (" + std::to_string(c) + " gemas)", "cambiar"};
}

// parte must be a real part, not SEXO, since it indexes _base. The price is tested first, so a
// free value reads "gratis" even when worn; "tuyo" compares with _base, not with the look being
// composed.
std::string CambiarAspecto::etiqueta(int parte, int valor) const {
    const int pr = Aspecto::precio(parte, valor, clase);
    if (pr <= 0) return "gratis";
    const auto idx = static_cast<std::size_t>(parte);
    if (valor == _base[idx] ||
        std::find(compradas.begin(), compradas.end(), Aspecto::codigo(parte, valor)) != compradas.end())
        return "tuyo";
    return std::to_string(pr) + " gemas";
}

// ------------------------------------------------------------------ presses

void CambiarAspecto::paso(int parte, int dir) {
    const int estilo = _trabajo[P::ESTILO];
    if (parte == SEXO) {
        // Only the style changes, and dir plays no part. The style left behind is not remembered:
        // a second press asks for the free one of that sex.
        _trabajo[P::ESTILO] = Aspecto::gratis_de(clase, !Aspecto::es_mujer(estilo));
        return;
    }
    if (parte < 0 || parte >= Aspecto::PARTES || !Aspecto::parte_libre(parte, estilo)) return;
    const std::vector<int> ops = Aspecto::opciones(parte, clase, estilo);
    if (ops.empty()) return;
    const auto idx = static_cast<std::size_t>(parte);
    const auto it = std::find(ops.begin(), ops.end(), _trabajo[idx]);
    const int n = static_cast<int>(ops.size());
    const int en = it == ops.end() ? 0 : static_cast<int>(it - ops.begin());
    // A value missing from the options counts as position 0. The remainder in C++ keeps the sign,
    // hence the added n: with 5 options, stepping left from 0 gives (-1 + 5) % 5 = 4.
    _trabajo[idx] = ops[static_cast<std::size_t>(((en + (dir < 0 ? -1 : 1)) % n + n) % n)];
    // Parts that bring the preview closer to the face when stepped. Inside this function the name
    // hides the tab constant CARA.
    static constexpr int CARA[] = {P::PIEL,  P::PEINADO, P::PELO,       P::BARBA, P::OJOS,
                                   P::CEJAS, P::MARCAS,  P::FORMA_OJOS, P::RASGOS};
    if (std::find(std::begin(CARA), std::end(CARA), parte) != std::end(CARA)) _vista->enfocar_cara(CARA_FLECHA);
}

void CambiarAspecto::_accion(const std::string& accion, const motor::Valor& dato) {
    if (accion == "ap") {
        paso(dato.ent("p"), dato.ent("d"));
    } else if (accion == "girar") {
        _vista->girar(dato.a_int() < 0 ? -GIRO : GIRO);
    } else if (accion == "zoom") {
        _vista->acercar(dato.a_int() < 0 ? -ZOOM : ZOOM);
    } else if (accion == "cambiar") {
        if (!esperando && _trabajo != _base) {
            // Raised before emitting, so that a handler answering at once with listo or fallo has
            // the last word.
            esperando = true;
            pedido.emitir(Aspecto::texto(_trabajo));
        }
    }
    redibujar();
}

void CambiarAspecto::_solapa_cambio() {
    if (solapa == CARA || solapa == PELO)
        _vista->enfocar_cara(CARA_SOLAPA);
    else
        _vista->acercar(-1.0);
}

// ------------------------------------------------------------------ pointer over the preview

bool CambiarAspecto::_sobre_vista(glm::vec2 p) const {
    // Buttons drawn over the picture win: a press on one does not start a turn.
    if (!_rect_vista.contiene(p)) return false;
    for (const HitEntry& b : _botones)
        if (b.rect.contiene(p)) return false;
    return true;
}

void CambiarAspecto::entrada_capa(motor::Evento& e) {
    if (visible_en_arbol() && !Estilo::eco(e) && _puntero(e, a_local({e.x, e.y}))) {
        e.marcar_manejado();
        return;
    }
    Pantalla::entrada_capa(e);
}

// Returns true when the event is used up. _arrastra holds the id of the turning finger, or -1 for
// the mouse.
bool CambiarAspecto::_puntero(motor::Evento& e, glm::vec2 p) {
    using motor::TipoEvento;
    auto dedo = [&](int id) {
        return std::find_if(_dedos.begin(), _dedos.end(), [id](const auto& d) { return d.first == id; });
    };
    switch (e.tipo) {
        case TipoEvento::TOQUE:
            if (e.pulsado) {
                // Each finger is noted wherever it lands, so the second one of a pinch may be
                // outside the preview. A repeated press updates its entry, since a duplicate would
                // look like two fingers.
                if (auto it = dedo(e.dedo); it != _dedos.end())
                    it->second = p;
                else
                    _dedos.emplace_back(e.dedo, p);
                if (!_arrastra && _sobre_vista(p)) {
                    _arrastra = e.dedo;
                    return true;
                }
                return false;
            } else {
                if (auto it = dedo(e.dedo); it != _dedos.end()) _dedos.erase(it);
                // The next pinch must measure from its own first distance; keeping the old one
                // would make the zoom jump.
                _dist_ultima = -1;
                if (_arrastra && *_arrastra == e.dedo) {
                    _arrastra.reset();
                    return true;
                }
                return false;
            }
        case TipoEvento::ARRASTRE: {
            auto it = dedo(e.dedo);
            // Read before the stored position is overwritten below. A finger that was never noted
            // gets p.x itself and so turns nothing.
            const float antes_x = it != _dedos.end() ? it->second.x : p.x;
            if (it != _dedos.end()) it->second = p;
            if (_dedos.size() >= 2) {
                const float d = glm::length(_dedos[0].second - _dedos[1].second);
                // The first drag of a pinch just records the distance. At scale 1, going from 200
                // to 230 pixels apart zooms by 30 / 300 = 0.1.
                if (_dist_ultima >= 0) _vista->acercar((d - _dist_ultima) / (300.0f * _escala));
                _dist_ultima = d;
                return true;
            }
            if (_arrastra && *_arrastra == e.dedo) {
                _vista->girar(RAD_POR_PX * (p.x - antes_x));
                return true;
            }
            return false;
        }
        case TipoEvento::RUEDA:
            if (!_rect_vista.contiene(p) || e.dy == 0) return false;
            _vista->acercar(e.dy > 0 ? ZOOM_RUEDA : -ZOOM_RUEDA);
            return true;
        case TipoEvento::BOTON_RATON:
            if (e.boton != 1) return false;
            if (e.pulsado && _sobre_vista(p)) {
                _arrastra = -1;
                _raton_x = p.x;
                return true;
            }
            // The release ends the turn wherever the mouse is, even outside the preview.
            if (!e.pulsado && _arrastra && *_arrastra == -1) {
                _arrastra.reset();
                return true;
            }
            return false;
        case TipoEvento::MOVIMIENTO:
            if (!_arrastra || *_arrastra != -1) return false;
            // Turns by the movement since the last event: 10 pixels give 0.12 radians.
            _vista->girar(RAD_POR_PX * (p.x - _raton_x));
            _raton_x = p.x;
            return true;
        default:
            return false;
    }
}

}  // namespace velmora
