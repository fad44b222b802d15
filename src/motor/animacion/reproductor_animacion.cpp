/*
 * Samples the current clip, and the outgoing one during a cross-fade, and writes the result to
 * bones, shape weights and node transforms. Starting a clip sets _clip, _previo and their times;
 * avanzar() moves the times on and calls _aplicar(), which resolves the track paths if _preparado
 * is false, samples each clip into its own array and blends the two. Both clips share _destinos:
 * each clip's map gives a track's index in it, and the sample arrays run parallel to it. A change
 * of clip or root must clear _preparado, or the maps would no longer fit.
 */
#include "motor/animacion/reproductor_animacion.h"

#include <algorithm>
#include <cmath>

#include "motor/animacion/malla_modelo.h"
#include "motor/base/log.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {

// Bits for the channels a sample holds; a channel without its bit is not written to the target.
enum : std::uint8_t { M_POS = 1, M_ROT = 2, M_ESC = 4, M_FORMA = 8 };

// One thing a track drives: a bone (esqueleto and hueso), a shape (malla and forma) or a node.
// _destino_de() fills just one of the three references and leaves the rest at their defaults, so
// comparing all fields tells whether two targets are the same.
struct ReproductorAnimacion::Destino {
    Ref<Esqueleto> esqueleto;
    int hueso = -1;
    Ref<MallaModelo> malla;
    int forma = -1;
    Ref<Nodo3D> nodo;
};

// Values sampled for one target; mascara tells which of them came from tracks rather than from the
// starting pose.
struct ReproductorAnimacion::Muestra {
    PoseHueso pose;
    float peso = 0.0f;
    std::uint8_t mascara = 0;
};

namespace {

// First T in walk order that passes vale, or null. The callback cannot cut the walk short, so once
// one is found the later calls just return.
template <class T>
T* primero_bajo(Nodo* raiz, const std::function<bool(T&)>& vale) {
    T* hallado = nullptr;
    if (!raiz) return nullptr;
    raiz->recorrer([&](Nodo& n) {
        if (hallado) return;
        if (auto* t = dynamic_cast<T*>(&n); t && vale(*t)) hallado = t;
    });
    return hallado;
}

}  // namespace

// Constructor and destructor are defined here, where Destino and Muestra are complete: the vectors
// of them could not be destroyed with only the header's forward declarations.
ReproductorAnimacion::ReproductorAnimacion(std::string nombre) : Nodo(std::move(nombre)) { poner_proceso(true); }
ReproductorAnimacion::~ReproductorAnimacion() = default;

// ---------------------------------------------------------------- libraries

void ReproductorAnimacion::agregar_biblioteca(std::string nombre, BibliotecaPtr b) {
    if (!b) return;
    // A name already in use keeps its place in the list and gets the new library. A clip now
    // playing is held by _clip, so it goes on.
    for (auto& [k, v] : _bibliotecas)
        if (k == nombre) {
            v = std::move(b);
            return;
        }
    _bibliotecas.emplace_back(std::move(nombre), std::move(b));
}

bool ReproductorAnimacion::quitar_biblioteca(std::string_view nombre) {
    for (auto it = _bibliotecas.begin(); it != _bibliotecas.end(); ++it)
        if (it->first == nombre) {
            _bibliotecas.erase(it);
            return true;
        }
    return false;
}

BibliotecaPtr ReproductorAnimacion::biblioteca(std::string_view nombre) const {
    for (auto& [k, v] : _bibliotecas)
        if (k == nombre) return v;
    return nullptr;
}

std::vector<std::string> ReproductorAnimacion::nombres_bibliotecas() const {
    std::vector<std::string> n;
    for (auto& [k, v] : _bibliotecas) n.push_back(k);
    return n;
}

// Splits at the first '/': "armas/disparo" asks the library "armas" for "disparo". If there is no
// library "armas", the whole name is looked up in the default one, so a clip there may have a '/'
// in its own name.
AnimacionPtr ReproductorAnimacion::animacion(std::string_view nombre) const {
    std::size_t barra = nombre.find('/');
    if (barra != std::string_view::npos) {
        if (auto b = biblioteca(nombre.substr(0, barra))) return b->obtener(nombre.substr(barra + 1));
    }
    if (auto b = biblioteca("")) return b->obtener(nombre);
    return nullptr;
}

std::vector<std::string> ReproductorAnimacion::lista_animaciones() const {
    std::vector<std::string> n;
    if (auto b = biblioteca(""))
        for (auto& c : b->nombres()) n.push_back(c);
    for (auto& [k, v] : _bibliotecas)
        if (!k.empty())
            for (auto& c : v->nombres()) n.push_back(k + "/" + c);
    return n;
}

