/*
 * Edits and samples keyframe clips, and keeps named sets of them. Sampling goes from muestrear
 * through tiempo_en_clip to a binary search over the keys, which relies on insertar_clave and
 * poner_claves leaving each track sorted by time. A bad track or key index makes an edit do
 * nothing and a read give -1, zero or a default. The library holds its clips in a vector beside an
 * index from name to place, so a change to that vector must bring the index along.
 */
#include "motor/animacion/animacion.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace motor {

// The view points into `ruta`, so it must not be kept once the path changes or the track goes
// away. "Esqueleto:Hips" gives "Esqueleto".
std::string_view PistaAnimacion::nodo() const {
    std::string_view r = ruta;
    std::size_t p = r.find(':');
    return p == std::string_view::npos ? r : r.substr(0, p);
}

std::string_view PistaAnimacion::objetivo() const {
    std::string_view r = ruta;
    std::size_t p = r.find(':');
    return p == std::string_view::npos ? std::string_view() : r.substr(p + 1);
}

int Animacion::agregar_pista(TipoPista tipo, std::string ruta, Interpolacion interp) {
    PistaAnimacion p;
    p.tipo = tipo;
    p.ruta = std::move(ruta);
    p.interpolacion = interp;
    _pistas.push_back(std::move(p));
    return num_pistas() - 1;
}

// Later tracks move down by one, so track numbers held by callers are stale after this.
void Animacion::quitar_pista(int i) {
    if (_pista_valida(i)) _pistas.erase(_pistas.begin() + i);
}

int Animacion::buscar_pista(std::string_view ruta, TipoPista tipo) const {
    for (int i = 0; i < num_pistas(); ++i)
        if (_pistas[i].tipo == tipo && _pistas[i].ruta == ruta) return i;
    return -1;
}

// The first match wins: with "A:Hips" and "B:Hips" in the clip, "Hips" gives whichever was added
// first. An empty target finds a track whose path has no ':'.
int Animacion::buscar_pista_objetivo(std::string_view objetivo, TipoPista tipo) const {
    for (int i = 0; i < num_pistas(); ++i)
        if (_pistas[i].tipo == tipo && _pistas[i].objetivo() == objetivo) return i;
    return -1;
}

void Animacion::poner_ruta(int pista, std::string ruta) {
    if (_pista_valida(pista)) _pistas[pista].ruta = std::move(ruta);
}

int Animacion::num_claves(int pista) const {
    return _pista_valida(pista) ? static_cast<int>(_pistas[pista].claves.size()) : 0;
}

ClaveAnimacion Animacion::clave(int pista, int i) const {
    if (!_pista_valida(pista) || i < 0 || i >= num_claves(pista)) return {};
    return _pistas[pista].claves[static_cast<std::size_t>(i)];
}

int Animacion::insertar_clave(int pista, float tiempo, glm::vec4 valor) {
    if (!_pista_valida(pista)) return -1;
    auto& c = _pistas[pista].claves;
    // First key not earlier than `tiempo`. With keys at 0, 1 and 2, a new one at 1.5 lands before
    // the key at 2 and gets index 2. Only an exactly equal time replaces a key.
    auto it =
        std::lower_bound(c.begin(), c.end(), tiempo, [](const ClaveAnimacion& k, float t) { return k.tiempo < t; });
    if (it != c.end() && it->tiempo == tiempo) {
        it->valor = valor;
    } else {
        it = c.insert(it, ClaveAnimacion{tiempo, valor});
    }
    return static_cast<int>(it - c.begin());
}

void Animacion::poner_valor_clave(int pista, int i, glm::vec4 valor) {
    if (_pista_valida(pista) && i >= 0 && i < num_claves(pista))
        _pistas[pista].claves[static_cast<std::size_t>(i)].valor = valor;
}

void Animacion::quitar_clave(int pista, int i) {
    if (_pista_valida(pista) && i >= 0 && i < num_claves(pista))
        _pistas[pista].claves.erase(_pistas[pista].claves.begin() + i);
}

void Animacion::poner_claves(int pista, std::vector<ClaveAnimacion> claves) {
    if (!_pista_valida(pista)) return;
    // Unlike insertar_clave, keys with equal times all stay, in the order given; two of them in
    // mid-track make a jump in the sampled value.
    std::stable_sort(claves.begin(), claves.end(),
                     [](const ClaveAnimacion& a, const ClaveAnimacion& b) { return a.tiempo < b.tiempo; });
    _pistas[pista].claves = std::move(claves);
}

float Animacion::tiempo_en_clip(float t) const {
    if (_duracion <= 0.0f) return 0.0f;
    if (_bucle) {
        // fmod keeps the sign of `t`, hence the shift: in a 2 s clip, 5 gives 1 and -0.5 gives
        // 1.5. Exactly 2 wraps to 0.
        float r = std::fmod(t, _duracion);
        return r < 0.0f ? r + _duracion : r;
    }
    return std::clamp(t, 0.0f, _duracion);
}

