/*
 * Keeps a tree of owned nodes and tells the Arbol about each change in it. Adding a child to a
 * node in the tree sends the whole branch through _entrar(), and detaching it sends the branch
 * through _salir(), which clears the tree pointer. Parent links are plain pointers, while
 * ownership runs downward through _hijos. Visibility and pause mode are worked out from the
 * ancestors on request, not stored per branch.
 */
#include "motor/base/nodo.h"

#include "motor/base/arbol.h"
#include "motor/base/log.h"

namespace motor {

Nodo::Nodo(std::string nombre) : _nombre(std::move(nombre)) {}

Nodo::~Nodo() {
    // Children go first, in reverse order, while this node still exists.
    while (!_hijos.empty()) _hijos.pop_back();
    // A branch detached with soltar() has already cleared _arbol in _salir(), so its nodes do not
    // report leaving twice.
    if (_arbol) _arbol->_nodo_sale(this);
}

std::vector<Nodo*> Nodo::hijos() const {
    std::vector<Nodo*> r;
    r.reserve(_hijos.size());
    for (auto& h : _hijos) r.push_back(h.get());
    return r;
}

// A node without a parent also gives 0, the same as a first child.
std::size_t Nodo::indice() const {
    if (!_padre) return 0;
    for (std::size_t i = 0; i < _padre->_hijos.size(); ++i)
        if (_padre->_hijos[i].get() == this) return i;
    return 0;
}

Nodo* Nodo::agregar(std::unique_ptr<Nodo> n) { return agregar_en(std::move(n), _hijos.size()); }

Nodo* Nodo::agregar_en(std::unique_ptr<Nodo> n, std::size_t pos) {
    if (!n) return nullptr;
    if (n->_padre) {
        avisar("[motor] el nodo '" + n->_nombre + "' ya tiene padre");
        return nullptr;
    }
    // The raw pointer is taken now because n is null once moved into the list.
    Nodo* p = n.get();
    p->_padre = this;
    if (pos > _hijos.size()) pos = _hijos.size();
    _hijos.insert(_hijos.begin() + static_cast<std::ptrdiff_t>(pos), std::move(n));
    // Entering comes last, so al_entrar_arbol() already finds the parent and the position set.
    if (_arbol) p->_entrar(_arbol);
    return p;
}

std::unique_ptr<Nodo> Nodo::soltar(Nodo* hijo) {
    for (auto it = _hijos.begin(); it != _hijos.end(); ++it) {
        if (it->get() == hijo) {
            // The branch leaves while still linked, so its callbacks can reach the parent.
            if (hijo->_arbol) hijo->_salir();
            std::unique_ptr<Nodo> r = std::move(*it);
            _hijos.erase(it);
            r->_padre = nullptr;
            return r;
        }
    }
    return nullptr;
}

void Nodo::mover_hijo(Nodo* hijo, std::size_t pos) {
    for (std::size_t i = 0; i < _hijos.size(); ++i) {
        if (_hijos[i].get() != hijo) continue;
        std::unique_ptr<Nodo> n = std::move(_hijos[i]);
        _hijos.erase(_hijos.begin() + static_cast<std::ptrdiff_t>(i));
        // pos counts the list without the moved child: with A B C, moving A to 1 gives B A C.
        if (pos > _hijos.size()) pos = _hijos.size();
        _hijos.insert(_hijos.begin() + static_cast<std::ptrdiff_t>(pos), std::move(n));
        if (_arbol) _arbol->_prioridad_cambio();
        return;
    }
}

// All direct children are compared before any descent, so a direct child wins over a deeper
// namesake in an earlier branch.
Nodo* Nodo::buscar(std::string_view nombre, bool recursivo) const {
    for (auto& h : _hijos)
        if (h->_nombre == nombre) return h.get();
    if (recursivo) {
        for (auto& h : _hijos)
            if (Nodo* r = h->buscar(nombre, true)) return r;
    }
    return nullptr;
}

Nodo* Nodo::en_ruta(std::string_view ruta) const {
    const Nodo* n = this;
    while (!ruta.empty() && n) {
        std::size_t barra = ruta.find('/');
        std::string_view trozo = ruta.substr(0, barra);
        ruta = barra == std::string_view::npos ? std::string_view{} : ruta.substr(barra + 1);
        // Empty pieces are skipped, so "/Hud//Vida" also starts at this node; an empty path gives
        // the node itself.
        if (trozo.empty() || trozo == ".") continue;
        if (trozo == "..") {
            n = n->_padre;
            continue;
        }
        n = n->buscar(trozo, false);
    }
    return const_cast<Nodo*>(n);
}

void Nodo::recorrer(const std::function<void(Nodo&)>& f) {
    f(*this);
    // The walk tolerates children added during it; it visits those present at each step.
    for (std::size_t i = 0; i < _hijos.size(); ++i) _hijos[i]->recorrer(f);
}

void Nodo::poner_visible(bool v) {
    if (_visible == v) return;
    _visible = v;
    _propagar_visibilidad();
}

// A hidden child cuts the walk, since nothing below it changes its effective visibility.
void Nodo::_propagar_visibilidad() {
    al_cambiar_visibilidad();
    visibilidad_cambio.emitir();
    for (auto& h : _hijos)
        if (h->_visible) h->_propagar_visibilidad();
}

bool Nodo::visible_en_arbol() const {
    for (const Nodo* n = this; n; n = n->_padre)
        if (!n->_visible) return false;
    return true;
}

void Nodo::poner_prioridad(int p) {
    _prioridad = p;
    if (_arbol) _arbol->_prioridad_cambio();
}

bool Nodo::puede_procesar() const {
    ModoPausa m = _modo_pausa;
    // The nearest ancestor with a mode of its own decides: HEREDAR under HEREDAR under SIEMPRE
    // gives SIEMPRE.
    for (const Nodo* n = _padre; m == ModoPausa::HEREDAR && n; n = n->_padre) m = n->_modo_pausa;
    if (m == ModoPausa::HEREDAR) m = ModoPausa::PAUSABLE;
    bool pausa = _arbol && _arbol->pausado();
    switch (m) {
        case ModoPausa::PAUSABLE: return !pausa;
        case ModoPausa::SIEMPRE: return true;
        case ModoPausa::SOLO_PAUSA: return pausa;
        default: return false;
    }
}

void Nodo::liberar() {
    if (_por_liberar) return;
    _por_liberar = true;
    if (_arbol) {
        _arbol->_liberar_diferido(this);
    } else if (Arbol* a = Arbol::actual()) {
        a->_liberar_diferido(this);
    }
}

// Parents enter before their children but become ready after them. _fue_listo is never reset, so
// entering again repeats entro_arbol but not listo.
void Nodo::_entrar(Arbol* a) {
    _arbol = a;
    a->_nodo_entra(this);
    al_entrar_arbol();
    entro_arbol.emitir();
    for (std::size_t i = 0; i < _hijos.size(); ++i) _hijos[i]->_entrar(a);
    if (!_fue_listo && _arbol) {
        _fue_listo = true;
        al_listo();
        listo.emitir();
    }
}

// Children leave first, last to first, and _arbol stays valid during this node's own callbacks.
void Nodo::_salir() {
    for (std::size_t i = _hijos.size(); i-- > 0;) _hijos[i]->_salir();
    al_salir_arbol();
    salio_arbol.emitir();
    if (_arbol) _arbol->_nodo_sale(this);
    _arbol = nullptr;
}

}  // namespace motor