// ---------------------------------------------------------------- target

void ReproductorAnimacion::poner_raiz(Nodo* r) {
    _raiz = Ref<Nodo>(r);
    // Remembers that a root was given, apart from the reference itself: if that node goes away,
    // raiz() gives null instead of falling back to the parent. A null r goes back to the parent.
    _raiz_propia = r != nullptr;
    _preparado = false;
}

Nodo* ReproductorAnimacion::raiz() const { return _raiz_propia ? _raiz.get() : padre(); }

// Index in _destinos of what a track drives, added if new; -1 when nothing matches, and
// _muestrear() then skips the track. A FORMA track needs a ':' in its path; another track with a
// ':' drives a bone, and one without drives a node.
int ReproductorAnimacion::_destino_de(const PistaAnimacion& p) {
    Nodo* r = raiz();
    if (!r) return -1;
    std::string_view nodo = p.nodo();
    std::string_view objetivo = p.objetivo();
    Destino d;
    bool con_objetivo = p.ruta.find(':') != std::string::npos;
    if (p.tipo == TipoPista::FORMA) {
        if (!con_objetivo) return -1;
        MallaModelo* m = nullptr;
        if (!nodo.empty()) {
            Nodo* n = r->nombre() == nodo ? r : r->buscar(nodo);
            m = dynamic_cast<MallaModelo*>(n);
        }
        // The named node is a first choice: if it is absent, is no mesh or lacks the shape, the
        // first mesh in the walk that has the shape is taken. Bones below follow the same rule.
        if (!m || m->buscar_forma(objetivo) < 0)
            m = primero_bajo<MallaModelo>(r, [&](MallaModelo& x) { return x.buscar_forma(objetivo) >= 0; });
        if (!m) return -1;
        d.malla = Ref<MallaModelo>(m);
        d.forma = m->buscar_forma(objetivo);
    } else if (con_objetivo) {
        Esqueleto* e = nullptr;
        if (!nodo.empty()) e = dynamic_cast<Esqueleto*>(r->nombre() == nodo ? r : r->buscar(nodo));
        if (!e || e->buscar_hueso(objetivo) < 0)
            e = primero_bajo<Esqueleto>(r, [&](Esqueleto& x) { return x.buscar_hueso(objetivo) >= 0; });
        if (!e) return -1;
        d.esqueleto = Ref<Esqueleto>(e);
        d.hueso = e->buscar_hueso(objetivo);
    } else {
        auto* n = dynamic_cast<Nodo3D*>(r->nombre() == nodo ? r : r->buscar(nodo));
        if (!n) return -1;
        d.nodo = Ref<Nodo3D>(n);
    }
    // Tracks for the same target share one entry. This joins a bone's position and rotation tracks
    // in one sample, and lets the two clips of a fade blend index by index.
    for (std::size_t i = 0; i < _destinos.size(); ++i) {
        const Destino& o = _destinos[i];
        if (o.esqueleto.get() == d.esqueleto.get() && o.hueso == d.hueso && o.malla.get() == d.malla.get() &&
            o.forma == d.forma && o.nodo.get() == d.nodo.get())
            return static_cast<int>(i);
    }
    _destinos.push_back(std::move(d));
    return static_cast<int>(_destinos.size()) - 1;
}

void ReproductorAnimacion::_mapear(const Animacion& a, std::vector<int>& mapa) {
    mapa.assign(static_cast<std::size_t>(a.num_pistas()), -1);
    for (int i = 0; i < a.num_pistas(); ++i) mapa[static_cast<std::size_t>(i)] = _destino_de(a.pista(i));
}

void ReproductorAnimacion::_preparar() {
    // Both maps index _destinos, so they are rebuilt together once it is emptied.
    _destinos.clear();
    if (_clip) _mapear(*_clip, _mapa_clip);
    if (_previo) _mapear(*_previo, _mapa_previo);
    _preparado = true;
}

// ---------------------------------------------------------------- playback

bool ReproductorAnimacion::reproducir(std::string_view nombre, double mezcla, double velocidad) {
    AnimacionPtr a = _clip_pedido(nombre);
    if (!a) return false;
    if (_empezar(a, nombre, mezcla, velocidad)) _aplicar(false);  // a new clip: posed at once
    return true;
}

bool ReproductorAnimacion::reproducir_sin_posar(std::string_view nombre, double mezcla, double velocidad) {
    AnimacionPtr a = _clip_pedido(nombre);
    if (!a) return false;
    _empezar(a, nombre, mezcla, velocidad);
    return true;
}

