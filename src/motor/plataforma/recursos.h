// Recursos: the game's resources, loaded by path ("models/heroe.glb",
// "datos/textos.json": plain relative paths).
//
// The resource root is $VELMORA_RES when set, else the folder the build names
// (VELMORA_RES_DIR), else the folder "res" beside the program. Resource packs
// (zip archives, whatever their extension, such as the patch packs
// "parche-<version>.pck") are mounted over the root: a file of a pack replaces
// the file of the same path beneath it, and of two packs the one mounted last
// wins. Unmounting a pack brings back what lay beneath.
//
// A missing or empty root is told in one error line naming the folder looked
// in; the files then missing are not listed one by one.
//
// A path never leaves the root or a pack: absolute paths and "." or ".."
// components are refused with a log line, and symbolic links under the root
// are not followed.
//
// Reads may be made from any thread (the file layer locks itself); the cache
// holds its own lock. Mounting and unmounting belong to the main thread and
// empty the cache, since they change what a path gives.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace motor {

class Recursos {
public:
    using Bytes = std::vector<std::uint8_t>;
    using BytesCompartidos = std::shared_ptr<const Bytes>;

    // The instance of the run, started on the default root the first time.
    static Recursos& global();
    static std::string raiz_por_defecto();
    ~Recursos();
    Recursos(const Recursos&) = delete;
    Recursos& operator=(const Recursos&) = delete;

    // Restarts on another root ("" gives the default one): every pack is
    // unmounted and the cache emptied. False when the root cannot be mounted
    // (then no resource exists).
    bool usar_raiz(std::string raiz);
    const std::string& raiz() const { return _raiz; }

    // Whether the path names a file or folder; loads nothing, logs nothing.
    bool existe(std::string_view ruta) const;
    bool es_carpeta(std::string_view ruta) const;
    // Size in bytes of a file, without reading it.
    std::optional<std::int64_t> tamano(std::string_view ruta) const;
    // The bytes of a file; nothing (and a warning "[recursos] falta ...") when missing.
    std::optional<Bytes> leer_bytes(std::string_view ruta) const;
    std::optional<std::string> leer_texto(std::string_view ruta) const;
    // Cached load: the same shared bytes for the same path until the cache is
    // emptied; nullptr when missing.
    BytesCompartidos cargar(std::string_view ruta);
    void vaciar_cache();
    // Whether the cache holds the bytes of a path.
    bool en_cache(std::string_view ruta) const;
    // Names in a folder, merged over the root and every pack, sorted.
    std::vector<std::string> listar(std::string_view carpeta = "") const;
    // The real folder or pack that supplies a path ("" when none).
    std::string origen(std::string_view ruta) const;

    // Mounts a pack (a real file path) over everything mounted so far.
    bool montar_paquete(const std::string& archivo);
    bool desmontar_paquete(const std::string& archivo);
    // Packs mounted, in mounting order.
    const std::vector<std::string>& paquetes() const { return _paquetes; }

private:
    Recursos();
    static std::optional<std::string> _normalizar(std::string_view ruta, bool avisar_si_mala);

    std::string _raiz;
    bool _raiz_montada = false;
    bool _sin_recursos = false;  // the folder is missing or empty (said once, at mounting)
    std::vector<std::string> _paquetes;
    mutable std::mutex _mutex_cache;
    std::unordered_map<std::string, BytesCompartidos> _cache;
};

}  // namespace motor
