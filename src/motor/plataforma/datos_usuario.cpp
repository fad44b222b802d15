/*
 * Each call that takes a relative path first turns it into an absolute one with _comprobar, which
 * refuses paths that lead outside _raiz, and then makes plain POSIX calls on the result. _raiz is
 * kept with its links resolved, since _comprobar compares resolved link targets with it as text.
 * Calls that rename, delete or write also refuse the root itself. Writing goes through a temporary
 * file in the target's folder, which replaces the target only once its bytes are flushed and it
 * has been closed.
 */
#include "motor/plataforma/datos_usuario.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "motor/base/log.h"
#include "motor/base/ruta_relativa.h"

namespace motor {
namespace {

// Atomic, so that two threads writing at once get different numbers for their temporary names.
std::atomic<unsigned> g_temporales{0};

// realpath needs the whole path to exist, so an empty result also stands for a link that leads
// nowhere.
std::string resolver(const std::string& ruta) {
    char buf[PATH_MAX];
    if (!::realpath(ruta.c_str(), buf)) return {};
    return buf;
}

bool escribir_todo(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
        // interrupted by a signal is simply repeated.
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

DatosUsuario& DatosUsuario::global() {
    static DatosUsuario instancia;
    return instancia;
}

DatosUsuario::DatosUsuario() { usar_raiz(""); }

std::string DatosUsuario::raiz_por_defecto() {
    if (const char* d = std::getenv("VELMORA_DATOS"); d && *d) return d;
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask for an absolute path.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/velmora";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/velmora";
    return "/tmp/velmora-" + std::to_string(::getuid());
}

bool DatosUsuario::usar_raiz(std::string raiz) {
    if (raiz.empty()) raiz = raiz_por_defecto();
    if (!_crear_carpetas(raiz)) {
        error("[datos] no se pudo crear la carpeta de datos " + raiz + ": " + std::strerror(errno));
        // The path is kept even on failure, so later calls work against the folder that was asked
        // for and fail there, not in an earlier one.
        _raiz = raiz;
        return false;
    }
    std::string r = resolver(raiz);
    _raiz = r.empty() ? raiz : r;
    return !r.empty();
}

// Makes one folder per prefix: "/a/b" gives "" (skipped), "/a" and "/a/b". Folders that are
// already there are left as they are, with their own permissions.
bool DatosUsuario::_crear_carpetas(const std::string& absoluta) const {
    std::string parcial;
    std::size_t i = 0;
    while (i <= absoluta.size()) {
        std::size_t fin = absoluta.find('/', i);
        if (fin == std::string::npos) fin = absoluta.size();
        parcial = absoluta.substr(0, fin);
        i = fin + 1;
        if (parcial.empty()) continue;
        if (::mkdir(parcial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st{};
    // EEXIST is also what mkdir gives for a plain file of that name, so the last component is
    // checked to be a folder.
    return ::stat(absoluta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Walks the path below the root one component at a time: with root "/d" and "a/b" it looks at
// "/d/a", then "/d/a/b". An empty relative path gives the root itself and skips the walk. The path
// returned still contains its links; only their targets were looked at.
std::optional<std::string> DatosUsuario::_comprobar(std::string_view rel, const char* para) const {
    auto norm = RutaRelativa::normalizar(rel);
    if (!norm) {
        avisar(fmt("[datos] ruta rechazada (%s): \"%.*s\"", para, static_cast<int>(rel.size()), rel.data()));
        return std::nullopt;
    }
    std::string completa = norm->empty() ? _raiz : _raiz + "/" + *norm;
    // Every existing component that is a symbolic link must lead back inside the folder.
    std::size_t i = _raiz.size() + 1;
    while (i <= completa.size()) {
        std::size_t fin = completa.find('/', i);
        if (fin == std::string::npos) fin = completa.size();
        std::string prefijo = completa.substr(0, fin);
        i = fin + 1;
        struct stat st{};
        // lstat describes the link itself; stat would follow it and S_ISLNK would never hold.
        if (::lstat(prefijo.c_str(), &st) != 0) break;  // the rest does not exist yet
        if (!S_ISLNK(st.st_mode)) continue;
        std::string destino = resolver(prefijo);
        // The added slash matters: without it "/d2/x" would pass as being inside "/d".
        if (destino.empty() || (destino != _raiz && destino.rfind(_raiz + "/", 0) != 0)) {
            avisar(fmt("[datos] ruta rechazada (%s): \"%s\" sale de la carpeta de datos", para, norm->c_str()));
            return std::nullopt;
        }
    }
    return completa;
}

std::optional<std::string> DatosUsuario::ruta_real(std::string_view rel) const { return _comprobar(rel, "ruta"); }

bool DatosUsuario::existe(std::string_view rel) const {
    auto r = _comprobar(rel, "existe");
    struct stat st{};
    return r && ::stat(r->c_str(), &st) == 0;
}

bool DatosUsuario::es_carpeta(std::string_view rel) const {
    auto r = _comprobar(rel, "carpeta");
    struct stat st{};
    return r && ::stat(r->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::int64_t> DatosUsuario::tamano(std::string_view rel) const {
    auto r = _comprobar(rel, "tamano");
    struct stat st{};
    // Only regular files have a size here; a folder gives nothing.
    if (!r || ::stat(r->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

// An empty folder gives an empty list; a refused path, a missing folder or a plain file gives
// nullopt.
std::optional<std::vector<std::string>> DatosUsuario::listar(std::string_view rel) const {
    auto r = _comprobar(rel, "listar");
    if (!r) return std::nullopt;
    DIR* d = ::opendir(r->c_str());
    if (!d) return std::nullopt;
    std::vector<std::string> nombres;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        nombres.emplace_back(e->d_name);
    }
    ::closedir(d);
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

bool DatosUsuario::crear_carpeta(std::string_view rel) {
    auto r = _comprobar(rel, "crear carpeta");
    if (!r) return false;
    if (!_crear_carpetas(*r)) {
        avisar(fmt("[datos] no se pudo crear la carpeta %s: %s", r->c_str(), std::strerror(errno)));
        return false;
    }
    return true;
}

bool DatosUsuario::renombrar(std::string_view de, std::string_view a) {
    auto r_de = _comprobar(de, "renombrar");
    auto r_a = _comprobar(a, "renombrar");
    if (!r_de || !r_a || *r_a == _raiz || *r_de == _raiz) return false;
    if (::rename(r_de->c_str(), r_a->c_str()) != 0) {
        avisar(fmt("[datos] no se pudo renombrar %s a %s: %s", r_de->c_str(), r_a->c_str(), std::strerror(errno)));
        return false;
    }
    return true;
}

bool DatosUsuario::borrar(std::string_view rel) {
    auto r = _comprobar(rel, "borrar");
    if (!r || *r == _raiz) return false;
    struct stat st{};
    // lstat, so that a link to a folder goes to unlink, which removes the link; rmdir would fail
    // on it.
    if (::lstat(r->c_str(), &st) != 0) return false;
    int res = S_ISDIR(st.st_mode) ? ::rmdir(r->c_str()) : ::unlink(r->c_str());
    if (res != 0) {
        avisar(fmt("[datos] no se pudo borrar %s: %s", r->c_str(), std::strerror(errno)));
        return false;
    }
    return true;
}

bool DatosUsuario::borrar_todo(std::string_view rel) {
    auto r = _comprobar(rel, "borrar todo");
    if (!r || *r == _raiz) return false;
    struct stat st{};
    if (::lstat(r->c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return borrar(rel);
    // Depth first, never following links: a link inside is removed, not what it names.
    auto quitar = [](const char* ruta, const struct stat*, int tipo, FTW*) -> int {
        // FTW_DP marks a folder whose contents were already visited, so rmdir finds it empty. A
        // nonzero return stops the walk at the first failure, and what was removed before stays
        // removed.
        return (tipo == FTW_DP ? ::rmdir(ruta) : ::unlink(ruta)) == 0 ? 0 : -1;
    };
    if (::nftw(r->c_str(), quitar, 16, FTW_DEPTH | FTW_PHYS) != 0) {
        avisar(fmt("[datos] no se pudo borrar del todo %s: %s", r->c_str(), std::strerror(errno)));
        return false;
    }
    return true;
}

std::optional<DatosUsuario::Bytes> DatosUsuario::leer_bytes(std::string_view rel) const {
    auto r = _comprobar(rel, "leer");
    if (!r) return std::nullopt;
    int fd = ::open(r->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    // Checked on the open descriptor, so the type and size belong to the very file that is read,
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Bytes datos;
    datos.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[65536];
    // The size only served to reserve memory: reading goes on until read gives 0, so a file that
    // grew or shrank is still taken to its end.
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            avisar(fmt("[datos] error al leer %s: %s", r->c_str(), std::strerror(errno)));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        datos.insert(datos.end(), buf, buf + n);
    }
    ::close(fd);
    return datos;
}

std::optional<std::string> DatosUsuario::leer_texto(std::string_view rel) const {
    auto b = leer_bytes(rel);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

bool DatosUsuario::escribir_bytes(std::string_view rel, std::span<const std::uint8_t> datos, unsigned modo) {
    auto r = _comprobar(rel, "escribir");
    if (!r) return false;
    if (*r == _raiz) return false;
    std::string carpeta = r->substr(0, r->rfind('/'));
    if (!_crear_carpetas(carpeta)) {
        avisar(fmt("[datos] no se pudo crear la carpeta %s: %s", carpeta.c_str(), std::strerror(errno)));
        return false;
    }
    // In the same folder as the target, because rename is atomic only within one file system. The
    // process id and the counter keep apart writers in other processes and threads: process 70
    // with counter 3 ends the name in ".tmp70_3".
    std::string tmp = fmt("%s/.%s.tmp%d_%u", carpeta.c_str(), RutaRelativa::nombre(*r).c_str(),
                          static_cast<int>(::getpid()), g_temporales.fetch_add(1));
    // O_EXCL makes the call fail if that name already exists, instead of writing into another
    // file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(modo));
    if (fd < 0) {
        avisar(fmt("[datos] no se pudo escribir %s: %s", r->c_str(), std::strerror(errno)));
        return false;
    }
    // A mode with no group or other bits is set again with fchmod: 0600 & 077 is 0, so it applies.
    // 0644 & 077 is 044, so there the umask keeps its say.
    bool ok = true;
    // A private file is exactly owner read/write whatever the umask says.
    if ((modo & 077) == 0) ok = ::fchmod(fd, static_cast<mode_t>(modo)) == 0;
    ok = ok && escribir_todo(fd, datos.data(), datos.size());
    ok = ok && ::fsync(fd) == 0;
    // Saved now, because close and unlink below may change errno before the message is written.
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    // rename swaps the name in one step. If the target is a symbolic link, the link itself is
    // replaced and the file it pointed to is untouched.
    if (ok && ::rename(tmp.c_str(), r->c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        avisar(fmt("[datos] no se pudo escribir %s: %s", r->c_str(), std::strerror(err)));
    }
    return ok;
}

bool DatosUsuario::escribir_texto(std::string_view rel, std::string_view texto, unsigned modo) {
    return escribir_bytes(rel, {reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()}, modo);
}

}  // namespace motor
