/*
 * Turns image paths into textures, at once or through worker threads. A background load goes from
 * pedir() to a worker, which leaves the decoded picture in listas; atender() then uploads it,
 * records the path as cached or failed and calls its callbacks. cargar() does all of this on the
 * spot, starting from the bytes adelantar() fetched if there are some. Of the state kept here,
 * workers touch only Compartido, under its mutex; the other maps belong to the main thread and
 * have no lock.
 */
#include "motor/gpu/texturas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/gpu/programa_gl.h"
#include "motor/plataforma/cierre.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/recursos.h"

namespace motor {

namespace {
std::string normal(std::string_view r) {
    return std::string(r);
}
}  // namespace

// What the workers hand back, under its own lock.
struct Texturas::Compartido {
    std::mutex mutex;
    // Finished background loads in order of arrival; an empty optional means the file could not be
    // read or decoded.
    std::vector<std::pair<std::string, std::optional<Imagen>>> listas;
    int en_vuelo = 0;
    std::vector<HilosTrabajo::IdTarea> tareas;
    // Reads ahead: a path is here while wanted; its bytes once read (none: not read, or unreadable).
    std::unordered_map<std::string, std::vector<std::uint8_t>> leidos;
};

// Each worker task holds its own reference to Compartido, so one that ends after this object is
// gone still writes to live memory.
Texturas::Texturas() : _compartido(std::make_shared<Compartido>()) {}
Texturas::~Texturas() = default;

Texturas& Texturas::global() {
    static Texturas t;
    return t;
}

TexturaPtr Texturas::cargar(std::string_view ruta_, const OpcionesTextura& op) {
    const std::string ruta = normal(ruta_);
    // The options of the first load stand: a cached texture is returned whatever op says.
    if (auto it = _cache.find(ruta); it != _cache.end()) return it->second;
    if (_fallidas.count(ruta)) return nullptr;
    // Reading and decoding a picture is one piece of a long load.
    mirar_cierre();
    std::optional<Imagen> im;
    if (_adelantos.count(ruta)) {
        const std::vector<std::uint8_t> b = _tomar_adelanto(ruta);
        // No bytes means the early read failed, so the file is tried once more in the ordinary
        // way.
        im = b.empty() ? cargar_imagen(ruta) : decodificar_imagen(b, ruta);
    } else {
        im = cargar_imagen(ruta);
    }
    TexturaPtr t = im ? Textura::desde_imagen(*im, op) : nullptr;
    if (!t) {
        // A picture read before there is a GL context is not a missing one:
        // it is tried again once there is a context to upload it to.
        if (!im || hay_contexto_gl()) _fallidas[ruta] = true;
        return nullptr;
    }
    _cache[ruta] = t;
    return t;
}

TexturaPtr Texturas::en_cache(std::string_view ruta) const {
    auto it = _cache.find(normal(ruta));
    return it == _cache.end() ? nullptr : it->second;
}

// The order matters: cargar() may load a path whose background load is still pending, and that
// path is already LISTA.
Texturas::Estado Texturas::estado(std::string_view ruta_) const {
    const std::string ruta = normal(ruta_);
    if (_cache.count(ruta)) return Estado::LISTA;
    if (_fallidas.count(ruta)) return Estado::FALLIDA;
    if (_pendientes.count(ruta)) return Estado::PENDIENTE;
    return Estado::DESCONOCIDA;
}

void Texturas::adelantar(std::string_view ruta_) {
    const std::string ruta = normal(ruta_);
    if (_cache.count(ruta) || _fallidas.count(ruta) || _pendientes.count(ruta) || _adelantos.count(ruta)) return;
    auto comp = _compartido;
    {
        std::lock_guard<std::mutex> l(comp->mutex);
        // The empty entry marks the path as wanted. It must exist before the task is queued,
        // because the task stores its bytes only if it finds it.
        comp->leidos[ruta].clear();
    }
    _adelantos[ruta] = HilosTrabajo::global().agregar([comp, ruta] {
        // Read outside the lock, so a slow file does not hold up the main thread or other workers.
        auto b = Recursos::global().leer_bytes(ruta);
        std::lock_guard<std::mutex> l(comp->mutex);
        if (auto it = comp->leidos.find(ruta); it != comp->leidos.end() && b) it->second = std::move(*b);
    });
}

std::vector<std::uint8_t> Texturas::_tomar_adelanto(const std::string& ruta) {
    auto a = _adelantos.find(ruta);
    if (a == _adelantos.end()) return {};
    // Waits before locking: the task needs the same mutex to store its bytes, and holding it here
    // would block both for good.
    HilosTrabajo::global().esperar(a->second);
    _adelantos.erase(a);
    std::lock_guard<std::mutex> l(_compartido->mutex);
    auto it = _compartido->leidos.find(ruta);
    if (it == _compartido->leidos.end()) return {};
    std::vector<std::uint8_t> b = std::move(it->second);
    _compartido->leidos.erase(it);
    return b;
}

void Texturas::_olvidar_adelanto(const std::string& ruta) {
    // Does not wait for a read in progress; that task finds no entry and drops its bytes.
    if (!_adelantos.erase(ruta)) return;
    std::lock_guard<std::mutex> l(_compartido->mutex);
    _compartido->leidos.erase(ruta);
}

void Texturas::pedir(std::string_view ruta_, AlTerminar fin, const ConVida* dueno, const OpcionesTextura& op) {
    const std::string ruta = normal(ruta_);
    _olvidar_adelanto(ruta);  // read again by the background load
    // The flag tells a request without an owner, whose callback is always called, from one whose
    // owner has died.
    std::pair<TestigoVida, bool> atadura{dueno ? dueno->vida() : TestigoVida{}, dueno != nullptr};
    if (_cache.count(ruta) || _fallidas.count(ruta)) {
        if (fin) {
            // The answer is known, yet fin is queued for the next atender() instead of being
            // called here.
            _inmediatos.push_back({ruta, std::move(fin), std::move(atadura)});
            _enganchar_arbol();
        }
        return;
    }
    // One load per path: a repeated request adds only its callback, and the options of the first
    // one are used.
    auto [it, nueva] = _pendientes.try_emplace(ruta);
    if (fin) it->second.avisos.emplace_back(std::move(fin), std::move(atadura));
    _enganchar_arbol();
    if (!nueva) return;
    it->second.op = op;
    auto comp = _compartido;
    {
        std::lock_guard<std::mutex> l(comp->mutex);
        ++comp->en_vuelo;
    }
    auto id = HilosTrabajo::global().agregar([comp, ruta] {
        std::optional<Imagen> im;
        if (auto b = Recursos::global().leer_bytes(ruta)) im = decodificar_imagen(*b, ruta);
        std::lock_guard<std::mutex> l(comp->mutex);
        comp->listas.emplace_back(ruta, std::move(im));
        --comp->en_vuelo;
    });
    it->second.tarea = id;
    std::lock_guard<std::mutex> l(comp->mutex);
    comp->tareas.push_back(id);
}

TexturaPtr Texturas::esperar(std::string_view ruta_, const OpcionesTextura& op) {
    const std::string ruta = normal(ruta_);
    if (auto it = _cache.find(ruta); it != _cache.end()) return it->second;
    auto it = _pendientes.find(ruta);
    if (it == _pendientes.end()) return cargar(ruta, op);
    // Once the task is over its picture is in listas, where atender() can find it.
    HilosTrabajo::global().esperar(it->second.tarea);
    // The huge limit takes everything that is ready, so other paths may be uploaded and their
    // callbacks run here too.
    while (_pendientes.count(ruta) && atender(1 << 20) > 0) {
    }
    return en_cache(ruta);
}

void Texturas::_avisar(const std::string& ruta, Pendiente& p, const TexturaPtr& t) {
    for (auto& [f, atadura] : p.avisos) {
        if (atadura.second && !vivo(atadura.first)) continue;
        if (f) f(ruta, t);
    }
}

int Texturas::atender(int max_subidas) {
    // Callbacks of paths that were already known.
    if (!_inmediatos.empty()) {
        // Moved out first because a callback may call pedir() and append to _inmediatos; such
        // additions wait for the next call. These callbacks are not counted in the result.
        auto lista = std::move(_inmediatos);
        _inmediatos.clear();
        for (auto& i : lista)
            if (!i.atadura.second || vivo(i.atadura.first)) i.fin(i.ruta, en_cache(i.ruta));
    }
    std::vector<std::pair<std::string, std::optional<Imagen>>> tomadas;
    {
        std::lock_guard<std::mutex> l(_compartido->mutex);
        // At least one picture is taken even when max_subidas is 0 or negative. The lock covers
        // only this step: callbacks may call pedir(), which locks the same mutex.
        const std::size_t n = std::min<std::size_t>(_compartido->listas.size(), static_cast<std::size_t>(std::max(1, max_subidas)));
        for (std::size_t i = 0; i < n; ++i) tomadas.push_back(std::move(_compartido->listas[i]));
        _compartido->listas.erase(_compartido->listas.begin(), _compartido->listas.begin() + static_cast<std::ptrdiff_t>(n));
    }
    int hechas = 0;
    for (auto& [ruta, im] : tomadas) {
        auto it = _pendientes.find(ruta);
        if (it == _pendientes.end()) continue;  // forgotten meanwhile
        // Taken out of the map before any callback runs, so a callback may request or forget paths
        // without disturbing p.
        Pendiente p = std::move(it->second);
        _pendientes.erase(it);
        TexturaPtr t = im ? Textura::desde_imagen(*im, p.op) : nullptr;
        // If the upload failed only for lack of a GL context, the path goes into neither map and a
        // later request tries again; its callbacks still get null now.
        if (t) _cache[ruta] = t;
        else if (!im || hay_contexto_gl()) _fallidas[ruta] = true;
        _avisar(ruta, p, t);
        ++hechas;
    }
    return hechas;
}

void Texturas::esperar_todas() {
    std::vector<HilosTrabajo::IdTarea> tareas;
    {
        std::lock_guard<std::mutex> l(_compartido->mutex);
        tareas.swap(_compartido->tareas);
    }
    // Waited for without the lock, which the tasks need in order to finish.
    for (auto id : tareas) HilosTrabajo::global().esperar(id);
    while (atender(1 << 20) > 0) {
    }
}

void Texturas::olvidar(std::string_view ruta_) {
    const std::string ruta = normal(ruta_);
    _cache.erase(ruta);
    _fallidas.erase(ruta);
    // Its callbacks go too and are never called. Textures already handed out live on through their
    // own pointers.
    _pendientes.erase(ruta);
    _olvidar_adelanto(ruta);
}

void Texturas::vaciar() {
    _cache.clear();
    _fallidas.clear();
    // Running decodes are not stopped; atender() discards their pictures when it finds no pending
    // entry for the path.
    _pendientes.clear();
    _inmediatos.clear();
    _adelantos.clear();
    std::lock_guard<std::mutex> l(_compartido->mutex);
    _compartido->leidos.clear();
}

void Texturas::_enganchar_arbol() {
    Arbol* a = Arbol::actual();
    // One hook per tree. Without a running tree nothing is hooked, and the owner of the loop has
    // to call atender() or one of the waiting functions.
    if (!a || _arbol.get() == a) return;
    _arbol = Ref<Arbol>(a);
    a->agregar_avance(
        [this](double, double) {
            atender();
            if (!_pendientes.empty() || !_inmediatos.empty()) return true;
            // Nothing left to do: clearing _arbol lets the next pedir() hook in again.
            _arbol.reiniciar();
            return false;
        },
        this, true);
}

TexturaPtr Texturas::desde_crudo(int ancho, int alto, int canales, const std::uint8_t* datos, std::size_t n,
                                 const OpcionesTextura& op) {
    auto im = Imagen::desde_crudo(ancho, alto, canales, datos, n);
    if (!im) {
        avisar(fmt("[textura] bytes crudos que no son %dx%d de %d canales", ancho, alto, canales));
        return nullptr;
    }
    return Textura::desde_imagen(*im, op);
}

TexturaPtr Texturas::brillo_radial(int lado) {
    lado = std::clamp(lado, 2, 2048);
    Imagen im = Imagen::llena(lado, lado, 255, 255, 255, 0);
    const float c = (static_cast<float>(lado) - 1) / 2;
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            // c + 0.5 is half the side, so distances are in radii: with lado 4 the first column is
            // at -0.75.
            float dx = (static_cast<float>(x) - c) / (c + 0.5f), dy = (static_cast<float>(y) - c) / (c + 0.5f);
            // Without the limit the squared falloff would rise again beyond the circle and light
            // up the corners.
            float d2 = std::min(1.0f, dx * dx + dy * dy);
            // Halfway out, d2 = 0.25 gives 0.5625, stored as 143.
            float a = (1 - d2) * (1 - d2);
            im.pixel(x, y)[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    return Textura::desde_imagen(im);
}

}  // namespace motor