AnimacionPtr ReproductorAnimacion::_clip_pedido(std::string_view nombre) {
    AnimacionPtr a = animacion(nombre);
    if (!a && _faltantes_avisadas.insert(std::string(nombre)).second)  // once per name, not every frame
        avisar(fmt("[animacion] %s: no hay animacion \"%.*s\"", this->nombre().c_str(), static_cast<int>(nombre.size()),
                   nombre.data()));
    return a;
}

bool ReproductorAnimacion::_empezar(const AnimacionPtr& a, std::string_view nombre, double mezcla, double velocidad) {
    _velocidad = velocidad;
    // The clip is compared by pointer as well as by name, so a different clip now found under the
    // same name counts as new.
    if (a == _clip && _actual == nombre && _corriendo) return false;
    if (a == _clip && _actual == nombre) {  // ended: from the start again
        // Backward play begins at the end: a 2 s clip at velocidad -1 starts from 2.0 and is over
        // at 0.
        _tiempo = _velocidad < 0.0 ? a->duracion() : 0.0;
        _corriendo = true;
        return false;
    }
    if (mezcla < 0.0) mezcla = _mezcla_defecto;
    // One outgoing clip is kept: a start during a fade drops the older clip and fades from the one
    // that was coming in. After detener() there is nothing to fade from, so mezcla has no effect.
    if (_clip && mezcla > 0.0) {
        _previo = _clip;
        _tiempo_previo = _tiempo;
        _mezcla_total = mezcla;
        _mezcla_t = 0.0;
    } else {
        _previo = nullptr;
    }
    _clip = a;
    _actual = std::string(nombre);
    _tiempo = _velocidad < 0.0 ? _clip->duracion() : 0.0;
    _corriendo = true;
    _preparado = false;
    return true;
}

void ReproductorAnimacion::detener() {
    _clip = nullptr;
    _previo = nullptr;
    _actual.clear();
    _tiempo = 0.0;
    _corriendo = false;
    _preparado = false;
}

void ReproductorAnimacion::buscar(double s, bool actualizar) {
    if (!_clip) return;
    // A looping clip takes s as given, and the next avanzar() wraps it; otherwise s is held within
    // the clip.
    _tiempo = _clip->bucle() ? s : std::clamp(s, 0.0, static_cast<double>(_clip->duracion()));
    // Moving back from the end sets a finished clip going again. At the very end with forward
    // speed, _corriendo stays as it was.
    if (!_clip->bucle() && (_tiempo < _clip->duracion() || _velocidad < 0.0)) _corriendo = true;
    if (actualizar) _aplicar(true);
}

void ReproductorAnimacion::procesar(double delta) {
    if (_activo) avanzar(delta);
}

void ReproductorAnimacion::avanzar(double delta) {
    if (!_clip || !_corriendo) return;
    const double paso = delta * _velocidad;
    const double dur = _clip->duracion();
    bool acabo = false;
    _tiempo += paso;
    if (_clip->bucle()) {
        if (dur > 0.0) {
            // fmod keeps the sign of the time, so backward play needs the extra turn: with dur 2,
            // 4.5 gives 0.5, while -0.5 stays -0.5 and becomes 1.5.
            _tiempo = std::fmod(_tiempo, dur);
            if (_tiempo < 0.0) _tiempo += dur;
        } else {
            _tiempo = 0.0;
        }
    } else if (_tiempo >= dur && _velocidad >= 0.0) {
        _tiempo = dur;
        acabo = true;
    } else if (_tiempo <= 0.0 && _velocidad < 0.0) {
        _tiempo = 0.0;
        acabo = true;
    }
    if (_previo) {
        _tiempo_previo += paso;
        // The fade counts unscaled delta, so it lasts `mezcla` seconds whatever the clip's speed,
        // even at 0 or below.
        _mezcla_t += std::abs(delta);
        if (_mezcla_t >= _mezcla_total) {
            _previo = nullptr;
            // The next _aplicar() rebuilds the targets, leaving out those that only the outgoing
            // clip drove.
            _preparado = false;
        }
    }
    _aplicar(false);
    if (acabo) {
        // Cleared before the signal, so a listener that starts another clip leaves it running. The
        // name is copied because such a start changes _actual.
        _corriendo = false;
        std::string nombre = _actual;
        termino.emitir(nombre);
    }
}

