// Nodo: element of the node tree. A node owns its children (in order), has a
// name, visibility, per-frame processing switches, a process priority, a
// pause mode, metadata, and enter/leave-tree notifications. Nodes are freed at
// the end of the frame with liberar(); Ref<Nodo> (motor/vida.h) tells safely
// whether a node is still alive.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/base/vida.h"

namespace motor {

class Arbol;
struct Evento;

// How a node behaves while the tree is paused.
enum class ModoPausa : std::uint8_t {
    HEREDAR,     // as its parent (the root counts as PAUSABLE)
    PAUSABLE,    // stops while paused
    SIEMPRE,     // ignores the pause
    SOLO_PAUSA,  // runs only while paused
    NUNCA,       // never processes
};

class Nodo : public ConVida {
public:
    explicit Nodo(std::string nombre = "Nodo");
    virtual ~Nodo();
    Nodo(const Nodo&) = delete;
    Nodo& operator=(const Nodo&) = delete;

    // ---- name and tree
    const std::string& nombre() const { return _nombre; }
    void poner_nombre(std::string n) { _nombre = std::move(n); }
    Nodo* padre() const { return _padre; }
    std::size_t num_hijos() const { return _hijos.size(); }
    Nodo* hijo(std::size_t i) const { return i < _hijos.size() ? _hijos[i].get() : nullptr; }
    std::vector<Nodo*> hijos() const;
    std::size_t indice() const;  // position among the parent's children

    // Adds a child at the end (or at pos); it enters the tree when this node is in it.
    Nodo* agregar(std::unique_ptr<Nodo> n);
    Nodo* agregar_en(std::unique_ptr<Nodo> n, std::size_t pos);
    template <class T, class... A>
    T* crear(A&&... a) {
        return static_cast<T*>(agregar(std::make_unique<T>(std::forward<A>(a)...)));
    }
    // Detaches a child (it leaves the tree) and hands it back.
    std::unique_ptr<Nodo> soltar(Nodo* hijo);
    void mover_hijo(Nodo* hijo, std::size_t pos);

    // Depth-first search by name among the descendants (this node excluded).
    Nodo* buscar(std::string_view nombre, bool recursivo = true) const;
    template <class T>
    T* buscar_como(std::string_view nombre, bool recursivo = true) const {
        return dynamic_cast<T*>(buscar(nombre, recursivo));
    }
    // Path of child names separated by '/': "Hud/Vida". ".." goes to the parent.
    Nodo* en_ruta(std::string_view ruta) const;
    // Depth-first, pre-order walk of this node and its descendants.
    void recorrer(const std::function<void(Nodo&)>& f);

    // ---- visibility
    bool visible() const { return _visible; }
    void poner_visible(bool v);
    bool visible_en_arbol() const;

    // ---- processing
    void poner_proceso(bool activo) { _procesa = activo; }
    bool procesa() const { return _procesa; }
    // Lower priority runs first; equal priorities run in tree order.
    void poner_prioridad(int p);
    int prioridad() const { return _prioridad; }
    void poner_modo_pausa(ModoPausa m) { _modo_pausa = m; }
    ModoPausa modo_pausa() const { return _modo_pausa; }
    // Whether the node would process now, given the tree's pause state.
    bool puede_procesar() const;
    // Which input phases reach this node (off by default).
    void poner_entrada(bool activo) { _entrada = activo; }
    void poner_entrada_sin_manejar(bool activo) { _entrada_sin_manejar = activo; }
    bool recibe_entrada() const { return _entrada; }
    bool recibe_entrada_sin_manejar() const { return _entrada_sin_manejar; }

    // ---- lifetime
    bool en_arbol() const { return _arbol != nullptr; }
    Arbol* arbol() const { return _arbol; }
    // Frees the node (and its children) at the end of the frame.
    void liberar();
    bool por_liberar() const { return _por_liberar; }
    Ref<Nodo> ref() { return Ref<Nodo>(this); }

    // ---- metadata
    void poner_meta(std::string_view k, Valor v) { _meta[k] = std::move(v); }
    Valor meta(std::string_view k, const Valor& def = Valor()) const { return _meta.obtener(k, def); }
    bool tiene_meta(std::string_view k) const { return _meta.tiene(k); }
    void quitar_meta(std::string_view k) { _meta.borrar(k); }

    // ---- notifications
    Senal<> entro_arbol;
    Senal<> salio_arbol;
    Senal<> listo;  // after the first enter, once the children are in the tree
    Senal<> visibilidad_cambio;

protected:
    virtual void al_entrar_arbol() {}
    virtual void al_listo() {}  // once, after its children entered
    virtual void al_salir_arbol() {}
    virtual void al_cambiar_visibilidad() {}
    virtual void procesar(double /*delta*/) {}
    // Phase 1 (before interface controls) and phase 3 (unhandled) of input.
    virtual void entrada(Evento& /*e*/) {}
    virtual void entrada_sin_manejar(Evento& /*e*/) {}

private:
    friend class Arbol;
    void _entrar(Arbol* a);
    void _salir();
    void _propagar_visibilidad();

    std::string _nombre;
    Nodo* _padre = nullptr;
    Arbol* _arbol = nullptr;
    std::vector<std::unique_ptr<Nodo>> _hijos;
    Valor _meta;
    int _prioridad = 0;
    ModoPausa _modo_pausa = ModoPausa::HEREDAR;
    bool _visible = true;
    bool _procesa = false;
    bool _entrada = false;
    bool _entrada_sin_manejar = false;
    bool _por_liberar = false;
    bool _fue_listo = false;
};

}  // namespace motor
