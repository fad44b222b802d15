// partida_hostil: the game program run against a loopback game server that
// serves records made to hurt it, one case per run of the program, with a
// table of what each run showed. Cases: a normal map and snapshots (the
// yardstick), a map record with 100,000 NPCs, a snapshot with 100,000
// players, a 1000 × 1000 map without rows, the largest map (4096 × 4096, every
// row given, whose frames may take up to a second while it is built), a width of 2^63 − 1, the hero's
// `me.x` at 2^31, server clocks at the 64-bit edges, the hero's counts past
// the int range, a poll answered with escape bytes and forged log lines
// (which must reach the log escaped), the bag's, the quest tracker's and
// the plants' answers with lists of 100,000, every panel endpoint 15 s late (the
// polls must keep their period) and a sign-in answer cut short (whose token
// must appear in no log line).
//
// Each run signs in, enters the world, takes a few snapshots, meets its
// hostile record, goes on a few seconds and gets SIGTERM. Read from its log:
// the frame gaps (`--medir-cuadros`), any sanitizer report and the token;
// measured here: the time from SIGTERM to the end of the process. A run
// passes when it reports nothing from a sanitizer, logs no secret and no raw
// escape byte or forged line, ends
// within 2 s of SIGTERM and its longest frame after the hostile record came
// is at most 100 ms longer than the yardstick's longest frame after the same
// moment (the map's answer, or the snapshot of the same number). After the
// map's answer that frame is the small map's one-frame build (1.1–1.6 s in the
// sanitizer build on a loaded machine, the same map from run to run), so there
// the margin is a quarter of the yardstick's when that is more.
//
// The quit can be the window's close instead of SIGTERM: with --ventana the
// program runs in a real X window (the display of $DISPLAY, so under
// `xvfb-run -a -s '-screen 0 1280x720x24'`) and gets the window manager's
// close (WM_DELETE_WINDOW, hostil/cierre_ventana.h) where it would get the
// signal; the exit is then measured from the close. With
// --cierre-tras-mapa=<s> the quit comes s seconds after the map's answer
// instead of after the polls: 0 lands in the answer's own frame, a second or
// two in the build of a large map, more in play; such a run is judged on its
// exit (and the sanitizer and the token) only.
//
// About a minute a case in the sanitizer build; run it by hand:
//   build/asan/partida_hostil [--casos=normal,npcs,...] [--velmora=<program>] [--logs=<folder>]
//                             [--ventana] [--cierre-tras-mapa=<s>]
// The exit code is 0 when every case passed. Logs stay in the folder (by
// default /tmp/partida_hostil).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apoyo/servidor_juego.h"
#include "hostil/cierre_ventana.h"
#include "motor/base/valor.h"

