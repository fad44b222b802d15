// ImagenesGuia: the game guide's pictures. A picture is named by its folder
// and name: "u" interface icons and "p" power icons are looked up locally
// and never fetched; "i" item portraits are local when the item has one;
// every other folder (monsters, NPCs, maps, wing views, class portraits,
// sets) is fetched from the game server's img/guia/<folder>/<name>.webp.
//
// The cache is the run's: a picture is fetched at most once whatever the
// outcome, and a failure (no transfer, a status other than 200, a body that
// is not WebP, 12 s without the whole answer) is kept as nothing and never
// asked again. At most 3 downloads are in flight; the rest wait in this
// loader's queue, first in, first out. The names in the address are
// percent-encoded. The downloads go on their own channels, outside the
// request queue; bombear() delivers finished ones on the main thread and
// llego runs after each one that arrived.
// Main thread only.
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace motor {
class CanalHttp;
class Textura;
}  // namespace motor

namespace velmora {

class ImagenesGuia {
public:
    using TexturaPtr = std::shared_ptr<motor::Textura>;
    static constexpr std::size_t MAX_EN_VUELO = 3;
    static constexpr double LIMITE_S = 12.0;
    static constexpr const char* VERSION = "20261010";

    ImagenesGuia();
    ~ImagenesGuia();
    ImagenesGuia(const ImagenesGuia&) = delete;
    ImagenesGuia& operator=(const ImagenesGuia&) = delete;

    // The picture of a folder and name: what the cache holds (null for a known
    // failure), else a local lookup or a download asked (null for now).
    TexturaPtr imagen(const std::string& carpeta, const std::string& nombre);
    // Delivers finished downloads; true when one arrived.
    bool bombear();

    // The server's base address ("http://host/"); by default Cfg's. Empty:
    // there is no server, and what is not local is nothing, asked of no one.
    std::function<std::string()> base;
    // A picture arrived (the panel redraws).
    std::function<void()> llego;
    // The whole answer's time limit (tests shorten it).
    double limite_s = LIMITE_S;

    std::size_t en_vuelo() const { return _en_vuelo.size(); }
    std::size_t en_cola() const { return _cola.size(); }
    // "img/guia/<folder>/<name>.webp?f=…" under the base, the names percent-encoded.
    static std::string direccion(std::string_view base, std::string_view carpeta, std::string_view nombre);
    // Whether the run's cache holds the key ("<folder>/<name>"), and what.
    static bool en_cache(const std::string& clave);
    // Forgets the run's cache (tests).
    static void olvidar();

private:
    TexturaPtr _local(const std::string& carpeta, const std::string& nombre, bool& resuelta);
    void _bajar_siguiente();
    void _terminada(std::size_t canal, const std::string& clave, int resultado, long estado, const std::string& cuerpo);

    std::array<std::unique_ptr<motor::CanalHttp>, MAX_EN_VUELO> _canales;
    std::array<std::string, MAX_EN_VUELO> _clave_canal;
    std::set<std::string> _en_vuelo;
    std::deque<std::string> _cola;
};

}  // namespace velmora
