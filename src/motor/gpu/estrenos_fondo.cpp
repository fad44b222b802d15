/*
 * Hands program links and first draws to worker threads, each with its own shared context, and
 * answers by key how far each one has got. One mutex guards two tables: _claves leads from a
 * caller's key to a print, and _huellas from a print to whether its job has ended, so several keys
 * can share a job. The encargar functions queue through _poner(), _trabajar() takes jobs out, and
 * _parar() drops the queue and joins the threads.
 */
#include "motor/gpu/estrenos_fondo.h"

#include <functional>
#include <string>

#include "motor/base/log.h"
#include "motor/plataforma/contexto_compartido.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"

namespace motor {
namespace {

EstrenosFondo* g_abierto = nullptr;

}  // namespace

EstrenosFondo* EstrenosFondo::abierto() { return g_abierto; }

std::unique_ptr<EstrenosFondo> EstrenosFondo::abrir(Ventana& v, int hilos) {
    std::unique_ptr<EstrenosFondo> f(new EstrenosFondo());
    for (int i = 0; i < hilos; ++i) {
        auto c = ContextoCompartido::crear(v);
        if (!c) break;
        f->_contextos.push_back(std::move(c));
    }
    if (f->_contextos.empty()) {
        avisar("[render3d] los estrenos de programas van en el hilo principal: no hay contexto compartido");
        return nullptr;
    }
    ProgramaGL::guardar_fuentes(true);
    // Threads start only once the list of contexts is final. They hold a bare pointer to this
    // object, which stays valid because the destructor joins them.
    for (auto& c : f->_contextos) f->_hilos.emplace_back([p = f.get(), c = c.get()] { p->_trabajar(c); });
    v.cerrando.conectar(f.get(), [p = f.get()] { p->_parar(); });
    g_abierto = f.get();
    return f;
}

EstrenosFondo::~EstrenosFondo() {
    if (g_abierto == this) g_abierto = nullptr;
    // Read before _parar() changes both fields. It is false when abrir() gave up without a
    // context, and guardar_fuentes() was then never turned on.
    const bool abierto = !_hilos.empty() || _parado;
    _parar();
    if (abierto) ProgramaGL::guardar_fuentes(false);
}

void EstrenosFondo::_parar() {
    {
        std::lock_guard<std::mutex> l(_mutex);
        if (_parado) return;
        _parado = true;
        _cola.clear();
    }
    _hay.notify_all();
    // The lock is released by now, as it must be: a worker in the middle of a job takes the mutex
    // again to record it before it can leave.
    for (std::thread& h : _hilos) h.join();
    if (!_hilos.empty())
        imprimir(fmt("[render3d] %d programas y primeros dibujos hechos en %d hilos aparte", _repetidos,
                     static_cast<int>(_hilos.size())));
    _hilos.clear();
    _contextos.clear();
}

EstrenosFondo::Estado EstrenosFondo::estado(std::uint64_t clave) const {
    std::lock_guard<std::mutex> l(_mutex);
    if (_parado) return Estado::HECHO;
    auto c = _claves.find(clave);
    if (c == _claves.end()) return Estado::NUEVO;
    auto h = _huellas.find(c->second);
    return h == _huellas.end() || h->second ? Estado::HECHO : Estado::EN_CURSO;
}

void EstrenosFondo::encargar(std::uint64_t clave, std::optional<DibujoDescrito> d) {
    std::lock_guard<std::mutex> l(_mutex);
    if (!d) {
        _claves[clave] = 0;  // no print is 0 in the table of prints: done
        return;
    }
    const std::uint64_t huella = d->huella();
    _poner(clave, {huella, std::move(*d)});
}

void EstrenosFondo::encargar_programa(std::uint64_t clave, ProgramaGL::Fuentes f) {
    std::lock_guard<std::mutex> l(_mutex);
    Trabajo t;
    t.huella = std::hash<std::string>{}(f.vertices) * 31u + std::hash<std::string>{}(f.fragmentos);
    t.dibujo.programa = std::make_shared<const ProgramaGL::Fuentes>(std::move(f));
    t.solo_programa = true;
    _poner(clave, std::move(t));
}

void EstrenosFondo::_poner(std::uint64_t clave, Trabajo t) {
    _claves[clave] = t.huella;
    // A print already in the table adds no second job; the new key just follows the existing one.
    if (_parado || !_huellas.emplace(t.huella, false).second) return;
    ++_en_curso;
    _cola.push_back(std::move(t));
    _hay.notify_one();
}

int EstrenosFondo::en_curso() const {
    std::lock_guard<std::mutex> l(_mutex);
    return _en_curso;
}

int EstrenosFondo::repetidos() const {
    std::lock_guard<std::mutex> l(_mutex);
    return _repetidos;
}

void EstrenosFondo::_trabajar(ContextoCompartido* c) {
    const bool actual = c->hacer_actual();
    if (!actual) error("[render3d] un contexto compartido no se pudo hacer actual en su hilo");
    std::unique_lock<std::mutex> l(_mutex);
    for (;;) {
        _hay.wait(l, [this] { return _parado || !_cola.empty(); });
        if (_parado) break;
        Trabajo t = std::move(_cola.front());
        _cola.pop_front();
        l.unlock();
        const bool hecho =
            actual && (t.solo_programa ? DibujoDescrito::enlazar(*t.dibujo.programa) : t.dibujo.repetir());
        // A compile's working memory, freed, stays with the worker's own heap
        // arena until given back: three workers held theirs at once on top of the peak.
        Sistema::devolver_memoria();
        l.lock();
        // Marked as ended even if the job failed or the context was never current, so no key stays
        // at EN_CURSO; only successes count in _repetidos.
        _huellas[t.huella] = true;
        --_en_curso;
        if (hecho) ++_repetidos;
    }
    l.unlock();
    c->soltar();
}

}  // namespace motor