glm::vec4 Animacion::muestrear(int pista, float t) const {
    if (!_pista_valida(pista)) return glm::vec4(0.0f);
    const auto& p = _pistas[pista];
    const auto& c = p.claves;
    // A rotation track without keys gives the identity quaternion, since a zero one is no
    // rotation.
    if (c.empty()) return p.tipo == TipoPista::ROTACION ? glm::vec4(0, 0, 0, 1) : glm::vec4(0.0f);
    t = tiempo_en_clip(t);
    // Outside the keys the nearest end value holds; a loop does not blend its last key into its
    // first. Past these two checks a key lies on either side of `t`, so both `it` and `it - 1` can
    // be read.
    if (t <= c.front().tiempo) return c.front().valor;
    if (t >= c.back().tiempo) return c.back().valor;
    auto it = std::upper_bound(c.begin(), c.end(), t, [](float x, const ClaveAnimacion& k) { return x < k.tiempo; });
    const ClaveAnimacion& b = *it;
    const ClaveAnimacion& a = *(it - 1);
    if (p.interpolacion == Interpolacion::PASO) return a.valor;
    float span = b.tiempo - a.tiempo;
    // With keys at 1 and 3, t = 1.5 gives f = 0.25.
    float f = span > 0.0f ? (t - a.tiempo) / span : 0.0f;
    if (p.tipo == TipoPista::ROTACION) {
        glm::quat qa = a_cuaternion(a.valor), qb = a_cuaternion(b.valor);
        // q and -q are the same rotation; taking the one on the side of `qa` blends along the
        // shorter arc.
        if (glm::dot(qa, qb) < 0.0f) qb = -qb;
        glm::quat q = glm::normalize(glm::slerp(qa, qb, f));
        return {q.x, q.y, q.z, q.w};
    }
    return glm::mix(a.valor, b.valor, f);
}

// Stored values come back raw at the ends and in step tracks, so the length is evened out here. A
// missing track samples as all zeros and ends up as the identity.
glm::quat Animacion::muestrear_rotacion(int pista, float t) const {
    glm::quat q = a_cuaternion(muestrear(pista, t));
    float l = glm::length(q);
    return l > 0.0f ? q / l : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// ---------------------------------------------------------------- BibliotecaAnimacion

int BibliotecaAnimacion::_indice(std::string_view nombre) const {
    auto it = _por_nombre.find(nombre);
    return it == _por_nombre.end() ? -1 : it->second;
}

// Needed after an erase or a rename, as places after an erased clip shift down by one.
void BibliotecaAnimacion::_reindexar() {
    _por_nombre.clear();
    for (std::size_t i = 0; i < _clips.size(); ++i) _por_nombre.emplace(_clips[i].first, static_cast<int>(i));
}

AnimacionPtr BibliotecaAnimacion::obtener(std::string_view nombre) const {
    int i = _indice(nombre);
    return i < 0 ? nullptr : _clips[static_cast<std::size_t>(i)].second;
}

void BibliotecaAnimacion::agregar(std::string nombre, AnimacionPtr clip) {
    if (!clip) return;
    int i = _indice(nombre);
    if (i >= 0) {
        // A replaced clip keeps its place in the order.
        _clips[static_cast<std::size_t>(i)].second = std::move(clip);
        return;
    }
    // The index copies the name before the next line moves it away, and the size read here is the
    // place the clip is about to take.
    _por_nombre.emplace(nombre, static_cast<int>(_clips.size()));
    _clips.emplace_back(std::move(nombre), std::move(clip));
}

bool BibliotecaAnimacion::quitar(std::string_view nombre) {
    int i = _indice(nombre);
    if (i < 0) return false;
    _clips.erase(_clips.begin() + i);
    _reindexar();
    return true;
}

bool BibliotecaAnimacion::renombrar(std::string_view de, std::string nuevo) {
    int i = _indice(de);
    // Renaming a clip to its own name succeeds; taking the name of another clip is refused, which
    // keeps names unique.
    if (i < 0 || (nuevo != de && tiene(nuevo))) return false;
    _clips[static_cast<std::size_t>(i)].first = std::move(nuevo);
    _reindexar();
    return true;
}

std::vector<std::string> BibliotecaAnimacion::nombres() const {
    std::vector<std::string> n;
    for (auto& [k, v] : _clips) n.push_back(k);
    return n;
}

int BibliotecaAnimacion::fusionar(const BibliotecaAnimacion& otra) {
    int n = 0;
    for (auto& [k, v] : otra._clips)
        if (!tiene(k)) {
            _por_nombre.emplace(k, static_cast<int>(_clips.size()));
            _clips.emplace_back(k, v);
            ++n;
        }
    return n;
}

std::shared_ptr<BibliotecaAnimacion> BibliotecaAnimacion::copia_profunda() const {
    auto b = std::make_shared<BibliotecaAnimacion>();
    std::unordered_map<const Animacion*, AnimacionPtr> hechas;
    for (auto& [k, v] : _clips) {
        // Keyed by the source clip, so a second name for the same clip finds the copy already
        // made.
        auto& c = hechas[v.get()];
        if (!c) c = v->copia();
        b->_clips.emplace_back(k, c);
    }
    // The clips were copied in the same order, so the places in the index hold for the copy too.
    b->_por_nombre = _por_nombre;
    return b;
}

}  // namespace motor
