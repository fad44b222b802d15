// CargasFondo: resource loads on a worker thread, for what may arrive a little
// later without holding a frame (item icons).
//
// The main thread asks with pedir(ruta); a worker of HilosTrabajo reads the
// bytes (through the cache of Recursos); the result comes back on the main
// thread, either to the callback given to pedir, called from atender(), or by
// polling estado(id) and taking the bytes with tomar(id). While a node tree
// runs, atender() is called once a frame by the tree itself; without one the
// caller polls it.
//
// Everything but the worker's read happens on the main thread. A callback
// bound to an owner is dropped when the owner is gone.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "motor/plataforma/recursos.h"
#include "motor/base/vida.h"

namespace motor {

class Arbol;
class HilosTrabajo;

class CargasFondo : public ConVida {
public:
    using Id = std::uint64_t;
    using BytesCompartidos = Recursos::BytesCompartidos;
    // The bytes, or nullptr when the resource is missing.
    using AlTerminar = std::function<void(Id, BytesCompartidos)>;
    enum class Estado { DESCONOCIDA, PENDIENTE, LISTA, FALLIDA };

    CargasFondo(HilosTrabajo& hilos, Recursos& recursos);
    ~CargasFondo() override;
    static CargasFondo& global();

    Id pedir(std::string_view ruta, AlTerminar fin = {}, const ConVida* dueno = nullptr);
    Estado estado(Id id) const;
    // The bytes of a finished load, forgetting it; nullptr while pending or when it failed.
    BytesCompartidos tomar(Id id);
    // Forgets a load; its callback is never called.
    void cancelar(Id id);
    // Delivers the finished loads to their callbacks; gives how many were delivered.
    int atender();
    // Blocks until every load asked so far has been read (shutdown, tests).
    void esperar_todas();
    std::size_t en_curso() const { return _cargas.size(); }

private:
    struct Compartido;
    struct Carga {
        std::string ruta;
        AlTerminar fin;
        TestigoVida dueno;
        bool atada = false;
        std::uint64_t tarea = 0;
    };

    void _enganchar_arbol();

    HilosTrabajo& _hilos;
    Recursos& _recursos;
    std::shared_ptr<Compartido> _compartido;
    std::unordered_map<Id, Carga> _cargas;
    Id _siguiente = 1;
    Ref<Arbol> _arbol;
};

}  // namespace motor
