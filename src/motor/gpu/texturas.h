// Texturas: textures made from image resources by path ("ui_iconos/base_boton.png",
// PNG, JPEG or WebP), kept in a cache by path, loaded at once (cargar) or in
// the background (pedir): a worker thread reads and decodes the file, the
// upload to the GPU happens on the main thread in atender(), which the
// running tree calls every frame while loads are pending (a few uploads a
// frame, so a burst of icons does not hold one frame). A path that failed is
// remembered as failed (one log line) until olvidar() or vaciar().
// A picture may also be read ahead (adelantar): a worker reads its file and
// only its bytes are kept, as compressed as in the file; the first cargar()
// of the path decodes those bytes instead of reading the file, so pictures
// that may be wanted cost their file's size, not their pixels, until used.
// Also: textures from raw RGB8 / RGBA8 bytes and a generated radial glow.
// Main thread only, except the workers' own reading and decoding.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "motor/gpu/textura.h"
#include "motor/base/vida.h"

namespace motor {

class Arbol;

class Texturas : public ConVida {
public:
    using AlTerminar = std::function<void(const std::string& ruta, const TexturaPtr& t)>;  // t null: failed
    enum class Estado { DESCONOCIDA, PENDIENTE, LISTA, FALLIDA };

    Texturas();
    ~Texturas() override;
    static Texturas& global();

    // Loaded now (or from the cache); nullptr with a log line when missing or not an image.
    TexturaPtr cargar(std::string_view ruta, const OpcionesTextura& op = {});
    // The cached texture, nullptr when not loaded (yet).
    TexturaPtr en_cache(std::string_view ruta) const;
    // Background load; `fin` (bound to `dueno` when given) is called from atender() on
    // the main thread, at once when the texture is already cached or known to fail.
    void pedir(std::string_view ruta, AlTerminar fin = {}, const ConVida* dueno = nullptr,
               const OpcionesTextura& op = {});
    Estado estado(std::string_view ruta) const;
    // Background read of the file only (see above); nothing when the path is
    // cached, failed, pending or read ahead already. A path read ahead is
    // DESCONOCIDA to estado() until loaded.
    void adelantar(std::string_view ruta);
    bool adelantada(std::string_view ruta) const { return _adelantos.count(std::string(ruta)) > 0; }
    bool cargando() const { return !_pendientes.empty(); }
    // Uploads up to `max_subidas` finished decodes and calls their callbacks; gives how many.
    int atender(int max_subidas = 8);
    // The texture of a path: cached, or its pending background load waited for
    // and uploaded now, or loaded now. nullptr when it cannot be loaded.
    TexturaPtr esperar(std::string_view ruta, const OpcionesTextura& op = {});
    // Blocks until every decode asked so far has finished, then uploads all (tests, loading screens).
    void esperar_todas();
    void olvidar(std::string_view ruta);
    void vaciar();
    std::size_t en_memoria() const { return _cache.size(); }

    // From raw rows of 3 (RGB8) or 4 (RGBA8) bytes a pixel; nothing when the size does not match.
    static TexturaPtr desde_crudo(int ancho, int alto, int canales, const std::uint8_t* datos, std::size_t n,
                                  const OpcionesTextura& op = {});
    // A white square whose alpha falls from 1 at the centre to 0 at the edge
    // of the inscribed circle (smooth, (1 − d²)² ); tint it to colour a glow.
    static TexturaPtr brillo_radial(int lado = 128);

private:
    struct Compartido;
    struct Pendiente {
        OpcionesTextura op;
        std::uint64_t tarea = 0;
        std::vector<std::pair<AlTerminar, std::pair<TestigoVida, bool>>> avisos;
    };
    void _enganchar_arbol();
    void _avisar(const std::string& ruta, Pendiente& p, const TexturaPtr& t);
    // The bytes read ahead for a path (waiting for the read; none when unreadable),
    // and the path no longer read ahead.
    std::vector<std::uint8_t> _tomar_adelanto(const std::string& ruta);
    void _olvidar_adelanto(const std::string& ruta);

    std::shared_ptr<Compartido> _compartido;
    std::unordered_map<std::string, TexturaPtr> _cache;
    std::unordered_map<std::string, bool> _fallidas;
    std::unordered_map<std::string, Pendiente> _pendientes;
    std::unordered_map<std::string, std::uint64_t> _adelantos;  // path → its read's task
    struct Inmediato {
        std::string ruta;
        AlTerminar fin;
        std::pair<TestigoVida, bool> atadura;
    };
    std::vector<Inmediato> _inmediatos;
    Ref<Arbol> _arbol;
};

}  // namespace motor
