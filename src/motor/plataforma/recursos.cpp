/*
 * Keeps the resource root and the packs in PhysicsFS's search path and answers lookups by resource
 * path through it. Each such lookup first goes through _normalizar, so PhysicsFS and the cache see
 * only the normalised form, in which an empty string stands for the top folder. cargar is the one
 * reader that fills the cache, while leer_bytes goes to the file layer on each call. _paquetes
 * mirrors the mounted packs, oldest first, and a successful change of mounts empties the cache
 * along with it.
 */
#include "motor/plataforma/recursos.h"

#include <physfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "motor/base/log.h"
#include "motor/base/ruta_relativa.h"

namespace motor {
namespace {

const char* error_physfs() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// Gives the absolute path with links resolved, so that one pack reached by two spellings compares
// equal in _paquetes. A path that realpath cannot resolve, such as a missing one, comes back as
// given, and the mount that follows reports the failure.
std::string resolver(const std::string& ruta) {
    char buf[PATH_MAX];
    if (!::realpath(ruta.c_str(), buf)) return ruta;
    return buf;
}

// Called only when VELMORA_RES_DIR is not defined, hence the attribute. readlink writes no
// terminator, so the string is built from the returned length: "/opt/juego/velmora" gives
// "/opt/juego".
[[maybe_unused]] std::string carpeta_del_programa() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string ruta(buf, static_cast<std::size_t>(n));
    std::size_t p = ruta.rfind('/');
    return p == std::string::npos ? "." : ruta.substr(0, p);
}

}  // namespace

// The language builds a local static once even when several threads make the first call. That call
// also mounts the default root, and the destructor shuts PhysicsFS down at exit.
Recursos& Recursos::global() {
    static Recursos instancia;
    return instancia;
}

std::string Recursos::raiz_por_defecto() {
    // A variable that is set but empty counts as unset.
    if (const char* r = std::getenv("VELMORA_RES"); r && *r) return r;
#ifdef VELMORA_RES_DIR
    return VELMORA_RES_DIR;
#else
    return carpeta_del_programa() + "/res";
#endif
}

Recursos::Recursos() {
    if (!PHYSFS_isInit() && !PHYSFS_init(nullptr)) {
        error(std::string("[recursos] no arranca la capa de archivos: ") + error_physfs());
        // The object still exists without the file layer; usar_raiz and montar_paquete test
        // PHYSFS_isInit and return false.
        return;
    }
    PHYSFS_permitSymbolicLinks(0);
    usar_raiz("");
}

Recursos::~Recursos() {
    if (PHYSFS_isInit()) PHYSFS_deinit();
}

bool Recursos::usar_raiz(std::string raiz) {
    if (!PHYSFS_isInit()) return false;
    for (auto it = _paquetes.rbegin(); it != _paquetes.rend(); ++it) PHYSFS_unmount(it->c_str());
    _paquetes.clear();
    if (_raiz_montada) PHYSFS_unmount(_raiz.c_str());
    _raiz_montada = false;
    vaciar_cache();
    _raiz = resolver(raiz.empty() ? raiz_por_defecto() : raiz);
    // Cleared before the mount so that a good root after a bad one brings back the "falta"
    // warnings of leer_bytes.
    _sin_recursos = false;
    // The last argument appends the root at the end of the search path, while montar_paquete
    // passes 0 to go in front. PhysicsFS takes the first match, so this pair of values is what
    // lets a pack replace a file of the root.
    if (!PHYSFS_mount(_raiz.c_str(), nullptr, 1)) {
        // One line naming the folder, not one per file the game then misses.
        error("[recursos] no hay carpeta de recursos en " + _raiz + " (" + error_physfs() +
              "); la variable VELMORA_RES puede nombrar otra");
        _sin_recursos = true;
        return false;
    }
    _raiz_montada = true;
    char** hay = PHYSFS_enumerateFiles("/");
    bool vacia = !hay || !hay[0];
    PHYSFS_freeList(hay);
    if (vacia) {
        error("[recursos] la carpeta de recursos " + _raiz + " está vacía; la variable VELMORA_RES puede nombrar otra");
        // An empty root stays mounted and the call still returns true; the flag only quiets the
        // warnings for single files.
        _sin_recursos = true;
    }
    return true;
}

std::optional<std::string> Recursos::_normalizar(std::string_view ruta, bool avisar_si_mala) {
    auto n = RutaRelativa::normalizar(ruta);
    if (!n && avisar_si_mala)
        avisar(fmt("[recursos] ruta rechazada: \"%.*s\"", static_cast<int>(ruta.size()), ruta.data()));
    return n;
}

bool Recursos::existe(std::string_view ruta) const {
    auto n = _normalizar(ruta, true);
    return n && PHYSFS_exists(n->empty() ? "/" : n->c_str());
}