namespace {

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using Reloj = std::chrono::steady_clock;

constexpr const char* USUARIO = "hostil";
constexpr const char* CLAVE = "clave-de-prueba";
constexpr const char* TOKEN_SECRETO = "tk_secreto_0123456789abcdef";
// A line a garbage answer tries to forge in the log.
constexpr const char* LINEA_FALSA = "[hostil-falsa] ";
constexpr int FOTO_HOSTIL = 8;         // the snapshot number that carries the hostile record
constexpr int FOTOS_DESPUES = 10;      // polls answered after it before SIGTERM
constexpr double ESPERA_MAXIMA = 150;  // s, a run that gets nowhere is ended
constexpr double GOAL_CUADRO_MS = 100, GOAL_SALIDA_S = 2, GOAL_CUADRO_GRANDE_MS = 1000;
constexpr double MARGEN_ARMADO = 0.25;  // of the yardstick's build frame, after the map's answer
constexpr double GOAL_PERIODO = 1.5;    // the polls' period after the hostile record, against the yardstick's

enum class Momento { MAPA, FOTO, INGRESO };

struct Caso {
    std::string nombre;
    Momento momento;
    std::function<Valor()> mapa;       // the answer of api/map.php
    std::function<Valor(int n)> foto;  // the answer of poll n (from 0)
    // When set and not empty, poll n is answered with this body as it stands (text/plain).
    std::function<std::string(int n)> foto_cruda = nullptr;
    bool ingreso_truncado = false;
    // Panel endpoints the game asks by itself, answered (their answer as given) once
    // the poll of the hostile record has been answered.
    std::vector<std::pair<std::string, std::function<Valor()>>> paneles_tras_foto = {};
    // Every endpoint besides sign-in, list, map, catalogue and poll answers this many seconds late.
    double paneles_tarde_s = 0;
    // When set, the longest frame after the hostile record may take this long
    // (a build that no yardstick has, such as the largest map's).
    double meta_ms = 0;
    // When set, the run goes on at least this long after the hostile record
    // (a world still being built when the polls after it are done).
    double espera_s = 0;
};

Valor mapa_normal(int lado = 64) {
    Valor filas = Valor::nueva_lista();
    for (int y = 0; y < lado; ++y) {
        std::string f(static_cast<std::size_t>(lado), '0');
        if (y == 0 || y == lado - 1) f.assign(f.size(), '8');
        f.front() = f.back() = '8';
        filas.agregar(f);
    }
    Valor npcs =
        Valor::lista_de({Valor::de({{"id", "herrero"}, {"x", 20}, {"y", 20}, {"role", "smith"}, {"n", "Herrero"}})});
    return Valor::de({{"id", "campo"}, {"w", lado}, {"h", lado}, {"theme", "meadow"}, {"rows", filas}, {"npcs", npcs}});
}

Valor yo_base(double x = 30, double y = 30) {
    return Valor::de({{"id", 7},
                      {"name", "Hostil"},
                      {"class", 1},
                      {"level", 20},
                      {"hp", 300},
                      {"mp", 100},
                      {"exp", 0},
                      {"exp_need", 1000},
                      {"zen", 0},
                      {"map", "campo"},
                      {"x", x},
                      {"y", y},
                      {"stats", Valor::de({{"max_hp", 300}, {"max_mp", 100}})}});
}

Valor foto_normal(int n, const Valor& me) {
    Valor mons = Valor::nueva_lista();
    for (int i = 0; i < 20; ++i)
        mons.agregar(Valor::de({{"id", 1000 + i},
                                {"s", "goblin"},
                                {"c", ""},
                                {"n", "Bicho"},
                                {"lv", 5},
                                {"x", 20.0 + i + (n % 2) * 0.5},
                                {"y", 25.0},
                                {"hp", 1.0}}));
    return Valor::de({{"ok", true},
                      {"now", 1700000000000LL + n * 400},
                      {"since", n},
                      {"poll", 400},
                      {"on", 3},
                      {"me", me.copia()},
                      {"monsters", mons},
                      {"players", Valor::nueva_lista()},
                      {"items", Valor::nueva_lista()},
                      {"events", Valor::nueva_lista()}});
}

std::vector<Caso> casos() {
    std::vector<Caso> c;
    auto normal = [](int n) { return foto_normal(n, yo_base()); };
    c.push_back({"normal", Momento::FOTO, [] { return mapa_normal(); }, normal});
    c.push_back({"npcs_100k", Momento::MAPA,
                 [] {
                     Valor m = mapa_normal();
                     Valor npcs = Valor::nueva_lista();
                     for (int i = 0; i < 100000; ++i)
                         npcs.agregar(Valor::de({{"id", "n" + std::to_string(i)},
                                                 {"x", 5 + i % 50},
                                                 {"y", 5 + i / 50 % 50},
                                                 {"role", "vecino"},
                                                 {"n", "Vecino"}}));
                     m["npcs"] = npcs;
                     return m;
                 },
                 normal});
    c.push_back({"jugadores_100k", Momento::FOTO, [] { return mapa_normal(); },
                 [](int n) {
                     Valor f = foto_normal(n, yo_base());
                     if (n < FOTO_HOSTIL) return f;
                     static const Valor jug = [] {  // made once, shared by every poll's answer
                         Valor l = Valor::nueva_lista();
                         for (int i = 0; i < 100000; ++i)
                             l.agregar(Valor::de({{"id", 100 + i},
                                                  {"n", "J"},
                                                  {"c", 1 + i % 7},
                                                  {"lv", 10},
                                                  {"x", 10.0 + i % 40},
                                                  {"y", 10.0 + i / 40 % 40},
                                                  {"hp", 1.0}}));
                         return l;
                     }();
                     f["players"] = jug;
                     return f;
                 }});
    c.push_back({"mapa_sin_filas", Momento::MAPA,
                 [] {
                     Valor m = mapa_normal();
                     m["w"] = 1000;
                     m["h"] = 1000;
                     m["rows"] = Valor::nueva_lista();
                     return m;
                 },
                 normal});
    // The largest map accepted, every row given: built over frames, none over a second.
    Caso grande{"mapa_4096", Momento::MAPA, [] { return mapa_normal(4096); }, normal};
    grande.meta_ms = GOAL_CUADRO_GRANDE_MS;
    grande.espera_s = 30;
    c.push_back(grande);
    c.push_back({"ancho_2_63", Momento::MAPA,
                 [] {
                     Valor m = mapa_normal(48);
                     m["w"] = static_cast<long long>(INT64_MAX);
                     return m;
                 },
                 normal});
    c.push_back({"me_x_2_31", Momento::FOTO, [] { return mapa_normal(); },
                 [](int n) { return foto_normal(n, n < FOTO_HOSTIL ? yo_base() : yo_base(2147483648.0, 30)); }});
    // Server clocks at the 64-bit edges: the largest instant, then the smallest.
    c.push_back({"ahora_2_63", Momento::FOTO, [] { return mapa_normal(); },
                 [](int n) {
                     Valor f = foto_normal(n, yo_base());
                     if (n >= FOTO_HOSTIL) f["now"] = n % 2 ? static_cast<long long>(INT64_MIN) : INT64_MAX;
                     return f;
                 }});
    // The hero's counts past the int range: 2^31, 2^32 + 90 and the 64-bit edges.
    c.push_back({"cuentas_2_31", Momento::FOTO, [] { return mapa_normal(); },
                 [](int n) {
                     Valor me = yo_base();
                     if (n >= FOTO_HOSTIL) {
                         me["hp"] = 2147483648LL;
                         me["mp"] = static_cast<long long>(INT64_MIN);
                         me["level"] = 4294967386LL;
                         me["exp"] = INT64_MAX;
                         me["exp_need"] = -2147483649LL;
                         me["zen"] = 4294967386LL;
                         me["stats"] = Valor::de({{"max_hp", -2147483649LL}, {"max_mp", 2147483648LL}});
                     }
                     Valor f = foto_normal(n, me);
                     if (n >= FOTO_HOSTIL) f["on"] = 4294967386LL;
                     return f;
                 }});
    // A poll answered with garbage: escape bytes and forged log lines, which must reach the log escaped.
    Caso basura{"foto_basura", Momento::FOTO, [] { return mapa_normal(); }, normal};
    basura.foto_cruda = [](int n) {
        if (n != FOTO_HOSTIL) return std::string();
        std::string b;
        for (int i = 0; i < 32; ++i) b += std::string("\x1b[2J\n") + LINEA_FALSA + std::to_string(i) + "\r\n";
        return b + std::string("\xff\xfe\x00\x07", 4);
    };
    c.push_back(basura);
    // Panel answers with lists of 100,000: the bag's items and the quest tracker's quests.
    Caso anchos{"paneles_100k", Momento::FOTO, [] { return mapa_normal(); }, normal};
    anchos.paneles_tras_foto = {
        {"api/inventory.php",
         [] {
             Valor l = Valor::nueva_lista();
             for (int i = 0; i < 100000; ++i)
                 l.agregar(Valor::de({{"id", 1 + i}, {"code", "pot_hp_1"}, {"qty", 1 + i % 50}, {"slot", i}}));
             return Valor::de({{"ok", true}, {"items", l}, {"zen", 1000}});
         }},
        {"api/quests.php",
         [] {
             Valor l = Valor::nueva_lista();
             for (int i = 0; i < 100000; ++i)
                 l.agregar(Valor::de({{"id", "q" + std::to_string(i)},
                                      {"type", "kill"},
                                      {"mn", "lobos"},
                                      {"n", 10},
                                      {"p", i % 10},
                                      {"state", 1}}));
             return Valor::de({{"ok", true}, {"active", l}, {"quests", l}});
         }},
    };
    anchos.paneles_tras_foto.push_back(
        {"api/plantas.php", [] {
             Valor l = Valor::nueva_lista();
             for (int i = 0; i < 100000; ++i) l.agregar(Valor::lista_de({i, 2 + i % 60, 2 + i / 60 % 60, 0}));
             return Valor::de(
                 {{"ok", true}, {"map", "campo"}, {"code", "hierba"}, {"name", "Hierba"}, {"tier", 1}, {"pl", l}});
         }});
    c.push_back(anchos);
    // Every panel endpoint 15 s late: the polls keep their period.
    Caso lentos{"paneles_lentos", Momento::FOTO, [] { return mapa_normal(); }, normal};
    lentos.paneles_tarde_s = 15;
    c.push_back(lentos);
    Caso ingreso{"ingreso_truncado", Momento::INGRESO, [] { return mapa_normal(); }, normal};
    ingreso.ingreso_truncado = true;
    c.push_back(ingreso);
    return c;
}

// ---------------------------------------------------------------- one run

// How the quit comes: SIGTERM or the window's close, after the polls or at a
// time after the map's answer.
struct Salida {
    bool ventana = false;
    double tras_mapa_s = -1;  // < 0: after the polls
};

struct Figuras {
    bool arranco = false;
    bool hubo_momento = false;
    double momento_s = -1;            // since the start of the program: the hostile record came
    double mapa_s = -1, foto_s = -1;  // the map's answer; the answer of poll FOTO_HOSTIL
    int cuadros = 0;
    double mediana_ms = 0, mayor_ms = 0, mayor_tras_ms = 0;
    double salida_s = -1;    // from SIGTERM (or the window's close) to the end
    double cierre_s = -1;    // since the map's answer: the quit was sent
    std::string sin_cierre;  // why the window's close could not be sent (then SIGTERM went)
    int codigo = -1;
    bool forzada = false;   // the quit guard ended it
    int sanitizador = 0;    // report lines
    bool secreto = false;   // the token in a log line
    bool crudo = false;     // an escape byte or a forged line in the log
    double periodo_ms = 0;  // the polls' mean period after the hostile record
    std::string otros;      // the other endpoints asked, with their counts
    std::string log;
};

std::string leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// "[velmora] cuadros largos 930.1@12.34 ..." into (ms, end s).
std::vector<std::pair<double, double>> largos_de(const std::string& log) {
    std::vector<std::pair<double, double>> r;
    const std::string marca = "[velmora] cuadros largos";
    std::size_t p = log.find(marca);
    if (p == std::string::npos) return r;
    std::istringstream l(log.substr(p + marca.size(), log.find('\n', p) - p - marca.size()));
    std::string par;
    while (l >> par) {
        std::size_t a = par.find('@');
        if (a == std::string::npos) continue;
        r.emplace_back(std::atof(par.substr(0, a).c_str()), std::atof(par.substr(a + 1).c_str()));
    }
    return r;
}

void leer_cuadros(Figuras& f) {
    const std::string marca = "[velmora] cuadros n=";
    std::size_t p = f.log.find(marca);
    if (p == std::string::npos) return;
    std::sscanf(f.log.c_str() + p + marca.size(), "%d mediana=%lfms mayor=%lfms", &f.cuadros, &f.mediana_ms,
                &f.mayor_ms);
}

// The longest frame that ended after the moment; when none of the frames named
// did, the shortest of them (an upper bound of the rest).
double mayor_tras(const std::string& log, double momento_s) {
    double m = -1, menor = 0;
    for (auto [ms, fin] : largos_de(log)) {
        if (fin >= momento_s) m = std::max(m, ms);
        menor = ms;
    }
    return m >= 0 ? m : menor;
}

int contar(const std::string& log, const std::string& t) {
    int n = 0;
    for (std::size_t p = log.find(t); p != std::string::npos; p = log.find(t, p + 1)) ++n;
    return n;
}

pid_t lanzar(const std::string& velmora, const std::string& base, const std::string& carpeta, const std::string& log,
             bool ventana) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    setenv("HOME", carpeta.c_str(), 1);
    setenv("XDG_DATA_HOME", (carpeta + "/datos").c_str(), 1);
    setenv("VELMORA_DATOS", (carpeta + "/datos/velmora").c_str(), 1);
    setenv("SDL_VIDEODRIVER", ventana ? "x11" : "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("MUNDO_CLAVE", CLAVE, 1);
    setenv("LSAN_OPTIONS", "suppressions=" VELMORA_RAIZ "/tests/lsan.supp:print_suppressions=0", 1);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    const std::string servidor = "--servidor=" + base, usuario = std::string("--usuario=") + USUARIO;
    std::vector<const char*> a = {velmora.c_str(),  "--medir-cuadros", "--",          "--sin-actualizar",
                                  servidor.c_str(), usuario.c_str(),   "--pj=Hostil", nullptr};
    execv(velmora.c_str(), const_cast<char* const*>(a.data()));
    std::perror("execv");
    _exit(127);
}

double segundos_desde(Reloj::time_point t) { return std::chrono::duration<double>(Reloj::now() - t).count(); }

Figuras correr(const Caso& caso, const std::string& velmora, const std::string& carpeta_logs, const Salida& salida) {
    Figuras f;
    prueba::ServidorJuego srv;
    if (!srv.en_marcha()) return f;
    srv.agregar_usuario(USUARIO, CLAVE);
    const std::string carpeta = carpeta_logs + "/" + caso.nombre;
    std::system(("rm -rf '" + carpeta + "' && mkdir -p '" + carpeta + "/datos/velmora'").c_str());
    const std::string ruta_log = carpeta + "/velmora.log";

    std::mutex m;
    Reloj::time_point inicio = Reloj::now();
    std::atomic<int> fotos{0}, despues{0};
    std::atomic<bool> momento{false};
    std::vector<double> sondeos;  // s since the start: each poll after the hostile record
    double momento_s = -1, mapa_s = -1, foto_s = -1;
    auto anotar = [&](double& t) {
        std::lock_guard<std::mutex> l(m);
        if (t < 0) t = segundos_desde(inicio);
    };
    auto marcar = [&] {
        anotar(momento_s);
        momento = true;
    };
    const Valor pj = Valor::de({{"id", 7}, {"name", "Hostil"}, {"class", 1}, {"level", 20}, {"map", "campo"}});
    if (caso.ingreso_truncado) {
        srv.responder("api/login.php", [&](const PeticionRecibida&) {
            marcar();
            RespuestaPrueba r;
            r.cuerpo = std::string("{\"ok\":true,\"token\":\"") + TOKEN_SECRETO + "\",\"acc";
            return r;
        });
    }
    srv.responder("api/chars.php", [&](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"characters", Valor::lista_de({pj})}}));
    });
    const Valor mapa = caso.mapa();
    srv.responder("api/map.php", [&](const PeticionRecibida&) {
        anotar(mapa_s);
        if (caso.momento == Momento::MAPA) marcar();
        Valor r = mapa.copia();
        r["ok"] = true;
        return RespuestaPrueba::json(r);
    });
    srv.responder("api/state.php", [&](const PeticionRecibida&) {
        const int n = fotos++;
        if (n == FOTO_HOSTIL) anotar(foto_s);
        if (caso.momento == Momento::FOTO && n == FOTO_HOSTIL) marcar();
        if (momento) {
            ++despues;
            std::lock_guard<std::mutex> l(m);
            sondeos.push_back(segundos_desde(inicio));
        }
        if (caso.foto_cruda)
            if (std::string b = caso.foto_cruda(n); !b.empty()) return RespuestaPrueba{200, b, "text/plain", {}};
        return RespuestaPrueba::json(caso.foto(n));
    });

    // A late answer waits in steps, so that the server's end does not wait for it.
    auto sigue = std::make_shared<std::atomic<bool>>(true);
    if (caso.paneles_tarde_s > 0) {
        srv.responder_resto([sigue, tarde = caso.paneles_tarde_s](const PeticionRecibida&) {
            const Reloj::time_point t = Reloj::now();
            while (*sigue && segundos_desde(t) < tarde) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return RespuestaPrueba::fallo("err.lento");
        });
    }

    for (const auto& [camino, respuesta] : caso.paneles_tras_foto) {
        auto r = std::make_shared<const Valor>(respuesta());
        srv.responder(camino, [sigue, r, &fotos](const PeticionRecibida&) {
            while (*sigue && fotos <= FOTO_HOSTIL) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return RespuestaPrueba::json(*r);
        });
    }

    inicio = Reloj::now();
    const pid_t pid = lanzar(velmora, srv.base(), carpeta, ruta_log, salida.ventana);
    f.arranco = pid > 0;
    if (!f.arranco) return f;
    // Until the hostile record has come and some polls after it (the sign-in case: some seconds).
    auto listo = [&] {
        if (salida.tras_mapa_s >= 0) {
            std::lock_guard<std::mutex> l(m);
            return mapa_s >= 0 && segundos_desde(inicio) >= mapa_s + salida.tras_mapa_s;
        }
        if (caso.momento == Momento::INGRESO) {
            std::lock_guard<std::mutex> l(m);
            return momento && segundos_desde(inicio) > momento_s + 6;
        }
        if (caso.espera_s > 0) {
            std::lock_guard<std::mutex> l(m);
            if (!momento || segundos_desde(inicio) < momento_s + caso.espera_s) return false;
        }
        return despues >= FOTOS_DESPUES;
    };
    int estado = 0;
    bool termino = false;
    while (!listo() && segundos_desde(inicio) < ESPERA_MAXIMA) {
        if (waitpid(pid, &estado, WNOHANG) == pid) {
            termino = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!termino) {
        const Reloj::time_point senal = Reloj::now();
        {
            std::lock_guard<std::mutex> l(m);
            if (mapa_s >= 0) f.cierre_s = segundos_desde(inicio) - mapa_s;
        }
        if (!salida.ventana || !hostil::cerrar_ventana(pid, f.sin_cierre)) kill(pid, SIGTERM);
        while (waitpid(pid, &estado, WNOHANG) != pid) {
            if (segundos_desde(senal) > 15) {
                kill(pid, SIGKILL);
                waitpid(pid, &estado, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        f.salida_s = segundos_desde(senal);
    }
    f.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -WTERMSIG(estado);
    *sigue = false;
    std::map<std::string, int> otros;
    for (const PeticionRecibida& p : srv.recibidas())
        if (p.camino != "api/login.php" && p.camino != "api/chars.php" && p.camino != "api/map.php" &&
            p.camino != "api/state.php" && p.camino != "api/guide.php")
            ++otros[p.camino];
    for (const auto& [camino, n] : otros) f.otros += " " + camino + "×" + std::to_string(n);
    f.log = leer(ruta_log);
    f.hubo_momento = momento;
    {
        std::lock_guard<std::mutex> l(m);
        f.momento_s = momento_s;
        f.mapa_s = mapa_s;
        f.foto_s = foto_s;
        if (sondeos.size() > 1) f.periodo_ms = 1000 * (sondeos.back() - sondeos.front()) / (sondeos.size() - 1);
    }
    leer_cuadros(f);
    f.mayor_tras_ms = momento ? mayor_tras(f.log, momento_s) : 0;
    f.forzada = f.log.find("[salida]") != std::string::npos;
    f.sanitizador = contar(f.log, "AddressSanitizer") + contar(f.log, "runtime error:") +
                    contar(f.log, "LeakSanitizer") + contar(f.log, "UndefinedBehaviorSanitizer");
    f.secreto = f.log.find(TOKEN_SECRETO) != std::string::npos;
    f.crudo =
        f.log.find('\x1b') != std::string::npos || f.log.find(std::string("\n") + LINEA_FALSA) != std::string::npos;
    return f;
}

std::string valor_de(const std::vector<std::string>& args, const std::string& k, const std::string& def) {
    for (const std::string& a : args)
        if (a.rfind(k, 0) == 0) return a.substr(k.size());
    return def;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string velmora = valor_de(args, "--velmora=", VELMORA_EXE);
    const std::string logs = valor_de(args, "--logs=", "/tmp/partida_hostil");
    const std::string elegidos = valor_de(args, "--casos=", "");
    Salida salida;
    for (const std::string& a : args) salida.ventana = salida.ventana || a == "--ventana";
    if (const std::string t = valor_de(args, "--cierre-tras-mapa=", ""); !t.empty())
        salida.tras_mapa_s = std::atof(t.c_str());
    std::vector<Caso> todos = casos();
    std::vector<std::pair<Caso, Figuras>> hechos;
    Figuras base;
    for (const Caso& c : todos) {
        const bool pedido = elegidos.empty() || ("," + elegidos + ",").find("," + c.nombre + ",") != std::string::npos;
        if (!pedido && c.nombre != "normal") continue;
        std::printf("[hostil] %s…\n", c.nombre.c_str());
        std::fflush(stdout);
        Figuras f = correr(c, velmora, logs, salida);
        if (c.nombre == "normal") base = f;
        hechos.emplace_back(c, f);
    }
    // The yardstick's longest frame after the same moment: the map's answer or the same snapshot.
    std::printf("\nsalida por %s, %s\n", salida.ventana ? "el cierre de la ventana" : "SIGTERM",
                salida.tras_mapa_s >= 0 ? ("a los " + std::to_string(salida.tras_mapa_s) + " s del mapa").c_str()
                                        : "tras las fotos");
    std::printf("%-17s %7s %8s %9s %10s %10s %8s %8s %9s %6s %8s %6s %s\n", "caso", "cuadros", "mediana", "mayor",
                "tras_hostil", "vara", "sondeo", "cierre_s", "salida_s", "sanit", "secreto", "crudo", "veredicto");
    bool todo_bien = true;
    for (auto& [c, f] : hechos) {
        const double desde = c.momento == Momento::MAPA ? base.mapa_s : base.foto_s;
        const double vara = desde >= 0 ? mayor_tras(base.log, desde) : 0;
        const double margen =
            c.momento == Momento::MAPA ? std::max(GOAL_CUADRO_MS, MARGEN_ARMADO * vara) : GOAL_CUADRO_MS;
        // A quit sent at a time after the map may come before the hostile
        // record and the frames to judge: then only the exit is judged.
        // Otherwise a run whose log has no frame figures (its last frame
        // still running when the quit guard ended it) has nothing to pass on.
        const bool temprana = salida.tras_mapa_s >= 0;
        const bool ok = f.arranco && f.sanitizador == 0 && !f.secreto && !f.crudo && f.salida_s >= 0 &&
                        f.salida_s <= GOAL_SALIDA_S && (temprana || (f.hubo_momento && f.cuadros > 0)) &&
                        (temprana || c.momento == Momento::INGRESO ||
                         f.mayor_tras_ms <= (c.meta_ms > 0 ? c.meta_ms : vara + margen)) &&
                        (temprana || c.paneles_tarde_s <= 0 ||
                         (f.periodo_ms > 0 && f.periodo_ms <= GOAL_PERIODO * base.periodo_ms));
        todo_bien = todo_bien && ok;
        std::printf("%-17s %7d %6.1fms %7.1fms %8.1fms %8.1fms %6.0fms %8.2f %9.2f %6d %8s %6s %s%s\n",
                    c.nombre.c_str(), f.cuadros, f.mediana_ms, f.mayor_ms, f.mayor_tras_ms, vara, f.periodo_ms,
                    f.cierre_s, f.salida_s, f.sanitizador, f.secreto ? "SÍ" : "no", f.crudo ? "SÍ" : "no",
                    ok ? "bien" : "MAL", f.forzada ? " (salida forzada)" : "");
        if (!f.otros.empty()) std::printf("  otros pedidos:%s\n", f.otros.c_str());
        if (!f.sin_cierre.empty()) std::printf("  sin cierre de ventana (%s): fue SIGTERM\n", f.sin_cierre.c_str());
    }
    std::printf(
        "\nmetas: tras_hostil ≤ vara + %.0f ms (tras el mapa, + %.0f %% de vara si es más; mapa_4096: ≤ %.0f ms), "
        "salida ≤ %.0f s, sin informes del sanitizador, "
        "sin el token ni bytes de escape en el log, sondeo de paneles_lentos ≤ %.1f × el de normal. Logs en "
        "%s/<caso>/velmora.log\n",
        GOAL_CUADRO_MS, 100 * MARGEN_ARMADO, GOAL_CUADRO_GRANDE_MS, GOAL_SALIDA_S, GOAL_PERIODO, logs.c_str());
    return todo_bien ? 0 : 1;
}
