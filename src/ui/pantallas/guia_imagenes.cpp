/*
 * Finds the guide's pictures by folder and name, first in a cache shared by every loader, then
 * among local icons, and last by download. imagen never waits: it queues the key and returns null,
 * _bajar_siguiente gives queued keys to free channels, and bombear must be called regularly for
 * the answers to reach _terminada. That stores the result, calls llego and starts the next
 * download, so a caller simply asks again on its next redraw.
 */
#include "ui/pantallas/guia_imagenes.h"

#include <algorithm>
#include <map>

#include "core/cfg.h"
#include "motor/base/log.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/canal_http.h"
#include "motor/plataforma/imagen.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"

namespace velmora {

namespace {

// The run's pictures: key → texture, or null for a known failure.
std::map<std::string, ImagenesGuia::TexturaPtr, std::less<>>& cache() {
    static std::map<std::string, ImagenesGuia::TexturaPtr, std::less<>> c;
    return c;
}

// Works byte by byte; the unsigned cast keeps bytes above 127 from turning into negative indices.
// "ñ" in UTF-8 becomes "%C3%B1", and a "/" becomes "%2F", so a name stays one path segment.
std::string codificar(std::string_view s) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string r;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        const bool libre = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                           u == '_' || u == '.' || u == '~';
        if (libre) {
            r += c;
        } else {
            r += '%';
            r += HEX[u >> 4];
            r += HEX[u & 15];
        }
    }
    return r;
}

}  // namespace

ImagenesGuia::ImagenesGuia() {
    base = [] {
        const Cfg* c = Cfg::uno();
        return c ? c->servidor : std::string();
    };
}

// Defined here because the header only declares CanalHttp, and destroying the channels needs the
// whole type.
ImagenesGuia::~ImagenesGuia() = default;

void ImagenesGuia::olvidar() { cache().clear(); }

bool ImagenesGuia::en_cache(const std::string& clave) { return cache().count(clave) > 0; }

std::string ImagenesGuia::direccion(std::string_view b, std::string_view carpeta, std::string_view nombre) {
    return Cfg::unir_url(b, "img/guia/" + codificar(carpeta) + "/" + codificar(nombre) + ".webp?f=" + VERSION);
}

ImagenesGuia::TexturaPtr ImagenesGuia::_local(const std::string& carpeta, const std::string& nombre, bool& resuelta) {
    resuelta = true;
    if (carpeta == "u") return Iconos3D::textura(nombre);
    if (carpeta == "p") return Iconos3D::de_poder(nombre);
    if (carpeta == "i") {
        // A substitute portrait does not count as found, so the item's picture is then sought on
        // the server.
        const auto [t, suplente] = Iconos::textura_objeto(nombre, "", true);
        if (t && !suplente) return t;
    }
    resuelta = false;
    return nullptr;
}

ImagenesGuia::TexturaPtr ImagenesGuia::imagen(const std::string& carpeta, const std::string& nombre) {
    const std::string clave = carpeta + "/" + nombre;
    // A null found here is also an answer: a known failure, not asked again.
    if (auto it = cache().find(clave); it != cache().end()) return it->second;
    bool resuelta = false;
    TexturaPtr t = _local(carpeta, nombre, resuelta);
    if (resuelta || carpeta == "u" || carpeta == "p") {
        cache()[clave] = t;
        return t;
    }
    // Redraws ask for the same key again and again; this keeps it from being queued twice.
    if (_en_vuelo.count(clave) || std::find(_cola.begin(), _cola.end(), clave) != _cola.end()) return nullptr;
    // No server (offline): the guide draws its frame alone, and nothing is kept,
    // so a later run with a server still fetches it.
    if (!base || base().empty()) return nullptr;
    _cola.push_back(clave);
    _bajar_siguiente();
    return nullptr;
}

void ImagenesGuia::_bajar_siguiente() {
    while (_en_vuelo.size() < MAX_EN_VUELO && !_cola.empty()) {
        std::size_t i = 0;
        while (i < MAX_EN_VUELO && _canales[i] && _canales[i]->ocupado()) i++;
        if (i == MAX_EN_VUELO) return;
        if (!_canales[i]) _canales[i] = std::make_unique<motor::CanalHttp>();
        const std::string clave = _cola.front();
        _cola.pop_front();
        // Splits at the first "/", so a folder must not contain one, though a name may.
        const std::size_t barra = clave.find('/');
        motor::PeticionHttp p;
        p.url = direccion(base ? base() : std::string(), clave.substr(0, barra), clave.substr(barra + 1));
        p.limite = limite_s;
        _en_vuelo.insert(clave);
        _clave_canal[i] = clave;
        const bool salio = _canales[i]->pedir(std::move(p), [this, i, clave](const motor::RespuestaHttp& r) {
            _terminada(i, clave, r.resultado, r.estado, r.cuerpo);
        });
        // A refused request counts as a failure for the rest of the run, and the loop goes on to
        // the next key.
        if (!salio) {
            motor::imprimir("[guia] no se pudo pedir la imagen " + clave);
            _en_vuelo.erase(clave);
            cache()[clave] = nullptr;
        }
    }
}

void ImagenesGuia::_terminada(std::size_t canal, const std::string& clave, int resultado, long estado,
                              const std::string& cuerpo) {
    _en_vuelo.erase(clave);
    _clave_canal[canal].clear();
    TexturaPtr t;
    const auto* datos = reinterpret_cast<const std::uint8_t*>(cuerpo.data());
    if (resultado == 0 && estado == 200 &&
        motor::detectar_formato_imagen(datos, cuerpo.size()) == motor::FormatoImagen::WEBP) {
        if (auto im = motor::decodificar_imagen(datos, cuerpo.size(), clave)) t = motor::Textura::desde_imagen(*im);
    }
    if (!t) motor::imprimir("[guia] sin imagen " + clave + " (estado " + std::to_string(estado) + ")");
    // Stored before llego runs, so a redraw from it already finds the result. llego runs after
    // failures too.
    cache()[clave] = t;
    if (llego) llego();
    _bajar_siguiente();
}

bool ImagenesGuia::bombear() {
    bool alguna = false;
    for (auto& c : _canales)
        if (c && c->bombear()) alguna = true;
    return alguna;
}

}  // namespace velmora