void ReproductorAnimacion::_muestrear(const Animacion& a, const std::vector<int>& mapa, float t,
                                      std::vector<Muestra>& salida) {
    salida.assign(_destinos.size(), Muestra{});
    // Starting values for channels without a track: a bone's rest pose, a node's present
    // transform, and weight 0 for a shape.
    for (std::size_t d = 0; d < _destinos.size(); ++d) {
        const Destino& ds = _destinos[d];
        if (Esqueleto* e = ds.esqueleto.get())
            salida[d].pose = e->reposo(ds.hueso);
        else if (Nodo3D* n = ds.nodo.get())
            salida[d].pose = PoseHueso{n->posicion(), n->rotacion(), n->escala()};
    }
    for (int i = 0; i < a.num_pistas(); ++i) {
        int d = mapa[static_cast<std::size_t>(i)];
        if (d < 0) continue;
        Muestra& m = salida[static_cast<std::size_t>(d)];
        const PistaAnimacion& p = a.pista(i);
        if (p.claves.empty()) continue;
        switch (p.tipo) {
            case TipoPista::POSICION:
                m.pose.posicion = glm::vec3(a.muestrear(i, t));
                m.mascara |= M_POS;
                break;
            case TipoPista::ROTACION:
                m.pose.rotacion = a.muestrear_rotacion(i, t);
                m.mascara |= M_ROT;
                break;
            case TipoPista::ESCALA:
                m.pose.escala = glm::vec3(a.muestrear(i, t));
                m.mascara |= M_ESC;
                break;
            case TipoPista::FORMA:
                m.peso = a.muestrear(i, t).x;
                m.mascara |= M_FORMA;
                break;
        }
    }
}

void ReproductorAnimacion::_aplicar(bool actualizar_esqueletos) {
    if (!_clip) return;
    if (!_preparado) _preparar();
    for (auto& d : _destinos)  // a target gone from the tree: look the paths up again
        if (!d.esqueleto.valido() && !d.malla.valido() && !d.nodo.valido()) {
            // _preparar() refills _destinos, which this loop is walking, so the loop must end
            // here.
            _preparar();
            break;
        }
    _muestrear(*_clip, _mapa_clip, static_cast<float>(_tiempo), _muestras_clip);
    float w = 1.0f;
    if (_previo) {
        _muestrear(*_previo, _mapa_previo, static_cast<float>(_tiempo_previo), _muestras_previo);
        // w is the share of the current clip: with a fade of 1 s and 0.25 s gone, it is 0.25.
        // Right after a start it is 0, so the first pose is still the outgoing clip's.
        w = _mezcla_total > 0.0 ? static_cast<float>(std::clamp(_mezcla_t / _mezcla_total, 0.0, 1.0)) : 1.0f;
    }
    for (std::size_t d = 0; d < _destinos.size(); ++d) {
        Muestra m = _muestras_clip[d];
        if (_previo) {
            const Muestra& p = _muestras_previo[d];
            m.pose = PoseHueso::mezclar(p.pose, m.pose, w);
            m.peso = p.peso + (m.peso - p.peso) * w;
            // A channel driven by either clip is written, so it moves to or from its starting
            // value. A shape at 1 that only the outgoing clip drives is at 1 + (0 - 1) * 0.25 =
            // 0.75 when w is 0.25.
            m.mascara |= p.mascara;
        }
        if (!m.mascara) continue;
        const Destino& ds = _destinos[d];
        if (Esqueleto* e = ds.esqueleto.get()) {
            // Starts from the bone's present pose, so channels that neither clip drives keep what
            // other code set.
            PoseHueso actual = e->pose(ds.hueso);
            if (m.mascara & M_POS) actual.posicion = m.pose.posicion;
            if (m.mascara & M_ROT) actual.rotacion = m.pose.rotacion;
            if (m.mascara & M_ESC) actual.escala = m.pose.escala;
            e->poner_pose(ds.hueso, actual);
        } else if (MallaModelo* mm = ds.malla.get()) {
            mm->poner_peso_forma(ds.forma, m.peso);
        } else if (Nodo3D* n = ds.nodo.get()) {
            if (m.mascara & M_POS) n->poner_posicion(m.pose.posicion);
            if (m.mascara & M_ROT) n->poner_rotacion(m.pose.rotacion);
            if (m.mascara & M_ESC) n->poner_escala(m.pose.escala);
        }
    }
    if (actualizar_esqueletos) {
        // Bone targets of one skeleton can follow each other; remembering the last one updates it
        // once for such a run.
        const Esqueleto* hecho = nullptr;
        for (auto& d : _destinos)
            if (Esqueleto* e = d.esqueleto.get(); e && e != hecho) {
                e->actualizar();
                hecho = e;
            }
    }
}

}  // namespace motor
