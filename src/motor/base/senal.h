// Typed signals. Listeners run in connection order on the thread that emits
// (the main thread in the game). A listener bound to an owner (any ConVida) is
// skipped and dropped once the owner is gone. Connecting or disconnecting from
// inside a listener is safe: the emission walks a snapshot of the list.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "motor/base/vida.h"

namespace motor {

using IdConexion = std::uint64_t;

template <class... Args>
class Senal {
public:
    using Funcion = std::function<void(Args...)>;

    Senal() = default;
    Senal(const Senal&) = delete;
    Senal& operator=(const Senal&) = delete;

    // Unbound listener: lives until disconnected.
    IdConexion conectar(Funcion f) { return _agregar(std::move(f), nullptr, nullptr, false); }

    // Listener bound to an owner: never called after the owner is gone.
    IdConexion conectar(const ConVida* dueno, Funcion f, const void* etiqueta = nullptr) {
        return _agregar(std::move(f), dueno, etiqueta, false);
    }

    // One-shot listener: disconnected before it runs.
    IdConexion conectar_una_vez(const ConVida* dueno, Funcion f) {
        return _agregar(std::move(f), dueno, nullptr, true);
    }

    // "Connect if not connected": a listener is identified by (owner, tag).
    // Returns the existing connection when one with the same identity is there.
    IdConexion conectar_si_no(const ConVida* dueno, const void* etiqueta, Funcion f) {
        if (IdConexion id = buscar(dueno, etiqueta)) return id;
        return conectar(dueno, std::move(f), etiqueta);
    }

    IdConexion buscar(const ConVida* dueno, const void* etiqueta) const {
        for (auto& c : *_lista) {
            if (c->activa && c->etiqueta == etiqueta && c->dueno_ptr == dueno && (!c->atada || vivo(c->dueno)))
                return c->id;
        }
        return 0;
    }
    bool esta_conectada(const ConVida* dueno, const void* etiqueta) const { return buscar(dueno, etiqueta) != 0; }

    void desconectar(IdConexion id) {
        _copiar_si_compartida();
        for (auto it = _lista->begin(); it != _lista->end(); ++it) {
            if ((*it)->id == id) {
                (*it)->activa = false;
                _lista->erase(it);
                return;
            }
        }
    }
    // Every listener of an owner.
    void desconectar_de(const ConVida* dueno) {
        _copiar_si_compartida();
        std::erase_if(*_lista, [&](const std::shared_ptr<Con>& c) {
            if (c->dueno_ptr != dueno) return false;
            c->activa = false;
            return true;
        });
    }
    void desconectar_todo() {
        for (auto& c : *_lista) c->activa = false;
        _lista = std::make_shared<Lista>();
    }

    std::size_t conexiones() const {
        std::size_t n = 0;
        for (auto& c : *_lista)
            if (c->activa && (!c->atada || vivo(c->dueno))) ++n;
        return n;
    }

    void emitir(Args... args) const {
        auto foto = _lista;  // listeners connected during the emission wait for the next one
        bool hay_muertas = false;
        for (auto& c : *foto) {
            if (!c->activa) continue;
            if (c->atada && !vivo(c->dueno)) {
                hay_muertas = true;
                continue;
            }
            if (c->una_vez) {
                c->activa = false;
                const_cast<Senal*>(this)->desconectar(c->id);
            }
            auto f = c->f;  // the listener may disconnect itself
            f(args...);
        }
        if (hay_muertas) const_cast<Senal*>(this)->_purgar();
    }
    void operator()(Args... args) const { emitir(args...); }

private:
    struct Con {
        IdConexion id;
        Funcion f;
        TestigoVida dueno;
        bool atada;
        const void* dueno_ptr;
        const void* etiqueta;
        bool una_vez;
        bool activa = true;
    };
    using Lista = std::vector<std::shared_ptr<Con>>;

    IdConexion _agregar(Funcion f, const ConVida* dueno, const void* etiqueta, bool una_vez) {
        _copiar_si_compartida();
        auto c = std::make_shared<Con>();
        c->id = ++_siguiente;
        c->f = std::move(f);
        if (dueno) c->dueno = dueno->vida();
        c->atada = dueno != nullptr;
        c->dueno_ptr = dueno;
        c->etiqueta = etiqueta;
        c->una_vez = una_vez;
        _lista->push_back(c);
        return c->id;
    }
    void _purgar() {
        _copiar_si_compartida();
        std::erase_if(*_lista, [](const std::shared_ptr<Con>& c) { return c->atada && !vivo(c->dueno); });
    }
    void _copiar_si_compartida() {
        if (_lista.use_count() > 1) _lista = std::make_shared<Lista>(*_lista);
    }

    std::shared_ptr<Lista> _lista = std::make_shared<Lista>();
    IdConexion _siguiente = 0;
};

}  // namespace motor