bool Recursos::es_carpeta(std::string_view ruta) const {
    auto n = _normalizar(ruta, true);
    PHYSFS_Stat st;
    return n && PHYSFS_stat(n->empty() ? "/" : n->c_str(), &st) && st.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

std::optional<std::int64_t> Recursos::tamano(std::string_view ruta) const {
    auto n = _normalizar(ruta, true);
    PHYSFS_Stat st;
    // Folders, the top folder included, have no size here.
    if (!n || n->empty() || !PHYSFS_stat(n->c_str(), &st) || st.filetype != PHYSFS_FILETYPE_REGULAR) return std::nullopt;
    return static_cast<std::int64_t>(st.filesize);
}

std::optional<Recursos::Bytes> Recursos::leer_bytes(std::string_view ruta) const {
    auto n = _normalizar(ruta, true);
    if (!n) return std::nullopt;
    // The empty path names the top folder, which cannot be read as a file, so it takes the same
    // way out as a missing one.
    PHYSFS_File* f = n->empty() ? nullptr : PHYSFS_openRead(n->c_str());
    if (!f) {
        // Silent only while the root is missing or empty and no pack is mounted, since the
        // mounting error has already told it. With a pack mounted, a missing file is news again.
        if (!_sin_recursos || !_paquetes.empty()) avisar("[recursos] falta " + *n);
        return std::nullopt;
    }
    Bytes datos;
    PHYSFS_sint64 largo = PHYSFS_fileLength(f);
    // The length a pack declares is only a hint: a damaged or hostile entry may
    // claim gigabytes, so no more than a few megabytes are set aside up front.
    constexpr PHYSFS_sint64 RESERVA_MAXIMA = 16 << 20;
    if (largo > 0) datos.reserve(static_cast<std::size_t>(std::min(largo, RESERVA_MAXIMA)));
    std::uint8_t buf[65536];
    // Reads until a call gives 0, so the result follows the bytes really read and not the declared
    // length. A file of 150000 bytes comes as 65536, 65536 and 18928.
    for (;;) {
        PHYSFS_sint64 leidos = PHYSFS_readBytes(f, buf, sizeof buf);
        if (leidos < 0) {
            avisar("[recursos] error al leer " + *n + ": " + error_physfs());
            PHYSFS_close(f);
            return std::nullopt;
        }
        if (leidos == 0) break;
        datos.insert(datos.end(), buf, buf + leidos);
    }
    PHYSFS_close(f);
    return datos;
}

std::optional<std::string> Recursos::leer_texto(std::string_view ruta) const {
    auto b = leer_bytes(ruta);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

Recursos::BytesCompartidos Recursos::cargar(std::string_view ruta) {
    auto n = _normalizar(ruta, true);
    if (!n) return nullptr;
    {
        std::lock_guard<std::mutex> l(_mutex_cache);
        auto it = _cache.find(*n);
        if (it != _cache.end()) return it->second;
    }
    // The lock is not held while reading, so a slow file does not block other threads' cache hits.
    // A failure is not cached: the next call tries the disk and warns again. Bytes already handed
    // out stay alive after vaciar_cache through their shared pointer.
    auto b = leer_bytes(*n);
    if (!b) return nullptr;
    auto compartidos = std::make_shared<const Bytes>(std::move(*b));
    std::lock_guard<std::mutex> l(_mutex_cache);
    auto [it, nuevo] = _cache.emplace(*n, compartidos);  // a racing load keeps the first copy
    return it->second;
}

bool Recursos::en_cache(std::string_view ruta) const {
    auto n = _normalizar(ruta, true);
    if (!n) return false;
    std::lock_guard<std::mutex> l(_mutex_cache);
    return _cache.count(*n) > 0;
}

void Recursos::vaciar_cache() {
    std::lock_guard<std::mutex> l(_mutex_cache);
    _cache.clear();
}

std::vector<std::string> Recursos::listar(std::string_view carpeta) const {
    std::vector<std::string> nombres;
    auto n = _normalizar(carpeta, true);
    if (!n) return nombres;
    char** lista = PHYSFS_enumerateFiles(n->empty() ? "/" : n->c_str());
    if (!lista) return nombres;
    for (char** p = lista; *p; ++p) nombres.emplace_back(*p);
    PHYSFS_freeList(lista);
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(nombres.begin(), nombres.end());
    nombres.erase(std::unique(nombres.begin(), nombres.end()), nombres.end());
    return nombres;
}

std::string Recursos::origen(std::string_view ruta) const {
    auto n = _normalizar(ruta, true);
    if (!n || n->empty()) return {};
    const char* d = PHYSFS_getRealDir(n->c_str());
    return d ? d : "";
}

bool Recursos::montar_paquete(const std::string& archivo) {
    if (!PHYSFS_isInit()) return false;
    std::string real = resolver(archivo);
    // PhysicsFS leaves an archive that is already mounted in its old place, so it must be
    // unmounted before it can move.
    if (std::find(_paquetes.begin(), _paquetes.end(), real) != _paquetes.end()) {
        // Mounted again: it moves to the top.
        PHYSFS_unmount(real.c_str());
        _paquetes.erase(std::find(_paquetes.begin(), _paquetes.end(), real));
    }
    if (!PHYSFS_mount(real.c_str(), nullptr, 0)) {
        avisar("[recursos] no se pudo montar el paquete " + archivo + ": " + error_physfs());
        return false;
    }
    _paquetes.push_back(real);
    vaciar_cache();
    return true;
}

bool Recursos::desmontar_paquete(const std::string& archivo) {
    auto it = std::find(_paquetes.begin(), _paquetes.end(), archivo);
    // The name as given is tried first, because a pack whose file was deleted since mounting no
    // longer resolves to the path stored in the list.
    if (it == _paquetes.end()) it = std::find(_paquetes.begin(), _paquetes.end(), resolver(archivo));
    if (it == _paquetes.end()) {
        avisar("[recursos] el paquete no estaba montado: " + archivo);
        return false;
    }
    // PhysicsFS refuses to unmount an archive with files still open; the pack then stays in the
    // list, as it is still mounted.
    if (!PHYSFS_unmount(it->c_str())) {
        avisar("[recursos] no se pudo desmontar " + archivo + ": " + error_physfs());
        return false;
    }
    _paquetes.erase(it);
    vaciar_cache();
    return true;
}

}  // namespace motor
